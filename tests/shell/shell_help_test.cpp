// The first minute with the window: the first start, the manual, and
// dialogs whose texts fit in every language.
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QTranslator>
#include <QTreeView>
#include <QUrl>
#include <algorithm>
#include <memory>

#include "CAboutDlg.h"
#include "CPlacePointDlg.h"
#include "CommandTable.h"
#include "GExerciseList.h"
#include "GToolBar.h"
#include "Manual.h"
#include "SessionTexts.h"
#include "ShellFixture.h"
#include "Translations.h"

namespace {

// The window's texts in one language while it lives ("" for English):
// Tesmar's translation and Qt's own for the standard buttons.
class LanguageScope {
public:
    explicit LanguageScope(const QString& language)
    {
        if (language.isEmpty())
            return;
        bool loaded = false;
        for (const QString& dir : TranslationDirs())
            loaded = loaded || m_tesmar.load(QStringLiteral("tesmar_") + language, dir);
        EXPECT_TRUE(loaded) << language.toStdString();
        QCoreApplication::installTranslator(&m_tesmar);
        if (m_qt.load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(&m_qt);
    }
    ~LanguageScope()
    {
        QCoreApplication::removeTranslator(&m_qt);
        QCoreApplication::removeTranslator(&m_tesmar);
    }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;

private:
    QTranslator m_tesmar;
    QTranslator m_qt;
};

const QString kLanguages[] = {QString(), QStringLiteral("de"), QStringLiteral("fr")};

// A menu text as a reader meets it in running text: no mnemonic, no key,
// no trailing dots.
QString Plain(QString text)
{
    text.remove(QLatin1Char('&'));
    if (text.endsWith(QLatin1String("...")))
        text.chop(3);
    return text.simplified();
}

QString ManualText(const QString& language)
{
    QFile file(ManualPath(language));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QTextDocumentFragment::fromHtml(QString::fromUtf8(file.readAll())).toPlainText().simplified();
}

// No text of the dialog is clipped or elided: every label and button gets
// at least the size its text asks for (a wrapped label its height at its
// width) and lies inside the dialog, and the dialog is wide enough for its
// title beside a title bar's icon and buttons.
void ExpectTextsFit(QDialog& dialog)
{
    QFont bold = dialog.font();
    bold.setBold(true);
    EXPECT_GE(dialog.width(), QFontMetrics(bold).horizontalAdvance(dialog.windowTitle()) + 100)
        << dialog.windowTitle().toStdString();
    const QRect inside = dialog.rect();
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        SCOPED_TRACE(label->text().toStdString());
        if (label->wordWrap()) {
            EXPECT_GE(label->height(), label->heightForWidth(label->width()));
        } else {
            EXPECT_GE(label->width(), label->sizeHint().width());
            EXPECT_GE(label->height(), label->sizeHint().height());
        }
        EXPECT_TRUE(inside.contains(QRect(label->mapTo(&dialog, QPoint(0, 0)), label->size())));
    }
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (!button->isVisible())
            continue;
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_GE(button->width(), button->sizeHint().width());
        EXPECT_TRUE(inside.contains(QRect(button->mapTo(&dialog, QPoint(0, 0)), button->size())));
    }
    for (QTreeView* view : dialog.findChildren<QTreeView*>()) {
        const QHeaderView* header = view->header();
        for (int section = 0; section < header->count(); ++section) {
            SCOPED_TRACE(section);
            EXPECT_GE(header->sectionSize(section), header->sectionSizeHint(section));
        }
    }
}

void ShowAndSettle(QDialog& dialog)
{
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QApplication::processEvents();
}

TEST_F(ShellTest, TheFirstStartTakesTwoThirdsOfTheScreenAndSaysWhatToDo)
{
    ASSERT_TRUE(Start());
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect window = Frame()->geometry();
    // No narrower than the status bar's panes need, on this small screen.
    EXPECT_NEAR(window.width(), std::max(area.width() * 2 / 3, Frame()->minimumSizeHint().width()), 2);
    EXPECT_NEAR(window.height(), area.height() * 2 / 3, 2);
    EXPECT_NEAR(window.center().x(), area.center().x(), 2 + std::max(0, window.width() - area.width() * 2 / 3));
    EXPECT_NEAR(window.center().y(), area.center().y(), 2);

    const QString hint = QStringLiteral("Press on A, then on B: a line or a circle appears");
    EXPECT_EQ(Frame()->statusBar()->currentMessage(), hint);

    // A and B well apart in the middle of the drawing, with readable letters
    // (this screen is small: the circle about A through B must still fit).
    // The mouse over the drawing first: the status panes that come with it
    // may widen this small window.
    QTest::mouseMove(View(), View()->rect().center());
    QApplication::processEvents();
    const CViewMapping mapping = View()->Mapping();
    const QPointF a = mapping.PlaneToDevice(EPoint(0, 0));
    const QPointF b = mapping.PlaneToDevice(EPoint(1, 0));
    const int side = std::min(View()->width(), View()->height());
    EXPECT_GE(b.x() - a.x(), std::min(140.0, side / 2.4 - 1));
    EXPECT_LE(2.4 * (b.x() - a.x()), side + 1);
    EXPECT_NEAR((a.x() + b.x()) / 2, View()->width() / 2.0, 1.0);
    EXPECT_EQ(View()->Zoom(), View()->HomeZoom());
    EXPECT_TRUE(View()->ShowsFirstStepHint());
    // Doing what it says: the drawing's hint goes at the first press, the
    // status bar's once the construction holds more than A and B.
    QTest::mouseMove(View(), a.toPoint());
    QTest::mouseClick(View(), Qt::LeftButton, {}, a.toPoint());
    EXPECT_FALSE(View()->ShowsFirstStepHint());
    QTest::mouseMove(View(), b.toPoint());
    QTest::mouseClick(View(), Qt::LeftButton, {}, b.toPoint());
    EXPECT_EQ(List().Pending().second, 2);
    EXPECT_EQ(Frame()->statusBar()->currentMessage(), hint);
    Action(Cmd::kPanelConstruct)->trigger();
    ASSERT_EQ(List().stepCount(), 3);
    EXPECT_EQ(Frame()->statusBar()->currentMessage(), QStringLiteral("Ready"));
    // Undone to the empty construction, it says it again.
    Action(Cmd::kEditUndo)->trigger();
    EXPECT_EQ(Frame()->statusBar()->currentMessage(), hint);

    // Later starts keep the saved placement.
    Frame()->setGeometry(QRect(area.topLeft() + QPoint(30, 20), QSize(500, 400)));
    const QRect moved = Frame()->geometry();
    Restart();
    EXPECT_EQ(Frame()->geometry(), moved);
}

TEST_F(ShellTest, TheManualNamesEveryMenuCommandInEveryLanguage)
{
    for (const QString& language : kLanguages) {
        SCOPED_TRACE(language.toStdString());
        const LanguageScope scope(language);
        const QString manual = ManualText(language);
        ASSERT_FALSE(manual.isEmpty());
        for (const MenuDef& menu : MainMenu()) {
            EXPECT_TRUE(manual.contains(Plain(MenuTitle(menu)))) << Plain(MenuTitle(menu)).toStdString();
            for (const int id : menu.items) {
                if (id == Cmd::kSeparator)
                    continue;
                const QString text = Plain(MenuText(id));
                EXPECT_TRUE(manual.contains(text)) << text.toStdString();
            }
        }
        EXPECT_TRUE(manual.contains(QLatin1String("tesmar-cli check")));
        EXPECT_TRUE(manual.contains(QLatin1String("tesmar --print")));
    }
}

TEST_F(ShellTest, HelpAndTheQuestionMarkOpenTheManual)
{
    ASSERT_TRUE(Start());
    // The "?" on the main toolbar is the manual; About stays in the Help menu.
    EXPECT_EQ(Frame()->MainToolBar()->widgetForAction(Action(Cmd::kAppAbout)), nullptr);
    QWidget* question = Frame()->MainToolBar()->widgetForAction(Action(Cmd::kViewHelp));
    ASSERT_NE(question, nullptr);
    for (const bool button : {false, true}) {
        SCOPED_TRACE(button ? "the toolbar's ?" : "Help > Tesmar Manual");
        if (button)
            QTest::mouseClick(question, Qt::LeftButton);
        else
            Action(Cmd::kViewHelp)->trigger();
        // One help window of the main window's, showing the English page.
        const QList<QTextBrowser*> windows = Frame()->findChildren<QTextBrowser*>(QStringLiteral("ManualWindow"));
        ASSERT_EQ(windows.size(), 1);
        QTextBrowser* window = windows.first();
        EXPECT_TRUE(window->isWindow());
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->source().isLocalFile());
        EXPECT_EQ(window->source().fileName(), QStringLiteral("manual.html"));
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Tesmar Manual"));
        EXPECT_TRUE(
            window->toPlainText().contains(QStringLiteral("Press on A, then on B: a line or a circle appears")));
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(ShellTest, DialogsFitTheirTextsInEveryLanguage)
{
    ASSERT_TRUE(Start());
    // A, B, the circles about A and B and their crossing: the refusal names
    // step 5.
    ASSERT_TRUE(Apply([](EList& l) { return l.AddStep(1, 2, kCirc) && l.AddStep(2, 1, kCirc); }));
    ASSERT_TRUE(Apply([](EList& l) { return l.AddStep(3, 4, kPoint); }));
    QStringList exercises;
    for (const QString& name : QDir(QStringLiteral(TESMAR_EXERCISES)).entryList({QStringLiteral("*.tsme")}))
        exercises.append(QStringLiteral(TESMAR_EXERCISES "/") + name);
    ASSERT_FALSE(exercises.isEmpty());

    for (const QString& language : kLanguages) {
        SCOPED_TRACE(language.toStdString());
        const LanguageScope scope(language);
        {
            SCOPED_TRACE("About");
            CAboutDlg about(Frame());
            ShowAndSettle(about);
            ExpectTextsFit(about);
        }
        {
            SCOPED_TRACE("Place Point, refused");
            CPlacePointDlg place(QStringLiteral("pB"), EPoint(1, 0), Frame());
            place.SetPlacer([this](const EPoint&) { return QString::fromStdString(NotThereText(List(), 5)); });
            ShowAndSettle(place);
            ExpectTextsFit(place);
            place.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            QApplication::processEvents();
            ASSERT_TRUE(place.isVisible());
            const QList<QLabel*> labels = place.findChildren<QLabel*>();
            ASSERT_TRUE(std::any_of(labels.begin(), labels.end(), [](const QLabel* l) {
                return l->isVisible() && l->text().contains(QLatin1String("5"));
            }));
            ExpectTextsFit(place);
        }
        {
            SCOPED_TRACE("Exercises");
            GExerciseList list(exercises, Frame());
            ShowAndSettle(list);
            ExpectTextsFit(list);
        }
    }
}

}  // namespace
