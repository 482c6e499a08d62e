#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "EHistory.h"
#include "EList.h"

enum class ELoadError;

// The one document: owns the construction, its undo history (the core's
// EHistory, which the page runs as well) and the modified flag, and runs the
// new/open/save cycle on the construction file. Dialogs and prompts belong to
// the application; this class only reports what happened.
class CTesmarDoc : public QObject {
    Q_OBJECT
public:
    explicit CTesmarDoc(QObject* parent = nullptr);
    ~CTesmarDoc() override;

    EList* GetList() const { return m_pList.get(); }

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
    const std::vector<int32_t>& SkippedOnOpen() const { return m_skipped; }
    int32_t RecordsOnOpen() const { return m_nRecords; }
    // The sentence that says so, empty when nothing was left out.
    QString SkippedText() const;
    // Writes atomically (QSaveFile): a failed or interrupted save leaves the old
    // file intact. On failure *error is "Failed to save document: " and the
    // system's reason, and the modified flag stays as it was; on success the
    // path is kept and the flag cleared. Only a regular file (or a new one) is
    // saved over: a device such as /dev/null would take the bytes and keep
    // nothing.
    bool OnSaveDocument(const QString& path, QString* error = nullptr);
    // Whether the file at the document's path is no longer the one it was
    // opened from or last saved to (another program or window wrote it, or
    // it was removed). False for an untitled document.
    bool ChangedOnDisk() const;

    // Runs a user operation on the construction. When it changed the steps
    // (not only the pending step) the change becomes one entry of the undo
    // history, named after what it did ("Construct Line(pA,pB)", "Delete cAB",
    // "Give Point"), the document becomes modified and StepsChanged is
    // emitted; when it changed the choice alone, ChoiceChanged is. Returns
    // the operation's result.
    bool Apply(const std::function<bool(EList&)>& operation);

    // What every change of the steps passes before it is kept: given the list
    // as the change left it, the number of steps it kept before the first it
    // touched, and the steps it removed, says why the change may not stay, or
    // nothing. A refused change is taken back at once, leaves no undo entry,
    // and ChangeRefused says why. None by default.
    using ChangeCheck = std::function<QString(const EList& list, int32_t keep, const std::vector<EItem>& removed)>;
    void SetChangeCheck(ChangeCheck check) { m_fnChangeCheck = std::move(check); }

    // Moves the given point n to `to` and derives again what depends on it
    // (EList::MoveGiven), as one undo entry "Move pC". False, with nothing
    // changed and no entry, when a step cannot be derived there; then
    // *failedStep, when given, names the first such step.
    bool MoveGiven(int32_t n, const EPoint& to, int32_t* failedStep = nullptr);
    // A move already made on the list (a drag moves the point live on every
    // movement): records only its undo entry, from `from` to where the point
    // is now, with the steps whose parents swapped on the way (as
    // EList::MoveGiven reports them, a step once for every swap).
    void RecordMove(int32_t n, const EPoint& from, const std::vector<int32_t>& swapped);
    // Tells the listeners that steps changed on the list itself, from the
    // first step the list marks as changed: a drag moves points live on the
    // list and reports each movement here.
    void ReportStepsChanged();

    // The history of changes of the steps. New and Open start a fresh one; a
    // save marks its clean state, and the modified flag follows it.
    // HistoryChanged tells every change of what these answer.
    bool Undo();
    bool Redo();
    bool CanUndo() const { return m_history.CanUndo(); }
    bool CanRedo() const { return m_history.CanRedo(); }
    // The entry's name in the user's language ("Construct Line(pA,pB)"),
    // empty when there is none.
    QString UndoText() const { return QString::fromStdString(m_history.UndoText()); }
    QString RedoText() const { return QString::fromStdString(m_history.RedoText()); }
    const EHistory& History() const { return m_history; }

    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true);
    QString GetPathName() const { return m_strPathName; }
    // "Untitled" for a new construction, otherwise the file's name.
    QString GetTitle() const;

    // The message of a failed open, in the user's language.
    static QString LoadErrorText(ELoadError error);
    // Why the window's writers will not save to `path`, or nothing: a device
    // such as /dev/null (or a link to one) would take the bytes and keep none.
    static QString SaveTargetProblem(const QString& path);

    // Hides or shows step n as one entry of the history ("Hide cAB", "Show
    // cAB"). False, changing nothing, when n names no step or the step is
    // already as asked.
    bool SetStepHidden(int32_t n, bool hidden);

signals:
    void ModifiedChanged(bool modified);
    // After a new or a successful open: a different construction is shown.
    // Nothing else is emitted for it.
    void DocumentReplaced();
    // After a change of the steps: added, deleted, hidden or shown, moved,
    // undone or redone. Steps 1..from-1 are as they were (from is 0 when
    // only the count may tell).
    void StepsChanged(int32_t from);
    // After a change of the choice (the pending step) alone. When the steps
    // changed with it, StepsChanged tells both: its listeners read the
    // choice again as well.
    void ChoiceChanged();
    // A change was taken back: the change check refused it for this reason.
    void ChangeRefused(const QString& why);
    // The history gained, lost or moved past an entry, or was saved: what
    // Undo and Redo would do (and whether they can) may differ.
    void HistoryChanged();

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
    void ReplaceList(std::unique_ptr<EList> list, const QString& path);
    // After the history changed the steps (a new entry, an undo, a redo):
    // the modified flag follows its clean state, and the listeners hear of it.
    void HistoryMoved();

    std::unique_ptr<EList> m_pList;
    std::vector<int32_t> m_skipped;
    int32_t m_nRecords = 0;
    EHistory m_history;
    bool m_bModified = false;
    QString m_strPathName;
    DiskStamp m_diskStamp;
    ChangeCheck m_fnChangeCheck;
};
