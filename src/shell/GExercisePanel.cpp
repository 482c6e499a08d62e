#include "GExercisePanel.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "CExerciseSession.h"
#include "GDialogBar.h"
#include "ToolTexts.h"

namespace {
QLabel* WrappedLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A par met: a star, in the colour of a constructed point. The star is
// large: its room is kept while it is hidden, or the rows below would move
// when it comes.
QLabel* StarLabel(QWidget* parent)
{
    auto* star = new QLabel(QStringLiteral("\u2605"), parent);
    star->setStyleSheet(QStringLiteral("color: #d4a000; font-size: 16pt;"));
    QSizePolicy policy = star->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    star->setSizePolicy(policy);
    return star;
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
    // The moves, and under them the pars, each with its star beside it: the
    // par in lines and circles, and the par in moves where there is one.
    auto* movesRow = new QGridLayout;
    m_pMoves = WrappedLabel(body);
    // Whether it is solved: one short line either way, so that nothing
    // below moves at the moment it is solved.
    m_pState = new QLabel(body);
    m_pState->setObjectName(QStringLiteral("ExerciseState"));
    m_pState->setTextFormat(Qt::PlainText);
    m_pPar = new QLabel(body);
    m_pMark = StarLabel(body);
    m_pParMoves = new QLabel(body);
    m_pMovesMark = StarLabel(body);
    m_pMovesMark->setToolTip(tr("At or under par in moves"));
    movesRow->addWidget(m_pMoves, 0, 0, 1, 3);
    movesRow->addWidget(m_pPar, 1, 0);
    movesRow->addWidget(m_pMark, 1, 1);
    movesRow->addWidget(m_pParMoves, 2, 0);
    movesRow->addWidget(m_pMovesMark, 2, 1);
    movesRow->setColumnStretch(2, 1);
    m_pTools = WrappedLabel(body);
    m_pUnlock = WrappedLabel(body);
    m_pUnlock->setObjectName(QStringLiteral("ExerciseUnlock"));
    auto* hintRow = new QHBoxLayout;
    m_pHintButton = new QToolButton(body);
    m_pHintButton->setDefaultAction(hint);
    m_pHintButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_pHints = new QLabel(body);
    hintRow->addWidget(m_pHintButton);
    hintRow->addWidget(m_pHints, 1);
    m_pHintText = WrappedLabel(body);
    m_pMissing = WrappedLabel(body);
    m_pMissing->setObjectName(QStringLiteral("ExerciseMissing"));
    m_pBest = WrappedLabel(body);
    // What is above the hint row keeps its height when room is short, so that
    // the row stays put as the texts below it come and go.
    for (QWidget* above : {static_cast<QWidget*>(m_pTitle), static_cast<QWidget*>(m_pStatement),
                           static_cast<QWidget*>(m_pMoves), static_cast<QWidget*>(m_pState)})
        above->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    layout->addWidget(m_pTitle);
    layout->addWidget(m_pStatement);
    layout->addSpacing(8);
    layout->addLayout(movesRow);
    layout->addWidget(m_pState);
    layout->addWidget(m_pTools);
    layout->addWidget(m_pUnlock);
    layout->addSpacing(8);
    layout->addLayout(hintRow);
    layout->addWidget(m_pHintText);
    layout->addWidget(m_pMissing);
    layout->addWidget(m_pBest);
    layout->addStretch(1);
    // The texts wrap to the panel's width and scroll within it: a long
    // statement or hint never makes the window taller than its screen.
    m_pScroll = new QScrollArea(this);
    m_pScroll->setObjectName(QStringLiteral("ExerciseScroll"));
    m_pScroll->setWidgetResizable(true);
    m_pScroll->setFrameShape(QFrame::NoFrame);
    m_pScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScroll->setWidget(body);
    setWidget(m_pScroll);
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
    m_pMoves->setText(tr("Moves so far: %1").arg(QString::fromStdString(MovesText(result.Counted()))));
    m_pState->setText(result.solved ? tr("Solved!") : tr("Not solved yet"));
    QFont stateFont = font();
    stateFont.setBold(result.solved);
    m_pState->setFont(stateFont);
    m_pState->setStyleSheet(result.solved ? QStringLiteral("color: #1a7f37;") : QString());
    // With a par in moves beside it, the par of today says what it counts.
    const bool parInMoves = exercise->parMoves > 0;
    //: The par in lines and circles (L, C), shown above the par in moves.
    m_pPar->setText(parInMoves ? tr("par %1 L + C").arg(exercise->par) : tr("par %1").arg(exercise->par));
    m_pMark->setToolTip(parInMoves ? tr("At or under par in lines and circles") : tr("At or under par"));
    m_pMark->setVisible(result.solved && result.Curves() <= exercise->par);
    m_pParMoves->setText(exercise->parMoves == 1
                             ? tr("par 1 move")
                             : tr("par %1 moves", nullptr, exercise->parMoves).arg(exercise->parMoves));
    m_pParMoves->setVisible(parInMoves);
    m_pMovesMark->setVisible(parInMoves && result.solved && result.Moves() <= exercise->parMoves);
    // The tools it allows; one still to be unlocked says so.
    const std::optional<std::set<std::string>> allowed = session.AllowedTools();
    QStringList tools;
    for (const std::string& tool : exercise->tools)
        tools.append(allowed && allowed->count(tool) ? ToolTitleOf(tool) : tr("%1 (locked)").arg(ToolTitleOf(tool)));
    m_pTools->setText(tools.isEmpty() ? QString() : tr("Tools allowed: %1").arg(tools.join(QStringLiteral(", "))));
    m_pTools->setVisible(!tools.isEmpty());
    const QString unlocks = exercise->unlocks.empty() ? QString() : ToolTitleOf(exercise->unlocks);
    if (unlocks.isEmpty())
        m_pUnlock->clear();
    else if (CExerciseSession::IsUnlocked(exercise->unlocks))
        m_pUnlock->setText(tr("The tool %1 is unlocked.").arg(unlocks));
    else
        m_pUnlock->setText(tr("Solving it unlocks the tool %1.").arg(unlocks));
    m_pUnlock->setVisible(!unlocks.isEmpty());
    m_pHints->setText(tr("Hints used: %1").arg(session.HintsUsed()));
    const QString hintText = session.HintText();
    m_pHintText->setText(hintText);
    m_pHintText->setVisible(!hintText.isEmpty());
    const QString missing = session.Missing();
    // Said as a sentence of its own.
    m_pMissing->setText(missing.isEmpty() ? QString() : missing.left(1).toUpper() + missing.mid(1) + QLatin1Char('.'));
    m_pMissing->setVisible(!missing.isEmpty());
    const int best = CExerciseSession::BestMoves(session.Key());
    m_pBest->setText(best > 0 ? tr("Best so far: %1 moves", nullptr, best).arg(best) : QString());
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
    // way: this one asks for the height its wrapped texts take at its width,
    // but only as much as its side has to spare while the window keeps its
    // size: a panel that asked for more would make the window taller, past
    // the bottom of the screen. What does not fit scrolls.
    QWidget* body = m_pScroll->widget();
    // Before the frame lays it out the panel is too narrow to tell.
    constexpr int kLaidOutWidth = 200;
    const int width = m_pScroll->viewport()->width();
    if (width < kLaidOutWidth)
        return;
    const int needed = body->layout()->heightForWidth(width);
    int room = needed;
    if (auto* frame = qobject_cast<QMainWindow*>(parentWidget()); frame && frame->centralWidget()) {
        room = frame->centralWidget()->height();
        const Qt::DockWidgetArea side = frame->dockWidgetArea(this);
        for (QDockWidget* other : frame->findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
            if (other != this && other->isVisible() && !other->isFloating() && frame->dockWidgetArea(other) == side) {
                // The object panel scrolls too, but is left its whole height
                // where the side has it.
                const auto* objects = qobject_cast<const GDialogBar*>(other);
                room -= (objects ? objects->WholeHeight() : other->minimumSizeHint().height()) +
                        frame->style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent);
            }
        // The panel's own title and margins round the scrolled texts.
        room -= height() - m_pScroll->height();
    }
    // A few lines at the least, to be scrolled through.
    constexpr int kLeastRoom = 48;
    const int wanted = std::min(needed, std::max(room, kLeastRoom));
    if (wanted > 0 && m_pScroll->minimumHeight() != wanted)
        m_pScroll->setMinimumHeight(wanted);
}
