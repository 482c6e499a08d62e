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
    // A tool some shipped exercise unlocks is locked until it is solved.
    m_run.SetLockedTool([](const std::string& tool) { return ShippedUnlocks().count(tool) && !IsUnlocked(tool); });
    document->SetChangeCheck(
        [check = m_run.ChangeCheck()](const EList& list, int32_t keep, const std::vector<EItem>& removed) {
            return QString::fromStdString(check(list, keep, removed));
        });
}

CExerciseSession::~CExerciseSession()
{
    if (m_pDocument)
        m_pDocument->SetChangeCheck({});
}

bool CExerciseSession::Open(const QString& path, QString* error)
{
    auto start = std::make_unique<EList>();
    const EChange opened =
        m_run.Open(LoadExerciseFile(std::filesystem::path(QFile::encodeName(path).toStdString())),
                   QFileInfo(path).fileName().toStdString(), RunningLanguage().toStdString(), *start);
    if (!opened.done) {
        if (error)
            *error = QString::fromStdString(opened.refused);
        return false;
    }
    m_strPath = path;
    m_bStarting = true;
    m_pDocument->OnNewDocumentFrom(std::move(start));
    m_bStarting = false;
    Recheck();
    return true;
}

void CExerciseSession::Leave()
{
    if (!m_run.IsActive())
        return;
    m_strPath.clear();
    Report(m_run.Leave());
}

QString CExerciseSession::Title() const
{
    return m_run.IsActive() ? QString::fromStdString(m_run.Exercise()->title) : QString();
}

QString CExerciseSession::Missing() const
{
    return QString::fromStdString(m_run.MissingText());
}

QString CExerciseSession::Key() const
{
    return QFileInfo(m_strPath).completeBaseName();
}

void CExerciseSession::Recheck()
{
    Report(m_run.Recheck(*m_pDocument->GetList(), m_pTools));
}

void CExerciseSession::Report(const EChange& change)
{
    if (m_run.Result().solved && change.exerciseChanged)
        Record();
    if (change.exerciseChanged)
        emit Changed();
    if (change.justSolved)
        emit JustSolved();
}

void CExerciseSession::Record()
{
    // Checked after every change: the settings are written only when the
    // progress grows.
    const ECheckResult& result = m_run.Result();
    const EExercise& exercise = *m_run.Exercise();
    const int best = BestMoves(Key());
    const bool better = best == 0 || result.Moves() < best;
    const int bestCurves = BestCurves(Key());
    const bool fewerCurves = bestCurves == 0 || result.Curves() < bestCurves;
    const QString tool = QString::fromStdString(exercise.unlocks);
    const bool unlocks = !tool.isEmpty() && !IsUnlocked(exercise.unlocks);
    if (IsSolved(Key()) && !better && !fewerCurves && !unlocks)
        return;
    QSettings settings = ProfileSettings();
    settings.setValue(ProgressKey(Key(), "solved"), true);
    if (better)
        settings.setValue(ProgressKey(Key(), "best"), result.Moves());
    if (fewerCurves)
        settings.setValue(ProgressKey(Key(), "bestCurves"), result.Curves());
    if (unlocks)
        settings.setValue(kUnlockedKey, settings.value(kUnlockedKey).toStringList() << tool);
    SettingsWritten(settings);
}

bool CExerciseSession::ShowHint()
{
    const EChange shown = m_run.ShowHint(*m_pDocument->GetList());
    Report(shown);
    return shown.done;
}

QString CExerciseSession::HintText() const
{
    return QString::fromStdString(m_run.HintText());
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
    return m_run.AllowedTools();
}
