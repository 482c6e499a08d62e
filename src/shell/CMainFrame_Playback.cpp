// Playback of the construction step by step, and hidden steps: the commands,
// the playback bar, the locks playback puts on changing the construction, and
// the object panel's Hide/Show menu.
#include <QAction>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <functional>

#include "CMainFrame.h"
#include "CStepListModel.h"
#include "CTesmarDoc.h"
#include "CTesmarView.h"
#include "CommandTable.h"
#include "EList.h"
#include "GDialogBar.h"
#include "GPlaybackBar.h"

namespace {
QString LockedTip()
{
    return CMainFrame::tr("Not while playback leaves steps out: go to the last step or leave playback");
}

// What playback greys while it leaves steps out: everything that changes the
// construction. Undo and Redo follow their own state as well, so they are
// locked where they are updated.
constexpr int kLockedCommands[] = {Cmd::kPanelConstruct, Cmd::kPanelToggle, Cmd::kPanelDelete, Cmd::kToolCross,
                                   Cmd::kEditHideStep};
}  // namespace

bool CMainFrame::IsPlaybackLimited() const
{
    return m_pView->IsPlaybackLimited();
}

void CMainFrame::AddPlaybackCommands()
{
    auto* bar = new GPlaybackBar(this);
    m_wndPlaybackBar = bar;
    bar->AddControls(m_actions.value(Cmd::kPlaybackFirst), m_actions.value(Cmd::kPlaybackPrevious),
                     m_actions.value(Cmd::kPlaybackPlay), m_actions.value(Cmd::kPlaybackNext),
                     m_actions.value(Cmd::kPlaybackLast));
    // A row of its own under the drawing, the slider taking its width: at
    // any window size every control is in sight, none behind the bar's
    // overflow button.
    addToolBarBreak(Qt::BottomToolBarArea);
    addToolBar(Qt::BottomToolBarArea, bar);
    bar->hide();

    m_pPlaybackStatus = new QLabel(m_wndStatusBar);
    m_pPlaybackStatus->setObjectName(QStringLiteral("PlaybackStatus"));
    m_pPlaybackStatus->setTextFormat(Qt::PlainText);
    m_pPlaybackStatus->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_wndStatusBar->insertPermanentWidget(0, m_pPlaybackStatus);
    m_pPlaybackStatus->hide();

    // The session steps, and shows a tool's use whole or not at all. Out of
    // playback the bar's step stands for nothing (entering starts at the
    // first), so the session's position is left alone.
    bar->SetStepMover([this, bar](GPlaybackBar::Move move, int step) {
        if (bar->isHidden())
            return step;
        using PM = ESession::PlaybackMove;
        switch (move) {
        case GPlaybackBar::Move::kFirst: m_pDocument->StepPlayback(PM::kFirst); break;
        case GPlaybackBar::Move::kBack: m_pDocument->StepPlayback(PM::kBack); break;
        case GPlaybackBar::Move::kForward: m_pDocument->StepPlayback(PM::kForward); break;
        case GPlaybackBar::Move::kLast: m_pDocument->StepPlayback(PM::kLast); break;
        case GPlaybackBar::Move::kTo: m_pDocument->PlaybackTo(step); break;
        }
        return static_cast<int>(m_pDocument->Session().PlaybackShown());
    });
    SetCommandHandler(Cmd::kPlaybackFirst, [bar] { bar->First(); });
    SetCommandHandler(Cmd::kPlaybackPrevious, [bar] { bar->Previous(); });
    SetCommandHandler(Cmd::kPlaybackNext, [bar] { bar->Next(); });
    SetCommandHandler(Cmd::kPlaybackLast, [bar] { bar->Last(); });
    SetCommandHandler(
        Cmd::kPlaybackPlay, [bar] { bar->SetPlaying(!bar->IsPlaying()); }, [bar] { return bar->IsPlaying(); });
    AddBarToggle(Cmd::kViewPlayback, bar);
    // While playback is shown the drawing steps with the keys the slider
    // uses; otherwise the arrow keys are the view's own (moving a point).
    const std::pair<Qt::Key, std::function<void()>> keys[] = {{Qt::Key_Home, [bar] { bar->First(); }},
                                                              {Qt::Key_Left, [bar] { bar->Previous(); }},
                                                              {Qt::Key_Right, [bar] { bar->Next(); }},
                                                              {Qt::Key_End, [bar] { bar->Last(); }}};
    for (const auto& [key, step] : keys) {
        auto* action = new QAction(m_pView);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetShortcut);
        action->setEnabled(false);
        connect(action, &QAction::triggered, this, step);
        m_pView->addAction(action);
        m_playbackKeys.append(action);
    }

    CTesmarView* view = m_pView;
    SetCommandHandler(
        Cmd::kViewShowHidden, [view] { view->OnViewShowHidden(); }, [view] { return view->ShowHidden(); });
    SetCommandHandler(
        Cmd::kEditHideStep, [this] { OnEditHideStep(); },
        [this] {
            const int n = HideStepTarget();
            return n != 0 && m_pDocument->GetList()->IsHidden(n);
        });

    // Esc leaves playback, else ends the use of a compound tool; otherwise
    // it clears the choice as before.
    GDialogBar* panel = m_wndObjectPanel;
    SetCommandHandler(Cmd::kPanelClear, [this, bar, panel] {
        if (!bar->isHidden())
            bar->hide();
        else if (CancelToolUse())
            return;
        else
            panel->RunCommand(Cmd::kPanelClear, false);
    });

    QAbstractItemView* list = panel->StepList();
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this, &CMainFrame::ShowStepListMenu);

    // Playback is on while its bar is: entering shows the first step with
    // nothing chosen, leaving shows every step again.
    connect(bar, &QToolBar::visibilityChanged, this, [this, bar] {
        const bool on = !bar->isHidden();
        if (on == (m_pView->PlaybackStep() > 0))
            return;
        if (on) {
            bar->SetStepCount(m_pDocument->GetList()->stepCount());
            bar->First();
            if (m_pDocument->ClearChoice().done)
                m_pView->update();
        } else {
            bar->SetPlaying(false);
        }
        UpdatePlayback();
    });
    connect(bar, &GPlaybackBar::StepChanged, this, &CMainFrame::UpdatePlayback);
    connect(bar, &GPlaybackBar::PlayingChanged, this, &CMainFrame::UpdateCommandUI);
    connect(m_pDocument, &CTesmarDoc::StepsChanged, this, [this, bar] {
        bar->SetStepCount(m_pDocument->GetList()->stepCount());
        // Out of playback nothing of it follows the steps (the panel listens
        // to the document itself).
        if (!bar->isHidden())
            UpdatePlayback();
    });
    connect(m_pDocument, &CTesmarDoc::DocumentReplaced, this, [this, bar] {
        bar->SetStepCount(m_pDocument->GetList()->stepCount());
        bar->First();
        UpdatePlayback();
    });
}

void CMainFrame::UpdatePlayback()
{
    GPlaybackBar* bar = m_wndPlaybackBar;
    const bool on = !bar->isHidden();
    // At least 1 while on, so that an empty construction is still "in
    // playback"; 0 means every step.
    m_pView->SetPlaybackStep(on ? std::max(bar->Step(), 1) : 0);
    m_pPlaybackStatus->setVisible(on);
    for (QAction* key : m_playbackKeys)
        key->setEnabled(on);
    m_pPlaybackStatus->setText(tr("Step %1 of %2").arg(bar->Step()).arg(bar->StepCount()));

    const bool locked = IsPlaybackLimited();
    for (const int id : kLockedCommands) {
        QAction* action = m_actions.value(id);
        action->setEnabled(!locked);
        action->setStatusTip(locked ? LockedTip() : StatusTip(id));
    }
    const GDialogBar* panel = m_wndObjectPanel;
    const std::pair<QPushButton*, int> buttons[] = {{panel->ConstructButton(), Cmd::kPanelConstruct},
                                                    {panel->ToggleButton(), Cmd::kPanelToggle},
                                                    {panel->DeleteButton(), Cmd::kPanelDelete}};
    for (const auto& [button, id] : buttons) {
        button->setEnabled(!locked);
        button->setStatusTip(locked ? LockedTip() : StatusTip(id));
    }
    UpdateUndoCommands();
    for (const int id : {Cmd::kEditUndo, Cmd::kEditRedo})
        m_actions.value(id)->setStatusTip(locked ? LockedTip() : StatusTip(id));
    // The panel greys the steps playback leaves out.
    m_wndObjectPanel->UpdatePanel();
    UpdateCommandUI();
}

int CMainFrame::HideStepTarget() const
{
    const EList* list = m_pDocument->GetList();
    if (!list)
        return 0;
    const QAbstractItemView* lines = m_wndObjectPanel->StepList();
    if (lines->hasFocus() && lines->currentIndex().isValid())
        return m_wndObjectPanel->StepModel()->StepOfRow(lines->currentIndex().row());
    const EPending& pending = list->Pending();
    return pending.second == 0 ? pending.first : 0;
}

void CMainFrame::OnEditHideStep(int n)
{
    if (n == 0)
        n = HideStepTarget();
    const EList* list = m_pDocument->GetList();
    if (n == 0 || !list || IsPlaybackLimited())
        return;
    if (m_pDocument->SetStepHidden(n, !list->IsHidden(n)))
        m_pView->update();
}

QMenu* CMainFrame::StepListMenu(int n)
{
    const EList* list = m_pDocument->GetList();
    if (!list || n < 1 || n > list->stepCount())
        return nullptr;
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* action = menu->addAction(list->IsHidden(n) ? tr("&Show") : tr("&Hide"));
    action->setShortcut(m_actions.value(Cmd::kEditHideStep)->shortcut());
    // The key belongs to the Edit menu's command: here it is only shown.
    action->setShortcutContext(Qt::WidgetShortcut);
    action->setEnabled(!IsPlaybackLimited());
    connect(action, &QAction::triggered, this, [this, n] { OnEditHideStep(n); });
    return menu;
}

void CMainFrame::ShowStepListMenu(const QPoint& position)
{
    QAbstractItemView* lines = m_wndObjectPanel->StepList();
    const QModelIndex index = lines->indexAt(position);
    if (!index.isValid())
        return;
    if (QMenu* menu = StepListMenu(m_wndObjectPanel->StepModel()->StepOfRow(index.row())))
        menu->popup(lines->viewport()->mapToGlobal(position));
}
