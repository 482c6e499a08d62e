// The window facing what it cannot trust: texts from files shown as typed,
// never as HTML; a manual page that names files outside its folder; printing
// from the command line that never waits for a click; settings that cannot
// be written; and a dialog that nobody answers in a test.
#include <gtest/gtest-spi.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>
#include <QWindow>
#include <array>
#include <functional>

#include "CExerciseSession.h"
#include "CManageToolsDlg.h"
#include "CToolBox.h"
#include "CommandTable.h"
#include "EExercise.h"
#include "GExercisePanel.h"
#include "Manual.h"
#include "ShellFixture.h"
#include "ToolFile.h"
#include "ToolFolder.h"

namespace {

// A tag that, taken for HTML, reads /dev/zero until the window aborts.
const QString kTag = QStringLiteral("<img src=\"/dev/zero\">");

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// What a tooltip shows: Qt takes one that looks like HTML for HTML.
QString ShownToolTip(const QString& tip)
{
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

class UntrustedTest : public ShellTest {
protected:
    void TearDown() override
    {
        QDir(UserToolsDir()).removeRecursively();
        ShellTest::TearDown();
        // A settings folder a test made a file stays no file for the next.
        if (!m_blocked.isEmpty() && QFileInfo(m_blocked).isFile())
            QFile::remove(m_blocked);
    }

    // The real message boxes, answered through the dialog seam: each box's
    // text and whether it is shown as plain text.
    struct Box {
        QString text;
        bool plain = false;
    };
    void UseRealMessageBoxes() { SetReportFunction({}); }
    void ExpectBox(std::vector<Box>* boxes, QMessageBox::StandardButton answer = QMessageBox::Ok)
    {
        dialogs.Answer<QMessageBox>([boxes, answer](QMessageBox& box) {
            const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            EXPECT_NE(label, nullptr);
            if (label)
                boxes->push_back({label->text(), label->textFormat() == Qt::PlainText});
            return int(answer);
        });
    }

    // The first shipped exercise with the title replaced.
    QString ExerciseTitled(const QString& title)
    {
        QFile shipped(QStringLiteral(TESMAR_EXERCISES "/01-double.tsme"));
        EXPECT_TRUE(shipped.open(QIODevice::ReadOnly));
        QJsonObject root = QJsonDocument::fromJson(shipped.readAll()).object();
        root.insert(QStringLiteral("title"), title);
        root.remove(QStringLiteral("translations"));
        const QString path = m_dir.filePath(QStringLiteral("titled.tsme"));
        WriteFile(path, QJsonDocument(root).toJson());
        return path;
    }

    QTemporaryDir m_dir;
    QString m_blocked;
};

// An exercise titled with a tag opens, and the save question after a change
// quotes the title as it is; a key given twice that is such a tag is quoted
// as it is in the refusal.
TEST_F(UntrustedTest, AnExercisesTextsAreShownAsTyped)
{
    ASSERT_TRUE(Start());
    UseRealMessageBoxes();
    ASSERT_TRUE(App()->OpenDocumentFile(ExerciseTitled(kTag), false));
    EXPECT_EQ(Frame()->ExercisePanel()->TitleLabel()->text(), kTag);
    EXPECT_EQ(Frame()->ExercisePanel()->TitleLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(Caption(), kTag + QStringLiteral(" - Tesmar"));

    ConstructLineAB();
    std::vector<Box> boxes;
    ExpectBox(&boxes, QMessageBox::Discard);
    Action(Cmd::kFileNew)->trigger();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Save changes to %1?").arg(kTag));
    EXPECT_TRUE(boxes[0].plain);

    const QString twice = m_dir.filePath(QStringLiteral("twice.tsme"));
    QFile shipped(QStringLiteral(TESMAR_EXERCISES "/01-double.tsme"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    QByteArray bytes = shipped.readAll();
    const QByteArray key = QJsonDocument(QJsonObject{{kTag, 1}}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
    bytes.insert(bytes.indexOf('{') + 1, key + ',' + key + ',');
    WriteFile(twice, bytes);
    boxes.clear();
    ExpectBox(&boxes);
    EXPECT_FALSE(App()->OpenDocumentFile(twice, false));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.indexOf(QStringLiteral("\"%1\": the key is given twice").arg(kTag)), -1)
        << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].plain);
}

// A file's name is the window's title as it is, also where it holds the
// placeholder of the modified mark.
TEST_F(UntrustedTest, AFileNameIsTheTitleAsItIs)
{
    const QString name = QStringLiteral("a[*]b [*][*] <i>c.tsm");
    const QString path = m_dir.filePath(name);
    ASSERT_TRUE(QFile::copy(QStringLiteral(TESMAR_TEST_DATA "/six_steps.tsm"), path));
    ASSERT_TRUE(Start({path}));
    ASSERT_NE(Frame()->windowHandle(), nullptr);
    EXPECT_EQ(Frame()->windowHandle()->title(), name + QStringLiteral(" - Tesmar"));
}

// A tool file named with a tag is refused on import in plain words; a tool
// whose description is a tag has it in its tooltips as it is.
TEST_F(UntrustedTest, AToolsTextsAreShownAsTyped)
{
    ASSERT_TRUE(Start());
    UseRealMessageBoxes();
    CToolBox* box = Frame()->ToolBox();
    const QString named = m_dir.filePath(QStringLiteral("named.tsmt"));
    WriteFile(named, QJsonDocument(QJsonObject{{QStringLiteral("version"), 1},
                                               {QStringLiteral("name"), kTag},
                                               {QStringLiteral("title"), kTag}})
                         .toJson());
    CManageToolsDlg manage(box, Frame());
    manage.show();
    std::vector<Box> boxes;
    dialogs.File(named);
    ExpectBox(&boxes);
    manage.OnImport();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("named.tsmt is not a tool Tesmar can use: ")))
        << boxes[0].text.toStdString();
    EXPECT_NE(boxes[0].text.indexOf(kTag), -1) << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].plain);

    ETool tool = *box->Find("Midpoint");
    tool.name = "Mine";
    const QString description = QStringLiteral("<b>Half</b> way ") + kTag;
    tool.description = description.toStdString();
    ASSERT_EQ(ToolFolder::Add(UserToolsDir(), QStringLiteral("Mine"), QByteArray::fromStdString(WriteTool(tool))),
              QString());
    box->Reload();
    QAction* action = nullptr;
    for (QAction* candidate : Frame()->findChildren<QAction*>())
        if (candidate->data().toString() == QStringLiteral("Mine"))
            action = candidate;
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(ShownToolTip(action->toolTip()).startsWith(description)) << action->toolTip().toStdString();

    CManageToolsDlg listed(box, Frame());
    QTreeWidgetItem* row = nullptr;
    for (int i = 0; i < listed.ToolList()->topLevelItemCount(); ++i)
        if (listed.ToolList()->topLevelItem(i)->text(0) == QStringLiteral("Mine"))
            row = listed.ToolList()->topLevelItem(i);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(ShownToolTip(row->toolTip(1)), description);
}

// The manual's window reads the pictures in its folder and nothing outside
// it: no file beside the folder, no absolute path, no device.
TEST_F(UntrustedTest, TheManualReadsOnlyItsOwnFolder)
{
    ASSERT_TRUE(Start());
    const QString folder = m_dir.filePath(QStringLiteral("manual"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString outside = m_dir.filePath(QStringLiteral("secret.txt"));
    WriteFile(outside, "secret");
    WriteFile(folder + QStringLiteral("/inside.txt"), "inside");
    const QString page = folder + QStringLiteral("/manual.html");
    WriteFile(page, (QStringLiteral("<html><head><title>%1</title></head><body>%1 <img src=\"inside.txt\">"
                                    "<img src=\"../secret.txt\"></body></html>")
                         .arg(kTag.toHtmlEscaped()))
                        .toUtf8());
    QTextBrowser* window = ShowManualWindow(QUrl::fromLocalFile(page), Frame());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), kTag);
    EXPECT_TRUE(window->toPlainText().startsWith(kTag));
    EXPECT_EQ(window->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("inside.txt"))).toByteArray(),
              QByteArray("inside"));
    for (const QString& name : {QStringLiteral("../secret.txt"), outside, QUrl::fromLocalFile(outside).toString(),
                                QStringLiteral("/dev/zero"), QStringLiteral("file:///dev/zero")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(window->loadResource(QTextDocument::ImageResource, QUrl(name)).isValid());
    }
    window->close();
}

// Printing from the command line says on stderr what the window would ask
// or tell in a box, and prints all the same.
TEST_F(UntrustedTest, PrintingSaysOnStderrWhatTheWindowWouldAsk)
{
    ASSERT_TRUE(QDir().mkpath(UserToolsDir()));
    WriteFile(UserToolsDir() + QStringLiteral("/Broken.tsmt"), "{");
    const QString pdf = m_dir.filePath(QStringLiteral("printed.pdf"));
    int exitCode = -1;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(
        Start({QStringLiteral("--print-to"), pdf, QStringLiteral(TESMAR_TEST_DATA "/skipped_shifts.tsm")}, &exitCode));
    const QString err = QString::fromStdString(testing::internal::GetCapturedStderr());
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(err.contains(QRegularExpression(QStringLiteral("^tesmar: .*skipped_shifts\\.tsm.*left out"),
                                                QRegularExpression::MultilineOption)))
        << err.toStdString();
    EXPECT_TRUE(err.contains(QRegularExpression(QStringLiteral("^tesmar: Some tools could not be read:$"),
                                                QRegularExpression::MultilineOption)))
        << err.toStdString();
    EXPECT_TRUE(err.contains(
        QRegularExpression(QStringLiteral("^tesmar: .*Broken\\.tsmt"), QRegularExpression::MultilineOption)))
        << err.toStdString();
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(printed.readAll().startsWith("%PDF"));
}

// A settings folder that cannot be made: whichever write comes first (the
// recent files, a solved exercise and its unlocked tool, the window's place)
// tells the user once, and no later write tells again.
TEST_F(UntrustedTest, SettingsThatCannotBeWrittenAreToldOnce)
{
    const QString file = Settings().fileName();
    const QString folder = QFileInfo(file).absolutePath();
    const QString construction = QStringLiteral(TESMAR_TEST_DATA "/six_steps.tsm");
    const QString told = QStringLiteral("Progress could not be saved: %1: ").arg(file);
    const auto block = [&] {
        ASSERT_TRUE(QDir(folder).removeRecursively());
        m_blocked = folder;
        WriteFile(folder, "not a folder");
    };
    struct Row {
        const char* first;
        std::function<void()> write;
    };
    const Row rows[] = {
        {"the recent files", [&] { ASSERT_TRUE(App()->OpenDocumentFile(construction, false)); }},
        {"a solved exercise that unlocks a tool",
         [&] {
             // Solved as its reference does.
             const EExercise& exercise = *App()->Exercise()->Exercise();
             for (std::size_t n = static_cast<std::size_t>(exercise.startCount); n < exercise.steps.size(); ++n) {
                 const ERecord r = exercise.steps[n];
                 ASSERT_TRUE(Apply([&r](EList& l) { return l.AddStep(r.a, r.b, r.kind); }));
             }
             ASSERT_TRUE(App()->Exercise()->Result().solved);
         }},
        {"the window's place", [&] { Frame()->close(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.first);
        ASSERT_TRUE(Start({QStringLiteral(TESMAR_EXERCISES "/04-perpendicular-bisector.tsme")}));
        messages.clear();
        block();
        row.write();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].icon, QMessageBox::Warning);
        EXPECT_TRUE(messages[0].text.startsWith(told)) << messages[0].text.toStdString();
        EXPECT_GT(messages[0].text.size(), told.size());
        ASSERT_TRUE(App()->OpenDocumentFile(construction, false));
        Frame()->close();
        App()->ExitInstance();
        EXPECT_EQ(messages.size(), 1u);
        ASSERT_TRUE(QFile::remove(folder));
        messages.clear();
    }

    // Where it can be written, nothing is said and the files are kept.
    ASSERT_TRUE(Start({construction}));
    Frame()->close();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Settings().value(QStringLiteral("Recent File List/File1")).toString(),
              QDir::toNativeSeparators(QFileInfo(construction).absoluteFilePath()));
}

// A dialog that comes with no answer waiting, or of another kind than the
// answer waiting, fails the test and is cancelled: it never waits.
TEST_F(UntrustedTest, ADialogNobodyAnswersFailsTheTest)
{
    ASSERT_TRUE(Start());
    EXPECT_NONFATAL_FAILURE(Action(Cmd::kAppAbout)->trigger(), "a dialog nobody answers: CAboutDlg");
    dialogs.File(QStringLiteral("/nowhere.tsm"));
    EXPECT_NONFATAL_FAILURE(Action(Cmd::kAppAbout)->trigger(), "expected a QFileDialog, got a CAboutDlg");
    EXPECT_TRUE(dialogs.answers.empty());
}

}  // namespace
