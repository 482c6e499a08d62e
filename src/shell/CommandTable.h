#pragma once

#include <QKeySequence>
#include <QList>
#include <QSettings>
#include <QString>
#include <span>

// Every command of the program, defined once: menus, toolbars, shortcuts,
// tooltips and status tips are all built from these tables.
namespace Cmd {
enum Id : int {
    kSeparator = 0,
    kFileNew = 57600,
    kFileOpen = 57601,
    kFileSave = 57603,
    kFileSaveAs = 57604,
    kFileExportPicture = 32830,
    kFilePrintSetup = 57606,
    kFilePrint = 57607,
    kFilePrintDirect = 57608,
    kFilePrintPreview = 57609,
    kFileMru1 = 57616,
    kFileMru2 = 57617,
    kFileMru3 = 57618,
    kFileMru4 = 57619,
    kEditUndo = 57643,
    kEditRedo = 57644,
    kEditCopySteps = 32831,
    kEditPlacePoint = 32836,
    kAppAbout = 57664,
    kAppExit = 57665,
    kViewPoints = 32772,
    kViewLines = 32773,
    kViewCircles = 32774,
    kZoomIn = 32807,
    kZoomOut = 32808,
    kZoomReset = 32832,
    kFileOpenExercise = 32833,
    kHelpExercises = 32834,
    kExerciseHint = 32835,
    kToolArrow = 32809,
    kToolHand = 32810,
    kToolMagnifier = 32811,
    kToolCross = 32812,
    kViewMainToolBar = 32820,
    kViewObjectToolBar = 32821,
    kViewToolsToolBar = 32822,
    kViewDialogBar = 32823,
    kViewHelp = 32824,
    kViewStatusBar = 59393,
    // The object panel's buttons, by their control ids; their keys work in
    // the view and the panel.
    kPanelConstruct = 1004,
    kPanelToggle = 1006,
    kPanelClear = 1007,
    kPanelDelete = 1008,
    // Hidden steps and playback.
    kEditHideStep = 32840,
    kViewShowHidden = 32841,
    kViewPlayback = 32842,
    kPlaybackFirst = 32843,
    kPlaybackPrevious = 32844,
    kPlaybackPlay = 32845,
    kPlaybackNext = 32846,
    kPlaybackLast = 32847,
    // The input bar.
    kViewInputBar = 32848,
    kViewFocusInput = 32849,
    kFileSaveAsExercise = 32850,
    kViewCompoundToolBar = 32851,
    // The user's own tools.
    kToolsNewTool = 32860,
    kToolsManage = 32861,
    kViewRelations = 32862,
};
}  // namespace Cmd

// The texts are English, marked for translation with QT_TRANSLATE_NOOP in
// the context "Command" ("Menu" for menu titles); the functions below
// translate them.
struct CommandDef {
    int id;
    // The menu text with its mnemonic; a "\t" part names the shortcut.
    const char* text;
    // Status tip, then "\n" and the tooltip; null for no prompt.
    const char* prompt;
    // Resource path of the toolbar image; null for none.
    const char* icon;
    bool checkable;
    // More keys for the command, after the one the text shows, separated by
    // "; "; null for none.
    const char* moreKeys = nullptr;
};

struct MenuDef {
    const char* title;
    std::span<const int> items;  // Cmd::kSeparator between groups
};

// The program's four recent-file slots share one prompt and one id range.
inline constexpr int kRecentFileCount = 4;

std::span<const CommandDef> Commands();
const CommandDef* FindCommand(int id);

std::span<const MenuDef> MainMenu();
QString MenuTitle(const MenuDef& menu);  // translated
std::span<const int> MainToolBar();
std::span<const int> ObjectToolBar();
std::span<const int> ToolsToolBar();

// The compound tools are not in the table: the user adds and removes them
// while the program runs, so the Tools menu and the Compound Tools bar list
// them anew from the tool box (CToolBox). The built-in ones have their keys
// here, and come first in this order.
struct ToolKeyDef {
    const char* tool;  // the tool's name, "PerpBisector"
    const char* key;
};
std::span<const ToolKeyDef> BuiltInToolKeys();

// The parts of a command's texts, translated into the user's language but
// for the shortcut.
QString MenuText(int id);               // before the "\t"
QString ShortcutText(int id);           // after the "\t", empty when none
QList<QKeySequence> Shortcuts(int id);  // that one first, then the more keys
QString StatusTip(int id);              // the prompt before "\n"
QString ToolTip(int id);                // the prompt after "\n"

// The idle text of the status bar's message pane.
QString IdleStatusText();
// The application name: every message box's caption.
QString AppName();
// Where the program keeps its settings: the recent files, the preview pages,
// the frame's placement and its bars.
QSettings ProfileSettings();
