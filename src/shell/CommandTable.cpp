#include "CommandTable.h"

#include <algorithm>
#include <array>

namespace {
using namespace Cmd;

constexpr const char* kRecentPrompt = "Open this document";

const std::array kCommands = {
    CommandDef{kFileNew, "&New\tCtrl+N", "Create a new document\nNew", ":/tesmar/new.svg", false},
    CommandDef{kFileOpen, "&Open...\tCtrl+O", "Open an existing document\nOpen", ":/tesmar/open.svg", false},
    CommandDef{kFileOpenExercise, "Open E&xercise...",
               "Open an exercise: a goal to construct, checked after every change\nOpen Exercise", nullptr, false},
    CommandDef{kFileSave, "&Save\tCtrl+S", "Save the active document\nSave", ":/tesmar/save.svg", false},
    CommandDef{kFileSaveAs, "Save &As...", "Save the active document with a new name\nSave As", nullptr, false},
    CommandDef{kFileExportPicture, "&Export Picture...",
               "Save what the view shows as a PNG, SVG or PDF picture\nExport Picture", nullptr, false},
    CommandDef{kEditUndo, "&Undo\tCtrl+Z", "Undo the last change of the construction\nUndo (Ctrl+Z)", nullptr, false},
    CommandDef{kEditRedo, "&Redo\tCtrl+Shift+Z", "Redo the change undone last\nRedo (Ctrl+Shift+Z)", nullptr, false,
               "Ctrl+Y"},
    CommandDef{kEditCopySteps, "&Copy Step List", "Copy the list of steps to the clipboard as text\nCopy Step List",
               nullptr, false},
    CommandDef{kEditPlacePoint, "&Place Point...",
               "Place the chosen given point at the coordinates you type\nPlace Point", nullptr, false},
    CommandDef{kFilePrint, "&Print...\tCtrl+P", "Print the active document\nPrint", ":/tesmar/print.svg", false},
    CommandDef{kFilePrintPreview, "Print Pre&view", "Display full pages\nPrint Preview", nullptr, false},
    CommandDef{kFilePrintSetup, "P&rint Setup...", "Change the printer and printing options\nPrint Setup", nullptr,
               false},
    CommandDef{kFileMru1, "Recent File", kRecentPrompt, nullptr, false},
    CommandDef{kFileMru2, "Recent File", kRecentPrompt, nullptr, false},
    CommandDef{kFileMru3, "Recent File", kRecentPrompt, nullptr, false},
    CommandDef{kFileMru4, "Recent File", kRecentPrompt, nullptr, false},
    CommandDef{kAppExit, "E&xit", "Quit the application; prompts to save documents\nExit", nullptr, false},
    CommandDef{kViewPoints, "&Points", "Show prospective points\nPoints", ":/tesmar/points.svg", true},
    CommandDef{kViewLines, "&Lines", "Show prospective lines\nLines", ":/tesmar/lines.svg", true},
    CommandDef{kViewCircles, "&Circles", "Show prospective circles\nCircles", ":/tesmar/circles.svg", true},
    CommandDef{kZoomIn, "Zoom &In\tCtrl++", "Increase magnification\nZoom In (Ctrl++)", ":/tesmar/zoomin.svg", false,
               "Ctrl+="},
    CommandDef{kZoomOut, "Zoom &Out\tCtrl+-", "Decrease magnification\nZoom Out (Ctrl+-)", ":/tesmar/zoomout.svg",
               false},
    CommandDef{kZoomReset, "Zoom &Reset\tCtrl+0", "Return to the first magnification and position\nZoom Reset (Ctrl+0)",
               nullptr, false},
    CommandDef{kViewMainToolBar, "&Main Toolbar", "Show/Hide main toolbar\nToggle main toolbar", nullptr, true},
    CommandDef{kViewObjectToolBar, "&Object Toolbar", "Show/Hide object toolbar\nToggle object toolbar", nullptr, true},
    CommandDef{kViewToolsToolBar, "&Tools Toolbar", "Show/Hide tools toolbar\nToggle tools toolbar", nullptr, true},
    CommandDef{kViewStatusBar, "&Status Bar", "Show or hide the status bar\nToggle StatusBar", nullptr, true},
    CommandDef{kViewDialogBar, "&Dialog Bar", "Show/Hide dialog bar\nToggle dialog bar", nullptr, true},
    CommandDef{kToolArrow, "&Arrow", "Set standard cursor\nArrow", ":/tesmar/arrow.svg", true},
    CommandDef{kToolCross, "&Cross", "Set cross cursor for giving points\nCross", ":/tesmar/cross.svg", true},
    CommandDef{kToolHand, "&Hand", "Set hand cursor for grabbing and shifting\nHand", ":/tesmar/hand.svg", true},
    CommandDef{kToolMagnifier, "&Magnifier", "Set magnifying cursor\nGlass", ":/tesmar/magnifier.svg", true},
    CommandDef{kViewHelp, "View Help", nullptr, nullptr, false},
    CommandDef{kHelpExercises, "&Exercises...",
               "List the exercises that come with Tesmar and how far you got\nExercises", nullptr, false},
    CommandDef{kExerciseHint, "&Hint\tCtrl+H", "Show the next object a solution needs\nHint (Ctrl+H)", nullptr, false},
    CommandDef{kAppAbout, "&About Tesmar...", "Display program information, version number and copyright\nAbout",
               ":/tesmar/about.svg", false},
    CommandDef{kPanelConstruct, "Construct\tEnter", "Construct the pending object\nConstruct (Enter)", nullptr, false,
               "Return"},
    CommandDef{kPanelToggle, "Toggle\tSpace", "Show the next object the chosen pair makes\nToggle (Space)", nullptr,
               false},
    CommandDef{kPanelClear, "Clear\tEsc", "Clear the choice\nClear (Esc)", nullptr, false},
    CommandDef{kPanelDelete, "Delete\tDel", "Delete the chosen step and every step built on it\nDelete (Del)", nullptr,
               false},
    CommandDef{kEditHideStep, "&Hide Step\tCtrl+Shift+H",
               "Hide the chosen step from the drawing, or show it again\nHide Step (Ctrl+Shift+H)", nullptr, true},
    CommandDef{kViewShowHidden, "Show &Hidden Steps", "Draw hidden steps faintly\nShow Hidden Steps", nullptr, true},
    CommandDef{kViewPlayback, "Play&back", "Show the construction step by step\nPlayback", nullptr, true},
    CommandDef{kPlaybackFirst, "First Step", "Show the first step only\nFirst Step", ":/tesmar/first.svg",
               false},
    CommandDef{kPlaybackPrevious, "Previous Step", "Show one step less\nPrevious Step",
               ":/tesmar/previous.svg", false},
    CommandDef{kPlaybackPlay, "Play", "Add one step after another\nPlay/Pause", ":/tesmar/play.svg", true},
    CommandDef{kPlaybackNext, "Next Step", "Show one step more\nNext Step", ":/tesmar/next.svg", false},
    CommandDef{kPlaybackLast, "Last Step", "Show every step\nLast Step", ":/tesmar/last.svg", false},
};

constexpr int kFileItems[] = {kFileNew,           kFileOpen,  kFileOpenExercise, kFileSave,         kFileSaveAs,
                              kFileExportPicture, kSeparator, kFilePrint,        kFilePrintPreview, kFilePrintSetup,
                              kSeparator,         kFileMru1,  kSeparator,        kAppExit};
constexpr int kEditItems[] = {kEditUndo, kEditRedo, kSeparator, kEditCopySteps, kEditHideStep, kEditPlacePoint};
constexpr int kViewItems[] = {kViewPoints,      kViewLines,         kViewCircles,      kSeparator,     kZoomIn,
                              kZoomOut,         kSeparator,         kViewShowHidden,   kViewPlayback,  kSeparator,
                              kViewMainToolBar, kViewObjectToolBar, kViewToolsToolBar, kViewStatusBar, kViewDialogBar};
constexpr int kToolItems[] = {kToolArrow, kToolCross, kToolHand, kToolMagnifier};
constexpr int kHelpItems[] = {kHelpExercises, kExerciseHint, kSeparator, kViewHelp, kAppAbout};

const std::array kMenu = {
    MenuDef{"&File", kFileItems}, MenuDef{"&Edit", kEditItems}, MenuDef{"&View", kViewItems},
    MenuDef{"Tools", kToolItems}, MenuDef{"&Help", kHelpItems},
};

constexpr int kMainBar[] = {kFileNew, kFileOpen, kFileSave, kSeparator, kFilePrint, kAppAbout};
constexpr int kObjectBar[] = {kViewPoints, kViewLines, kViewCircles};
constexpr int kToolsBar[] = {kZoomIn, kZoomOut, kToolArrow, kToolCross, kToolHand, kToolMagnifier};
constexpr int kPlaybackBar[] = {kPlaybackFirst, kPlaybackPrevious, kPlaybackPlay, kPlaybackNext, kPlaybackLast};

// Splits a text at its first separator; the second half is empty when the
// separator is missing.
QString Part(const char* text, char separator, bool second)
{
    const QString all = QString::fromLatin1(text ? text : "");
    const qsizetype at = all.indexOf(QLatin1Char(separator));
    if (at < 0)
        return second ? QString() : all;
    return second ? all.mid(at + 1) : all.left(at);
}
}  // namespace

std::span<const CommandDef> Commands()
{
    return kCommands;
}

const CommandDef* FindCommand(int id)
{
    const auto it = std::find_if(kCommands.begin(), kCommands.end(), [id](const CommandDef& c) { return c.id == id; });
    return it == kCommands.end() ? nullptr : &*it;
}

namespace {
QString CommandPart(int id, const char* CommandDef::*field, char separator, bool second)
{
    const CommandDef* c = FindCommand(id);
    return c ? Part(c->*field, separator, second) : QString();
}
}  // namespace

std::span<const MenuDef> MainMenu()
{
    return kMenu;
}
std::span<const int> MainToolBar()
{
    return kMainBar;
}
std::span<const int> ObjectToolBar()
{
    return kObjectBar;
}
std::span<const int> ToolsToolBar()
{
    return kToolsBar;
}

std::span<const int> PlaybackToolBar()
{
    return kPlaybackBar;
}

QString MenuText(int id)
{
    return CommandPart(id, &CommandDef::text, '\t', false);
}

QString ShortcutText(int id)
{
    return CommandPart(id, &CommandDef::text, '\t', true);
}

QList<QKeySequence> Shortcuts(int id)
{
    QList<QKeySequence> keys;
    const QString shown = ShortcutText(id);
    if (!shown.isEmpty())
        keys.append(QKeySequence(shown));
    if (const CommandDef* c = FindCommand(id); c && c->moreKeys)
        for (const QString& more : QString::fromLatin1(c->moreKeys).split(QStringLiteral("; ")))
            keys.append(QKeySequence(more));
    return keys;
}

QString StatusTip(int id)
{
    return CommandPart(id, &CommandDef::prompt, '\n', false);
}

QString ToolTip(int id)
{
    return CommandPart(id, &CommandDef::prompt, '\n', true);
}

QString IdleStatusText()
{
    return QStringLiteral("Ready");
}

QString AppName()
{
    return QStringLiteral("Tesmar");
}

QSettings ProfileSettings()
{
    return QSettings(QStringLiteral("Valdane"), AppName());
}
