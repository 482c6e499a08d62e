// The window in German: started under LANG=de_DE.UTF-8 (see shell_main.cpp),
// it reads its menus, prompts and messages from the German translation and
// Qt's own, while the construction's texts stay as they are.
#include <QDialogButtonBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTimer>
#include <QTranslator>

#include "CPlacePointDlg.h"
#include "CToolBox.h"
#include "CommandTable.h"
#include "ETool.h"
#include "GExerciseList.h"
#include "GExercisePanel.h"
#include "ShellFixture.h"
#include "Translations.h"

namespace {
class GermanShellTest : public ShellTest {};

QStringList MenuTitles(CMainFrame* frame)
{
    QStringList titles;
    for (const QAction* menu : frame->menuBar()->actions())
        titles.append(menu->text());
    return titles;
}
}  // namespace

TEST_F(GermanShellTest, MenusPromptsAndPanelAreGerman)
{
    ASSERT_TRUE(Start());
    const QStringList titles = MenuTitles(Frame());
    ASSERT_FALSE(titles.isEmpty());
    EXPECT_EQ(titles.first(), QStringLiteral("&Datei"));
    EXPECT_TRUE(titles.contains(QStringLiteral("&Bearbeiten"))) << titles.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(titles.contains(QStringLiteral("&Hilfe"))) << titles.join(QLatin1Char(' ')).toStdString();

    QAction* open = Action(Cmd::kFileOpen);
    EXPECT_EQ(open->text(), QStringLiteral("Ö&ffnen..."));
    EXPECT_EQ(open->statusTip(), QStringLiteral("Ein vorhandenes Dokument öffnen"));
    EXPECT_EQ(open->toolTip(), QStringLiteral("Öffnen"));
    // The keys are the same in every language; Qt's own translation names
    // them the German way.
    EXPECT_EQ(open->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(open->shortcut().toString(QKeySequence::NativeText), QStringLiteral("Strg+O"));

    EXPECT_EQ(Frame()->statusBar()->currentMessage(),
              QStringLiteral("Drücken Sie auf A, dann auf B: eine Gerade oder ein Kreis erscheint"));
    EXPECT_EQ(Panel()->windowTitle(), QStringLiteral("Objekte"));
    EXPECT_EQ(Panel()->ClearButton()->text(), QStringLiteral("Aufheben"));
    EXPECT_EQ(Caption(), QStringLiteral("Unbenannt - Tesmar"));
    EXPECT_EQ(SharedMnemonics(Frame()->menuBar()), QStringList());
}

TEST_F(GermanShellTest, MessagesAreGermanAndTheConstructionsTextsAreNot)
{
    ASSERT_TRUE(Start());
    // Clear with nothing chosen fails, and says so.
    QTest::mouseClick(Panel()->ClearButton(), Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Aufheben fehlgeschlagen"));

    // The manual opens in German.
    Frame()->Action(Cmd::kViewHelp)->trigger();
    const auto* manual = Frame()->findChild<QTextBrowser*>(QStringLiteral("ManualWindow"));
    ASSERT_NE(manual, nullptr);
    EXPECT_EQ(manual->source().fileName(), QStringLiteral("manual_de.html"));
    EXPECT_EQ(manual->windowTitle(), QStringLiteral("Tesmar-Handbuch"));
    EXPECT_EQ(messages.size(), 1u);

    // A step's description is the construction's own text: the German undo
    // item names the line as the step list does.
    ConstructLineAB();
    EXPECT_EQ(Action(Cmd::kEditUndo)->text(), QStringLiteral("&Rückgängig Line(pA,pB) konstruieren"));
    EXPECT_TRUE(PanelLines().last().contains(QStringLiteral("Line(pA,pB)"))) << PanelLines().last().toStdString();
}

// Place Point in the German window: the fields show decimal commas, and
// "1,5" typed with the keys is one and a half.
TEST_F(GermanShellTest, PlacePointTakesDecimalCommas)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Apply([](EList& l) { return l.Pending().Select(2); }));
    Frame()->UpdateCommandUI();
    QStringList shown;
    bool answered = false;
    // The modal loop starts within the trigger: the dialog is answered from
    // it, and anything else modal is closed after a while so nothing hangs.
    QTimer::singleShot(50, QCoreApplication::instance(), [&] {
        auto* place = qobject_cast<CPlacePointDlg*>(QApplication::activeModalWidget());
        if (!place)
            return;
        answered = true;
        shown = {place->XField()->text(), place->YField()->text()};
        for (QLineEdit* field : {place->XField(), place->YField()}) {
            field->selectAll();
            QTest::keyClicks(field, QStringLiteral("1,5"));
        }
        QTest::mouseClick(place->Buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    QTimer::singleShot(3000, QCoreApplication::instance(), [] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            modal->reject();
    });
    Action(Cmd::kEditPlacePoint)->trigger();
    ASSERT_TRUE(answered);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("1"), QStringLiteral("0")}));
    const EPoint b = *List().StepPtr(2)->object.point;
    EXPECT_EQ(b.x.Value(), 1.5);
    EXPECT_EQ(b.y.Value(), 1.5);
}

// A shipped exercise speaks the window's language: its title and statement in
// the dock and its title in the list of exercises.
TEST_F(GermanShellTest, AnExerciseSpeaksTheWindowsLanguage)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(App()->OpenDocumentFile(QStringLiteral(TESMAR_EXERCISES "/05-midpoint.tsme")));
    GExercisePanel* panel = Frame()->ExercisePanel();
    EXPECT_EQ(panel->TitleLabel()->text(), QStringLiteral("Mittelpunkt"));
    EXPECT_EQ(panel->StatementLabel()->text(), QStringLiteral("Konstruiere den Mittelpunkt der Strecke AB."));
    // What is missing is said in German too.
    EXPECT_EQ(panel->MissingLabel()->text(),
              QStringLiteral("Der Punkt der Geraden AB bei (0.5, 0) ist noch nicht da."));
    EXPECT_EQ(panel->UnlockLabel()->text(), QStringLiteral("Wer sie löst, schaltet das Werkzeug Midpoint frei."));
    CExerciseListModel list({QStringLiteral(TESMAR_EXERCISES "/01-double.tsme")});
    EXPECT_EQ(list.index(0, CExerciseListModel::kTitle).data().toString(), QStringLiteral("Strecke verdoppeln"));

    // Both pars, the tools allowed, and a tool not allowed named as the reason.
    ASSERT_TRUE(App()->OpenDocumentFile(QStringLiteral(TESMAR_EXERCISES "/19-centre-of-circle.tsme")));
    EXPECT_EQ(panel->ParLabel()->text(), QStringLiteral("Par 6 G + K"));
    EXPECT_EQ(panel->ParMovesLabel()->text(), QStringLiteral("Par 2 Züge"));
    EXPECT_EQ(panel->ToolsLabel()->text(), QStringLiteral("Erlaubte Werkzeuge: PerpBisector (gesperrt)"));
    const ETool* midpoint = Frame()->ToolBox()->Find("Midpoint");
    ASSERT_NE(midpoint, nullptr);
    ASSERT_TRUE(Doc()->Apply([&](EList& l) { return ApplyTool(l, *midpoint, std::vector<int32_t>{1, 2}).ok; }));
    EXPECT_EQ(panel->MissingLabel()->text(),
              QStringLiteral("Das Werkzeug Midpoint ist in dieser Aufgabe nicht erlaubt."));
}

// Every text of the command table, menus included, has its translation in
// every shipped language. A text added to the table without its
// QT_TRANSLATE_NOOP mark is invisible to lupdate, so the translation check
// cannot see it; this does.
TEST(TranslationFiles, EveryCommandAndMenuTextIsTranslated)
{
    for (const char* language : {"de", "fr"}) {
        SCOPED_TRACE(language);
        QTranslator translator;
        bool loaded = false;
        for (const QString& dir : TranslationDirs())
            loaded = loaded || translator.load(QStringLiteral("tesmar_") + QLatin1String(language), dir);
        ASSERT_TRUE(loaded);
        const auto expectTranslated = [&translator](const char* context, const char* text) {
            if (text) {
                EXPECT_FALSE(translator.translate(context, text).isEmpty()) << context << ": " << text;
            }
        };
        for (const CommandDef& command : Commands()) {
            expectTranslated("Command", command.text);
            expectTranslated("Command", command.prompt);
        }
        for (const MenuDef& menu : MainMenu())
            expectTranslated("Menu", menu.title);
    }
}

TEST(ChooseLanguage, FirstTranslatedLanguageUnlessEnglishComesFirst)
{
    const QStringList shipped{QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("pt_BR")};
    const struct {
        const char* name;
        QStringList preferred;
        QString chosen;
    } rows[] = {
        {"German in Germany", {QStringLiteral("de-DE"), QStringLiteral("de")}, QStringLiteral("de")},
        {"French in Switzerland", {QStringLiteral("fr-CH")}, QStringLiteral("fr")},
        {"a region of its own", {QStringLiteral("pt-BR")}, QStringLiteral("pt_BR")},
        {"no translation for the first choice",
         {QStringLiteral("es-ES"), QStringLiteral("fr-FR")},
         QStringLiteral("fr")},
        {"English first", {QStringLiteral("en-US"), QStringLiteral("de-DE")}, QString()},
        {"the C locale", {QStringLiteral("C")}, QString()},
        {"nothing shipped fits", {QStringLiteral("it-IT")}, QString()},
        {"no preference", {}, QString()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ChooseLanguage(row.preferred, shipped), row.chosen);
    }
}
