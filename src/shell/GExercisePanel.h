#pragma once

#include <QDockWidget>

class CExerciseSession;
class QAction;
class QLabel;
class QScrollArea;
class QToolButton;

// The Exercise panel: the exercise's title and statement, the moves so far
// against par, whether it is solved, the Hint command with its uses, and what
// is still missing in words. It shows what the session holds and is hidden
// while no exercise is open.
class GExercisePanel : public QDockWidget {
    Q_OBJECT
public:
    GExercisePanel(QAction* hint, QWidget* parent = nullptr);

    void ShowSession(const CExerciseSession& session);

    QLabel* TitleLabel() const { return m_pTitle; }
    QLabel* StatementLabel() const { return m_pStatement; }
    QLabel* MovesLabel() const { return m_pMoves; }
    QLabel* StateLabel() const { return m_pState; }
    QLabel* ParLabel() const { return m_pPar; }
    QLabel* MarkLabel() const { return m_pMark; }
    // The par in moves and its star, shown where the exercise gives one.
    QLabel* ParMovesLabel() const { return m_pParMoves; }
    QLabel* MovesMarkLabel() const { return m_pMovesMark; }
    // The tools the exercise allows, and the tool solving it unlocks.
    QLabel* ToolsLabel() const { return m_pTools; }
    QLabel* UnlockLabel() const { return m_pUnlock; }
    QLabel* HintsLabel() const { return m_pHints; }
    QLabel* HintTextLabel() const { return m_pHintText; }
    QLabel* MissingLabel() const { return m_pMissing; }
    QToolButton* HintButton() const { return m_pHintButton; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void KeepRoomForTexts();

    QLabel* m_pTitle;
    QLabel* m_pStatement;
    QLabel* m_pMoves;
    QLabel* m_pState;
    QLabel* m_pPar;
    QLabel* m_pMark;
    QLabel* m_pParMoves;
    QLabel* m_pMovesMark;
    QLabel* m_pTools;
    QLabel* m_pUnlock;
    QLabel* m_pHints;
    QLabel* m_pHintText;
    QLabel* m_pMissing;
    QLabel* m_pBest;
    QToolButton* m_pHintButton;
    QScrollArea* m_pScroll;
};
