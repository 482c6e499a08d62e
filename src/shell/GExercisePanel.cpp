#include "GExercisePanel.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "CExerciseSession.h"

namespace {
QLabel* WrappedLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}
}  // namespace

GExercisePanel::GExercisePanel(QAction* hint, QWidget* parent) : QDockWidget(tr("Exercise"), parent)
{
    setObjectName(QStringLiteral("ExercisePanel"));
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    m_pTitle = WrappedLabel(body);
    QFont bold = m_pTitle->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    m_pTitle->setFont(bold);
    m_pStatement = WrappedLabel(body);
    m_pMoves = WrappedLabel(body);
    auto* stateRow = new QHBoxLayout;
    m_pState = WrappedLabel(body);
    m_pState->setObjectName(QStringLiteral("ExerciseState"));
    m_pPar = new QLabel(body);
    // At or under par: a star, in the colour of a constructed point.
    m_pMark = new QLabel(QStringLiteral("\u2605"), body);
    m_pMark->setStyleSheet(QStringLiteral("color: #d4a000; font-size: 16pt;"));
    m_pMark->setToolTip(tr("At or under par"));
    stateRow->addWidget(m_pState, 1);
    stateRow->addWidget(m_pPar);
    stateRow->addWidget(m_pMark);
    auto* hintRow = new QHBoxLayout;
    m_pHintButton = new QToolButton(body);
    m_pHintButton->setDefaultAction(hint);
    m_pHintButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_pHints = new QLabel(body);
    hintRow->addWidget(m_pHintButton);
    hintRow->addWidget(m_pHints, 1);
    m_pHintText = WrappedLabel(body);
    m_pBest = WrappedLabel(body);
    layout->addWidget(m_pTitle);
    layout->addWidget(m_pStatement);
    layout->addSpacing(8);
    layout->addWidget(m_pMoves);
    layout->addLayout(stateRow);
    layout->addSpacing(8);
    layout->addLayout(hintRow);
    layout->addWidget(m_pHintText);
    layout->addWidget(m_pBest);
    layout->addStretch(1);
    setWidget(body);
}

QString GExercisePanel::MovesText(int lines, int circles)
{
    const int moves = lines + circles;
    // Two whole texts rather than a word put in, so that each language can
    // say one move and many its own way.
    //: The moves of a construction: lines (L) and circles (C).
    return (moves == 1 ? tr("%1 move (%2 L, %3 C)") : tr("%1 moves (%2 L, %3 C)")).arg(moves).arg(lines).arg(circles);
}

void GExercisePanel::ShowSession(const CExerciseSession& session)
{
    const EExercise* exercise = session.Exercise();
    if (!exercise) {
        hide();
        return;
    }
    const ECheckResult& result = session.Result();
    m_pTitle->setText(QString::fromStdString(exercise->title));
    m_pStatement->setText(QString::fromStdString(exercise->statement));
    m_pMoves->setText(tr("Moves so far: %1").arg(MovesText(result.lines, result.circles)));
    m_pState->setText(result.solved ? tr("Solved in %1").arg(MovesText(result.lines, result.circles))
                                    : tr("Not solved yet"));
    m_pPar->setText(tr("par %1").arg(exercise->par));
    m_pMark->setVisible(result.solved && result.Moves() <= exercise->par);
    m_pHints->setText(tr("Hints used: %1").arg(session.HintsUsed()));
    const QString hintText = session.HintText();
    m_pHintText->setText(hintText);
    m_pHintText->setVisible(!hintText.isEmpty());
    const int best = CExerciseSession::BestMoves(session.Key());
    m_pBest->setText(best > 0 ? tr("Best so far: %1 moves").arg(best) : QString());
    m_pBest->setVisible(best > 0);
    show();
    KeepRoomForTexts();
}

void GExercisePanel::resizeEvent(QResizeEvent* event)
{
    QDockWidget::resizeEvent(event);
    KeepRoomForTexts();
}

void GExercisePanel::KeepRoomForTexts()
{
    // The panel shares its side with the object panel, whose list can give
    // way: this one asks for the height its wrapped texts take at its width.
    QWidget* body = widget();
    // Before the frame lays it out the panel is too narrow to tell.
    constexpr int kLaidOutWidth = 200;
    if (body->width() < kLaidOutWidth)
        return;
    const int needed = body->layout()->heightForWidth(body->width());
    if (needed > 0 && body->minimumHeight() != needed)
        body->setMinimumHeight(needed);
}
