/*
 * Holds the fixed tables of commands, menus, toolbars and tool keys, and turns a command id into
 * the words and keys the window shows. Menus and bars list only ids; the text functions take an id
 * through FindCommand and CommandPart, which picks a field, translates it if asked and cuts it in
 * two with Part. The tables are constant and live as long as the program, so the spans and
 * pointers handed out stay valid. Texts are translated anew at each call, so a translator must be
 * installed before the texts are asked for. ProfileSettings stands apart: it looks at the settings
 * files before it lets QSettings open them.
 */
#include "CommandTable.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdio>

#include "EString.h"
#include <algorithm>
#include <array>

namespace {
using namespace Cmd;

// Shared by the four recent-file rows. It has no "\n", so StatusTip gives the whole sentence and
// ToolTip an empty string. QT_TRANSLATE_NOOP only marks the literal for the translation tools and
// leaves its value as it is.
constexpr const char* kRecentPrompt = QT_TRANSLATE_NOOP("Command", "Open this document");

// Each row is id, menu text, prompt, image, checkable and, where needed, more keys. Rows are found
// by id, not by place, so their order does not matter to a lookup, but a second row with the same
// id would never be found. The "\t" and "\n" inside the texts are separators that Part cuts at:
// leave one out and the shortcut or the tooltip comes out empty. A key named in a tooltip, as in
// "Undo (Ctrl+Z)", is plain text and must be changed by hand together with the one after the "\t".
const std::array kCommands = {
    CommandDef{kFileNew, QT_TRANSLATE_NOOP("Command", "&New\tCtrl+N"),
               QT_TRANSLATE_NOOP("Command", "Create a new document\nNew"), ":/tesmar/new.svg", false},
    CommandDef{kFileOpen, QT_TRANSLATE_NOOP("Command", "&Open...\tCtrl+O"),
               QT_TRANSLATE_NOOP("Command", "Open an existing document\nOpen"), ":/tesmar/open.svg", false},
    CommandDef{kFileOpenExercise, QT_TRANSLATE_NOOP("Command", "Open Exer&cise..."),
               QT_TRANSLATE_NOOP("Command",
                                 "Open an exercise: a goal to construct, checked after every change\nOpen Exercise"),
               nullptr, false},
    CommandDef{kFileSave, QT_TRANSLATE_NOOP("Command", "&Save\tCtrl+S"),
               QT_TRANSLATE_NOOP("Command", "Save the active document\nSave"), ":/tesmar/save.svg", false},
    CommandDef{kFileSaveAs, QT_TRANSLATE_NOOP("Command", "Save &As..."),
               QT_TRANSLATE_NOOP("Command", "Save the active document with a new name\nSave As"), nullptr, false},
    CommandDef{kFileSaveAsExercise, QT_TRANSLATE_NOOP("Command", "Save as Exerc&ise..."),
               QT_TRANSLATE_NOOP(
                   "Command", "Save the construction as an exercise: its steps are the solution, the chosen ones the "
                              "goal\nSave as Exercise"),
               nullptr, false},
    CommandDef{
        kFileExportPicture, QT_TRANSLATE_NOOP("Command", "&Export Picture..."),
        QT_TRANSLATE_NOOP("Command", "Save what the view shows as a PNG, SVG, PDF or TikZ picture\nExport Picture"),
        nullptr, false},
    CommandDef{kEditUndo, QT_TRANSLATE_NOOP("Command", "&Undo\tCtrl+Z"),
               QT_TRANSLATE_NOOP("Command", "Undo the last change of the construction\nUndo (Ctrl+Z)"),
               ":/tesmar/undo.svg", false},
    CommandDef{kEditRedo, QT_TRANSLATE_NOOP("Command", "&Redo\tCtrl+Shift+Z"),
               QT_TRANSLATE_NOOP("Command", "Redo the change undone last\nRedo (Ctrl+Shift+Z)"), ":/tesmar/redo.svg",
               false, "Ctrl+Y"},
    CommandDef{kEditCopySteps, QT_TRANSLATE_NOOP("Command", "&Copy Step List"),
               QT_TRANSLATE_NOOP("Command", "Copy the list of steps to the clipboard as text\nCopy Step List"), nullptr,
               false},
    CommandDef{kEditPlacePoint, QT_TRANSLATE_NOOP("Command", "&Place Point..."),
               QT_TRANSLATE_NOOP("Command", "Place the chosen given point at the coordinates you type\nPlace Point"),
               nullptr, false},
    CommandDef{kFilePrint, QT_TRANSLATE_NOOP("Command", "&Print...\tCtrl+P"),
               QT_TRANSLATE_NOOP("Command", "Print the active document\nPrint"), ":/tesmar/print.svg", false},
    CommandDef{kFilePrintPreview, QT_TRANSLATE_NOOP("Command", "Print Pre&view"),
               QT_TRANSLATE_NOOP("Command", "Display full pages\nPrint Preview"), nullptr, false},
    CommandDef{kFilePrintSetup, QT_TRANSLATE_NOOP("Command", "P&rint Setup..."),
               QT_TRANSLATE_NOOP("Command", "Change the printer and printing options\nPrint Setup"), nullptr, false},
    CommandDef{kFileMru1, QT_TRANSLATE_NOOP("Command", "Recent File"), kRecentPrompt, nullptr, false},
    CommandDef{kFileMru2, QT_TRANSLATE_NOOP("Command", "Recent File"), kRecentPrompt, nullptr, false},
    CommandDef{kFileMru3, QT_TRANSLATE_NOOP("Command", "Recent File"), kRecentPrompt, nullptr, false},
    CommandDef{kFileMru4, QT_TRANSLATE_NOOP("Command", "Recent File"), kRecentPrompt, nullptr, false},
    CommandDef{kAppExit, QT_TRANSLATE_NOOP("Command", "E&xit"),
               QT_TRANSLATE_NOOP("Command", "Quit the application; prompts to save documents\nExit"), nullptr, false},
    CommandDef{kViewPoints, QT_TRANSLATE_NOOP("Command", "&Points"),
               QT_TRANSLATE_NOOP("Command", "Show prospective points\nPoints"), ":/tesmar/points.svg", true},
    CommandDef{kViewLines, QT_TRANSLATE_NOOP("Command", "&Lines"),
               QT_TRANSLATE_NOOP("Command", "Show prospective lines\nLines"), ":/tesmar/lines.svg", true},
    CommandDef{kViewCircles, QT_TRANSLATE_NOOP("Command", "&Circles"),
               QT_TRANSLATE_NOOP("Command", "Show prospective circles\nCircles"), ":/tesmar/circles.svg", true},
    CommandDef{kZoomIn, QT_TRANSLATE_NOOP("Command", "Zoom &In\tCtrl++"),
               QT_TRANSLATE_NOOP("Command", "Increase magnification\nZoom In (Ctrl++)"), ":/tesmar/zoomin.svg", false,
               "Ctrl+="},
    CommandDef{kZoomOut, QT_TRANSLATE_NOOP("Command", "Zoom &Out\tCtrl+-"),
               QT_TRANSLATE_NOOP("Command", "Decrease magnification\nZoom Out (Ctrl+-)"), ":/tesmar/zoomout.svg",
               false},
    CommandDef{kZoomReset, QT_TRANSLATE_NOOP("Command", "Zoom &Reset\tCtrl+0"),
               QT_TRANSLATE_NOOP("Command", "Return to the first magnification and position\nZoom Reset (Ctrl+0)"),
               nullptr, false},
    CommandDef{kViewMainToolBar, QT_TRANSLATE_NOOP("Command", "&Main Toolbar"),
               QT_TRANSLATE_NOOP("Command", "Show/Hide main toolbar\nToggle main toolbar"), nullptr, true},
    CommandDef{kViewObjectToolBar, QT_TRANSLATE_NOOP("Command", "Ob&ject Toolbar"),
               QT_TRANSLATE_NOOP("Command", "Show/Hide object toolbar\nToggle object toolbar"), nullptr, true},
    CommandDef{kViewToolsToolBar, QT_TRANSLATE_NOOP("Command", "&Tools Toolbar"),
               QT_TRANSLATE_NOOP("Command", "Show/Hide tools toolbar\nToggle tools toolbar"), nullptr, true},
    CommandDef{kViewCompoundToolBar, QT_TRANSLATE_NOOP("Command", "Compo&und Tools Toolbar"),
               QT_TRANSLATE_NOOP("Command", "Show or hide the bar of compound tools\nCompound Tools Toolbar"), nullptr,
               true},
    CommandDef{kViewStatusBar, QT_TRANSLATE_NOOP("Command", "&Status Bar"),
               QT_TRANSLATE_NOOP("Command", "Show or hide the status bar\nToggle StatusBar"), nullptr, true},
    CommandDef{kViewDialogBar, QT_TRANSLATE_NOOP("Command", "&Dialog Bar"),
               QT_TRANSLATE_NOOP("Command", "Show/Hide dialog bar\nToggle dialog bar"), nullptr, true},
    CommandDef{kToolArrow, QT_TRANSLATE_NOOP("Command", "&Arrow"),
               QT_TRANSLATE_NOOP("Command", "Set standard cursor\nArrow"), ":/tesmar/arrow.svg", true},
    CommandDef{kToolCross, QT_TRANSLATE_NOOP("Command", "&Cross"),
               QT_TRANSLATE_NOOP("Command", "Set cross cursor for giving points\nCross"), ":/tesmar/cross.svg", true},
    CommandDef{kToolHand, QT_TRANSLATE_NOOP("Command", "&Hand"),
               QT_TRANSLATE_NOOP("Command", "Set hand cursor for grabbing and shifting\nHand"), ":/tesmar/hand.svg",
               true},
    CommandDef{kToolMagnifier, QT_TRANSLATE_NOOP("Command", "&Magnifier"),
               QT_TRANSLATE_NOOP("Command", "Set magnifying cursor\nGlass"), ":/tesmar/magnifier.svg", true},
    CommandDef{kToolsNewTool, QT_TRANSLATE_NOOP("Command", "&New Tool from Construction..."),
               QT_TRANSLATE_NOOP("Command", "Make a tool of the chosen steps and what they are made from\nNew Tool"),
               nullptr, false},
    CommandDef{kToolsManage, QT_TRANSLATE_NOOP("Command", "Manage &Tools..."),
               QT_TRANSLATE_NOOP("Command", "Rename, delete, import and export your tools\nManage Tools"), nullptr,
               false},
    CommandDef{kViewHelp, QT_TRANSLATE_NOOP("Command", "Tesmar &Manual\tF1"),
               QT_TRANSLATE_NOOP("Command", "Show the manual: tools, playback, exercises, files\nTesmar Manual (F1)"),
               ":/tesmar/about.svg", false},
    CommandDef{kHelpExercises, QT_TRANSLATE_NOOP("Command", "&Exercises..."),
               QT_TRANSLATE_NOOP("Command", "List the exercises that come with Tesmar and how far you got\nExercises"),
               nullptr, false},
    CommandDef{kExerciseHint, QT_TRANSLATE_NOOP("Command", "&Hint\tCtrl+H"),
               QT_TRANSLATE_NOOP("Command", "Show the next object a solution needs\nHint (Ctrl+H)"), nullptr, false},
    CommandDef{kAppAbout, QT_TRANSLATE_NOOP("Command", "&About Tesmar..."),
               QT_TRANSLATE_NOOP("Command", "Display program information, version number and copyright\nAbout"),
               nullptr, false},
    CommandDef{kPanelConstruct, QT_TRANSLATE_NOOP("Command", "Construct\tEnter"),
               QT_TRANSLATE_NOOP("Command", "Construct the pending object\nConstruct (Enter)"), nullptr, false,
               "Return"},
    CommandDef{kPanelToggle, QT_TRANSLATE_NOOP("Command", "Toggle\tSpace"),
               QT_TRANSLATE_NOOP("Command", "Show the next object the chosen pair makes\nToggle (Space)"), nullptr,
               false},
    CommandDef{kPanelClear, QT_TRANSLATE_NOOP("Command", "Clear\tEsc"),
               QT_TRANSLATE_NOOP("Command", "Clear the choice\nClear (Esc)"), nullptr, false},
    CommandDef{kPanelDelete, QT_TRANSLATE_NOOP("Command", "Delete\tDel"),
               QT_TRANSLATE_NOOP("Command", "Delete the chosen step and every step built on it\nDelete (Del)"), nullptr,
               false},
    CommandDef{kEditHideStep, QT_TRANSLATE_NOOP("Command", "&Hide Step\tCtrl+Shift+H"),
               QT_TRANSLATE_NOOP("Command",
                                 "Hide the chosen step from the drawing, or show it again\nHide Step (Ctrl+Shift+H)"),
               nullptr, true},
    CommandDef{kViewShowHidden, QT_TRANSLATE_NOOP("Command", "Show &Hidden Steps"),
               QT_TRANSLATE_NOOP("Command", "Draw hidden steps faintly\nShow Hidden Steps"), nullptr, true},
    CommandDef{kViewPlayback, QT_TRANSLATE_NOOP("Command", "Play&back"),
               QT_TRANSLATE_NOOP("Command", "Show the construction step by step\nPlayback"), nullptr, true},
    CommandDef{kPlaybackFirst, QT_TRANSLATE_NOOP("Command", "First Step"),
               QT_TRANSLATE_NOOP("Command", "Show the first step only\nFirst Step"), ":/tesmar/first.svg", false},
    CommandDef{kPlaybackPrevious, QT_TRANSLATE_NOOP("Command", "Previous Step"),
               QT_TRANSLATE_NOOP("Command", "Show one step less\nPrevious Step"), ":/tesmar/previous.svg", false},
    CommandDef{kPlaybackPlay, QT_TRANSLATE_NOOP("Command", "Play"),
               QT_TRANSLATE_NOOP("Command", "Add one step after another\nPlay/Pause"), ":/tesmar/play.svg", true},
    CommandDef{kPlaybackNext, QT_TRANSLATE_NOOP("Command", "Next Step"),
               QT_TRANSLATE_NOOP("Command", "Show one step more\nNext Step"), ":/tesmar/next.svg", false},
    CommandDef{kPlaybackLast, QT_TRANSLATE_NOOP("Command", "Last Step"),
               QT_TRANSLATE_NOOP("Command", "Show every step\nLast Step"), ":/tesmar/last.svg", false},
    CommandDef{kViewRelations, QT_TRANSLATE_NOOP("Command", "Rel&ations"),
               QT_TRANSLATE_NOOP("Command", "List what holds among the objects, and whether it always does\nRelations"),
               nullptr, true},
    CommandDef{kViewInputBar, QT_TRANSLATE_NOOP("Command", "I&nput Bar"),
               QT_TRANSLATE_NOOP("Command", "Show or hide the input bar\nInput Bar"), nullptr, true},
    CommandDef{kViewFocusInput, QT_TRANSLATE_NOOP("Command", "T&ype a Step\tCtrl+L"),
               QT_TRANSLATE_NOOP("Command", "Move to the input bar to type a step\nType a Step"), nullptr, false},
};

// Only the first recent-file slot stands here; kFileMru2 to kFileMru4 have rows in kCommands but
// no place in this list. The mnemonics of the entries differ from each other, which is why some
// sit inside a word, as in "Exer&cise" and "Exerc&ise"; a new entry needs a letter still free in
// its menu.
constexpr int kFileItems[] = {
    kFileNew,           kFileOpen,  kFileOpenExercise, kFileSave,         kFileSaveAs,     kFileSaveAsExercise,
    kFileExportPicture, kSeparator, kFilePrint,        kFilePrintPreview, kFilePrintSetup, kSeparator,
    kFileMru1,          kSeparator, kAppExit};
// The letters taken here are U, R, C, H and P.
constexpr int kEditItems[] = {kEditUndo, kEditRedo, kSeparator, kEditCopySteps, kEditHideStep, kEditPlacePoint};
constexpr int kViewItems[] = {
    kViewPoints,    kViewLines,       kViewCircles,       kSeparator,        kZoomIn,
    kZoomOut,       kZoomReset,       kSeparator,         kViewShowHidden,   kViewPlayback,
    kSeparator,     kViewMainToolBar, kViewObjectToolBar, kViewToolsToolBar, kViewCompoundToolBar,
    kViewStatusBar, kViewDialogBar,   kViewRelations,     kViewInputBar,     kViewFocusInput};
// These are the fixed entries only; the compound tools change while the program runs and so cannot
// be listed in a constant array.
constexpr int kToolItems[] = {kToolArrow, kToolCross,    kToolHand,   kToolMagnifier,
                              kSeparator, kToolsNewTool, kToolsManage};
// kViewHelp stands here in spite of its prefix: the array decides the menu, not the name of the
// id.
constexpr int kHelpItems[] = {kHelpExercises, kExerciseHint, kSeparator, kViewHelp, kAppAbout};

// The order here is the order in which MainMenu hands out the menus. Each MenuDef holds a span
// over one of the arrays above, not a copy, so those arrays must have static storage.
const std::array kMenu = {
    MenuDef{QT_TRANSLATE_NOOP("Menu", "&File"), kFileItems}, MenuDef{QT_TRANSLATE_NOOP("Menu", "&Edit"), kEditItems},
    MenuDef{QT_TRANSLATE_NOOP("Menu", "&View"), kViewItems}, MenuDef{QT_TRANSLATE_NOOP("Menu", "&Tools"), kToolItems},
    MenuDef{QT_TRANSLATE_NOOP("Menu", "&Help"), kHelpItems},
};

// Ctrl and a digit: free in every part of the window.
constexpr ToolKeyDef kToolKeys[] = {
    {"Midpoint", "Ctrl+1"}, {"PerpBisector", "Ctrl+2"}, {"Perpendicular", "Ctrl+3"},
    {"PerpAt", "Ctrl+4"},   {"Parallel", "Ctrl+5"},     {"AngleBisector", "Ctrl+6"},
    {"Reflect", "Ctrl+7"},  {"Compass", "Ctrl+8"},      {"Circle3", "Ctrl+9"},
};

// A bar may hold kSeparator, as this one does twice. It has no row in kCommands, so whoever walks
// the list must test for it before using what FindCommand returns. Every command on the three bars
// has an image path in its row; a command with a null icon would have none to show.
constexpr int kMainBar[] = {kFileNew,  kFileOpen,  kFileSave,  kSeparator, kEditUndo,
                            kEditRedo, kSeparator, kFilePrint, kViewHelp};
constexpr int kObjectBar[] = {kViewPoints, kViewLines, kViewCircles};
constexpr int kToolsBar[] = {kZoomIn, kZoomOut, kToolArrow, kToolCross, kToolHand, kToolMagnifier};

// The table holds the English texts; each is translated as a whole, with its
// shortcut or tooltip part, when it is shown.
constexpr const char* kCommandContext = "Command";

// Splits a text at its first separator; the second half is empty when the
// separator is missing.
QString Part(const QString& all, char separator, bool second)
{
    // Only the first separator counts; a later one would stay in the second half.
    const qsizetype at = all.indexOf(QLatin1Char(separator));
    // Without a separator the whole text is the first half: "Save &As..." gives itself as menu
    // text and nothing as shortcut.
    if (at < 0)
        return second ? QString() : all;
    // The + 1 steps over the separator, so it ends up in neither half. For "&New\tCtrl+N" the
    // position is 4: left(4) is "&New" and mid(5) is "Ctrl+N".
    return second ? all.mid(at + 1) : all.left(at);
}
}  // namespace

// Gives every row, also commands that stand in no menu or bar here, such as the playback steps and
// the object panel's buttons.
std::span<const CommandDef> Commands()
{
    return kCommands;
}

// Returns null for an id without a row, such as kSeparator or kFilePrintDirect, so callers must
// check. The pointer leads into the table itself: it is not the caller's to delete and stays valid
// for the whole run.
const CommandDef* FindCommand(int id)
{
    const auto it = std::find_if(kCommands.begin(), kCommands.end(), [id](const CommandDef& c) { return c.id == id; });
    return it == kCommands.end() ? nullptr : &*it;
}

namespace {
// The one way from an id to a piece of its text. The member pointer chooses between text and
// prompt, the separator must be the one that field uses ("\t" for text, "\n" for prompt), and
// second picks the half.
QString CommandPart(int id, const char* CommandDef::*field, char separator, bool second, bool translated = true)
{
    const CommandDef* c = FindCommand(id);
    // An unknown id and a null field both give an empty string, so the text functions built on
    // this may be called with any id.
    if (!c || !(c->*field))
        return {};
    // The keys themselves are never translated: a translation may only change
    // how the menu names them.
    return Part(translated ? QCoreApplication::translate(kCommandContext, c->*field) : QString::fromLatin1(c->*field),
                separator, second);
}
}  // namespace

std::span<const MenuDef> MainMenu()
{
    return kMenu;
}

// The context must be the same "Menu" that marks the titles in kMenu; under another one the lookup
// would miss and the English title would come back.
QString MenuTitle(const MenuDef& menu)
{
    return QCoreApplication::translate("Menu", menu.title);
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
// The keys run from Ctrl+1 to Ctrl+9. Ctrl+0 is not left for a tool, since kZoomReset has it.
std::span<const ToolKeyDef> BuiltInToolKeys()
{
    return kToolKeys;
}

// The "&" of the mnemonic stays in the result. The object panel uses this text for its button
// captions as well, so "Construct\tEnter" shows as "Construct" there.
QString MenuText(int id)
{
    return CommandPart(id, &CommandDef::text, '\t', false);
}

// The last argument switches translation off, so the result can be parsed as a key whatever the
// user's language. A translation that alters or drops the part after the "\t" therefore does not
// change the key.
QString ShortcutText(int id)
{
    return CommandPart(id, &CommandDef::text, '\t', true, false);
}

// For kEditRedo the text gives Ctrl+Shift+Z and moreKeys adds Ctrl+Y, in that order.
// kPanelConstruct lists Enter and Return because Qt treats them as two different keys. An unknown
// id gives an empty list.
QList<QKeySequence> Shortcuts(int id)
{
    QList<QKeySequence> keys;
    const QString shown = ShortcutText(id);
    // Without this test a command with no shortcut would get an empty key sequence in its list.
    if (!shown.isEmpty())
        keys.append(QKeySequence(shown));
    // None must be a null pointer, not "": splitting an empty string still yields one empty part,
    // which would be added as an empty key. The separator is "; " with its space.
    if (const CommandDef* c = FindCommand(id); c && c->moreKeys)
        for (const QString& more : QString::fromLatin1(c->moreKeys).split(QStringLiteral("; ")))
            keys.append(QKeySequence(more));
    return keys;
}

// This half comes from the translated prompt, so a translation has to keep the "\n"; without it
// the status tip would show both parts run together and the tooltip would be empty.
QString StatusTip(int id)
{
    return CommandPart(id, &CommandDef::prompt, '\n', false);
}

QString ToolTip(int id)
{
    return CommandPart(id, &CommandDef::prompt, '\n', true);
}

// Looked up under its own context, "StatusBar", not under that of the commands.
QString IdleStatusText()
{
    return QCoreApplication::translate("StatusBar", "Ready");
}

// Not translated, and more than a caption: ProfileSettings builds the settings file's name from
// it, so another name here would leave the stored settings behind.
QString AppName()
{
    return QStringLiteral("Tesmar");
}

// Each call makes a new object, and the check runs again each time. QSettings can be neither
// copied nor moved, so both returns build it directly in the return statement; returning a named
// local variable would not compile.
QSettings ProfileSettings()
{
    // Reading a pipe in a settings file's place would wait for a writer for
    // ever (QSettings reads as it is made), and a device is no place to keep
    // them: such a file is left alone, said once, and the session goes on
    // without stored settings. These are the files QSettings reads for the
    // user: the program's and the organisation's.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // Used for the paths checked below and for the QSettings made at the end. The two must agree,
    // or the check would look at other files than those that are opened.
    const QString organisation = QStringLiteral("Valdane");
    // With a folder of ~/.config these are the program's file inside the organisation's folder,
    // and the organisation's own .conf file beside that folder. One bad path is enough to give up
    // on both, since QSettings would read the two together.
    for (const QString& path : {folder + u'/' + organisation + u'/' + AppName() + QStringLiteral(".conf"),
                                folder + u'/' + organisation + QStringLiteral(".conf")}) {
        // QFileInfo asks for the file's attributes without opening it, so this look cannot itself
        // hang on a pipe.
        const QFileInfo file(path);
        // A missing file is fine, as on a first start. A symbolic link is judged by its target, so
        // a link to a regular file passes, while a directory, a pipe or a device does not.
        if (!file.exists() || file.isFile())
            continue;
        // Static, so the message comes once per run however often settings are asked for. Only the
        // message is held back: later calls still turn away from the stored settings. If both
        // paths are bad, the first is the one named.
        static bool told = false;
        if (!told) {
            told = true;
            // encodeName gives the path in the file system's own encoding. The temporary string
            // behind c_str() lives until the whole call has ended, so the pointer is good for
            // fprintf.
            std::fprintf(stderr, "tesmar: %s is not a regular file; settings are neither read nor kept\n",
                         EscapeControls(QFile::encodeName(path).toStdString()).c_str());
        }
        return QSettings(QString(), QSettings::IniFormat);
    }
    // Reached only when both paths are missing or regular files.
    return QSettings(organisation, AppName());
}
