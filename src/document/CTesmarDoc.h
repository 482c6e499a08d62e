#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "EChange.h"
#include "EHistory.h"
#include "EList.h"
#include "ESession.h"

enum class ELoadError;

// The window's one document: an adapter over the session (ESession), which
// owns the construction, its undo history, the choice, the Arrow's press and
// drag, moving a given point and the playback lock, as it does for the page.
// The document keeps what is the window's own: the path, the title, the disk
// stamp and the atomic save of the session's bytes. Each of its calls turns
// the session's change report into the signals below. Dialogs and prompts
// belong to the application; this class only reports what happened.
class CTesmarDoc : public QObject {
    Q_OBJECT
public:
    explicit CTesmarDoc(QObject* parent = nullptr);
    ~CTesmarDoc() override;

    // Read access: every change goes through the calls below.
    const EList* GetList() const { return &m_pSession->List(); }
    const ESession& Session() const { return *m_pSession; }

    // A new construction: the two given points. Clears the path and the
    // modified flag.
    bool OnNewDocument();
    // A new, untitled construction holding these steps (an exercise's start).
    void OnNewDocumentFrom(std::unique_ptr<EList> list);
    // Replays a file. On failure the document is left exactly as it was and
    // *error (when given) holds the message: "Failed to open document." when
    // the file cannot be read, "Unexpected file format." when it is short.
    bool OnOpenDocument(const QString& path, QString* error = nullptr);
    // What the last successful open left out: the 1-based positions of the
    // records that could not be made (empty for a whole file and for a
    // construction that was not opened), and how many records the file held.
    const std::vector<int32_t>& SkippedOnOpen() const;
    int32_t RecordsOnOpen() const { return m_bOpened ? m_pSession->Records() : 0; }
    // The sentence that says so, empty when nothing was left out.
    QString SkippedText() const;
    // Writes the session's bytes atomically (QSaveFile): a failed or
    // interrupted save leaves the old file intact. On failure *error is
    // "Failed to save document: " and the system's reason, and the modified
    // flag stays as it was; on success the path is kept and the flag
    // cleared. Only a regular file (or a new one) is saved over: a device
    // such as /dev/null would take the bytes and keep nothing.
    bool OnSaveDocument(const QString& path, QString* error = nullptr);
    // Whether the file at the document's path is no longer the one it was
    // opened from or last saved to (another program or window wrote it, or
    // it was removed). False for an untitled document.
    bool ChangedOnDisk() const;

    // Runs a user operation on the construction (ESession::Apply). When it
    // changed the steps (not only the pending step) the change becomes one
    // entry of the undo history, named after what it did ("Construct
    // Line(pA,pB)", "Delete cAB", "Give Point"), the document becomes
    // modified and StepsChanged is emitted; when it changed the choice alone,
    // ChoiceChanged is. Refused (the change check, or playback leaving steps
    // out), nothing changes and ChangeRefused says why. Returns the
    // operation's result.
    bool Apply(const std::function<bool(EList&)>& operation);

    // What every change of the steps passes before it is kept: given the list
    // as the change left it, the number of steps it kept before the first it
    // touched, and the steps it removed, says why the change may not stay, or
    // nothing. A refused change is taken back at once, leaves no undo entry,
    // and ChangeRefused says why. None by default.
    using ChangeCheck = std::function<QString(const EList& list, int32_t keep, const std::vector<EItem>& removed)>;
    void SetChangeCheck(ChangeCheck check);

    // The Arrow and the Cross, as the session has them; what a call refuses
    // for the change check or the lock, ChangeRefused says, as Apply's.
    // A press: chooses, constructs the pending object or clears the choice,
    // and arms the drag of a given point pressed (Session().ArmedDrag()).
    EChange PressAt(const EPoint& at);
    // The second press of a double press: deletes the one chosen step there.
    EChange SecondPressAt(const EPoint& at);
    EChange GivePoint(const EPoint& at);
    // The Cross's double click: a point on the line or circle under `at`
    // (StepAt), a given point on empty plane, nothing on a point.
    EChange CrossAt(const EPoint& at);
    // Lets the choice go; allowed during playback, as it changes no step.
    EChange ClearChoice();
    // What lies at `at`, as the status bar names it.
    QString HoverText(const EPoint& at) { return QString::fromStdString(m_pSession->HoverText(at)); }

    // Moving a given point. Their refusals ("Stopped: …", "Not there: …")
    // are left to the caller, which says them where the user looks (a
    // notice, the Place Point dialog); ChangeRefused does not.
    // The drag of given point n: every DragTo moves it live (StepsChanged),
    // as far towards the target as the steps allow; EndDrag records one
    // entry "Move pC" and changes no step, so it emits no StepsChanged;
    // CancelDrag puts every step back bit for bit.
    EChange BeginDrag(int32_t n);
    EChange DragTo(const EPoint& target, double pixel);
    EChange EndDrag();
    EChange CancelDrag();
    // Puts the given point n at `to` at once as one entry "Move pC", or,
    // when a step could not be derived there, changes nothing and `refused`
    // names the step and why: as a stop for the nudge, as "Not there" for
    // Place Point.
    EChange MoveGiven(int32_t n, const EPoint& to, ESession::MoveSaying saying = ESession::MoveSaying::kPlace);

    // The history of changes of the steps (the session's). New and Open
    // start a fresh one; a save marks its clean state, and the modified flag
    // follows it. HistoryChanged tells every change of what these answer.
    bool Undo();
    bool Redo();
    bool CanUndo() const { return m_pSession->CanUndo(); }
    bool CanRedo() const { return m_pSession->CanRedo(); }
    // The entry's name in the user's language ("Construct Line(pA,pB)"),
    // empty when there is none.
    QString UndoText() const { return QString::fromStdString(m_pSession->UndoText()); }
    QString RedoText() const { return QString::fromStdString(m_pSession->RedoText()); }
    const EHistory& History() const { return m_pSession->History(); }

    bool IsModified() const { return m_bModified; }
    // Not modified: the construction as it is counts as saved (the
    // history's clean state moves here). Modified: until the next change.
    void SetModifiedFlag(bool modified = true);
    QString GetPathName() const { return m_strPathName; }
    // "Untitled" for a new construction, otherwise the file's name.
    QString GetTitle() const;

    // The message of a failed open, in the user's language.
    static QString LoadErrorText(ELoadError error);
    // Why the window's writers will not save to `path`, or nothing: a device
    // such as /dev/null (or a link to one) would take the bytes and keep none.
    static QString SaveTargetProblem(const QString& path);

    // Playback shows steps 1..k (0, or k at the last step: every step).
    // While it leaves steps out, every change of the steps or the choice
    // but ClearChoice is refused with the session's lock text, which
    // ChangeRefused says.
    void SetPlayback(int32_t k) { Report(m_pSession->SetPlayback(k)); }
    bool IsPlaybackLimited() const { return m_pSession->IsPlaybackLimited(); }
    // Playback's steps as the session takes them (a tool's use comes and goes
    // whole); Session().PlaybackShown() is the step shown after.
    EChange StepPlayback(ESession::PlaybackMove move) { return Report(m_pSession->StepPlayback(move)); }
    EChange PlaybackTo(int32_t k) { return Report(m_pSession->PlaybackTo(k)); }

    // Chooses step n as the panel does; while a compound tool is used, step
    // n is its next input (ESession::Choose).
    EChange Choose(int32_t n) { return Report(m_pSession->Choose(n)); }

    // The exercise, as the session runs it: its rules, checked after every
    // change of the steps, come with each report, which ExerciseChanged and
    // JustSolved tell. OpenExercise shows the exercise's start as a new,
    // untitled construction (DocumentReplaced); on failure nothing changes
    // and `refused` is the reader's error.
    EChange OpenExercise(std::span<const unsigned char> bytes, const QString& name, const QString& language);
    EChange LeaveExercise() { return Report(m_pSession->LeaveExercise()); }
    EChange Hint() { return Report(m_pSession->Hint()); }
    void SetLockedTools(EExerciseRun::LockedTool locked) { m_pSession->SetLockedTools(std::move(locked)); }

    // The tools of the window, and using one of them (the view's press and
    // Choose give the use its inputs).
    EChange SetTools(EToolSet tools) { return Report(m_pSession->SetTools(std::move(tools))); }
    EChange StartTool(const ETool& tool) { return Report(m_pSession->StartTool(tool)); }
    EChange ConstructToolUse() { return Report(m_pSession->ConstructToolUse()); }
    EChange CancelToolUse() { return Report(m_pSession->CancelToolUse()); }

    // Hides or shows step n as one entry of the history ("Hide cAB", "Show
    // cAB"). False, changing nothing, when n names no step or the step is
    // already as asked.
    bool SetStepHidden(int32_t n, bool hidden);

signals:
    void ModifiedChanged(bool modified);
    // After a new, a successful open or an exercise's start: a different
    // construction is shown. No StepsChanged or ChoiceChanged comes with it
    // (the modified flag and HistoryChanged do).
    void DocumentReplaced();
    // After a change of the steps: added, deleted, hidden or shown, moved
    // (each drag movement too), undone or redone. Steps 1..from-1 are as
    // they were; from is at least 1. A drag's release changes no step and
    // emits none.
    void StepsChanged(int32_t from);
    // After a change of the choice (the pending step) alone. When the steps
    // changed with it, StepsChanged tells both: its listeners read the
    // choice again as well.
    void ChoiceChanged();
    // A change was refused for this reason: the change check took it back,
    // or playback leaves steps out. The moves of a given point leave theirs
    // to their callers.
    void ChangeRefused(const QString& why);
    // The history gained, lost or moved past an entry, or was saved: what
    // Undo and Redo would do (and whether they can) may differ.
    void HistoryChanged();
    // The open exercise's check, its hint or its words changed, or the
    // exercise was left (after the signals of the steps).
    void ExerciseChanged();
    // The construction has just come to solve the exercise (after
    // ExerciseChanged).
    void JustSolved();

private:
    // Which file a path names and in what state: a save by another program
    // replaces the file (a new inode) or at least its time and size.
    struct DiskStamp {
        bool exists = false;
        uint64_t device = 0, inode = 0, size = 0;
        int64_t modifiedNs = 0;
        bool operator==(const DiskStamp&) const = default;
    };
    static DiskStamp StampOf(const QString& path);
    // The session's report as the signals: a replaced construction as
    // DocumentReplaced alone (with the modified flag and HistoryChanged),
    // else the modified flag, StepsChanged or ChoiceChanged, HistoryChanged
    // and, when `sayRefused`, ChangeRefused.
    EChange Report(EChange change, bool sayRefused = true);
    void Replaced(const EChange& change, const QString& path);
    void SetModified(bool modified);
    // The exercise's part of a report as its signals.
    void ReportExercise(const EChange& change);

    std::unique_ptr<ESession> m_pSession;
    bool m_bModified = false;
    // The construction is the one the last open read (the session keeps that
    // open's skipped records past a replacement).
    bool m_bOpened = false;
    QString m_strPathName;
    DiskStamp m_diskStamp;
};
