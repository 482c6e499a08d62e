#pragma once

#include <QHash>
#include <QMainWindow>
#include <array>
#include <functional>
#include <span>

#include "CPictureExport.h"
#include "EToolUseState.h"

class CTesmarDoc;
class CTesmarView;
class CToolBox;
class GDialogBar;
class GPlaybackBar;
class GExercisePanel;
class GRelationsPanel;
class GInputBar;
class GToolBar;
class QAction;
class QLabel;
class QMenu;
class QSettings;

// The one top-level window: the view in the centre, three toolbars, the
// status bar and the object panel around it. Its menus and bars are built
// from the command table; a command does something only once a handler is set
// for it, and is greyed until then. Keeps its placement and bar layout in the
// settings between runs.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(CTesmarDoc* document, QWidget* parent = nullptr);
    ~CMainFrame() override;

    CTesmarView* View() const { return m_pView; }
    GDialogBar* ObjectPanel() const { return m_wndObjectPanel; }
    // The compound tools offered, built-in and the user's.
    CToolBox* ToolBox() const { return m_pToolBox; }
    // The use of a compound tool going on in the drawing, if any.
    const EToolUseState& ToolUse() const;
    // The bar of the compound tools (the Tools menu lists them too).
    GToolBar* CompoundToolBar() const { return m_wndCompoundToolBar; }
    QMenu* ToolsMenu() const { return m_pToolsMenu; }
    // The action that starts using the named compound tool; null for none.
    QAction* ToolAction(const QString& name) const;
    // Hidden while no exercise is open.
    GExercisePanel* ExercisePanel() const { return m_wndExercisePanel; }
    // View > Relations; hidden at first.
    GRelationsPanel* RelationsPanel() const { return m_wndRelationsPanel; }
    // An exercise may keep the relations panel closed: then it and its View
    // item are hidden until the exercise allows it again, when the panel
    // comes back as the user left it.
    void SetRelationsAllowed(bool allowed);
    GToolBar* MainToolBar() const { return m_wndMainToolBar; }
    GToolBar* ObjectToolBar() const { return m_wndObjectToolBar; }
    GToolBar* ToolsToolBar() const { return m_wndToolsToolBar; }
    GPlaybackBar* PlaybackBar() const { return m_wndPlaybackBar; }
    // Under the drawing: step texts typed and constructed.
    GInputBar* InputBar() const { return m_wndInputBar; }
    // "Step k of N" while playback is on.
    QLabel* PlaybackStatus() const { return m_pPlaybackStatus; }
    // Whether playback leaves steps out just now: then nothing may change
    // the construction.
    bool IsPlaybackLimited() const;
    QLabel* StatusPane(int pane) const { return m_paneLabels.at(static_cast<std::size_t>(pane - 1)); }
    QAction* Action(int id) const { return m_actions.value(id); }

    // Gives a command its work and, for a checkable one, the state its check
    // mark follows. Enables the command.
    void SetCommandHandler(int id, std::function<void()> run, std::function<bool()> checked = {});
    // A command that is enabled only while `enabled` says so; UpdateCommandUI
    // asks it.
    void SetCommandEnabler(int id, std::function<bool()> enabled);
    // Sets every check mark from the state it follows.
    void UpdateCommandUI();

    // The File menu's recent files, most recent first, already shortened.
    void SetRecentFiles(const QStringList& shownNames);

    // Asked before the window closes; false keeps it open.
    void SetCloseQuery(std::function<bool()> query) { m_fnCloseQuery = std::move(query); }
    // Called with the files dropped on the window, in the order dropped.
    void SetDropHandler(std::function<void(const QStringList&)> handler) { m_fnDropFiles = std::move(handler); }

    // Shows the window in the state the saved placement asks for.
    void ShowFrame();

    // The placement record ("FramePlace") and the bar layout.
    void SavePlacement(QSettings& settings) const;
    void RestorePlacement(QSettings& settings);
    void SaveBarState(QSettings& settings) const;
    void LoadBarState(QSettings& settings);

    // The bars' own context menu (a right click on a toolbar or the panel's
    // title): the View menu's bar toggles, the same commands.
    QMenu* createPopupMenu() override;

    // Lays the window out at the size it would be shown at, without showing
    // it, for a print made without a window.
    void LayOutUnseen();

    void OnViewHelp();
    // Asks for a file by picture type and writes what the view shows there.
    void OnFileExportPicture();
    // Writes what the view shows (its size, zoom, pan and switches) as the
    // picture the path's extension names, on this background; a failure is
    // reported.
    bool ExportPictureTo(const QString& path, CPictureSpec::Background background = CPictureSpec::Background::kFormat);
    // Puts the construction's list lines on the clipboard, one per line.
    void OnEditCopySteps();
    // Hides or shows step n (the step the Hide Step command means when n is
    // 0: the object panel's current line while the list has the focus, else
    // the one chosen step).
    void OnEditHideStep(int n = 0);
    int HideStepTarget() const;
    // The object panel's menu for step n: Hide or Show. Null for no step.
    QMenu* StepListMenu(int n);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    GToolBar* CreateToolBar(const QString& title, const QString& objectName, std::span<const int> ids);
    void CreateStatusBar();
    // The status bar's text when nothing else is said: the first step for an
    // empty construction, else "Ready".
    QString IdleText() const;
    void AddViewCommands();
    void AddBarToggle(int id, QWidget* bar);
    QList<int> m_barToggles;
    void AddEditCommands();
    void AddPanelKeys();
    void AddInputBar();
    // Undo and Redo are greyed when there is nothing to undo or redo, and
    // name the change they would make.
    void UpdateUndoCommands();
    // Playback and hidden steps (CMainFrame_Playback.cpp).
    void AddPlaybackCommands();
    void UpdatePlayback();
    void ShowStepListMenu(const QPoint& position);
    // Compound tools (CMainFrame_Tools.cpp): the Tools menu's and the bar's
    // actions made anew from the tool box, and a use of a tool driven by the
    // choices made in the drawing and the panel.
    void AddCompoundTools();
    void RebuildToolActions();
    void UpdateToolActions();
    void ToolUseChanged();
    // Hands what the tool makes to the document as one undo entry and ends
    // the use; false when the use is not complete or the tool made nothing.
    bool ConstructToolUse();
    // Ends the use without constructing; false when there was none.
    bool CancelToolUse();

    CTesmarDoc* m_pDocument;
    CTesmarView* m_pView;
    CToolBox* m_pToolBox = nullptr;
    GToolBar* m_wndCompoundToolBar = nullptr;
    QMenu* m_pToolsMenu = nullptr;
    QList<QAction*> m_toolActions;
    QStatusBar* m_wndStatusBar = nullptr;
    GToolBar* m_wndMainToolBar = nullptr;
    GToolBar* m_wndObjectToolBar = nullptr;
    GToolBar* m_wndToolsToolBar = nullptr;
    GDialogBar* m_wndObjectPanel = nullptr;
    GPlaybackBar* m_wndPlaybackBar = nullptr;
    GInputBar* m_wndInputBar = nullptr;
    QLabel* m_pPlaybackStatus = nullptr;
    // Home, Left, Right and End in the drawing while playback is shown.
    QList<QAction*> m_playbackKeys;
    GExercisePanel* m_wndExercisePanel = nullptr;
    GRelationsPanel* m_wndRelationsPanel = nullptr;
    bool m_bRelationsAllowed = true;
    bool m_bRelationsWereShown = false;
    std::array<QLabel*, 4> m_paneLabels{};

    QHash<int, QAction*> m_actions;
    QHash<int, std::function<bool()>> m_checkState;
    QHash<int, std::function<bool()>> m_enabledState;
    std::function<bool()> m_fnCloseQuery;
    std::function<void(const QStringList&)> m_fnDropFiles;
    int m_nShowState = 1;
};
