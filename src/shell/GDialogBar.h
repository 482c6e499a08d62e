#pragma once

#include <QDockWidget>
#include <cstdint>

class CTesmarDoc;
class CTesmarView;
class EList;
class QGroupBox;
class QLineEdit;
class CStepListModel;
class QScrollArea;
class QListView;
class QPushButton;

// The object panel: the pending step's description with the buttons that fit
// its state, and the list of all steps. It keeps no state of its own: it reads
// the document's construction, and refreshes itself when the document says
// that the choice or the steps changed or the construction was replaced.
class GDialogBar : public QDockWidget {
    Q_OBJECT
public:
    // `view` gives the playback limit the rows are greyed by.
    GDialogBar(CTesmarDoc* document, const CTesmarView* view, QWidget* parent = nullptr);

    // Brings everything up to the document: the description, the buttons,
    // the title's move count, the rows (from step `from` on; 0 when only the
    // count may tell) and the selected row.
    void UpdatePanel(int32_t from = 0);

    QLineEdit* DescriptionBox() const { return m_pDescription; }
    QListView* StepList() const { return m_pList; }
    QPushButton* ConstructButton() const { return m_pConstruct; }
    QPushButton* ToggleButton() const { return m_pToggle; }
    QPushButton* ClearButton() const { return m_pClear; }
    QPushButton* DeleteButton() const { return m_pDelete; }
    QGroupBox* StepListBox() const { return m_pListBox; }
    CStepListModel* StepModel() const { return m_pModel; }
    // Opens or closes the row of the group whose first step is `first`
    // (its steps' rows shown under it); the keyboard's row stays on it.
    bool SetGroupOpen(int32_t first, bool open);

    // Runs the operation of a button (Cmd::kPanelConstruct, kPanelToggle,
    // kPanelClear or kPanelDelete). A failure is reported as "Failed to
    // <action>" when reportFailure is set, and passes silently otherwise.
    bool RunCommand(int id, bool reportFailure);

    // The list lines of every step, one per line: what the panel lists.
    static QString StepListText(const EList& list);
    // The moves as puzzle solvers count them: "4 moves (3 L, 6 C)" for three
    // lines drawn on their own and one tool use, whose lines and circles count
    // in L and C too.
    // With `kept`, the moves after the first `kept` steps.
    static QString MoveCount(const EList& list, int32_t kept = 0);
    // The steps the title's count leaves out: an exercise's start, which is
    // no move of the solver's (0 outside exercises).
    void SetStartSteps(int32_t kept);
    // The panel's height with its contents unscrolled, which it takes
    // wherever the window has the room.
    int WholeHeight() const;

public slots:
    void OnConstruct();
    void OnToggle();
    void OnClear();
    void OnDelete();
    void OnListDoubleClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QScrollArea* m_pScroll = nullptr;
    // Runs a pending-step operation on the construction (the document tells
    // the view and this panel what changed); on failure the user is told
    // "Failed to <action>" if reportFailure is set.
    bool RunOperation(bool (*operation)(EList&, int), int argument, const char* failure, bool reportFailure = true);
    void ReportFailure(const char* failure, bool reportFailure);
    // Chooses step n (ESession::Choose: a tool's input while one is used).
    // A refusal with a reason is the status bar's (ChangeRefused).
    bool ChooseStep(int32_t n, const char* failure, bool reportFailure = true);

    // The step that Space or Enter in the list would choose: the row the
    // cursor is on, when its step is not chosen yet; 0 when the key keeps
    // its meaning of Toggle or Construct.
    int KeyChoiceStep(const QEvent* event) const;
    // Whether a key opens or closes the group of the keyboard's row.
    bool OpenGroupKey(const QEvent* event);

    CTesmarDoc* m_pDocument;
    const CTesmarView* m_pView;
    QLineEdit* m_pDescription;
    QListView* m_pList;
    CStepListModel* m_pModel;
    QPushButton* m_pConstruct;
    QPushButton* m_pToggle;
    QPushButton* m_pClear;
    QPushButton* m_pDelete;
    QGroupBox* m_pListBox;
    int32_t m_nStartSteps = 0;
};
