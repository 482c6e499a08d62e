// The window in German: started under LANG=de_DE.UTF-8 (see shell_main.cpp),
// it reads its menus, prompts and messages from the German translation and
// Qt's own, while the construction's texts stay as they are.
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QTranslator>
#include <QXmlStreamReader>

#include "CPlacePointDlg.h"
#include "CToolBox.h"
#include "CommandTable.h"
#include "ETool.h"
#include "GExerciseList.h"
#include "GExercisePanel.h"
#include "ShellFixture.h"
#include "ToolTexts.h"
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
    // The move count is the core's sentence, translated by the same files.
    EXPECT_EQ(Panel()->StepListBox()->title(), QStringLiteral("Konstruierte Objekte: 0 Züge (0 G, 0 K)"));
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
    dialogs.Answer<CPlacePointDlg>([&](CPlacePointDlg& place) {
        ShowDialog(place);
        answered = true;
        shown = {place.XField()->text(), place.YField()->text()};
        for (QLineEdit* field : {place.XField(), place.YField()}) {
            field->selectAll();
            QTest::keyClicks(field, QStringLiteral("1,5"));
        }
        QTest::mouseClick(place.Buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        return place.result();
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
    EXPECT_EQ(panel->StatementLabel()->text(), QStringLiteral("Konstruieren Sie den Mittelpunkt der Strecke AB."));
    // What is missing is said in German too.
    EXPECT_EQ(panel->MissingLabel()->text(),
              QStringLiteral("Der Punkt der Geraden AB bei (0,5; 0) ist noch nicht da."));
    EXPECT_EQ(panel->MovesLabel()->text(), QStringLiteral("Bisher: 0 Züge (0 G, 0 K)"));
    EXPECT_EQ(panel->UnlockLabel()->text(), QStringLiteral("Wer sie löst, schaltet das Werkzeug Mittelpunkt frei."));
    CExerciseListModel list({QStringLiteral(TESMAR_EXERCISES "/01-double.tsme")});
    EXPECT_EQ(list.index(0, CExerciseListModel::kTitle).data().toString(), QStringLiteral("Strecke verdoppeln"));

    // Both pars, the tools allowed, and a tool not allowed named as the reason.
    ASSERT_TRUE(App()->OpenDocumentFile(QStringLiteral(TESMAR_EXERCISES "/19-centre-of-circle.tsme")));
    EXPECT_EQ(panel->ParLabel()->text(), QStringLiteral("Par 6 G + K"));
    EXPECT_EQ(panel->ParMovesLabel()->text(), QStringLiteral("Par 1 Zug"));
    EXPECT_EQ(panel->ToolsLabel()->text(),
              QStringLiteral("Erlaubte Werkzeuge: Mittelsenkrechte (gesperrt), Kreis durch drei Punkte (gesperrt)"));
    const ETool* midpoint = Frame()->ToolBox()->Find("Midpoint");
    ASSERT_NE(midpoint, nullptr);
    ASSERT_TRUE(Doc()->Apply([&](EList& l) { return ApplyTool(l, *midpoint, std::vector<int32_t>{1, 2}).ok; }));
    EXPECT_EQ(panel->MissingLabel()->text(),
              QStringLiteral("Das Werkzeug Midpoint ist in dieser Aufgabe nicht erlaubt."));
}

// Coordinates in German texts are written with a decimal comma, a semicolon
// parting the two: in the status bar, as the mouse moves, and in the goals.
TEST_F(GermanShellTest, CoordinatesHaveADecimalComma)
{
    ASSERT_TRUE(Start());
    QTest::mouseMove(View(), View()->rect().center() + QPoint(37, -21));
    QApplication::processEvents();
    const QString plane = Frame()->StatusPane(2)->text();
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^Ebene: \\(-?\\d+,\\d\\d; -?\\d+,\\d\\d\\)$")).match(plane).hasMatch())
        << plane.toStdString();
    ASSERT_TRUE(App()->OpenDocumentFile(QStringLiteral(TESMAR_EXERCISES "/11-angle-30.tsme")));
    EXPECT_EQ(Frame()->ExercisePanel()->MissingLabel()->text(),
              QStringLiteral("Die Gerade durch A und (1,5; 0,866) ist noch nicht da."));
}

// The built-in tools speak German in the Tools menu, on the compound tools
// bar and in their tips: every title and description of the shipped files
// is translated; the names stay, being what the input bar reads.
TEST_F(GermanShellTest, BuiltInToolsHaveGermanTitlesAndTips)
{
    ASSERT_TRUE(Start());
    const CToolBox* box = Frame()->ToolBox();
    int builtIn = 0;
    for (const ETool* tool : box->Tools().All()) {
        if (!box->IsBuiltIn(tool->name))
            continue;
        ++builtIn;
        SCOPED_TRACE(tool->name);
        EXPECT_NE(ToolTitle(*tool), QString::fromStdString(tool->title));
        EXPECT_NE(ToolDescription(*tool), QString::fromStdString(tool->description));
        EXPECT_EQ(ToolTitleOf(tool->name), ToolTitle(*tool));
    }
    EXPECT_EQ(builtIn, 9);
    QAction* bisector = Frame()->ToolAction(QStringLiteral("PerpBisector"));
    ASSERT_NE(bisector, nullptr);
    EXPECT_EQ(bisector->text(), QStringLiteral("Mittelsenkrechte"));
    EXPECT_EQ(bisector->iconText(), QStringLiteral("PerpBisector"));
    EXPECT_EQ(bisector->toolTip(),
              QStringLiteral("Die Gerade der Punkte, die von A so weit entfernt sind wie von B. (Ctrl+2)"));
    EXPECT_EQ(ToolTitleOf("MyOwn"), QStringLiteral("MyOwn"));
    // Using it, the prompt names it so too.
    bisector->trigger();
    const QString prompt = Frame()->statusBar()->currentMessage();
    EXPECT_TRUE(prompt.startsWith(QStringLiteral("Mittelsenkrechte"))) << prompt.toStdString();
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

namespace {

QByteArray ShippedTranslation(const char* language)
{
    for (const QString& dir : TranslationDirs()) {
        QFile file(QDir(dir).filePath(QStringLiteral("tesmar_%1.qm").arg(QLatin1String(language))));
        if (file.open(QIODevice::ReadOnly))
            return file.readAll();
    }
    return {};
}

struct Message {
    QByteArray context, source, comment;
    bool numerus = false;
};

// Every message of a translation source, as the program asks for it.
std::vector<Message> MessagesOf(const QString& tsPath)
{
    std::vector<Message> messages;
    QFile file(tsPath);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QByteArray context;
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText().toUtf8();
        } else if (xml.name() == QLatin1String("message")) {
            Message m{context, {}, {}, xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes")};
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("source"))
                    m.source = xml.readElementText().toUtf8();
                else if (xml.name() == QLatin1String("comment"))
                    m.comment = xml.readElementText().toUtf8();
                else
                    xml.skipCurrentElement();
            }
            messages.push_back(m);
        }
    }
    return messages;
}

// Every message looked up, as the window would: a damaged file that slipped
// through would read past its end here.
qsizetype LookUpAll(const QTranslator& translator, const std::vector<Message>& messages)
{
    qsizetype total = 0;
    for (const Message& m : messages)
        for (const int n : {-1, 2})
            total += translator
                         .translate(m.context.constData(), m.source.constData(),
                                    m.comment.isEmpty() ? nullptr : m.comment.constData(), m.numerus ? n : -1)
                         .size();
    return total;
}

// Where the block `tag` of a .qm file begins (its tag byte), or -1.
qsizetype BlockAt(const QByteArray& bytes, unsigned char tag)
{
    for (qsizetype at = 16; at + 5 <= bytes.size();) {
        if (static_cast<unsigned char>(bytes[at]) == tag)
            return at;
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData()) + at + 1;
        at += 5 + qsizetype(quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3]);
    }
    return -1;
}

QByteArray WithBlock(QByteArray bytes, unsigned char tag, const QByteArray& data)
{
    bytes.append(char(tag));
    for (int shift : {24, 16, 8, 0})
        bytes.append(char(data.size() >> shift & 0xff));
    return bytes.append(data);
}

}  // namespace

// A translation file changed anywhere by one byte is either refused before
// Qt's translator sees it, or every message of it can be looked up: none
// reads past the file (it did, up to a crash at start-up).
TEST(TranslationFiles, ADamagedFileIsRefusedOrReadsSafely)
{
    const QByteArray intact = ShippedTranslation("de");
    ASSERT_GT(intact.size(), 1000);
    const std::vector<Message> messages = MessagesOf(QStringLiteral(TESMAR_TRANSLATIONS "/tesmar_de.ts"));
    ASSERT_GT(messages.size(), 100u);
    EXPECT_EQ(TranslationFileProblem(intact), QString());

    const qsizetype index = BlockAt(intact, 0x42);
    ASSERT_GT(index, 0);
    const struct {
        const char* name;
        QByteArray bytes;
    } refused[] = {
        {"empty", QByteArray()},
        {"not a translation", QByteArray("<TS version=\"2.1\">")},
        {"one byte short", intact.left(intact.size() - 1)},
        {"a block of another kind", WithBlock(intact, 0x77, "x")},
        {"other files to load", WithBlock(intact, 0x96, QByteArray("\0\0\0\2\0x", 6))},
        {"the index given twice", WithBlock(intact, 0x42, intact.mid(index + 5, 8))},
        {"an index entry past the messages",
         WithBlock(intact.left(index), 0x42, QByteArray::fromHex("00000001ffffff00")) + intact.mid(index)},
    };
    for (const auto& row : refused) {
        SCOPED_TRACE(row.name);
        EXPECT_NE(TranslationFileProblem(row.bytes), QString());
    }

    int refusedCount = 0;
    for (qsizetype at = 0; at < intact.size(); ++at) {
        QByteArray damaged = intact;
        damaged[at] = char(damaged[at] ^ (at % 7 == 0 ? 0x80 : 0xff));
        if (!TranslationFileProblem(damaged).isEmpty()) {
            ++refusedCount;
            continue;
        }
        QTranslator translator;
        if (translator.load(reinterpret_cast<const uchar*>(damaged.constData()), int(damaged.size())))
            LookUpAll(translator, messages);
    }
    // Most bytes are texts, whose change shows as a changed text.
    EXPECT_GT(refusedCount, 0);
    EXPECT_LT(refusedCount, intact.size() / 2);
}

// At start-up a damaged translation is left out with a note on stderr, and
// the window stays in English; an intact one is taken.
TEST(TranslationFiles, ADamagedTranslationIsLeftOutWithANote)
{
    QTemporaryDir damagedDir, intactDir;
    QByteArray bytes = ShippedTranslation("de");
    ASSERT_FALSE(bytes.isEmpty());
    const auto write = [](const QString& dir, const QByteArray& data) {
        QFile file(QDir(dir).filePath(QStringLiteral("tesmar_de.qm")));
        return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
    };
    ASSERT_TRUE(write(intactDir.path(), bytes));
    const qsizetype messages = BlockAt(bytes, 0x69);
    ASSERT_GT(messages, 0);
    bytes[messages + 1] = 0x7f;  // the messages block's length
    ASSERT_TRUE(write(damagedDir.path(), bytes));

    testing::internal::CaptureStderr();
    const QString language =
        InstallTranslations(*QCoreApplication::instance(), {QStringLiteral("de-DE")}, {damagedDir.path()});
    const std::string note = testing::internal::GetCapturedStderr();
    EXPECT_EQ(language, QString());
    EXPECT_NE(note.find("tesmar: the translation " + QFile::encodeName(damagedDir.path()).toStdString() +
                        "/tesmar_de.qm does not load cleanly"),
              std::string::npos)
        << note;

    testing::internal::CaptureStderr();
    EXPECT_EQ(InstallTranslations(*QCoreApplication::instance(), {QStringLiteral("de-DE")}, {intactDir.path()}),
              QStringLiteral("de"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Move counts take each language's plural: French says "0 coup" and
// "2 coups", German "0 Züge" and "2 Züge".
TEST(TranslationFiles, MoveCountsTakeTheLanguagesPlural)
{
    const struct {
        const char* language;
        const char* context;
        const char* english;
        int count;
        const char* shown;
    } rows[] = {
        {"fr", "Moves", "%n moves (%1 L, %2 C)", 0, "%n coup (%1 D, %2 C)"},
        {"fr", "Moves", "%n moves (%1 L, %2 C)", 2, "%n coups (%1 D, %2 C)"},
        {"fr", "GExercisePanel", "Best so far: %1 moves", 5, "Meilleur résultat\u00a0: %1 coups"},
        {"de", "Moves", "%n moves (%1 L, %2 C)", 0, "%n Züge (%1 G, %2 K)"},
        {"de", "Moves", "%n moves (%1 L, %2 C)", 1, "%n Zug (%1 G, %2 K)"},
        {"fr", "Exercise", "par %n moves", 0, "par %n coup"},
        {"de", "Exercise", "par %n moves", 2, "Par %n Züge"},
        {"de", "GExercisePanel", "Best so far: %1 moves", 3, "Bestes Ergebnis: %1 Züge"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.language) + " " + row.english + " " + std::to_string(row.count));
        QTranslator translator;
        const QByteArray bytes = ShippedTranslation(row.language);
        ASSERT_TRUE(translator.load(reinterpret_cast<const uchar*>(bytes.constData()), int(bytes.size())));
        EXPECT_EQ(translator.translate(row.context, row.english, nullptr, row.count), QString::fromUtf8(row.shown));
    }
}
