/*
 * Passes the window's calls to the session and turns the change each returns into Qt signals,
 * keeping the path, disk stamp and modified flag up to date beside it. Edits go through Report; a
 * new, opened or exercise construction goes through Replaced, which acts only when the session did
 * replace its list. m_bOpened decides whether the session's skipped records are shown, so it is
 * set before Replaced emits anything and listeners already read the right answer.
 */
#include "CTesmarDoc.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <vector>

#include "ConstructionFile.h"
#include "WholeFile.h"

#include <sys/stat.h>

CTesmarDoc::CTesmarDoc(QObject* parent) : QObject(parent), m_pSession(std::make_unique<ESession>()) {}

CTesmarDoc::~CTesmarDoc() = default;

// The modified flag is brought in line with the session before any other signal, and the
// exercise's signals come last, so their listeners find the steps already announced. The change is
// handed back for callers that need its result or its refusal.
EChange CTesmarDoc::Report(EChange change, bool sayRefused)
{
    SetModified(m_pSession->IsModified());
    // With the steps, StepsChanged tells the choice's change too: one signal
    // for one change.
    if (change.StepsChanged())
        emit StepsChanged(change.stepsFrom);
    else if (change.choiceChanged)
        emit ChoiceChanged();
    if (change.historyChanged)
        emit HistoryChanged();
    if (sayRefused && !change.refused.empty())
        emit ChangeRefused(QString::fromStdString(change.refused));
    ReportExercise(change);
    return change;
}

void CTesmarDoc::ReportExercise(const EChange& change)
{
    if (change.exerciseChanged)
        emit ExerciseChanged();
    if (change.justSolved)
        emit JustSolved();
}

// The path, the stamp and the flag are settled before DocumentReplaced, so a listener that asks
// for the title gets the new one. An empty path makes the document untitled. Without a replacement
// the old path and stamp stay.
void CTesmarDoc::Replaced(const EChange& change, const QString& path)
{
    if (!change.replaced)
        return;
    m_strPathName = path;
    m_diskStamp = StampOf(path);
    SetModified(false);
    emit DocumentReplaced();
    emit HistoryChanged();
    ReportExercise(change);
}

bool CTesmarDoc::OnNewDocument()
{
    m_bOpened = false;
    Replaced(m_pSession->New(), QString());
    return true;
}

QString CTesmarDoc::LoadErrorText(ELoadError error)
{
    return QString::fromStdString(::LoadErrorText(error));
}

void CTesmarDoc::OnNewDocumentFrom(std::unique_ptr<EList> list)
{
    m_bOpened = false;
    Replaced(m_pSession->Replace(std::move(list)), QString());
}

EChange CTesmarDoc::OpenExercise(std::span<const unsigned char> bytes, const QString& name, const QString& language)
{
    const EChange opened = m_pSession->OpenExercise(bytes, name.toStdString(), language.toStdString());
    // A failed start leaves m_bOpened alone, so what an earlier open skipped can still be asked
    // for.
    if (opened.replaced) {
        m_bOpened = false;
        Replaced(opened, QString());
    }
    return opened;
}

bool CTesmarDoc::OnOpenDocument(const QString& path, QString* error)
{
    // Read here, through the reader's bounded window: a huge file is never
    // read whole.
    const EChange opened =
        m_pSession->Opened(LoadConstructionFile(std::filesystem::path(QFile::encodeName(path).toStdString())));
    if (!opened.replaced) {
        if (error)
            *error = QString::fromStdString(opened.refused);
        return false;
    }
    m_bOpened = true;
    Replaced(opened, QFileInfo(path).absoluteFilePath());
    return true;
}

const std::vector<int32_t>& CTesmarDoc::SkippedOnOpen() const
{
    // The result is a reference, so the empty answer needs an object that outlives the call.
    static const std::vector<int32_t> kNone;
    return m_bOpened ? m_pSession->Skipped() : kNone;
}

QString CTesmarDoc::SkippedText() const
{
    return m_bOpened ? QString::fromStdString(m_pSession->SkippedText(GetTitle().toStdString())) : QString();
}

bool CTesmarDoc::OnSaveDocument(const QString& path, QString* error)
{
    const QFileInfo target(path);
    QString why = SaveTargetProblem(path);
    if (why.isEmpty()) {
        const std::vector<unsigned char> bytes = m_pSession->FileBytes();
        why = WriteWholeFile(
            path, QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    }
    if (!why.isEmpty()) {
        if (error)
            *error = tr("Failed to save document: %1").arg(why);
        return false;
    }
    // The stamp is taken after the write: the save itself changes the file's time and perhaps its
    // inode, and an older stamp would make ChangedOnDisk report our own save.
    m_strPathName = target.absoluteFilePath();
    m_diskStamp = StampOf(m_strPathName);
    // This result does not go through Report, so the flag and HistoryChanged are seen to by hand
    // below.
    m_pSession->MarkSaved();
    SetModified(false);
    emit HistoryChanged();
    return true;
}

QString CTesmarDoc::SaveTargetProblem(const QString& path)
{
    const QFileInfo target(path);
    // A path where nothing exists yet passes, since the save will create the file.
    return target.exists() && !target.isFile() ? LoadErrorText(ELoadError::NotRegularFile) : QString();
}

bool CTesmarDoc::ChangedOnDisk() const
{
    return !m_strPathName.isEmpty() && StampOf(m_strPathName) != m_diskStamp;
}

// A file that cannot be examined gives the default stamp with exists false, which differs from the
// stamp of any file found; so a removed file counts as changed. Seconds and nanoseconds are joined
// into one number: 2 s and 5 ns give 2000000005.
CTesmarDoc::DiskStamp CTesmarDoc::StampOf(const QString& path)
{
    DiskStamp stamp;
    struct stat info {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = static_cast<uint64_t>(info.st_size);
    stamp.modifiedNs = int64_t(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    return stamp;
}

void CTesmarDoc::SetChangeCheck(ChangeCheck check)
{
    // An empty check must reach the session as an empty one. Wrapped in the lambda below it would
    // look set, and calling it would throw.
    if (!check) {
        m_pSession->SetChangeCheck({});
        return;
    }
    m_pSession->SetChangeCheck(
        [check = std::move(check)](const EList& changed, int32_t keep, const std::vector<EItem>& removed) {
            return check(changed, keep, removed).toStdString();
        });
}

bool CTesmarDoc::Apply(const std::function<bool(EList&)>& operation)
{
    return Report(m_pSession->Apply(operation)).done;
}

EChange CTesmarDoc::PressAt(const EPoint& at)
{
    return Report(m_pSession->PressAt(at));
}

EChange CTesmarDoc::SecondPressAt(const EPoint& at)
{
    return Report(m_pSession->SecondPressAt(at));
}

EChange CTesmarDoc::ClearChoice()
{
    return Report(m_pSession->ClearChoice());
}

EChange CTesmarDoc::GivePoint(const EPoint& at)
{
    return Report(m_pSession->GivePoint(at));
}

EChange CTesmarDoc::CrossAt(const EPoint& at)
{
    return Report(m_pSession->CrossAt(at, m_pSession->StepAt(at)));
}

bool CTesmarDoc::SetStepHidden(int32_t n, bool hidden)
{
    return Report(m_pSession->SetHidden(n, hidden)).done;
}

bool CTesmarDoc::Undo()
{
    return Report(m_pSession->Undo()).done;
}

bool CTesmarDoc::Redo()
{
    return Report(m_pSession->Redo()).done;
}

void CTesmarDoc::SetModifiedFlag(bool modified)
{
    // Clearing the flag moves the session's clean state as well. Setting it touches only the
    // document's copy, which the next Report overwrites with the session's own answer.
    if (!modified)
        Report(m_pSession->MarkSaved());
    SetModified(modified);
}

void CTesmarDoc::SetModified(bool modified)
{
    // Report comes here after each change, drag movements included; the signal goes out only when
    // the flag flips.
    if (m_bModified == modified)
        return;
    m_bModified = modified;
    emit ModifiedChanged(modified);
}

QString CTesmarDoc::GetTitle() const
{
    return m_strPathName.isEmpty() ? tr("Untitled") : QFileInfo(m_strPathName).fileName();
}
