// The main frame: menus, toolbars and status bar as the user sees them, the
// bar toggles, the mouse help, and placement and layout across a restart.
#include <QDockWidget>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QToolButton>

#include <algorithm>
#include <climits>
#include <memory>

#include "CAboutDlg.h"
#include "CommandTable.h"
#include "GInputBar.h"
#include "GPlaybackBar.h"
#include "GRelationsPanel.h"
#include "GToolBar.h"
#include "ShellFixture.h"

namespace {
// What each menu must show: item texts with their shortcut after a tab, "-"
// for a separator.
struct MenuRow {
    // Compared by position with the text of the menu bar's own action, so the ampersand is part of
    // the expected text.
    const char* title;
    // Lists just the visible items; an action the menu holds but hides has no entry here.
    std::vector<const char*> items;
};

// The order of the rows and of the items matters, since the menu test matches menus by index and
// items as a whole list. Adding, moving or renaming a command in a menu needs the same change
// here, including the place of its ampersand and its separators.
const MenuRow kMenus[] = {
    {"&File",
     {"&New\tCtrl+N", "&Open...\tCtrl+O", "Open Exer&cise...", "&Save\tCtrl+S", "Save &As...", "Save as Exerc&ise...",
      "&Export Picture...", "-", "&Print...\tCtrl+P", "Print Pre&view", "P&rint Setup...", "-", "Recent File", "-",
      "E&xit"}},
    {"&Edit",
     {"&Undo\tCtrl+Z", "&Redo\tCtrl+Shift+Z", "-", "&Copy Step List", "&Hide Step\tCtrl+Shift+H", "&Place Point..."}},
    {"&View",
     {"&Points",
      "&Lines",
      "&Circles",
      "-",
      "Zoom &In\tCtrl++",
      "Zoom &Out\tCtrl+-",
      "Zoom &Reset\tCtrl+0",
      "-",
      "Show &Hidden Steps",
      "Play&back",
      "-",
      "&Main Toolbar",
      "Ob&ject Toolbar",
      "&Tools Toolbar",
      "Compo&und Tools Toolbar",
      "&Status Bar",
      "&Dialog Bar",
      "Rel&ations",
      "I&nput Bar",
      "T&ype a Step\tCtrl+L"}},
    {"&Tools",
     {"&Arrow", "&Cross", "&Hand", "&Magnifier", "-", "&New Tool from Construction...", "Manage &Tools...", "-",
      "Midpoint\tCtrl+1", "Perpendicular bisector\tCtrl+2", "Perpendicular\tCtrl+3", "Perpendicular at a point\tCtrl+4",
      "Parallel\tCtrl+5", "Angle bisector\tCtrl+6", "Reflect\tCtrl+7", "Compass\tCtrl+8",
      "Circle through three points\tCtrl+9"}},
    {"&Help", {"&Exercises...", "&Hint\tCtrl+H", "-", "Tesmar &Manual\tF1", "&About Tesmar..."}},
};

// Builds the form used in kMenus: an action "&New" with the shortcut Ctrl+N gives "&New\tCtrl+N",
// and one without a shortcut gives its bare text. Just the primary shortcut is read, so a second
// key for the same command would not show up.
QString ShownText(const QAction* action)
{
    if (action->isSeparator())
        return QStringLiteral("-");
    // PortableText spells the keys the same way on each platform and in each language; the native
    // form could differ from the literals in kMenus.
    const QString keys = action->shortcut().toString(QKeySequence::PortableText);
    return keys.isEmpty() ? action->text() : action->text() + QLatin1Char('\t') + keys;
}

// An action's visible flag does not depend on the menu being open, so the tests can read menus
// that were never popped up.
QList<QAction*> VisibleItems(const QMenu* menu)
{
    QList<QAction*> items;
    for (QAction* action : menu->actions())
        if (action->isVisible())
            items.append(action);
    return items;
}

// Reads the tip from the button widget rather than from the action, so the result is what the user
// would see when hovering. Separators become "-", which lets one list check both the tips and the
// grouping.
QStringList ButtonTips(QToolBar* bar)
{
    QStringList tips;
    for (QAction* action : bar->actions())
        tips.append(action->isSeparator() ? QStringLiteral("-") : bar->widgetForAction(action)->toolTip());
    return tips;
}

// Gives false for an action that cannot be checked at all, so a true result also proves that the
// command is a toggle or a choice and not a plain item.
bool Checked(QAction* action)
{
    return action->isCheckable() && action->isChecked();
}
}  // namespace

TEST_F(ShellTest, MenusShowTheTableTextsInOrderWithSeparators)
{
    ASSERT_TRUE(Start());
    const QList<QAction*> bar = Frame()->menuBar()->actions();
    // Stops the test on a mismatch, because the loop indexes the menu bar by row number and would
    // run past its end if a menu were absent.
    ASSERT_EQ(bar.size(), static_cast<qsizetype>(std::size(kMenus)));
    for (std::size_t m = 0; m < std::size(kMenus); ++m) {
        SCOPED_TRACE(kMenus[m].title);
        EXPECT_EQ(bar[static_cast<qsizetype>(m)]->text(), QString::fromLatin1(kMenus[m].title));
        QMenu* menu = bar[static_cast<qsizetype>(m)]->menu();
        ASSERT_NE(menu, nullptr);
        QStringList shown;
        for (QAction* action : VisibleItems(menu))
            shown.append(ShownText(action));
        QStringList expected;
        for (const char* item : kMenus[m].items)
            expected.append(QString::fromLatin1(item));
        // Comparing the full lists catches an absent, extra or misplaced item in one check, and a
        // failure prints both lists.
        EXPECT_EQ(shown, expected);
        // Greyed at the start: no recent file yet, nothing to undo or redo,
        // no exercise to give a hint for, no point chosen to place.
        const QStringList greyed{"Recent File", "&Undo", "&Redo", "&Hint", "&Place Point..."};
        // Checks both directions: an item on the list must be disabled and each other visible item
        // enabled. The lookup uses the action's own text, so the entries carry the ampersand but
        // no shortcut.
        for (QAction* action : VisibleItems(menu)) {
            if (!action->isSeparator()) {
                EXPECT_EQ(action->isEnabled(), !greyed.contains(action->text())) << action->text().toStdString();
            }
        }
    }
}

TEST_F(ShellTest, EveryAltLetterLeadsToOnePlace)
{
    ASSERT_TRUE(Start());
    // Comparing with an empty list, instead of asking whether the result is empty, makes a failure
    // print the entries that were found.
    EXPECT_EQ(SharedMnemonics(Frame()->menuBar()), QStringList());
}

TEST_F(ShellTest, ACommandWithoutAHandlerIsGreyed)
{
    // A frame on its own: the application has not given the file commands
    // their work yet.
    CTesmarDoc doc;
    doc.OnNewDocument();
    // The frame keeps working on the document passed in, so the document is declared first and is
    // therefore destroyed after the frame.
    CMainFrame frame(&doc);
    EXPECT_FALSE(frame.Action(Cmd::kFileNew)->isEnabled());
    EXPECT_FALSE(frame.Action(Cmd::kAppAbout)->isEnabled());
    // These two are enabled although this test has installed no handler for them, in contrast to
    // the two commands above.
    EXPECT_TRUE(frame.Action(Cmd::kViewPoints)->isEnabled());
    EXPECT_TRUE(frame.Action(Cmd::kViewHelp)->isEnabled());
    int runs = 0;
    frame.SetCommandHandler(Cmd::kFileNew, [&runs] { ++runs; });
    EXPECT_TRUE(frame.Action(Cmd::kFileNew)->isEnabled());
    // Triggering a disabled action does nothing, so a count of 1 shows that the command is really
    // enabled and that one trigger runs the handler once, not twice.
    frame.Action(Cmd::kFileNew)->trigger();
    EXPECT_EQ(runs, 1);
}

TEST_F(ShellTest, ToolbarsAndPromptsComeFromTheCommandTable)
{
    ASSERT_TRUE(Start());
    // The expected tips are spelled out because they do not follow from the menu texts: New has
    // Ctrl+N in the menu but no shortcut in its tip, while Undo shows its own, and the menu's
    // Magnifier is called Glass on its button.
    EXPECT_EQ(ButtonTips(Frame()->MainToolBar()),
              (QStringList{"New", "Open", "Save", "-", "Undo (Ctrl+Z)", "Redo (Ctrl+Shift+Z)", "-", "Print",
                           "Tesmar Manual (F1)"}));
    EXPECT_EQ(ButtonTips(Frame()->ObjectToolBar()), (QStringList{"Points", "Lines", "Circles"}));
    EXPECT_EQ(ButtonTips(Frame()->ToolsToolBar()),
              (QStringList{"Zoom In (Ctrl++)", "Zoom Out (Ctrl+-)", "Arrow", "Cross", "Hand", "Glass"}));
    EXPECT_EQ(Action(Cmd::kFileNew)->statusTip(), QStringLiteral("Create a new document"));
    EXPECT_EQ(Action(Cmd::kViewStatusBar)->statusTip(), QStringLiteral("Show or hide the status bar"));
    EXPECT_EQ(Action(Cmd::kFileMru1)->statusTip(), QStringLiteral("Open this document"));

    // Every toolbar button has an image of its own, drawn in colour.
    QList<QImage> images;
    // The compound tools bar is left out of this check; its buttons do not count towards the total
    // below.
    for (GToolBar* bar : {Frame()->MainToolBar(), Frame()->ObjectToolBar(), Frame()->ToolsToolBar()})
        for (QAction* action : bar->actions())
            if (!action->isSeparator())
                images.append(action->icon().pixmap(16, 16).toImage());
    // Seven buttons on the main bar, three on the object bar and six on the tools bar, separators
    // not counted. A new button on one of them changes this number.
    ASSERT_EQ(images.size(), 16);
    for (qsizetype i = 0; i < images.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(images[i].isNull());
        // Each image is compared with the ones before it, which covers each pair once: 16 images
        // make 120 comparisons.
        for (qsizetype j = 0; j < i; ++j)
            EXPECT_NE(images[i], images[j]);
    }

    // The prompt of a command shows in the message pane, "Ready" otherwise
    // (once the construction is not empty).
    ConstructLineAB();
    QStatusBar* status = Frame()->statusBar();
    EXPECT_EQ(status->currentMessage(), QStringLiteral("Ready"));
    QWidget* zoomIn = Frame()->ToolsToolBar()->widgetForAction(Action(Cmd::kZoomIn));
    // The mouse entering the button, as the window system reports it.
    const QPointF centre = zoomIn->rect().center();
    // The event carries the same point three times: relative to the button, to the frame and to
    // the screen. Sending it directly makes the test independent of where the real pointer is, and
    // the delivery is synchronous, so the message can be read on the next line.
    QEnterEvent enter(centre, zoomIn->mapTo(Frame(), centre), zoomIn->mapToGlobal(centre));
    QCoreApplication::sendEvent(zoomIn, &enter);
    EXPECT_EQ(status->currentMessage(), QStringLiteral("Increase magnification"));
    // Clearing must bring "Ready" back rather than leave an empty pane, as it would when the
    // pointer leaves the button.
    status->clearMessage();
    EXPECT_EQ(status->currentMessage(), QStringLiteral("Ready"));
}

TEST_F(ShellTest, ToolbarsStartInOneRowAtTheTopAndThePanelAtTheRight)
{
    ASSERT_TRUE(Start());
    // Listed in the expected order from left to right; the position checks after the loop rely on
    // it.
    GToolBar* bars[] = {Frame()->MainToolBar(), Frame()->ObjectToolBar(), Frame()->ToolsToolBar()};
    for (GToolBar* bar : bars) {
        EXPECT_EQ(Frame()->toolBarArea(bar), Qt::TopToolBarArea);
        // No break before a bar, together with an equal y below, is what makes the three share one
        // row. The area alone would also allow stacked rows.
        EXPECT_FALSE(Frame()->toolBarBreak(bar));
        EXPECT_EQ(bar->y(), bars[0]->y());
    }
    EXPECT_LT(bars[0]->x(), bars[1]->x());
    EXPECT_LT(bars[1]->x(), bars[2]->x());
    EXPECT_EQ(Frame()->dockWidgetArea(Panel()), Qt::RightDockWidgetArea);
    EXPECT_EQ(Panel()->allowedAreas(), Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    // Without this feature the dock has no close button, so hiding it is left to toggles such as
    // kViewDialogBar, whose check mark can then follow.
    EXPECT_FALSE(Panel()->features() & QDockWidget::DockWidgetClosable);
    EXPECT_TRUE(Panel()->features() & QDockWidget::DockWidgetFloatable);
    EXPECT_GT(Panel()->x(), View()->x());
}

TEST_F(ShellTest, StatusPanesHaveTheirWidthsAndShowTheViewsReadouts)
{
    ASSERT_TRUE(Start());
    // Panes count from 1 and the array from 0, so pane 3 is compared with widths[2], which is 100.
    const int widths[] = {200, 150, 100, 100};
    for (int pane = 1; pane <= 4; ++pane)
        EXPECT_EQ(Frame()->StatusPane(pane)->width(), widths[pane - 1]) << pane;
    // Until the first readout the message pane has their room.
    for (int pane = 1; pane <= 4; ++pane)
        EXPECT_FALSE(Frame()->StatusPane(pane)->isVisible()) << pane;
    // A mouse move over the view is what produces the first readout; the events are then processed
    // so that the panes are shown before they are checked.
    QTest::mouseMove(View(), View()->rect().center());
    QApplication::processEvents();
    for (int pane = 1; pane <= 4; ++pane)
        EXPECT_TRUE(Frame()->StatusPane(pane)->isVisible()) << pane;
    // Just the fixed beginnings are compared, because what follows depends on the pointer position
    // and the view.
    EXPECT_TRUE(Frame()->StatusPane(1)->text().startsWith(QStringLiteral("obj: ")));
    EXPECT_TRUE(Frame()->StatusPane(2)->text().startsWith(QStringLiteral("act: (")));
    EXPECT_TRUE(Frame()->StatusPane(3)->text().startsWith(QStringLiteral("log: (")));
    EXPECT_TRUE(Frame()->StatusPane(4)->text().startsWith(QStringLiteral("dev: (")));
}

TEST_F(ShellTest, CheckMarksFollowSwitchesToolAndBars)
{
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Checked(Action(Cmd::kToolArrow)));
    EXPECT_FALSE(Checked(Action(Cmd::kToolHand)));
    EXPECT_FALSE(Checked(Action(Cmd::kViewPoints)));

    Action(Cmd::kViewPoints)->trigger();
    EXPECT_TRUE(View()->ShowPoints());
    EXPECT_TRUE(Checked(Action(Cmd::kViewPoints)));
    Action(Cmd::kToolHand)->trigger();
    EXPECT_EQ(View()->CurrentTool(), CTesmarView::kHand);
    EXPECT_TRUE(Checked(Action(Cmd::kToolHand)));
    EXPECT_FALSE(Checked(Action(Cmd::kToolArrow)));
    // Triggering the checked tool again keeps it checked.
    Action(Cmd::kToolHand)->trigger();
    // An independent checkable action would flip to unchecked on the second trigger. The tools
    // behave as a group in which one stays chosen.
    EXPECT_TRUE(Checked(Action(Cmd::kToolHand)));

    struct Toggle {
        int id;
        QWidget* bar;
    };
    const Toggle toggles[] = {{Cmd::kViewMainToolBar, Frame()->MainToolBar()},
                              {Cmd::kViewObjectToolBar, Frame()->ObjectToolBar()},
                              {Cmd::kViewToolsToolBar, Frame()->ToolsToolBar()},
                              {Cmd::kViewStatusBar, Frame()->statusBar()},
                              {Cmd::kViewDialogBar, Panel()}};
    // Two triggers per bar test hiding and showing, each time on the widget and on the check mark,
    // and leave the frame as it was for the next row. All five bars must be visible at the start.
    for (const Toggle& toggle : toggles) {
        SCOPED_TRACE(toggle.id);
        EXPECT_TRUE(toggle.bar->isVisible());
        EXPECT_TRUE(Checked(Action(toggle.id)));
        Action(toggle.id)->trigger();
        EXPECT_FALSE(toggle.bar->isVisible());
        EXPECT_FALSE(Checked(Action(toggle.id)));
        Action(toggle.id)->trigger();
        EXPECT_TRUE(toggle.bar->isVisible());
        EXPECT_TRUE(Checked(Action(toggle.id)));
    }
}

TEST_F(ShellTest, AboutBoxShowsIconAndVersionAndClosesOnOk)
{
    CAboutDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("About Tesmar"));
    // Shown with show() rather than exec(), which would block here until the dialog was closed and
    // leave no chance to inspect or click it.
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QStringList texts;
    bool icon = false;
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        texts.append(label->text());
        // One label with a picture is enough; the flag stays set once such a label has been found.
        icon = icon || !label->pixmap().isNull();
    }
    // The version is joined to the text by the compiler, so TESMAR_VERSION has to be defined as a
    // string literal.
    EXPECT_TRUE(texts.contains(QStringLiteral("Tesmar v" TESMAR_VERSION)));
    EXPECT_TRUE(icon);
    QPushButton* ok = nullptr;
    // The button is found by its caption with ampersands removed, since a platform may add a
    // mnemonic and turn "OK" into "&OK".
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text().remove(QLatin1Char('&')) == QStringLiteral("OK"))
            ok = button;
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ShellTest, ProgramIconShowsTheConstructionOnBlack)
{
    const QImage image = QIcon(QStringLiteral(":/tesmar/tesmar.svg")).pixmap(64, 64).toImage();
    ASSERT_FALSE(image.isNull());
    // The colour bands below do not overlap, so a pixel adds to at most one counter. Pure yellow
    // (255, 255, 0), for example, is not counted as red, which needs green below 50. Blended
    // pixels at the edges of lines may fall into no band, which is why the limits further down are
    // modest minimums and not exact counts.
    int black = 0, blue = 0, green = 0, red = 0, yellow = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            black += c.red() < 30 && c.green() < 30 && c.blue() < 30;
            blue += c.blue() > 200 && c.red() < 80 && c.green() < 130;
            green += c.green() > 150 && c.red() < 60 && c.blue() < 60;
            red += c.red() > 180 && c.green() < 50 && c.blue() < 50;
            yellow += c.red() > 200 && c.green() > 200 && c.blue() < 60;
        }
    // More than 2048 of the 4096 pixels of a 64 by 64 image, that is, a mostly black background.
    EXPECT_GT(black, 64 * 64 / 2);
    EXPECT_GT(blue, 50);
    EXPECT_GT(green, 50);
    EXPECT_GT(red, 30);
    EXPECT_GT(yellow, 3);
}

TEST_F(ShellTest, PlacementAndHiddenBarsSurviveARestart)
{
    ASSERT_TRUE(Start());
    // The normal geometry is set and processed before the window is maximised, so that there is a
    // known rectangle to return to.
    Frame()->setGeometry(QRect(40, 50, 700, 500));
    QApplication::processEvents();
    Action(Cmd::kViewObjectToolBar)->trigger();
    Action(Cmd::kViewDialogBar)->trigger();
    Frame()->showMaximized();
    QApplication::processEvents();
    // Without a maximised window the checks after the restart would say nothing, so the test ends
    // here if the platform refuses.
    ASSERT_TRUE(Frame()->isMaximized());
    Restart();

    QSettings settings = Settings();
    settings.beginGroup(QStringLiteral("FramePlace"));
    // The count covers the whole group; the lines below check the values of seven of these keys.
    EXPECT_EQ(settings.childKeys().size(), 12);
    EXPECT_EQ(settings.value("chek").toInt(), 1);
    EXPECT_EQ(settings.value("leng").toInt(), 44);
    // The window was maximised when it closed, and that is recorded apart from its rectangle. The
    // tests that write a record for a normal window use 1.
    EXPECT_EQ(settings.value("show").toInt(), 3);
    EXPECT_EQ(settings.value("nlef").toInt(), 40);
    EXPECT_EQ(settings.value("ntop").toInt(), 50);
    // The right and bottom edges are stored as position plus size: 40 + 700 = 740 and 50 + 500 =
    // 550. QRect::right() and QRect::bottom() would give 739 and 549, one less.
    EXPECT_EQ(settings.value("nrig").toInt(), 740);
    EXPECT_EQ(settings.value("nbot").toInt(), 550);
    settings.endGroup();

    EXPECT_TRUE(Frame()->isMaximized());
    // The maximised window still has to know its old rectangle, otherwise restoring it would lose
    // the user's size and place.
    EXPECT_EQ(Frame()->normalGeometry(), QRect(40, 50, 700, 500));
    EXPECT_TRUE(Frame()->ObjectToolBar()->isHidden());
    EXPECT_TRUE(Panel()->isHidden());
    EXPECT_FALSE(Checked(Action(Cmd::kViewObjectToolBar)));
    EXPECT_FALSE(Checked(Action(Cmd::kViewDialogBar)));
    // A bar that was left alone must come back visible, which shows that the two hidden bars were
    // not hidden along with everything else.
    EXPECT_TRUE(Checked(Action(Cmd::kViewToolsToolBar)));
    EXPECT_TRUE(Frame()->ToolsToolBar()->isVisible());

    // Back to normal: the next start is not maximised, at the same place.
    Frame()->showNormal();
    QApplication::processEvents();
    Restart();
    EXPECT_FALSE(Frame()->isMaximized());
    EXPECT_EQ(Frame()->geometry(), QRect(40, 50, 700, 500));
}

TEST_F(ShellTest, PlacementOffTheScreenComesBackWhole)
{
    // The available area leaves out space the desktop reserves, such as a task bar, and is the
    // limit for both position and size here.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Row {
        const char* name;
        // The rectangle written to the settings before the start.
        QRect saved;
        // The size expected afterwards. A window that fits keeps its saved size and is just moved;
        // in the last row the height is cut from the screen height plus 300 to the screen height,
        // while the width stays 600.
        QSize shown;
    } rows[] = {
        {"off every screen", QRect(20000, -9000, 600, 500), QSize(600, 500)},
        // A window that had grown past the bottom of the screen.
        {"below the bottom", QRect(40, screen.bottom() - 200, 600, 500), QSize(600, 500)},
        {"taller than the screen", QRect(40, 10, 600, screen.height() + 300), QSize(600, screen.height())},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QSettings settings = Settings();
        // Removes what the run of the previous row has left, so that each start sees just the
        // values written here.
        settings.clear();
        settings.beginGroup(QStringLiteral("FramePlace"));
        // The edges are computed as position plus size, as the frame itself stores them, and not
        // with QRect::bottom() or QRect::right(). The first row gives ntop -9000, nbot -8500, nlef
        // 20000 and nrig 20600.
        const std::pair<const char*, int> values[] = {{"chek", 1},
                                                      {"show", 1},
                                                      {"ntop", row.saved.top()},
                                                      {"nbot", row.saved.top() + row.saved.height()},
                                                      {"nlef", row.saved.left()},
                                                      {"nrig", row.saved.left() + row.saved.width()}};
        for (const auto& [name, value] : values)
            settings.setValue(QLatin1String(name), value);
        settings.endGroup();
        // Writes the values out before the application starts and reads them.
        settings.sync();

        ASSERT_TRUE(Start());
        // Give or take the few pixels of frame the platform moves it by.
        EXPECT_TRUE(screen.adjusted(-4, -4, 4, 4).contains(Frame()->geometry()))
            << Frame()->geometry().top() << " " << Frame()->geometry().bottom();
        // Unlike the position, the size has no tolerance.
        EXPECT_EQ(Frame()->geometry().size(), row.shown);
        // Ends this run before the next row clears the settings and starts again.
        App()->ExitInstance();
    }
}

namespace {
// Ties a View menu command to the widget it shows and hides. The pointer belongs to a particular
// frame and must not be used after a restart.
struct BarToggle {
    int id;
    QWidget* bar;
};

// Builds the list afresh from the given frame. The order is fixed, so an index stands for the same
// bar before and after a restart even though the widgets differ. A new bar toggle belongs in this
// list, which the restart test and the context menu test both go through.
std::vector<BarToggle> BarToggles(CMainFrame* frame)
{
    return {{Cmd::kViewMainToolBar, frame->MainToolBar()},   {Cmd::kViewObjectToolBar, frame->ObjectToolBar()},
            {Cmd::kViewToolsToolBar, frame->ToolsToolBar()}, {Cmd::kViewCompoundToolBar, frame->CompoundToolBar()},
            {Cmd::kViewStatusBar, frame->statusBar()},       {Cmd::kViewDialogBar, frame->ObjectPanel()},
            {Cmd::kViewPlayback, frame->PlaybackBar()},      {Cmd::kViewInputBar, frame->InputBar()},
            {Cmd::kViewRelations, frame->RelationsPanel()}};
}
}  // namespace

TEST_F(ShellTest, EveryBarKeepsItsVisibilityAcrossARestart)
{
    ASSERT_TRUE(Start());
    // Each bar from its first state (the playback bar starts hidden) to the
    // other and back.
    for (std::size_t i = 0; i < BarToggles(Frame()).size(); ++i) {
        SCOPED_TRACE(BarToggles(Frame())[i].id);
        // Asks for the bar's own hidden state, so both halves of the round trip can be expressed
        // relative to it. For the playback bar this is false, so it must be visible after the
        // first restart and hidden after the second.
        const bool shownFirst = !BarToggles(Frame())[i].bar->isHidden();
        Action(BarToggles(Frame())[i].id)->trigger();
        Restart();
        // Looked up again by index, because the widget fetched before the restart belonged to the
        // earlier frame.
        BarToggle toggle = BarToggles(Frame())[i];
        EXPECT_EQ(toggle.bar->isVisible(), !shownFirst);
        EXPECT_EQ(Checked(Action(toggle.id)), !shownFirst);

        Action(toggle.id)->trigger();
        // The second restart shows that returning to the first state is remembered too, and that
        // the earlier, opposite state does not linger in the settings.
        Restart();
        toggle = BarToggles(Frame())[i];
        EXPECT_EQ(toggle.bar->isVisible(), shownFirst);
        EXPECT_EQ(Checked(Action(toggle.id)), shownFirst);
    }
}

TEST_F(ShellTest, TheBarsContextMenuOffersOnlyTogglesThatWork)
{
    ASSERT_TRUE(Start());
    // createPopupMenu hands a new menu to its caller, so the test has to delete it.
    std::unique_ptr<QMenu> menu(Frame()->createPopupMenu());
    ASSERT_NE(menu, nullptr);
    QList<QAction*> offered;
    for (QAction* action : menu->actions())
        if (action->isVisible() && !action->isSeparator())
            offered.append(action);
    // One item for each bar the View menu toggles, with the View menu's text.
    ASSERT_EQ(offered.size(), static_cast<qsizetype>(BarToggles(Frame()).size()));
    for (const BarToggle& toggle : BarToggles(Frame())) {
        SCOPED_TRACE(toggle.id);
        const auto it = std::find_if(offered.begin(), offered.end(),
                                     [&](QAction* action) { return action->text() == Action(toggle.id)->text(); });
        ASSERT_NE(it, offered.end());
        QAction* item = *it;
        const bool shownFirst = !toggle.bar->isHidden();
        EXPECT_TRUE(item->isEnabled());
        EXPECT_EQ(Checked(item), shownFirst);
        // Triggering the context menu's item must move the widget and the View menu's check mark
        // together. The second trigger brings the bar back to its first state before the next one
        // is tried.
        item->trigger();
        EXPECT_EQ(toggle.bar->isVisible(), !shownFirst);
        EXPECT_EQ(Checked(Action(toggle.id)), !shownFirst);
        item->trigger();
        EXPECT_EQ(toggle.bar->isVisible(), shownFirst);
        EXPECT_EQ(Checked(Action(toggle.id)), shownFirst);
    }
}

TEST_F(ShellTest, ATamperedPlacementCannotOverflow)
{
    struct Row {
        const char* name;
        // QVariant lets a row hold either plain integers or text, which is needed for numbers that
        // no integer type used here could carry.
        QVariant left, top, right, bottom;
    };
    // In the first row each edge fits an int but their difference does not: INT_MAX - INT_MIN is
    // 4294967295. In the other rows the edges themselves are already out of range, so converting
    // them has to be handled before any width is computed.
    const Row rows[] = {
        {"int limits", INT_MIN, INT_MIN, INT_MAX, INT_MAX},
        {"beyond 32 bits", "-99999999999", "-99999999999", "99999999999", "99999999999"},
        {"beyond 64 bits", "-1e30", "-1e30", "1e30", "1e30"},
    };
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Settings().clear();
        {
            // The inner block ends this object's life before the start, and its destructor writes
            // out the pending values.
            QSettings settings = Settings();
            settings.beginGroup(QStringLiteral("FramePlace"));
            settings.setValue("chek", 1);
            settings.setValue("show", 1);
            settings.setValue("nlef", row.left);
            settings.setValue("ntop", row.top);
            settings.setValue("nrig", row.right);
            settings.setValue("nbot", row.bottom);
        }
        ASSERT_TRUE(Start());
        // As large as the record asks for, which is the whole free area.
        EXPECT_TRUE(screen.contains(Frame()->geometry().topLeft()));
        // The size must match the free area exactly. A window this large reaches past the far edge
        // as soon as its frame shifts it by a pixel, so the check above looks at the top left
        // corner alone.
        EXPECT_EQ(Frame()->geometry().size(), screen.size());
        App()->ExitInstance();
    }
}
