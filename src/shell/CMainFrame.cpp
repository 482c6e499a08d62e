#include "CMainFrame.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <algorithm>
#include <cmath>

#include "CPictureExport.h"
#include "CPictureExportDlg.h"
#include "CTesmarDoc.h"
#include "CTesmarView.h"
#include "CToolBox.h"
#include "CommandTable.h"
#include "GDialogBar.h"
#include "GExercisePanel.h"
#include "GInputBar.h"
#include "GRelationsPanel.h"
#include "GToolBar.h"
#include "Manual.h"
#include "ModalDialog.h"
#include "ScreenPlace.h"
#include "ShellReport.h"

namespace {
const QString kPlaceGroup = QStringLiteral("FramePlace");
const QString kBarStateKey = QStringLiteral("BarState");
// The layout keeps toolbars and docks only: the status bar's visibility is
// kept beside it.
const QString kStatusBarKey = QStringLiteral("StatusBar");
// 2: the playback bar moved to a row of its own under the drawing; a layout
// saved before does not put it back on top.
constexpr int kBarStateVersion = 2;

// The size of the placement record the values come from; kept for readers of
// the record, never read back.
constexpr int kPlacementLength = 44;
constexpr int kShowNormal = 1;
constexpr int kShowMinimized = 2;
constexpr int kShowMaximized = 3;
// Placement flag: the window goes back to maximised when restored from
// minimised.
constexpr int kRestoreToMaximized = 2;

constexpr int kPaneWidths[] = {200, 150, 100, 100};
// How long a notice (why a drag stopped) stays in the message pane.
constexpr int kNoticeMilliseconds = 8000;
// How long a refusal during a tool's use stays before the prompt returns.
constexpr int kRefusalMilliseconds = 6000;

// A coordinate of the placement record, saturated: a tampered record may hold
// anything, and the sums made of its values must stay inside an int. No
// window is larger than a widget can be, so that bound loses nothing real.
int PlacementValue(const QSettings& settings, const char* name)
{
    bool ok = false;
    const double value = settings.value(QLatin1String(name), 0).toDouble(&ok);
    if (!ok || std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(value, -double(QWIDGETSIZE_MAX), double(QWIDGETSIZE_MAX)));
}
}  // namespace

CMainFrame::CMainFrame(CTesmarDoc* document, QWidget* parent) : QMainWindow(parent), m_pDocument(document)
{
    setObjectName(QStringLiteral("MainFrame"));
    setWindowIcon(QIcon(QStringLiteral(":/tesmar/tesmar.svg")));
    setAcceptDrops(true);
    setDockOptions(QMainWindow::AnimatedDocks);

    m_pView = new CTesmarView(document, this);
    m_pView->setAccessibleName(tr("Drawing"));
    setCentralWidget(m_pView);
    m_pView->StartComfortably();
    m_pView->SetShowFirstStepHint(true);

    m_pToolBox = new CToolBox(this, this);
    CreateActions();
    CreateMenus();
    // One row at the top, in this order, until a saved layout says otherwise.
    m_wndMainToolBar = CreateToolBar(tr("Main"), QStringLiteral("MainToolBar"), ::MainToolBar());
    m_wndObjectToolBar = CreateToolBar(tr("Object"), QStringLiteral("ObjectToolBar"), ::ObjectToolBar());
    m_wndToolsToolBar = CreateToolBar(tr("Tools"), QStringLiteral("ToolsToolBar"), ::ToolsToolBar());
    m_wndCompoundToolBar = CreateToolBar(tr("Compound Tools"), QStringLiteral("CompoundToolsToolBar"), {});
    CreateStatusBar();

    m_wndObjectPanel = new GDialogBar(m_pDocument, m_pView, this);
    addDockWidget(Qt::RightDockWidgetArea, m_wndObjectPanel);
    m_wndExercisePanel = new GExercisePanel(m_actions.value(Cmd::kExerciseHint), this);
    addDockWidget(Qt::RightDockWidgetArea, m_wndExercisePanel);
    m_wndExercisePanel->hide();
    m_wndRelationsPanel = new GRelationsPanel(m_pDocument, m_pView, this);
    addDockWidget(Qt::RightDockWidgetArea, m_wndRelationsPanel);
    m_wndRelationsPanel->hide();

    AddViewCommands();
    AddEditCommands();
    AddPanelKeys();
    AddBarToggle(Cmd::kViewMainToolBar, m_wndMainToolBar);
    AddBarToggle(Cmd::kViewObjectToolBar, m_wndObjectToolBar);
    AddBarToggle(Cmd::kViewToolsToolBar, m_wndToolsToolBar);
    AddBarToggle(Cmd::kViewCompoundToolBar, m_wndCompoundToolBar);
    AddBarToggle(Cmd::kViewStatusBar, m_wndStatusBar);
    AddBarToggle(Cmd::kViewDialogBar, m_wndObjectPanel);
    AddBarToggle(Cmd::kViewRelations, m_wndRelationsPanel);
    // Its own close button hides it too.
    connect(m_wndRelationsPanel, &QDockWidget::visibilityChanged, this, &CMainFrame::UpdateCommandUI);
    // The input bar first: the bottom area stacks its rows upwards, and the
    // playback bar's row belongs right under the drawing.
    AddInputBar();
    AddPlaybackCommands();
    AddCompoundTools();
    SetCommandHandler(Cmd::kViewHelp, [this] { OnViewHelp(); });

    QSettings settings = ProfileSettings();
    RestorePlacement(settings);
    LoadBarState(settings);
    UpdateCommandUI();
}

CMainFrame::~CMainFrame()
{
    // Closing hides the panels once the frame's own members are gone.
    m_wndRelationsPanel->disconnect(this);
}

void CMainFrame::CreateActions()
{
    for (const CommandDef& command : Commands()) {
        auto* action = new QAction(MenuText(command.id), this);
        action->setData(command.id);
        action->setShortcuts(Shortcuts(command.id));
        action->setStatusTip(StatusTip(command.id));
        const QString tip = ToolTip(command.id);
        action->setToolTip(tip.isEmpty() ? QString(MenuText(command.id)).remove(QLatin1Char('&')) : tip);
        if (command.icon)
            action->setIcon(QIcon(QString::fromLatin1(command.icon)));
        // Menus show the text alone, as the toolbars show the image alone.
        action->setIconVisibleInMenu(false);
        action->setCheckable(command.checkable);
        action->setEnabled(false);
        m_actions.insert(command.id, action);
    }
}

void CMainFrame::CreateMenus()
{
    for (const MenuDef& menuDef : MainMenu()) {
        QMenu* menu = menuBar()->addMenu(MenuTitle(menuDef));
        for (int id : menuDef.items) {
            if (id == Cmd::kSeparator) {
                menu->addSeparator();
                continue;
            }
            menu->addAction(m_actions.value(id));
            if (id == Cmd::kToolArrow)
                m_pToolsMenu = menu;
            // The recent files take the place of the one placeholder item.
            if (id == Cmd::kFileMru1)
                for (int more = Cmd::kFileMru2; more <= Cmd::kFileMru4; ++more)
                    menu->addAction(m_actions.value(more));
        }
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
    }
    SetRecentFiles({});
}

GToolBar* CMainFrame::CreateToolBar(const QString& title, const QString& objectName, std::span<const int> ids)
{
    auto* bar = new GToolBar(title, objectName, this);
    for (int id : ids) {
        if (id == Cmd::kSeparator)
            bar->addSeparator();
        else
            bar->addAction(m_actions.value(id));
    }
    addToolBar(Qt::TopToolBarArea, bar);
    return bar;
}

void CMainFrame::CreateStatusBar()
{
    m_wndStatusBar = new QStatusBar(this);
    m_wndStatusBar->setObjectName(QStringLiteral("StatusBar"));
    // The message pane falls back to the idle text whenever a prompt ends.
    connect(m_wndStatusBar, &QStatusBar::messageChanged, m_wndStatusBar, [this](const QString& message) {
        if (message.isEmpty())
            m_wndStatusBar->showMessage(IdleText());
        // The message is painted, not a child: its name carries it to a
        // screen reader, and changing the name announces it. The bar cuts a
        // message longer than its field; the tooltip shows it whole.
        else {
            m_wndStatusBar->setAccessibleName(message);
            m_wndStatusBar->setToolTip(message);
        }
    });
    for (std::size_t i = 0; i < m_paneLabels.size(); ++i) {
        auto* pane = new QLabel(m_wndStatusBar);
        // Letters and names come from the file.
        pane->setTextFormat(Qt::PlainText);
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pane->setFixedWidth(kPaneWidths[i]);
        m_wndStatusBar->addPermanentWidget(pane);
        m_paneLabels[i] = pane;
    }
    // The panes are shown with the first readout: until the mouse comes over
    // the drawing the message pane has their room. The bar keeps the height
    // and the least width it has with them, so that the drawing does not move
    // when they come.
    m_wndStatusBar->setMinimumSize(m_wndStatusBar->minimumSizeHint().width(), m_wndStatusBar->sizeHint().height());
    for (QLabel* pane : m_paneLabels)
        pane->hide();
    setStatusBar(m_wndStatusBar);
    m_wndStatusBar->showMessage(IdleText());
    // A message tells of the steps as they were when it came (a change
    // refused and why, "Solved: ...", a nudge that stopped): the next change
    // of the steps or another construction puts the idle text back, which
    // says what to do first while the construction is empty. What the
    // change itself has to say comes after this, from its own listeners.
    const auto updateIdle = [this] { m_wndStatusBar->showMessage(IdleText()); };
    connect(m_pDocument, &CTesmarDoc::StepsChanged, m_wndStatusBar, updateIdle);
    connect(m_pDocument, &CTesmarDoc::DocumentReplaced, m_wndStatusBar, updateIdle);
    // A change that was taken back says why, until the next message.
    // During a compound tool's use the prompt comes back after a while.
    connect(m_pDocument, &CTesmarDoc::ChangeRefused, m_wndStatusBar, [this](const QString& why) {
        m_wndStatusBar->showMessage(why, m_pDocument->Session().IsUsingTool() ? kRefusalMilliseconds : 0);
    });
    connect(m_pView, &CTesmarView::StatusPaneText, this, [this](int pane, const QString& text) {
        if (pane >= 1 && pane <= static_cast<int>(m_paneLabels.size())) {
            StatusPane(pane)->setText(text);
            StatusPane(pane)->show();
        }
    });
}

QString CMainFrame::IdleText() const
{
    if (const QString prompt = QString::fromStdString(m_pDocument->Session().ToolPrompt()); !prompt.isEmpty())
        return prompt;
    return m_pView->IsEmptyConstruction() ? CTesmarView::FirstStepHint() : IdleStatusText();
}

void CMainFrame::AddViewCommands()
{
    CTesmarView* view = m_pView;
    SetCommandHandler(
        Cmd::kViewPoints, [view] { view->OnViewPoints(); }, [view] { return view->ShowPoints(); });
    SetCommandHandler(
        Cmd::kViewLines, [view] { view->OnViewLines(); }, [view] { return view->ShowLines(); });
    SetCommandHandler(
        Cmd::kViewCircles, [view] { view->OnViewCircles(); }, [view] { return view->ShowCircles(); });
    SetCommandHandler(Cmd::kZoomIn, [view] { view->OnZoomIn(); });
    SetCommandHandler(Cmd::kZoomOut, [view] { view->OnZoomOut(); });
    SetCommandHandler(Cmd::kZoomReset, [view] { view->OnZoomReset(); });
    const std::pair<int, int> tools[] = {{Cmd::kToolArrow, CTesmarView::kArrow},
                                         {Cmd::kToolCross, CTesmarView::kCross},
                                         {Cmd::kToolHand, CTesmarView::kHand},
                                         {Cmd::kToolMagnifier, CTesmarView::kMagnifier}};
    for (const auto& [id, tool] : tools)
        SetCommandHandler(
            id, [view, tool] { view->SetTool(tool); }, [view, tool] { return view->CurrentTool() == tool; });
    SetCommandHandler(Cmd::kFilePrint, [view] { view->OnFilePrint(); });
    SetCommandHandler(Cmd::kFilePrintPreview, [view] { view->OnFilePrintPreview(); });
    SetCommandHandler(Cmd::kFileExportPicture, [this] { OnFileExportPicture(); });
    connect(view, &CTesmarView::ViewStateChanged, this, &CMainFrame::UpdateCommandUI);
    connect(view, &CTesmarView::Notice, m_wndStatusBar,
            [this](const QString& text) { m_wndStatusBar->showMessage(text, kNoticeMilliseconds); });
    connect(view, &CTesmarView::PrintFailed, this,
            [this](const QString& reason) { Report(this, QMessageBox::Warning, reason); });
}

void CMainFrame::AddEditCommands()
{
    CTesmarDoc* document = m_pDocument;
    SetCommandHandler(Cmd::kEditUndo, [document] { document->Undo(); });
    SetCommandHandler(Cmd::kEditRedo, [document] { document->Redo(); });
    SetCommandHandler(Cmd::kEditCopySteps, [this] { OnEditCopySteps(); });
    CTesmarView* view = m_pView;
    SetCommandHandler(Cmd::kEditPlacePoint, [view] { view->OnEditPlacePoint(); });
    SetCommandEnabler(Cmd::kEditPlacePoint, [view] { return view->ChosenGivenPoint() != 0; });
    // What the commands apply to changes with the steps (Place Point, Hide Step).
    connect(m_pDocument, &CTesmarDoc::StepsChanged, this, &CMainFrame::UpdateCommandUI);
    connect(m_pDocument, &CTesmarDoc::HistoryChanged, this, &CMainFrame::UpdateUndoCommands);
    UpdateUndoCommands();
}

void CMainFrame::UpdateUndoCommands()
{
    const CTesmarDoc* document = m_pDocument;
    // Playback that leaves steps out keeps the construction as it is.
    const bool locked = IsPlaybackLimited();
    const auto update = [this, locked](int id, bool can, QString change) {
        QAction* action = m_actions.value(id);
        action->setEnabled(can && !locked);
        // A label may hold an ampersand, which must not become a mnemonic.
        action->setText(can ? MenuText(id) + QLatin1Char(' ') + change.replace(QLatin1Char('&'), QStringLiteral("&&"))
                            : MenuText(id));
    };
    update(Cmd::kEditUndo, document->CanUndo(), document->UndoText());
    update(Cmd::kEditRedo, document->CanRedo(), document->RedoText());
}

void CMainFrame::AddPanelKeys()
{
    // The panel's keys act where the construction has the focus: in the view
    // and anywhere in the panel, docked or floating. There they come before
    // the focused control's own use of them, so Space on a focused button
    // toggles once and does not also click it.
    GDialogBar* panel = m_wndObjectPanel;
    for (const int id : {Cmd::kPanelConstruct, Cmd::kPanelToggle, Cmd::kPanelClear, Cmd::kPanelDelete}) {
        QAction* action = m_actions.value(id);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        m_pView->addAction(action);
        panel->addAction(action);
        // Silent on failure: a key that does nothing needs no message box.
        SetCommandHandler(id, [this, panel, id] {
            // While a compound tool is used, Enter constructs what it makes
            // (Esc, which ends the use, is playback's too).
            if (id == Cmd::kPanelConstruct && ConstructToolUse())
                return;
            panel->RunCommand(id, false);
        });
    }
}

void CMainFrame::AddInputBar()
{
    m_wndInputBar = new GInputBar(m_pDocument, this);
    addToolBar(Qt::BottomToolBarArea, m_wndInputBar);
    AddBarToggle(Cmd::kViewInputBar, m_wndInputBar);
    GInputBar* bar = m_wndInputBar;
    SetCommandHandler(Cmd::kViewFocusInput, [this, bar] {
        bar->FocusInput();
        UpdateCommandUI();
    });
    bar->SetCanChange([this] { return !IsPlaybackLimited(); });
    bar->SetTools([this] { return &m_pToolBox->Tools(); },
                  [this](const ETool& tool) {
                      return m_pToolBox->IsAvailable(tool.name)
                                 ? QString()
                                 : tr("%1: not allowed in this exercise").arg(QString::fromStdString(tool.title));
                  });
    connect(bar, &GInputBar::PreviewChanged, m_pView, qOverload<>(&QWidget::update));
}

void CMainFrame::AddBarToggle(int id, QWidget* bar)
{
    m_barToggles.append(id);
    // isHidden, not isVisible: the check mark must be right before the frame
    // itself is shown.
    SetCommandHandler(
        id,
        [this, bar] {
            bar->setVisible(bar->isHidden());
            UpdateCommandUI();
        },
        [bar] { return !bar->isHidden(); });
}

void CMainFrame::SetCommandHandler(int id, std::function<void()> run, std::function<bool()> checked)
{
    QAction* action = m_actions.value(id);
    if (!action)
        return;
    action->disconnect(this);
    connect(action, &QAction::triggered, this, [this, run = std::move(run)] {
        run();
        UpdateCommandUI();
    });
    if (checked)
        m_checkState.insert(id, std::move(checked));
    action->setEnabled(true);
    UpdateCommandUI();
}

void CMainFrame::SetCommandEnabler(int id, std::function<bool()> enabled)
{
    m_enabledState.insert(id, std::move(enabled));
    UpdateCommandUI();
}

void CMainFrame::UpdateCommandUI()
{
    for (auto it = m_checkState.cbegin(); it != m_checkState.cend(); ++it)
        if (QAction* action = m_actions.value(it.key()))
            action->setChecked(it.value()());
    for (auto it = m_enabledState.cbegin(); it != m_enabledState.cend(); ++it)
        if (QAction* action = m_actions.value(it.key()))
            action->setEnabled(it.value()());
    UpdateToolActions();
}

void CMainFrame::SetRelationsAllowed(bool allowed)
{
    if (allowed == m_bRelationsAllowed)
        return;
    m_bRelationsAllowed = allowed;
    if (!allowed)
        m_bRelationsWereShown = !m_wndRelationsPanel->isHidden();
    m_wndRelationsPanel->setVisible(allowed && m_bRelationsWereShown);
    m_actions.value(Cmd::kViewRelations)->setVisible(allowed);
    UpdateCommandUI();
}

void CMainFrame::SetRecentFiles(const QStringList& shownNames)
{
    for (int i = 0; i < kRecentFileCount; ++i) {
        QAction* action = m_actions.value(Cmd::kFileMru1 + i);
        if (i < shownNames.size()) {
            QString name = shownNames.at(i);
            action->setText(
                QStringLiteral("&%1 %2").arg(i + 1).arg(name.replace(QLatin1Char('&'), QStringLiteral("&&"))));
            action->setVisible(true);
            action->setEnabled(true);
        } else if (i == 0) {
            // An empty list still shows its place, greyed.
            action->setText(MenuText(Cmd::kFileMru1));
            action->setVisible(true);
            action->setEnabled(false);
        } else {
            action->setVisible(false);
        }
    }
}

QMenu* CMainFrame::createPopupMenu()
{
    // Qt's own menu would offer the panel's toggle, which a panel without a
    // close button keeps greyed; these work and stay in step with the View
    // menu because they are its actions.
    auto* menu = new QMenu(this);
    for (int id : m_barToggles)
        menu->addAction(m_actions.value(id));
    UpdateCommandUI();
    return menu;
}

void CMainFrame::OnViewHelp()
{
    OpenManual(this);
}

void CMainFrame::OnFileExportPicture()
{
    CPictureExportDlg dialog(this, ToolTip(Cmd::kFileExportPicture));
    // Named after the construction, beside its file when it has one.
    const QString document = m_pDocument->GetPathName();
    if (!document.isEmpty())
        dialog.setDirectory(QFileInfo(document).absolutePath());
    dialog.selectFile(document.isEmpty() ? m_pDocument->GetTitle() : QFileInfo(document).completeBaseName());
    if (ExecModal(dialog) != QDialog::Accepted || dialog.PicturePath().isEmpty())
        return;
    ExportPictureTo(dialog.PicturePath(), dialog.Background());
}

bool CMainFrame::ExportPictureTo(const QString& path, CPictureSpec::Background background)
{
    const EList* list = m_pDocument->GetList();
    CPictureSpec spec = m_pView->PictureSpec();
    spec.eBackground = background;
    const QString error = list ? ExportPicture(path, *list, spec) : tr("No construction.");
    if (error.isEmpty())
        return true;
    Report(this, QMessageBox::Warning, error);
    return false;
}

void CMainFrame::OnEditCopySteps()
{
    if (const EList* list = m_pDocument->GetList())
        QGuiApplication::clipboard()->setText(GDialogBar::StepListText(*list));
}

void CMainFrame::ShowFrame()
{
    if (m_nShowState == kShowMaximized)
        showMaximized();
    else if (m_nShowState == kShowMinimized)
        showMinimized();
    else
        show();
}

void CMainFrame::LayOutUnseen()
{
    // Shown, as far as the widgets can tell, so that the layout runs and the
    // bars take their room; never put on the screen.
    setAttribute(Qt::WA_DontShowOnScreen);
    if (m_nShowState == kShowMaximized)
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            setGeometry(screen->availableGeometry());
    show();
}

void CMainFrame::SavePlacement(QSettings& settings) const
{
    const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    const int show = isMinimized() ? kShowMinimized : isMaximized() ? kShowMaximized : kShowNormal;
    const int flag = isMinimized() && (windowState() & Qt::WindowMaximized) ? kRestoreToMaximized : 0;
    settings.beginGroup(kPlaceGroup);
    settings.setValue(QStringLiteral("chek"), 1);
    settings.setValue(QStringLiteral("leng"), kPlacementLength);
    settings.setValue(QStringLiteral("flag"), flag);
    settings.setValue(QStringLiteral("show"), show);
    // No minimised or maximised position of its own: -1 as for "none".
    settings.setValue(QStringLiteral("minx"), -1);
    settings.setValue(QStringLiteral("miny"), -1);
    settings.setValue(QStringLiteral("maxx"), -1);
    settings.setValue(QStringLiteral("maxy"), -1);
    // The record's rectangle is right- and bottom-exclusive.
    settings.setValue(QStringLiteral("ntop"), normal.top());
    settings.setValue(QStringLiteral("nbot"), normal.top() + normal.height());
    settings.setValue(QStringLiteral("nlef"), normal.left());
    settings.setValue(QStringLiteral("nrig"), normal.left() + normal.width());
    settings.endGroup();
}

void CMainFrame::RestorePlacement(QSettings& settings)
{
    settings.beginGroup(kPlaceGroup);
    const bool saved = PlacementValue(settings, "chek") != 0;
    const int show = PlacementValue(settings, "show");
    const int top = PlacementValue(settings, "ntop");
    const int bottom = PlacementValue(settings, "nbot");
    const int left = PlacementValue(settings, "nlef");
    const int right = PlacementValue(settings, "nrig");
    settings.endGroup();

    if (!saved) {
        // The first start: two thirds of the screen, in its middle.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            QRect first(0, 0, area.width() * 2 / 3, area.height() * 2 / 3);
            first.moveCenter(area.center());
            // The window grows to what its bars and panels need when it is
            // shown: placed so that it stays on the screen as it grows.
            first.moveTopLeft(OntoScreen(QRect(first.topLeft(), first.size().expandedTo(minimumSizeHint()))).topLeft());
            setGeometry(first);
        } else {
            resize(900, 640);
        }
        return;
    }
    m_nShowState = show == kShowMaximized || show == kShowMinimized ? show : kShowNormal;
    const QRect rect(left, top, right - left, bottom - top);
    if (rect.width() > 0 && rect.height() > 0)
        setGeometry(OntoScreen(rect));
}

void CMainFrame::SaveBarState(QSettings& settings) const
{
    settings.setValue(kBarStateKey, saveState(kBarStateVersion));
    settings.setValue(kStatusBarKey, !m_wndStatusBar->isHidden());
}

void CMainFrame::LoadBarState(QSettings& settings)
{
    const QByteArray state = settings.value(kBarStateKey).toByteArray();
    if (!state.isEmpty())
        restoreState(state, kBarStateVersion);
    m_wndStatusBar->setHidden(!settings.value(kStatusBarKey, true).toBool());
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // Layout and placement are kept even when the user then cancels.
    {
        QSettings settings = ProfileSettings();
        SaveBarState(settings);
        SavePlacement(settings);
        SettingsWritten(settings);
    }
    if (m_fnCloseQuery && !m_fnCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    QStringList files;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    event->acceptProposedAction();
    if (m_fnDropFiles && !files.isEmpty())
        m_fnDropFiles(files);
}
