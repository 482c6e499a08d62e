// The user's own tools in the window: New Tool from Construction made with
// keys and clicks, the steps and names it refuses, and Manage Tools renaming,
// deleting, importing and exporting tool files.
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <cmath>

#include "../../bench/TurnChain.h"
#include "CManageToolsDlg.h"
#include "CNewToolDlg.h"
#include "CToolBox.h"
#include "CommandTable.h"
#include "EScript.h"
#include "ShellFixture.h"
#include "ToolFile.h"
#include "ToolFolder.h"

namespace {

QStringList Rows(const QListWidget* list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows.append(list->item(i)->text());
    return rows;
}

void Tick(QListWidget* list, const std::vector<int>& steps)
{
    for (int i = 0; i < list->count(); ++i) {
        const int n = list->item(i)->data(Qt::UserRole).toInt();
        list->item(i)->setCheckState(std::find(steps.begin(), steps.end(), n) != steps.end() ? Qt::Checked
                                                                                             : Qt::Unchecked);
    }
}

void Retype(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

class ToolAuthorTest : public ShellTest {
protected:
    void TearDown() override
    {
        QDir(UserToolsDir()).removeRecursively();
        ShellTest::TearDown();
    }
    CToolBox* Box() const { return Frame()->ToolBox(); }
    QString UserFile(const QString& name) const { return UserToolsDir() + u'/' + name; }

    // The midpoint M of AB as the crossing of AB with the line XY through
    // the crossings of the circles about A and B, and the crossing Q of XY
    // with a line CD:
    // 1 A, 2 B, 3 cAB, 4 cBA, 5 X, 6 Y, 7 lXY, 8 lAB, 9 M, 10 C, 11 D,
    // 12 lCD, 13 Q.
    void ConstructMidpoint()
    {
        ASSERT_TRUE(Apply([](EList& l) {
            return l.AddStep(1, 2, kCirc) && l.AddStep(2, 1, kCirc) && l.AddStep(3, 4, kPoint) &&
                   l.AddStep(4, 3, kPoint) && l.AddStep(5, 6, kLine) && l.AddStep(1, 2, kLine) &&
                   l.AddStep(7, 8, kPoint) && l.AddGiven(EObject(EPoint(0.2, 2.0))) &&
                   l.AddGiven(EObject(EPoint(0.9, -1.0))) && l.AddStep(10, 11, kLine) && l.AddStep(7, 12, kPoint);
        }));
        ASSERT_EQ(List().stepCount(), 13);
    }
    QString Name(int n) const { return QString::fromStdString(StepName(List(), n)); }

    // A user tool made of the midpoint, in the folder and the toolbox.
    void AddUserTool(const char* name)
    {
        std::string error;
        const int32_t outputs[] = {9};
        const ETool tool = ToolFromSteps(List(), outputs, name, "Midpoint by a crossing", error);
        ASSERT_EQ(error, "");
        ASSERT_TRUE(QDir().mkpath(UserToolsDir()));
        QFile file(UserFile(QString::fromLatin1(name) + QStringLiteral(".tsmt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(WriteTool(tool)));
        file.close();
        Box()->Reload();
        ASSERT_NE(Box()->Find(name), nullptr);
    }

    // The row of the Manage Tools list with this text in the name column.
    static QTreeWidgetItem* Row(CManageToolsDlg& dialog, const QString& name)
    {
        const QList<QTreeWidgetItem*> rows = dialog.ToolList()->findItems(name, Qt::MatchExactly, 0);
        return rows.isEmpty() ? nullptr : rows.first();
    }
};

}  // namespace

// The chosen step as the output, the given points it is made from as the
// inputs, a name typed: OK keeps the tool in the user's folder and the
// toolbox has it at once; it makes the midpoint of any two points.
TEST_F(ToolAuthorTest, NewToolFromTheChosenStepIsSavedAndInTheToolBox)
{
    ASSERT_TRUE(Start());
    ConstructMidpoint();
    ASSERT_TRUE(Apply([](EList& l) { return l.Pending().Select(9); }));
    QSignalSpy changed(Box(), &CToolBox::ToolsChanged);
    bool seen = false;
    dialogs.Answer<CNewToolDlg>([&](CNewToolDlg& shown) {
        CNewToolDlg* dialog = &shown;
        ShowDialog(shown);
        seen = true;
        EXPECT_EQ(dialog->OutputList()->count(), 9);  // every step but the four given points
        EXPECT_EQ(Rows(dialog->InputList()), (QStringList{Name(1), Name(2)}));
        QPushButton* ok = dialog->Buttons()->button(QDialogButtonBox::Ok);
        EXPECT_FALSE(ok->isEnabled());
        EXPECT_EQ(dialog->ProblemLabel()->text(), QStringLiteral("Give the tool a name."));
        QTest::keyClicks(dialog->NameEdit(), QStringLiteral("Mid"));
        QTest::keyClicks(dialog->TitleEdit(), QStringLiteral("Midpoint by a crossing"));
        QTest::keyClicks(dialog->DescriptionEdit(), QStringLiteral("The midpoint of two points."));
        EXPECT_EQ(dialog->ProblemLabel()->text(), QString());
        EXPECT_TRUE(ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);
        return shown.result();
    });
    Action(Cmd::kToolsNewTool)->trigger();
    ASSERT_TRUE(seen);
    EXPECT_TRUE(messages.empty());
    EXPECT_GE(changed.count(), 1);

    const EToolLoad load = LoadToolFile(QFile::encodeName(UserFile(QStringLiteral("Mid.tsmt"))).toStdString());
    ASSERT_TRUE(load.ok()) << load.error;
    EXPECT_EQ(load.tool->title, "Midpoint by a crossing");
    EXPECT_EQ(load.tool->description, "The midpoint of two points.");
    const ETool* tool = Box()->Find("Mid");
    ASSERT_NE(tool, nullptr);
    EXPECT_FALSE(Box()->IsBuiltIn("Mid"));
    EXPECT_EQ(WriteTool(*tool), WriteTool(*load.tool));

    EList use;
    use.AddGiven(EObject(EPoint(-3.5, 1.25)));
    use.AddGiven(EObject(EPoint(2.0, 4.0)));
    const int32_t inputs[] = {1, 2};
    const EToolApplied applied = ApplyTool(use, *tool, inputs);
    ASSERT_TRUE(applied.ok) << applied.error;
    const EPoint& m = *use.StepPtr(applied.first + tool->outputs.front())->object.point;
    EXPECT_NEAR(m.x.Value(), -0.75, 1e-12);
    EXPECT_NEAR(m.y.Value(), 2.625, 1e-12);
}

// What the dialog shows for the ticked steps, the curves taken whole and the
// name, and whether OK may be pressed.
TEST_F(ToolAuthorTest, NewToolShowsItsInputsAndRefusesWhatMakesNoTool)
{
    ASSERT_TRUE(Start());
    ConstructMidpoint();
    struct Row {
        const char* name;
        std::vector<int> outputs;
        std::vector<int> curves;
        QString toolName;
        QString problem;  // the start of the text shown; empty: OK is enabled
        QStringList inputs;
    };
    const QString line = Name(8) + QStringLiteral(", the line through ") + Name(1) + QStringLiteral(" and ") + Name(2);
    const Row rows[] = {
        {"two points", {9}, {}, "Mid", "", {Name(1), Name(2)}},
        {"a line taken whole", {9}, {8}, "MidOf", "", {line}},
        {"four points", {13}, {}, "Q", "", {Name(1), Name(2), Name(10), Name(11)}},
        {"no output", {}, {}, "Mid", "Tick the steps the tool makes.", {}},
        {"an input no output depends on",
         {13},
         {7, 3},
         "Q",
         "These steps make no tool: Q: no output depends on the input " + Name(3),
         {}},
        {"two curves on one point",
         {9},
         {3, 4},
         "Mid",
         "These steps make no tool: " + Name(3) + " and " + Name(4) + " share the point",
         {}},
        {"no name", {9}, {}, "", "Give the tool a name.", {Name(1), Name(2)}},
        {"a digit first", {9}, {}, "2Mid", "A name is a letter followed by letters and digits", {Name(1), Name(2)}},
        {"a space", {9}, {}, "My Mid", "A name is a letter followed by letters and digits", {Name(1), Name(2)}},
        {"an operation's name", {9}, {}, "Line", "Line is the name of an elementary step.", {Name(1), Name(2)}},
        {"a built-in tool's name", {9}, {}, "Midpoint", "A tool named Midpoint exists already.", {Name(1), Name(2)}},
    };
    const auto taken = [this](const QString& name) { return Box()->Find(name.toStdString()) != nullptr; };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CNewToolDlg dialog(List(), {}, taken, {}, Frame());
        dialog.show();
        Tick(dialog.OutputList(), row.outputs);
        Tick(dialog.CurveList(), row.curves);
        Retype(dialog.NameEdit(), row.toolName);
        const QString problem = dialog.ProblemLabel()->text();
        if (row.problem.isEmpty())
            EXPECT_EQ(problem, QString());
        else
            EXPECT_TRUE(problem.startsWith(row.problem)) << problem.toStdString();
        EXPECT_EQ(dialog.Buttons()->button(QDialogButtonBox::Ok)->isEnabled(), row.problem.isEmpty());
        EXPECT_EQ(dialog.Tool().name.empty(), !row.problem.isEmpty());
        if (row.problem.isEmpty() || !row.inputs.isEmpty()) {
            EXPECT_EQ(Rows(dialog.InputList()), row.inputs);
        }
    }
}

// What the tool reader would refuse is refused in the dialog before anything
// is written, and OK keeps it open: 1,201 steps are more than a tool may
// have, a description of 5,000 letters longer than a tool file holds.
TEST_F(ToolAuthorTest, NewToolRefusesWhatItsReaderWouldRefuse)
{
    ASSERT_TRUE(Start());
    EList longChain, shortChain;
    BuildTurnChain(longChain, 1203);
    BuildTurnChain(shortChain, 9);
    std::vector<ETool> saved;
    const auto save = [&saved](const ETool& tool) {
        saved.push_back(tool);
        return QString();
    };
    const auto taken = [this](const QString& name) { return Box()->Find(name.toStdString()) != nullptr; };
    const QString prefix = QStringLiteral("This tool cannot be kept in a tool file: ");

    CNewToolDlg tooLong(longChain, {longChain.stepCount()}, taken, save, Frame());
    tooLong.show();
    QTest::keyClicks(tooLong.NameEdit(), QStringLiteral("Turns"));
    EXPECT_EQ(tooLong.ProblemLabel()->text(),
              prefix + QStringLiteral("a tool has at most 1000 steps; this one needs 1201"));
    EXPECT_FALSE(tooLong.Buttons()->button(QDialogButtonBox::Ok)->isEnabled());
    QTest::keyClick(tooLong.NameEdit(), Qt::Key_Return);
    EXPECT_TRUE(tooLong.isVisible());
    EXPECT_NE(tooLong.result(), QDialog::Accepted);

    CNewToolDlg wordy(shortChain, {shortChain.stepCount()}, taken, save, Frame());
    wordy.show();
    QTest::keyClicks(wordy.NameEdit(), QStringLiteral("Turns"));
    wordy.DescriptionEdit()->setPlainText(QString(5000, u'x'));
    EXPECT_EQ(wordy.ProblemLabel()->text(), prefix + QStringLiteral("description: longer than 4096 bytes"));
    EXPECT_FALSE(wordy.Buttons()->button(QDialogButtonBox::Ok)->isEnabled());
    wordy.accept();
    EXPECT_TRUE(wordy.isVisible());
    EXPECT_TRUE(saved.empty());

    wordy.DescriptionEdit()->setPlainText(QStringLiteral("Three turns."));
    EXPECT_EQ(wordy.ProblemLabel()->text(), QString());
    QTest::mouseClick(wordy.Buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(wordy.result(), QDialog::Accepted);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].description, "Three turns.");
    EXPECT_TRUE(WriteToolFile(saved[0]).ok());
}

// A file of the tool's name already in the folder is not replaced: the
// dialog says so and stays open.
TEST_F(ToolAuthorTest, NewToolDoesNotReplaceAFileInTheFolder)
{
    ASSERT_TRUE(Start());
    ConstructMidpoint();
    ASSERT_TRUE(QDir().mkpath(UserToolsDir()));
    QFile broken(UserFile(QStringLiteral("Mid.tsmt")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("{}");
    broken.close();
    bool seen = false;
    dialogs.Answer<CNewToolDlg>([&](CNewToolDlg& shown) {
        CNewToolDlg* dialog = &shown;
        ShowDialog(shown);
        seen = true;
        Tick(dialog->OutputList(), {9});
        QTest::keyClicks(dialog->NameEdit(), QStringLiteral("Mid"));
        QTest::mouseClick(dialog->Buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->ProblemLabel()->text(),
                  QStringLiteral("The tool was not saved: The tool folder has a file Mid.tsmt already."));
        dialog->reject();
        return shown.result();
    });
    Action(Cmd::kToolsNewTool)->trigger();
    ASSERT_TRUE(seen);
    EXPECT_EQ(FileBytes(UserFile(QStringLiteral("Mid.tsmt"))), QByteArray("{}"));
    EXPECT_EQ(Box()->Find("Mid"), nullptr);
}

// The writers of the tool folder never follow a link out of it: a link of
// the tool's name is refused whether it leads to a file or nowhere, and
// what it leads to is left as it was.
TEST(ToolFolderTest, WritesNoToolThroughALink)
{
    QTemporaryDir tools, outside;
    const QString away = outside.filePath(QStringLiteral("Away.tsmt"));
    const QString kept = outside.filePath(QStringLiteral("Kept.tsmt"));
    QFile keptFile(kept);
    ASSERT_TRUE(keptFile.open(QIODevice::WriteOnly) && keptFile.write("kept") == 4);
    keptFile.close();
    ASSERT_TRUE(QFile::link(away, ToolFolder::FilePath(tools.path(), QStringLiteral("Away"))));
    ASSERT_TRUE(QFile::link(kept, ToolFolder::FilePath(tools.path(), QStringLiteral("Kept"))));
    const QByteArray bytes("{\"version\": 1}");

    const struct {
        const char* name;
        std::function<QString()> write;
        QString why;
    } rows[] = {
        {"a link that leads nowhere", [&] { return ToolFolder::Add(tools.path(), QStringLiteral("Away"), bytes); },
         QStringLiteral("Away.tsmt in the tool folder is a link; no tool is written through it.")},
        {"a link to a file", [&] { return ToolFolder::Add(tools.path(), QStringLiteral("Kept"), bytes); },
         QStringLiteral("Kept.tsmt in the tool folder is a link; no tool is written through it.")},
        {"a tool replaced through a link",
         [&] { return ToolFolder::Replace(ToolFolder::FilePath(tools.path(), QStringLiteral("Kept")), bytes); },
         QStringLiteral("Kept.tsmt in the tool folder is a link; no tool is written through it.")},
        {"a new name", [&] { return ToolFolder::Add(tools.path(), QStringLiteral("New"), bytes); }, QString()},
        {"a file of its own replaced",
         [&] { return ToolFolder::Replace(ToolFolder::FilePath(tools.path(), QStringLiteral("New")), bytes); },
         QString()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.write(), row.why);
    }
    EXPECT_FALSE(QFileInfo::exists(away));
    EXPECT_EQ(FileBytes(kept), QByteArray("kept"));
    const QFileInfo made(ToolFolder::FilePath(tools.path(), QStringLiteral("New")));
    EXPECT_TRUE(made.isFile() && !made.isSymLink());
    EXPECT_EQ(FileBytes(made.filePath()), bytes);
}

// A tool made in the window is one tesmar-cli builds with and writes back as
// a use: both read the same folder.
TEST_F(ToolAuthorTest, TheCommandLineKnowsTheUsersTools)
{
    ASSERT_TRUE(Start());
    ConstructMidpoint();
    AddUserTool("Mid");
    QTemporaryDir dir;
    const QString built = dir.filePath(QStringLiteral("mid.tsm"));
    const auto run = [](const QStringList& arguments, const QByteArray& input) {
        QProcess cli;
        cli.start(QStringLiteral(TESMAR_CLI), arguments);
        cli.write(input);
        cli.closeWriteChannel();
        EXPECT_TRUE(cli.waitForFinished(10000));
        EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
        return cli.readAllStandardOutput();
    };
    run({QStringLiteral("build"), QStringLiteral("-"), QStringLiteral("-o"), built}, "Mid(pA,pB)\n");
    EXPECT_TRUE(run({QStringLiteral("show"), QStringLiteral("--text"), built}, {}).contains(" 3) Mid(pA,pB)  # "));
}

// Manage Tools lists the user's tools and the built-in ones, which cannot be
// renamed or deleted; a rename checks the new name and moves the file.
TEST_F(ToolAuthorTest, ManageToolsRenamesAUserToolButNoBuiltInOne)
{
    ASSERT_TRUE(Start());
    ConstructMidpoint();
    AddUserTool("Mid");
    bool listed = false;
    dialogs.Answer<CManageToolsDlg>([&](CManageToolsDlg& shown) {
        CManageToolsDlg* dialog = &shown;
        ShowDialog(shown);
        listed = true;
        EXPECT_EQ(dialog->ToolList()->topLevelItemCount(), 10);
        dialog->reject();
        return shown.result();
    });
    Action(Cmd::kToolsManage)->trigger();
    EXPECT_TRUE(listed);

    CManageToolsDlg dialog(Box(), Frame());
    dialog.show();
    QTreeWidgetItem* builtIn = Row(dialog, QStringLiteral("Midpoint"));
    ASSERT_NE(builtIn, nullptr);
    EXPECT_EQ(builtIn->text(2), QStringLiteral("built in"));
    dialog.ToolList()->setCurrentItem(builtIn);
    EXPECT_FALSE(dialog.RenameButton()->isEnabled());
    EXPECT_FALSE(dialog.DeleteButton()->isEnabled());
    EXPECT_TRUE(dialog.ExportButton()->isEnabled());

    QTreeWidgetItem* mine = Row(dialog, QStringLiteral("Mid"));
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->text(2), QStringLiteral("yours"));
    dialog.ToolList()->setCurrentItem(mine);
    ASSERT_TRUE(dialog.RenameButton()->isEnabled());
    bool asked = false;
    dialogs.Answer<QDialog>([&](QDialog& shown) {
        QDialog* rename = &shown;
        ShowDialog(shown);
        asked = true;
        auto* name = rename->findChild<QLineEdit*>(QStringLiteral("name"));
        auto* title = rename->findChild<QLineEdit*>(QStringLiteral("title"));
        auto* problem = rename->findChild<QLabel*>(QStringLiteral("problem"));
        QPushButton* ok = rename->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        EXPECT_TRUE(ok->isEnabled());  // its own name is no clash
        // The whole title shows: the line edit's frame and margins aside.
        const int frame = title->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, title);
        EXPECT_GE(title->width() - 2 * frame - 4, title->fontMetrics().horizontalAdvance(title->text()));
        Retype(name, QStringLiteral("Midpoint"));
        EXPECT_FALSE(ok->isEnabled());
        EXPECT_EQ(problem->text(), QStringLiteral("A tool named Midpoint exists already."));
        Retype(name, QStringLiteral("Middle"));
        Retype(title, QStringLiteral("Middle of two points"));
        EXPECT_TRUE(ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);
        return shown.result();
    });
    QTest::mouseClick(dialog.RenameButton(), Qt::LeftButton);
    ASSERT_TRUE(asked);
    EXPECT_FALSE(QFile::exists(UserFile(QStringLiteral("Mid.tsmt"))));
    EXPECT_EQ(Box()->Find("Mid"), nullptr);
    ASSERT_NE(Box()->Find("Middle"), nullptr);
    EXPECT_EQ(Box()->Find("Middle")->title, "Middle of two points");
    const EToolLoad load = LoadToolFile(QFile::encodeName(UserFile(QStringLiteral("Middle.tsmt"))).toStdString());
    ASSERT_TRUE(load.ok()) << load.error;
    EXPECT_EQ(load.tool->name, "Middle");
    EXPECT_EQ(dialog.ToolList()->currentItem()->text(0), QStringLiteral("Middle"));
    EXPECT_TRUE(messages.empty());
}

// Delete asks first; an exported tool imports again as it was; a broken file
// is refused on import with the reader's reason and copies nothing.
TEST_F(ToolAuthorTest, ManageToolsDeletesExportsAndImports)
{
    ASSERT_TRUE(Start());
    ConstructMidpoint();
    AddUserTool("Mid");
    const std::string written = WriteTool(*Box()->Find("Mid"));
    QTemporaryDir elsewhere;
    const QString exported = elsewhere.filePath(QStringLiteral("shared.tsmt"));
    CManageToolsDlg dialog(Box(), Frame());
    dialog.show();

    dialog.ToolList()->setCurrentItem(Row(dialog, QStringLiteral("Mid")));
    dialogs.File(exported);
    QTest::mouseClick(dialog.ExportButton(), Qt::LeftButton);
    EXPECT_EQ(FileBytes(exported).toStdString(), written);
    // Through a link to /dev/null the tool would be gone: refused.
    const QString null = elsewhere.filePath(QStringLiteral("null.tsmt"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), null));
    dialogs.File(null);
    QTest::mouseClick(dialog.ExportButton(), Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("The tool Mid was not exported: Not a regular file."));
    messages.clear();

    answers = {QMessageBox::No};
    QTest::mouseClick(dialog.DeleteButton(), Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, QMessageBox::Question);
    EXPECT_EQ(messages[0].text, QStringLiteral("Delete the tool Mid? Constructions that use it keep its steps."));
    EXPECT_NE(Box()->Find("Mid"), nullptr);
    answers = {QMessageBox::Yes};
    QTest::mouseClick(dialog.DeleteButton(), Qt::LeftButton);
    EXPECT_EQ(Box()->Find("Mid"), nullptr);
    EXPECT_FALSE(QFile::exists(UserFile(QStringLiteral("Mid.tsmt"))));
    EXPECT_EQ(Row(dialog, QStringLiteral("Mid")), nullptr);
    messages.clear();

    const QString broken = elsewhere.filePath(QStringLiteral("broken.tsmt"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"version": 1, "name": "Bad", "title": "Bad", "inputs": []})");
    file.close();
    dialogs.File(broken);
    QTest::mouseClick(dialog.ImportButton(), Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              QStringLiteral("broken.tsmt is not a tool Tesmar can use: inputs: fewer than 1 entries"));
    EXPECT_EQ(QDir(UserToolsDir()).entryList(QDir::Files), QStringList());
    messages.clear();

    dialogs.File(exported);
    QTest::mouseClick(dialog.ImportButton(), Qt::LeftButton);
    EXPECT_TRUE(messages.empty());
    ASSERT_NE(Box()->Find("Mid"), nullptr);
    EXPECT_EQ(WriteTool(*Box()->Find("Mid")), written);
    EXPECT_NE(Row(dialog, QStringLiteral("Mid")), nullptr);

    // The same tool again clashes with itself.
    dialogs.File(exported);
    QTest::mouseClick(dialog.ImportButton(), Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("shared.tsmt was not imported: A tool named Mid exists already."));
}
