#pragma once

#include <QDialog>

#include "ExerciseWriter.h"

class EList;
class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QSpinBox;

// File > Save as Exercise: the texts of an exercise made of the construction
// in the window, and which of its steps after the start are the goal. The
// construction is the reference, steps 1..startCount the start.
class CSaveExerciseDlg : public QDialog {
    Q_OBJECT
public:
    // `chosen`: steps to offer as the goal at first (the chosen ones); the
    // last step when none of them follows the start.
    CSaveExerciseDlg(const EList& list, int startCount, const QList<int>& chosen, QWidget* parent = nullptr);

    // The start of an exercise made of `list`: the steps up to the playback
    // position `shown` (0 or all: no playback), else the given points it
    // begins with.
    static int StartOf(const EList& list, int shown);

    // What the dialog holds: one hint a line, empty lines left out.
    EExerciseDraft Draft() const;

    QLineEdit* TitleEdit() const { return m_pTitle; }
    QPlainTextEdit* StatementEdit() const { return m_pStatement; }
    QPlainTextEdit* HintsEdit() const { return m_pHints; }
    QListWidget* GoalList() const { return m_pGoal; }
    QDialogButtonBox* Buttons() const { return m_pButtons; }
    // The pars: what the checked goal costs until the author sets another.
    // The par in moves is there only where the construction uses tools.
    QSpinBox* ParEdit() const { return m_pPar; }
    QSpinBox* ParMovesEdit() const { return m_pParMoves; }
    // Whether the relations panel may be shown while the exercise is open.
    QCheckBox* RelationsBox() const { return m_pRelations; }

private:
    // OK needs a title, a statement and a goal.
    void UpdateOk();
    std::vector<int32_t> CheckedGoal() const;
    // The pars follow the goal while the author has not changed them.
    void FollowGoal();

    EExerciseDraft m_draft;
    QLineEdit* m_pTitle;
    QPlainTextEdit* m_pStatement;
    QPlainTextEdit* m_pHints;
    QListWidget* m_pGoal;
    QDialogButtonBox* m_pButtons;
    QSpinBox* m_pPar;
    QSpinBox* m_pParMoves = nullptr;
    QCheckBox* m_pRelations;
    bool m_bParSet = false;
    bool m_bParMovesSet = false;
    bool m_bFollowing = false;
};
