/*
 * Ties the document's exercise to the progress kept in the settings. Open hands the file's bytes
 * to the document and keeps just the path here; the state of the run is fetched through Run when
 * needed, so there is no second copy to keep in step. The document's ExerciseChanged arrives at
 * Reported, which forgets the path or records a solved result before it emits Changed. Progress is
 * stored under the name Key takes from the path, and the list of unlocked tools decides what the
 * document treats as locked.
 */
#include "CExerciseSession.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <span>
#include <utility>

#include "CTesmarDoc.h"
#include "CommandTable.h"
#include "DisplayText.h"
#include "EList.h"
#include "ShellReport.h"
#include "TextFile.h"
#include "Translations.h"

namespace {
// Key "bisector" with field "best" gives "Exercises/bisector/best".
QString ProgressKey(const QString& key, const char* field)
{
    return QStringLiteral("Exercises/%1/%2").arg(key, QLatin1String(field));
}

// The built-in tools unlocked so far, by name.
const QString kUnlockedKey = QStringLiteral("Tools/unlocked");
}  // namespace

CExerciseSession::CExerciseSession(CTesmarDoc* document, QObject* parent) : QObject(parent), m_pDocument(document)
{
    connect(document, &CTesmarDoc::ExerciseChanged, this, &CExerciseSession::Reported);
    connect(document, &CTesmarDoc::JustSolved, this, &CExerciseSession::JustSolved);
    // A tool some shipped exercise unlocks is locked until it is solved.
    document->SetLockedTools([](const std::string& tool) { return ShippedUnlocks().count(tool) && !IsUnlocked(tool); });
}

CExerciseSession::~CExerciseSession() = default;

// Goes through m_pDocument without a check, so what relies on Run needs the document to be alive.
const EExerciseRun& CExerciseSession::Run() const
{
    return m_pDocument->Session().Exercise();
}

bool CExerciseSession::Open(const QString& path, QString* error)
{
    std::string text;
    std::string why;
    EChange opened;
    if (ReadTextFile(std::filesystem::path(QFile::encodeName(path).toStdString()), kMaxExerciseBytes, text, why)) {
        // Known before the report's signals, which read the key.
        const QString was = std::exchange(m_strPath, path);
        // The span borrows the bytes of text without copying them, so text has to live through
        // this call.
        opened = m_pDocument->OpenExercise(std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()),
                                           QFileInfo(path).fileName(), RunningLanguage());
        // A refusal leaves the earlier exercise open, so its path has to come back; otherwise its
        // progress would be stored under the refused file's name.
        if (!opened.done)
            m_strPath = was;
        why = opened.refused;
    }
    if (!opened.done) {
        if (error)
            *error = QString::fromStdString(why);
        return false;
    }
    return true;
}

// The path is not cleared here; Reported does it once the document's signal finds no exercise
// active.
void CExerciseSession::Leave()
{
    m_pDocument->LeaveExercise();
}

QString CExerciseSession::Title() const
{
    return Run().IsActive() ? QString::fromStdString(Run().Exercise()->title) : QString();
}

QString CExerciseSession::Missing() const
{
    return QString::fromStdString(Run().MissingText());
}

// Just the last suffix is dropped, so "a/b.c.txt" gives "b.c". The folder plays no part: files of
// the same name in two folders share their progress.
QString CExerciseSession::Key() const
{
    return QFileInfo(m_strPath).completeBaseName();
}

// The path and the settings are brought up to date before Changed goes out, so its receivers see
// the new progress.
void CExerciseSession::Reported()
{
    if (!Run().IsActive())
        m_strPath.clear();
    else if (Run().Result().solved)
        Record();
    emit Changed();
}

void CExerciseSession::Record()
{
    // Checked after every change: the settings are written only when the
    // progress grows.
    const ECheckResult& result = Run().Result();
    const EExercise& exercise = *Run().Exercise();
    const int best = BestMoves(Key());
    // 0 means no record yet, so a first solution counts as better. With 7 stored, 6 moves are
    // better and 7 are not.
    const bool better = best == 0 || result.Moves() < best;
    // Read before anything is written, because BestCurves can fall back on "best", which is
    // changed further down.
    const int bestCurves = BestCurves(Key());
    const bool fewerCurves = bestCurves == 0 || result.Curves() < bestCurves;
    const QString tool = QString::fromStdString(exercise.unlocks);
    const bool unlocks = !tool.isEmpty() && !IsUnlocked(exercise.unlocks);
    // Moves and curves are judged apart: a solution with more moves but fewer curves goes on,
    // lowers "bestCurves" and leaves "best" as it was.
    if (IsSolved(Key()) && !better && !fewerCurves && !unlocks)
        return;
    QSettings settings = ProfileSettings();
    settings.setValue(ProgressKey(Key(), "solved"), true);
    if (better)
        settings.setValue(ProgressKey(Key(), "best"), result.Moves());
    if (fewerCurves)
        settings.setValue(ProgressKey(Key(), "bestCurves"), result.Curves());
    // False for a tool already in the list, so its name is not added twice.
    if (unlocks)
        settings.setValue(kUnlockedKey, settings.value(kUnlockedKey).toStringList() << tool);
    SettingsWritten(settings);
}

bool CExerciseSession::ShowHint()
{
    return m_pDocument->Hint().done;
}

QString CExerciseSession::HintText() const
{
    return QString::fromStdString(Run().HintText());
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

// With "best" at 5 and no "bestCurves" stored this gives 5; with neither it gives 0.
int CExerciseSession::BestCurves(const QString& key)
{
    // Progress from before tools counted: its moves were lines and circles.
    return ProfileSettings().value(ProgressKey(key, "bestCurves"), BestMoves(key)).toInt();
}

// Compares whole names, case included, so a tool has to be spelled as in the exercise that unlocks
// it.
bool CExerciseSession::IsUnlocked(const std::string& tool)
{
    return ProfileSettings().value(kUnlockedKey).toStringList().contains(QString::fromStdString(tool));
}

const std::set<std::string>& CExerciseSession::ShippedUnlocks()
{
    // Filled on the first call and kept until the program ends, so checking a tool does not read
    // the files again; an exercise added meanwhile is not noticed. Files that fail to load, or
    // that unlock nothing, are passed over.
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
    return Run().AllowedTools();
}
