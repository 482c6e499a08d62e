#include "CExerciseSession.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "CTesmarDoc.h"
#include "CommandTable.h"
#include "DisplayText.h"
#include "EList.h"
#include "ShellReport.h"
#include "Translations.h"

namespace {
QString ProgressKey(const QString& key, const char* field)
{
    return QStringLiteral("Exercises/%1/%2").arg(key, QLatin1String(field));
}

// The built-in tools unlocked so far, by name.
const QString kUnlockedKey = QStringLiteral("Tools/unlocked");
}  // namespace

CExerciseSession::CExerciseSession(CTesmarDoc* document, QObject* parent) : QObject(parent), m_pDocument(document)
{
    connect(document, &CTesmarDoc::StepsChanged, this, &CExerciseSession::Recheck);
    // Any other construction replacing this one (New, Open) ends the exercise.
    connect(document, &CTesmarDoc::DocumentReplaced, this, [this] {
        if (!m_bStarting)
            Leave();
    });
    document->SetChangeCheck([this](const EList& list, int32_t keep, const std::vector<EItem>& removed) {
        return RefuseChange(list, keep, removed);
    });
}

CExerciseSession::~CExerciseSession()
{
    if (m_pDocument)
        m_pDocument->SetChangeCheck({});
}

QString CExerciseSession::RefuseChange(const EList& list, int32_t keep, const std::vector<EItem>& removed) const
{
    if (!m_exercise)
        return {};
    return QString::fromStdString(RefusedChange(*m_exercise, list, keep, removed));
}

bool CExerciseSession::Open(const QString& path, QString* error)
{
    EExerciseLoad load = LoadExerciseFile(std::filesystem::path(QFile::encodeName(path).toStdString()));
    if (!load.ok()) {
        if (error)
            *error = QString::fromStdString(load.error);
        return false;
    }
    m_exercise = std::move(load.exercise);
    m_exercise->UseLanguage(RunningLanguage().toStdString());
    m_strPath = path;
    m_nHintsUsed = 0;
    m_bHintShown = false;
    m_hint.Clear();
    m_result = {};
    auto start = std::make_unique<EList>();
    BuildStart(*m_exercise, *start);
    m_bStarting = true;
    m_pDocument->OnNewDocumentFrom(std::move(start));
    m_bStarting = false;
    Recheck();
    return true;
}

void CExerciseSession::Leave()
{
    if (!m_exercise)
        return;
    m_exercise.reset();
    m_strPath.clear();
    m_result = {};
    m_hint.Clear();
    m_nHintsUsed = 0;
    m_bHintShown = false;
    emit Changed();
}

QString CExerciseSession::Title() const
{
    return m_exercise ? QString::fromStdString(m_exercise->title) : QString();
}

QString CExerciseSession::Missing() const
{
    if (!m_exercise || m_result.solved)
        return {};
    return QString::fromStdString(ReasonWords(*m_exercise, m_result));
}

QString CExerciseSession::Key() const
{
    return QFileInfo(m_strPath).completeBaseName();
}

void CExerciseSession::Recheck()
{
    if (!m_exercise)
        return;
    // A hint speaks of the construction it was asked for.
    m_hint.Clear();
    m_bHintShown = false;
    const bool wasSolved = m_result.solved;
    m_result = CheckExercise(*m_exercise, *m_pDocument->GetList(), m_pTools);
    if (m_result.solved)
        Record();
    emit Changed();
    if (m_result.solved && !wasSolved)
        emit JustSolved();
}

void CExerciseSession::Record()
{
    // Checked after every change: the settings are written only when the
    // progress grows.
    const int best = BestMoves(Key());
    const bool better = best == 0 || m_result.Moves() < best;
    const int bestCurves = BestCurves(Key());
    const bool fewerCurves = bestCurves == 0 || m_result.Curves() < bestCurves;
    const QString tool = QString::fromStdString(m_exercise->unlocks);
    const bool unlocks = !tool.isEmpty() && !IsUnlocked(m_exercise->unlocks);
    if (IsSolved(Key()) && !better && !fewerCurves && !unlocks)
        return;
    QSettings settings = ProfileSettings();
    settings.setValue(ProgressKey(Key(), "solved"), true);
    if (better)
        settings.setValue(ProgressKey(Key(), "best"), m_result.Moves());
    if (fewerCurves)
        settings.setValue(ProgressKey(Key(), "bestCurves"), m_result.Curves());
    if (unlocks)
        settings.setValue(kUnlockedKey, settings.value(kUnlockedKey).toStringList() << tool);
    SettingsWritten(settings);
}

bool CExerciseSession::ShowHint()
{
    if (!m_exercise)
        return false;
    // Asked again for the same construction, the hint is the one shown: it
    // is counted once.
    if (m_bHintShown)
        return true;
    if (HintStep(*m_exercise, *m_pDocument->GetList(), m_hint) == 0)
        return false;
    ++m_nHintsUsed;
    m_bHintShown = true;
    emit Changed();
    return true;
}

QString CExerciseSession::HintText() const
{
    if (!m_exercise || !m_bHintShown || m_nHintsUsed == 0 || m_exercise->hints.empty())
        return {};
    const std::size_t index =
        std::min<std::size_t>(static_cast<std::size_t>(m_nHintsUsed - 1), m_exercise->hints.size() - 1);
    return QString::fromStdString(m_exercise->hints[index]);
}

QStringList CExerciseSession::ShippedPaths()
{
    const std::filesystem::path programDir = QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
    QStringList paths;
    for (const std::filesystem::path& path : ShippedExercises(ExerciseFolders(programDir)))
        paths.append(QFile::decodeName(path.string().c_str()));
    return paths;
}

bool CExerciseSession::IsSolved(const QString& key)
{
    return ProfileSettings().value(ProgressKey(key, "solved"), false).toBool();
}

int CExerciseSession::BestMoves(const QString& key)
{
    return ProfileSettings().value(ProgressKey(key, "best"), 0).toInt();
}

int CExerciseSession::BestCurves(const QString& key)
{
    // Progress from before tools counted: its moves were lines and circles.
    return ProfileSettings().value(ProgressKey(key, "bestCurves"), BestMoves(key)).toInt();
}

bool CExerciseSession::IsUnlocked(const std::string& tool)
{
    return ProfileSettings().value(kUnlockedKey).toStringList().contains(QString::fromStdString(tool));
}

const std::set<std::string>& CExerciseSession::ShippedUnlocks()
{
    static const std::set<std::string> tools = [] {
        std::set<std::string> names;
        for (const QString& path : ShippedPaths()) {
            const EExerciseLoad load = LoadExerciseFile(std::filesystem::path(QFile::encodeName(path).toStdString()));
            if (load.ok() && !load.exercise->unlocks.empty())
                names.insert(load.exercise->unlocks);
        }
        return names;
    }();
    return tools;
}

std::optional<std::set<std::string>> CExerciseSession::AllowedTools() const
{
    if (!m_exercise)
        return std::nullopt;
    std::set<std::string> allowed;
    for (const std::string& tool : m_exercise->tools)
        if (!ShippedUnlocks().count(tool) || IsUnlocked(tool))
            allowed.insert(tool);
    return allowed;
}
