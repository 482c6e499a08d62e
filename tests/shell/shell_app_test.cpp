// Start-up, the recent-file list, opening, saving and the save prompt.
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <cstdio>
#include <functional>

#include "CToolBox.h"
#include "CommandTable.h"
#include "RecentFileList.h"
#include "ShellFixture.h"
#include "ToolFile.h"
#include "ToolFolder.h"

#include <sys/stat.h>

namespace {
// Drives the program through start-up, opening, saving, dropping, printing and closing, and checks
// what a user would then see: caption, panel, recent list, message boxes, stderr and exit code.
// Files and settings are written to disk before Start(), and answers to prompts are queued before
// the action that raises them, because the box or dialog comes up inside that call. The boxes
// shown gather in messages, whose count proves that nothing more was asked. A test that starts the
// program again first calls ExitInstance() on the run that succeeded. The recent list is also
// tested by itself, without a window.
class ShellFileTest : public ShellTest {
protected:
    // A file of the construction A, B, line AB, circle about A through B.
    QString WriteConstruction(const QString& name)
    {
        // The file is a count of records followed by three 32-bit words for each: two operands and
        // a kind. Here 4 is the count, {0, 0, 1} twice gives the points, {1, 2, 2} is the line
        // through steps 1 and 2, and {1, 2, 3} the circle. That makes 13 words or 52 bytes, the 4
        // + 12 * steps that the size checks below rely on.
        const QString path = m_dir.filePath(name);
        QFile file(path);
        // EXPECT and not ASSERT: a failing ASSERT returns without a value, which a function
        // returning QString cannot do.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        const qint32 words[] = {4, 0, 0, 1, 0, 0, 1, 1, 2, 2, 1, 2, 3};
        file.write(reinterpret_cast<const char*>(words), sizeof words);
        // The absolute path lets tests compare the result directly with the entries of the recent
        // list. The bytes reach the disk when `file` is destroyed on return.
        return QFileInfo(path).absoluteFilePath();
    }

    // Must run before Start(). Entries are numbered from 1, most recent first. Just the given
    // slots are written, so higher-numbered ones left by an earlier run stay unless the settings
    // are cleared.
    void SetRecentFiles(const QStringList& paths)
    {
        // The destructor of this local object writes pending changes out, so they are stored once
        // the function returns.
        QSettings settings = Settings();
        for (int i = 0; i < paths.size(); ++i)
            settings.setValue(QStringLiteral("Recent File List/File%1").arg(i + 1), paths[i]);
    }

    // Opens `file` in the window, lets `prepare` change the view, prints the
    // window into shown.pdf, then runs `tesmar --print-to printed.pdf file`
    // and checks it ended well without a box.
    void PrintInWindowAndFromCommandLine(const QString& file, const std::function<void()>& prepare = {})
    {
        // A failing ASSERT leaves this helper but not the test that called it, so the caller has
        // to check the PDFs it goes on to use.
        ASSERT_TRUE(Start({file}));
        if (prepare)
            prepare();
        // Sending the output to a PDF file makes the window's print comparable with the one from
        // the command line, and needs no real printer.
        View()->Printer()->setOutputFormat(QPrinter::PdfFormat);
        View()->Printer()->setOutputFileName(Shown());
        ASSERT_TRUE(View()->PrintDirect());
        Frame()->close();
        // The first run has to end before the second Start(), which takes a command line of its
        // own.
        App()->ExitInstance();

        // Starts at -1 so that the 0 expected below must have been set by Start().
        int exitCode = -1;
        // Start() returns false here although the print worked: no window is left to run, and the
        // exit code alone tells success from failure.
        EXPECT_FALSE(Start({QStringLiteral("--print-to"), Printed(), file}, &exitCode));
        EXPECT_EQ(exitCode, 0);
        EXPECT_TRUE(messages.empty());
    }
    QString Shown() const { return m_dir.filePath(QStringLiteral("shown.pdf")); }
    QString Printed() const { return m_dir.filePath(QStringLiteral("printed.pdf")); }

    // Google Test builds a new fixture object for each test, so each test gets an empty directory,
    // removed with its contents when the fixture is destroyed.
    QTemporaryDir m_dir;
};

// Collects the visible entries in menu order. The loop needs the ids from kFileMru1 to kFileMru4
// to be consecutive integers.
QStringList RecentMenuTexts(CMainFrame* frame)
{
    QStringList texts;
    for (int id = Cmd::kFileMru1; id <= Cmd::kFileMru4; ++id)
        if (frame->Action(id)->isVisible())
            texts.append(frame->Action(id)->text());
    return texts;
}
}  // namespace

TEST_F(ShellFileTest, FirstStartShowsANewConstruction)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(Caption(), QStringLiteral("Untitled - Tesmar"));
    EXPECT_FALSE(Frame()->isWindowModified());
    // A new construction is not empty: it holds the two given points A and B, which count as steps
    // but not as moves.
    EXPECT_EQ(List().stepCount(), 2);
    EXPECT_EQ(RowCount(Panel()->StepList()), 2);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(Action(Cmd::kFileMru1)->isEnabled());
}

TEST_F(ShellFileTest, StartReopensTheMostRecentFile)
{
    const QString path = WriteConstruction(QStringLiteral("four.tsm"));
    SetRecentFiles({path});
    ASSERT_TRUE(Start());
    EXPECT_EQ(Caption(), QStringLiteral("four.tsm - Tesmar"));
    // Four steps tell the reopened file from a new construction, which has two.
    EXPECT_EQ(List().stepCount(), 4);
    EXPECT_TRUE(messages.empty());
}

// A recent file that fails to open at start-up keeps its entry, whereas one that fails when picked
// from the menu loses it; see the failed pick further down.
TEST_F(ShellFileTest, StartWithAMissingRecentFileReportsOnceAndShowsANewConstruction)
{
    const QString gone = m_dir.filePath(QStringLiteral("gone.tsm"));
    SetRecentFiles({gone});
    ASSERT_TRUE(Start());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Failed to open document."));
    EXPECT_EQ(Caption(), QStringLiteral("Untitled - Tesmar"));
    EXPECT_EQ(List().stepCount(), 2);
    // The entry stays first.
    EXPECT_EQ(App()->RecentFiles().Entries(), QStringList{gone});
}

TEST_F(ShellFileTest, CommandLineFileIsOpenedAndAnUnreadableOneEndsTheProgram)
{
    SetRecentFiles({WriteConstruction(QStringLiteral("recent.tsm"))});
    const QString named = WriteConstruction(QStringLiteral("named.tsm"));
    ASSERT_TRUE(Start({named}));
    EXPECT_EQ(Caption(), QStringLiteral("named.tsm - Tesmar"));
    // A file named on the command line wins over the most recent one, which is not opened, and
    // goes to the front of the list.
    EXPECT_EQ(App()->RecentFiles().Entries().first(), named);
    App()->ExitInstance();

    // Set to 0 so that the failing start has to change it.
    int exitCode = 0;
    EXPECT_FALSE(Start({m_dir.filePath(QStringLiteral("missing.tsm"))}, &exitCode));
    EXPECT_NE(exitCode, 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Failed to open document."));
    // An unreadable file named on the command line ends the program, while an unreadable recent
    // file leads to a new construction. No main window may be left behind.
    EXPECT_EQ(App()->MainFrame(), nullptr);

    // Printing says it on stderr only: a box would hold up a script.
    messages.clear();
    EXPECT_FALSE(Start({QStringLiteral("--print"), m_dir.filePath(QStringLiteral("missing.tsm"))}, &exitCode));
    EXPECT_EQ(exitCode, 1);
    EXPECT_TRUE(messages.empty());

    // Printing on a printer that does not exist fails without a window.
    messages.clear();
    // The file itself is readable, so this failure comes from the printer name alone.
    EXPECT_FALSE(Start({QStringLiteral("--print-to"), QStringLiteral("no-such-printer"), named}, &exitCode));
    EXPECT_NE(exitCode, 0);
    EXPECT_EQ(App()->MainFrame(), nullptr);

    // A false return does not mean failure, just that there is no window to go on with: --version
    // ends with exit code 0.
    EXPECT_FALSE(Start({QStringLiteral("--version")}, &exitCode));
    EXPECT_EQ(exitCode, 0);
}

TEST_F(ShellFileTest, RecentFilesAreShownShortenedAndAFailedPickDropsItsEntry)
{
    const QString good = WriteConstruction(QStringLiteral("good.tsm"));
    // The folder and file name alone take 34 characters, so this path has to be shortened wherever
    // the temporary directory lies.
    const QString gone = m_dir.filePath(QStringLiteral("a-folder-with-a-long-name/gone.tsm"));
    // The readable file comes first so that start-up opens it without a box. The one message
    // counted below then belongs to the pick.
    SetRecentFiles({good, gone});
    ASSERT_TRUE(Start());
    const QStringList shown = RecentMenuTexts(Frame());
    ASSERT_EQ(shown.size(), 2);
    for (const QString& text : shown)
        EXPECT_LE(text.size() - 3, 30) << text.toStdString();  // "&1 " before the path
    // Shortening may drop folders, but the end of the path stays so that the entry can be
    // recognised.
    EXPECT_TRUE(shown[1].endsWith(QStringLiteral("gone.tsm")));

    Action(Cmd::kFileMru2)->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(App()->RecentFiles().Entries(), QStringList{good});
    EXPECT_EQ(RecentMenuTexts(Frame()).size(), 1);
    // The failed pick leaves the document that was open in place.
    EXPECT_EQ(Caption(), QStringLiteral("good.tsm - Tesmar"));
}

TEST(RecentFileList, KeepsFourMostRecentFirstWithoutDuplicates)
{
    CRecentFileList list(4);
    for (const char* name : {"/a.tsm", "/b.tsm", "/c.tsm", "/d.tsm", "/e.tsm", "/c.tsm"})
        list.Add(QString::fromLatin1(name));
    EXPECT_EQ(list.Entries(), (QStringList{"/c.tsm", "/e.tsm", "/d.tsm", "/b.tsm"}));
}

TEST(RecentFileList, DisplayNamesFitThirtyCharactersAndKeepTheFileName)
{
    struct Row {
        const char* path;
        const char* shown;
    };
    // Row by row: 15 characters fit unchanged. "/.../december/pentagon.tsm" has 26, and keeping
    // "/2026" as well would make 31. The 26-character name with ".../" before it is exactly 30, so
    // the leading slash has to go. A 42-character name is cut to its first 30, which loses the
    // extension.
    const Row rows[] = {
        {"/home/ann/a.tsm", "/home/ann/a.tsm"},
        {"/home/ann/constructions/2026/december/pentagon.tsm", "/.../december/pentagon.tsm"},
        {"/home/ann/constructions/a-long-file-name-heres.tsm", ".../a-long-file-name-heres.tsm"},
        {"/x/a-file-name-that-is-longer-than-thirty.tsm", "a-file-name-that-is-longer-tha"},
    };
    for (const Row& row : rows) {
        // Names the path in the output of a failing check, as the loop gives no other hint of
        // which row it was.
        SCOPED_TRACE(row.path);
        const QString shown = CRecentFileList::DisplayName(QString::fromLatin1(row.path));
        EXPECT_LE(shown.size(), 30);
        EXPECT_EQ(shown, QString::fromLatin1(row.shown));
    }
}

TEST_F(ShellFileTest, NewPromptsToSaveOnlyAModifiedConstruction)
{
    ASSERT_TRUE(Start());
    // Nothing has changed since the start, so New replaces the construction without asking.
    Action(Cmd::kFileNew)->trigger();
    EXPECT_TRUE(messages.empty());

    ConstructLineAB();
    ASSERT_TRUE(Doc()->IsModified());
    EXPECT_TRUE(Frame()->isWindowModified());

    // Cancel has to stop New altogether: the three steps, A, B and the line, are still there
    // afterwards.
    answers = {QMessageBox::Cancel};
    Action(Cmd::kFileNew)->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Save changes to Untitled?"));
    EXPECT_EQ(messages[0].buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    EXPECT_EQ(List().stepCount(), 3);

    // Only a Discard lets New go ahead here, back to the two given points and an unmodified
    // window.
    answers = {QMessageBox::Discard};
    Action(Cmd::kFileNew)->trigger();
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_EQ(List().stepCount(), 2);
    EXPECT_FALSE(Frame()->isWindowModified());
}

// The document already has a path, so Save needs no file dialog. The file shrinks from 52 bytes
// for four steps to 40 for three, which proves that the changed construction was written before
// New replaced it.
TEST_F(ShellFileTest, SaveAnswerWritesTheFileBeforeGoingOn)
{
    const QString path = WriteConstruction(QStringLiteral("kept.tsm"));
    ASSERT_TRUE(Start({path}));
    // Step 3 is the line AB. The circle, step 4, is built on steps 1 and 2 alone and so survives
    // the deletion.
    ASSERT_TRUE(Apply([](EList& l) { return l.Pending().Select(3); }));
    ASSERT_TRUE(Apply([](EList& l) { return l.Pending().DeleteSelected(); }));
    ASSERT_TRUE(Doc()->IsModified());
    answers = {QMessageBox::Save};
    Action(Cmd::kFileNew)->trigger();
    EXPECT_EQ(messages.size(), 1u);
    // The circle does not depend on the deleted line: three steps were saved.
    EXPECT_EQ(QFileInfo(path).size(), 4 + 12 * 3);
    EXPECT_EQ(Caption(), QStringLiteral("Untitled - Tesmar"));
}

TEST_F(ShellFileTest, ClosePromptsForAModifiedConstructionAndCanBeCancelled)
{
    ASSERT_TRUE(Start());
    // An unmodified construction closes without a prompt.
    EXPECT_TRUE(Frame()->close());
    EXPECT_TRUE(messages.empty());
    App()->ExitInstance();

    ASSERT_TRUE(Start());
    ConstructLineAB();
    answers = {QMessageBox::Cancel};
    // Cancel makes the window refuse the close event, so close() returns false and the window
    // stays usable for the second attempt.
    EXPECT_FALSE(Frame()->close());
    EXPECT_TRUE(Frame()->isVisible());
    ASSERT_EQ(messages.size(), 1u);
    // The document is still modified after the cancelled close, so the next attempt asks again;
    // hence two messages in all.
    answers = {QMessageBox::Discard};
    EXPECT_TRUE(Frame()->close());
    EXPECT_EQ(messages.size(), 2u);
}

TEST_F(ShellFileTest, SaveAsksBeforeOverwritingWhatAnotherWindowSaved)
{
    ASSERT_TRUE(Start());
    const QString path = m_dir.filePath(QStringLiteral("shared.tsm"));
    // This first save gives the window its path and the state of the file that later saves are
    // checked against.
    ASSERT_TRUE(App()->DoSave(path));
    ConstructLineAB();
    // Another window saves its own construction to the same file.
    CTesmarDoc other;
    // A second document object in the same process stands for the other window. It adds a circle
    // and saves, so the file no longer matches what this window last wrote.
    ASSERT_TRUE(other.OnOpenDocument(path));
    ASSERT_TRUE(other.Apply([](EList& l) { return l.AddStep(1, 2, 3); }));
    ASSERT_TRUE(other.OnSaveDocument(path));
    const qint64 theirs = QFileInfo(path).size();

    answers = {QMessageBox::Cancel};
    // Refusing to overwrite counts as a save that did not happen: the call returns false and the
    // document stays modified.
    EXPECT_FALSE(App()->OnFileSave());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, QMessageBox::Question);
    EXPECT_EQ(messages[0].text,
              QStringLiteral("shared.tsm has changed on disk since it was opened or last saved here. Save over it?"));
    EXPECT_EQ(QFileInfo(path).size(), theirs) << "cancelled, the other window's work stays";
    EXPECT_TRUE(Doc()->IsModified());

    // Agreeing to overwrite makes the window's state the known one again, which the last save of
    // this test depends on.
    answers = {QMessageBox::Save};
    EXPECT_TRUE(App()->OnFileSave());
    EXPECT_EQ(messages.size(), 2u);
    // Reads the file back through the other document, to check what is on disk and not what the
    // window holds.
    ASSERT_TRUE(other.OnOpenDocument(path));
    EXPECT_EQ(other.GetList()->stepCount(), 3);
    // Saved here last: the next save asks nothing.
    ConstructLineAB();
    EXPECT_TRUE(App()->OnFileSave());
    EXPECT_EQ(messages.size(), 2u);
}

// A name of bytes that are not UTF-8 reaches the window spelt with U+FFFD:
// the open says so instead of that the file could not be found.
TEST_F(ShellFileTest, AFileNameThatIsNotUtf8IsRefusedClearly)
{
    ASSERT_TRUE(Start());
    // The byte 0xff cannot occur in UTF-8. The hex escape ends at the dot, which is not a hex
    // digit. The name is built as bytes because a QString could not carry it.
    const QByteArray native = QFile::encodeName(m_dir.path()) + "/x\xff.tsm";
    // std::rename takes the raw bytes. Going through a QString would turn the bad byte into U+FFFD
    // and name a different file.
    ASSERT_EQ(
        std::rename(QFile::encodeName(WriteConstruction(QStringLiteral("plain.tsm"))).constData(), native.constData()),
        0);
    // decodeName yields the spelling with U+FFFD, which no longer leads back to the file on disk.
    // The message therefore has to come from the name itself.
    EXPECT_FALSE(App()->OpenDocumentFile(QFile::decodeName(native), false));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              QStringLiteral("x\uFFFD.tsm cannot be opened: its name is not valid UTF-8. Rename the file to open it."));
}

// A pipe would block whoever opens it until a writer comes: as the most
// recent file, in the tool folder, as a file to open and as a tool to import
// it is refused unopened, and in the settings file's place the window starts
// without settings (the test has a time limit: a block fails it).
TEST_F(ShellFileTest, PipesAreRefusedWithoutBlocking)
{
    const QString pipe = m_dir.filePath(QStringLiteral("pipe.tsm"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // mkfifo does not create missing folders, so the tool folder has to exist first.
    ASSERT_TRUE(QDir().mkpath(UserToolsDir()));
    const QString toolPipe = UserToolsDir() + QStringLiteral("/pipe.tsmt");
    ASSERT_EQ(::mkfifo(QFile::encodeName(toolPipe).constData(), 0600), 0);
    // A failing ASSERT returns from the test at once; the guard removes the pipe on that way out
    // too.
    const auto removeToolPipe = qScopeGuard([&toolPipe] { QFile::remove(toolPipe); });
    {
        // The inner block destroys `settings` before Start(), which writes the entry out in time
        // to be read.
        CRecentFileList recent(4);
        recent.Add(pipe);
        QSettings settings = Settings();
        recent.Write(settings);
    }
    ASSERT_TRUE(Start());
    // The order is fixed: the tool folder is reported first, then the recent file.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Some tools could not be read:\npipe.tsmt: is not a regular file"));
    EXPECT_EQ(messages[1].text, QStringLiteral("Not a regular file."));
    EXPECT_EQ(PanelLines().size(), 2) << "a new construction instead";
    messages.clear();
    EXPECT_FALSE(App()->OpenDocumentFile(pipe, false));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Not a regular file."));
    QByteArray bytes;
    // Importing a tool goes through ToolFolder::Read, which returns the error in its result
    // instead of showing a box.
    EXPECT_EQ(ToolFolder::Read(pipe, &bytes).error, "is not a regular file");
    App()->ExitInstance();

    const QString file = Settings().fileName();
    // mkfifo fails if the path already exists, so the real settings file has to go before the pipe
    // can take its place.
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    // The result is kept and checked last, so that the pipe is removed even when the start fails.
    // ExitInstance() runs while the pipe is still in place, so leaving the program must not block
    // on it either.
    const bool started = Start();
    App()->ExitInstance();
    QFile::remove(file);
    EXPECT_TRUE(started);
}

TEST_F(ShellFileTest, SaveShowsTheNameAndAFailedSaveKeepsTheDocumentModified)
{
    ASSERT_TRUE(Start());
    ConstructLineAB();

    // Root writes into any directory, so the failure comes from a parent that
    // is a regular file.
    const QString blocker = WriteConstruction(QStringLiteral("not-a-folder"));
    // A path below a regular file fails with "Not a directory" for any user, and the reason given
    // by the system is part of the message.
    const QString bad = blocker + QStringLiteral("/line.tsm");
    EXPECT_FALSE(App()->DoSave(bad));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Failed to save document: Not a directory"));
    // A failed save changes nothing: the document stays modified and untitled, and the path does
    // not enter the recent list.
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_TRUE(Frame()->isWindowModified());
    EXPECT_EQ(Caption(), QStringLiteral("Untitled - Tesmar"));
    EXPECT_TRUE(App()->RecentFiles().Entries().isEmpty());

    const QString good = m_dir.filePath(QStringLiteral("line.tsm"));
    // The same document can then be saved elsewhere, and only now take its caption and recent
    // entry from the new path.
    EXPECT_TRUE(App()->DoSave(good));
    EXPECT_EQ(QFileInfo(good).size(), 4 + 12 * 3);
    EXPECT_FALSE(Frame()->isWindowModified());
    EXPECT_EQ(Caption(), QStringLiteral("line.tsm - Tesmar"));
    EXPECT_EQ(App()->RecentFiles().Entries().first(), QFileInfo(good).absoluteFilePath());
}

// A file some of whose records cannot be made opens with the rest and says
// how many and which were left out, as tesmar-cli show does; the document is
// not modified by the leaving out. A whole file says nothing.
TEST_F(ShellFileTest, AnOpenThatLeavesRecordsOutSaysWhich)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(App()->OpenDocumentFile(QStringLiteral(TESMAR_TEST_DATA "/skipped_shifts.tsm"), false));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, QMessageBox::Information);
    EXPECT_EQ(messages[0].text,
              QStringLiteral("6 of the 13 records of skipped_shifts.tsm could not be made and were left "
                             "out (records 3, 7, 8, 9, 10, 13)."));
    // 13 records less the 6 left out leave 7 steps, and the panel must list the same number as the
    // construction holds.
    EXPECT_EQ(List().stepCount(), 7);
    EXPECT_EQ(RowCount(Panel()->StepList()), 7);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_FALSE(Frame()->isWindowModified());

    messages.clear();
    ASSERT_TRUE(App()->OpenDocumentFile(QStringLiteral(TESMAR_TEST_DATA "/six_steps.tsm"), false));
    EXPECT_TRUE(messages.empty());
}

// 87,000 records that cannot be made (each a line through one point twice)
// are said in one short sentence: the first of them and how many more, not
// a box taller than the screen.
TEST_F(ShellFileTest, AnOpenThatLeavesManyRecordsOutSaysItBriefly)
{
    // The two given points and 87,000 records that fail.
    constexpr int32_t kRecords = 87'002;
    QByteArray bytes;
    // Writes each value as four bytes, lowest first, whatever the byte order of the host. For
    // example 87,002 is 0x153DA and becomes DA 53 01 00. The shift binds tighter than the &, so
    // each byte is moved down before it is masked.
    const auto put = [&bytes](std::initializer_list<int32_t> values) {
        for (const int32_t v : values)
            for (int shift = 0; shift < 32; shift += 8)
                bytes.append(char(v >> shift & 0xff));
    };
    put({kRecords, 0, 0, 1, 0, 0, 1});
    // Starts at 3 because the points above are records 1 and 2; the number of records written then
    // equals the count in the header.
    for (int32_t k = 3; k <= kRecords; ++k)
        put({1, 1, 2});
    const QString path = m_dir.filePath(QStringLiteral("lines.tsm"));
    QFile file(path);
    // Comparing with bytes.size() catches a short write, which would otherwise show up later as a
    // format error.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    // Buffered data has to be on disk before the program opens the file.
    file.close();

    ASSERT_TRUE(Start());
    ASSERT_TRUE(App()->OpenDocumentFile(path, false));
    ASSERT_EQ(messages.size(), 1u);
    // The first ten failing records are listed, 3 to 12, and the remaining 87,000 - 10 = 86,990
    // are only counted.
    EXPECT_EQ(messages[0].text, QStringLiteral("87000 of the 87002 records of lines.tsm could not be made and were "
                                               "left out (records 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, … and 86990 "
                                               "more)."));
    EXPECT_EQ(List().stepCount(), 2);
}

TEST_F(ShellFileTest, AFailedOpenKeepsTheConstructionShown)
{
    ASSERT_TRUE(Start());
    ConstructLineAB();
    QFile shortFile(m_dir.filePath(QStringLiteral("short.tsm")));
    ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
    // The header promises five records but just one follows, so the file ends too early.
    const qint32 words[] = {5, 0, 0, 1};
    shortFile.write(reinterpret_cast<const char*>(words), sizeof words);
    shortFile.close();

    EXPECT_FALSE(App()->OpenDocumentFile(shortFile.fileName(), false));
    // The format error is the only box: the failed open did not ask about the modified
    // construction either, and leaves its three steps alone.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Unexpected file format."));
    EXPECT_EQ(List().stepCount(), 3);
    EXPECT_TRUE(Doc()->IsModified());
}

// Opening a file whose construction is empty (no bytes, or N <= 0) replaces
// the one shown: the panel lists nothing, offers no Delete and counts no move,
// without waiting for a change to repaint it.
TEST_F(ShellFileTest, OpeningAnEmptyConstructionEmptiesThePanel)
{
    struct Row {
        const char* name;
        QByteArray bytes;
    };
    // The second file is one 32-bit count of zero with nothing after it.
    const Row rows[] = {{"zero_bytes.tsm", QByteArray()}, {"n_zero.tsm", QByteArray(4, '\0')}};
    ASSERT_TRUE(Start());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row begins from four steps with one selected, so the panel has lines and a Delete
        // button that the open must clear. Otherwise the second row would start from the empty
        // panel the first one left.
        ASSERT_TRUE(App()->OpenDocumentFile(WriteConstruction(QStringLiteral("abc.tsm")), false));
        ASSERT_TRUE(Apply([](EList& l) { return l.Pending().Select(1); }));
        Paint();
        ASSERT_FALSE(PanelLines().isEmpty());
        ASSERT_FALSE(Panel()->DeleteButton()->isHidden());

        QFile file(m_dir.filePath(QString::fromLatin1(row.name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(row.bytes);
        file.close();
        ASSERT_TRUE(App()->OpenDocumentFile(file.fileName(), false));
        // There is no Paint() between the open and these checks, so the panel must have been
        // updated by the open itself.
        EXPECT_EQ(List().stepCount(), 0);
        EXPECT_TRUE(PanelLines().isEmpty());
        EXPECT_TRUE(Panel()->DeleteButton()->isHidden());
        EXPECT_TRUE(Panel()->StepListBox()->title().endsWith(QStringLiteral(": 0 moves (0 L, 0 C)")))
            << Panel()->StepListBox()->title().toStdString();
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(ShellFileTest, DroppedFilesOpenInTurn)
{
    ASSERT_TRUE(Start());
    const QString first = WriteConstruction(QStringLiteral("first.tsm"));
    const QString second = WriteConstruction(QStringLiteral("second.tsm"));
    QMimeData mime;
    // The events refer to `mime` without owning it, so it must outlive both sendEvent calls.
    mime.setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});
    // A drop reaches the widget that accepted the drag's entry.
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Frame(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Frame(), &drop);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Caption(), QStringLiteral("second.tsm - Tesmar"));
    // The files are opened in the order dropped, so the last is the one shown and also the most
    // recent.
    EXPECT_EQ(App()->RecentFiles().Entries().mid(0, 2), (QStringList{second, first}));
}

TEST_F(ShellFileTest, ThePanelFollowsEveryReplacementOfTheConstruction)
{
    // Files of no steps at all: empty, and a count of 0 or below.
    const auto writeWords = [this](const QString& name, std::vector<qint32> words) {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(words.data()), qint64(words.size() * sizeof(qint32)));
        return QFileInfo(path).absoluteFilePath();
    };
    const QString empty = writeWords(QStringLiteral("empty.tsm"), {});
    const QString zero = writeWords(QStringLiteral("zero.tsm"), {0});
    const QString negative = writeWords(QStringLiteral("negative.tsm"), {-3, 0, 0, 1});
    const QString shortFile = writeWords(QStringLiteral("short.tsm"), {5, 0, 0, 1});
    const QString circle = WriteConstruction(QStringLiteral("circle.tsm"));

    const auto drop = [this](const QString& path) {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Frame(), &enter);
        QDropEvent event(QPointF(100, 100), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Frame(), &event);
    };
    // Each row names one way to replace the construction and the panel state expected right after
    // it. Moves leave out the two given points, so four steps read as 2 moves. Three lines with
    // Delete shown and 1 move is the state set up before each replacement, so rows that expect it
    // are those where the shown construction stays.
    struct Row {
        const char* name;
        std::function<void()> replace;
        int lines;
        bool deleteShown;
        const char* moves;
    };
    const Row rows[] = {
        {"open an empty file", [&] { App()->OpenDocumentFile(empty, false); }, 0, false, "0 moves (0 L, 0 C)"},
        {"open a count of 0", [&] { App()->OpenDocumentFile(zero, false); }, 0, false, "0 moves (0 L, 0 C)"},
        {"open a negative count", [&] { App()->OpenDocumentFile(negative, false); }, 3, true, "1 move (1 L, 0 C)"},
        {"new", [&] { App()->OnFileNew(); }, 2, false, "0 moves (0 L, 0 C)"},
        {"a recent file", [&] { Action(Cmd::kFileMru1)->trigger(); }, 0, false, "0 moves (0 L, 0 C)"},
        {"drop an empty file", [&] { drop(empty); }, 0, false, "0 moves (0 L, 0 C)"},
        {"drop a construction", [&] { drop(circle); }, 4, false, "2 moves (1 L, 1 C)"},
        // What was shown stays, and stays right.
        {"a failed open", [&] { App()->OpenDocumentFile(shortFile, false); }, 3, true, "1 move (1 L, 0 C)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(Start());
        // The empty file is the one recent file.
        ASSERT_TRUE(App()->OpenDocumentFile(empty, false));
        // The empty construction has no A and B to draw a line through, so a new one is needed
        // first. It has no path and leaves the empty file at the front of the recent list, where
        // kFileMru1 finds it.
        App()->OnFileNew();
        ConstructLineAB();
        ASSERT_TRUE(Apply([](EList& l) { return l.Pending().Select(3); }));
        Paint();
        ASSERT_TRUE(Panel()->DeleteButton()->isVisible());
        // Several of the replacements ask about the modified construction, and this answer lets
        // them go on. It is dropped after the row if it was not used.
        answers = {QMessageBox::Discard};

        row.replace();
        // Checked without another Paint(), so a panel that only catches up on the next repaint
        // fails here.
        EXPECT_EQ(PanelLines().size(), row.lines);
        EXPECT_EQ(Panel()->DeleteButton()->isVisible(), row.deleteShown);
        EXPECT_EQ(Panel()->StepListBox()->title(), QStringLiteral("Constructed Objects: %1").arg(row.moves));
        App()->ExitInstance();
        messages.clear();
        answers.clear();
    }
}

// The list changes between the click and the open. It starts as first, chosen; saving makes it
// saved, first, chosen, so the second slot now names `first`. The pick must therefore hold on to
// the path that was clicked, not the slot number, both for opening the file and for dropping its
// entry.
TEST_F(ShellFileTest, ARecentFileChosenBeforeSaveAsOpensThatFileOrDropsThatEntry)
{
    struct Row {
        const char* name;
        bool exists;
    };
    for (const Row& row : {Row{"chosen", true}, Row{"gone", false}}) {
        SCOPED_TRACE(row.name);
        const QString first = WriteConstruction(QStringLiteral("first.tsm"));
        const QString chosen =
            row.exists ? WriteConstruction(QStringLiteral("chosen.tsm")) : m_dir.filePath(QStringLiteral("gone.tsm"));
        const QString saved = m_dir.filePath(QStringLiteral("saved-%1.tsm").arg(QLatin1String(row.name)));
        SetRecentFiles({first, chosen});
        ASSERT_TRUE(Start());
        Action(Cmd::kFileNew)->trigger();
        ConstructLineAB();
        messages.clear();

        // The save puts the new file first and moves the chosen one down.
        answers = {QMessageBox::Save};
        dialogs.File(saved);
        Action(Cmd::kFileMru2)->trigger();
        EXPECT_EQ(QFileInfo(saved).size(), 4 + 12 * 3);
        if (row.exists) {
            EXPECT_EQ(messages.size(), 1u);
            EXPECT_EQ(Caption(), QStringLiteral("chosen.tsm - Tesmar"));
            EXPECT_EQ(App()->RecentFiles().Entries(), (QStringList{chosen, saved, first}));
        } else {
            // The first message is the save prompt, the second the failed open. By then the save
            // is done, so the saved construction stays on show.
            ASSERT_EQ(messages.size(), 2u);
            EXPECT_EQ(messages[1].text, QStringLiteral("Failed to open document."));
            EXPECT_EQ(Caption(), QFileInfo(saved).fileName() + QStringLiteral(" - Tesmar"));
            EXPECT_EQ(App()->RecentFiles().Entries(), (QStringList{saved, first}));
        }
        App()->ExitInstance();
        // Clears what this run left, including a third recent entry that SetRecentFiles would not
        // overwrite with its two.
        Settings().clear();
        messages.clear();
    }
}

TEST(RecentFileList, AFileReachedThroughALinkIsOneEntry)
{
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("real.tsm"));
    const QString link = dir.filePath(QStringLiteral("link.tsm"));
    QFile file(real);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(QFile::link(real, link));

    CRecentFileList list(4);
    list.Add(real);
    list.Add(dir.filePath(QStringLiteral("other.tsm")));
    // The link leads to the file already listed, so the entry is moved to the front and takes the
    // spelling used last, instead of becoming a third one.
    list.Add(link);
    ASSERT_EQ(list.Entries().size(), 2);
    EXPECT_EQ(list.Entries().first(), link);
    // Dropping the file by its own name drops the entry made through the link.
    list.Remove(real);
    EXPECT_EQ(list.Entries(), QStringList{dir.filePath(QStringLiteral("other.tsm"))});
}

TEST_F(ShellFileTest, FilesDroppedOnAModifiedConstructionAskOnce)
{
    struct Row {
        QMessageBox::StandardButton answer;
        const char* caption;  // afterwards
    };
    const Row rows[] = {{QMessageBox::Cancel, "Untitled - Tesmar"}, {QMessageBox::Discard, "second.tsm - Tesmar"}};
    const QString first = WriteConstruction(QStringLiteral("first.tsm"));
    const QString second = WriteConstruction(QStringLiteral("second.tsm"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.caption);
        ASSERT_TRUE(Start());
        ConstructLineAB();
        messages.clear();
        // Two answers are queued although one prompt is expected. A prompt for each file would
        // then be answered as well and show up in the message count.
        answers = {row.answer, row.answer};
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});
        QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Frame(), &enter);
        QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Frame(), &drop);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, QStringLiteral("Save changes to Untitled?"));
        EXPECT_EQ(Caption(), QLatin1String(row.caption));
        // Cancel gives up the whole drop, not just the first file: neither file reaches the recent
        // list.
        if (row.answer == QMessageBox::Cancel) {
            EXPECT_EQ(List().stepCount(), 3);
            EXPECT_TRUE(App()->RecentFiles().Entries().isEmpty());
        } else {
            EXPECT_EQ(App()->RecentFiles().Entries(), (QStringList{second, first}));
        }
        App()->ExitInstance();
        // Without this the next Start() would reopen a recent file instead of showing a new
        // construction.
        Settings().clear();
    }
}

namespace {
// A printed page as a picture, or a null image without poppler's tools.
QImage PageImage(const QString& pdf)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        return {};
    const QString stem = pdf + QStringLiteral(".page");
    // -singlefile writes the first page without a page number in the name, so the result is
    // exactly the stem plus ".png". execute() waits for the tool to end, so the picture is
    // complete when it is loaded.
    QProcess::execute(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("40"),
                                 QStringLiteral("-singlefile"), pdf, stem});
    // A fixed format makes images comparable pixel by pixel. If the tool wrote nothing, the load
    // gives a null image, and converting that keeps it null.
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}
}  // namespace

TEST_F(ShellFileTest, CommandLinePrintShowsWhatTheWindowOfTheSavedSizeShows)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed";
    const QString file = WriteConstruction(QStringLiteral("four.tsm"));
    {
        // The inner block ends before the first start, so the window placement has been written
        // out by the time it is read.
        QSettings settings = Settings();
        for (const auto& [name, value] :
             {std::pair{"chek", 1}, {"show", 1}, {"ntop", 50}, {"nbot", 530}, {"nlef", 40}, {"nrig", 600}})
            settings.setValue(QStringLiteral("FramePlace/%1").arg(QLatin1String(name)), value);
    }
    // The window as the user sees it, printed into a file.
    PrintInWindowAndFromCommandLine(file, [this] {
        // `prepare` changes the window run only; the command-line run must reach the same picture
        // without it.
        Action(Cmd::kViewDialogBar)->trigger();
        QApplication::processEvents();
    });
    const QImage expected = PageImage(Shown());
    // Two null images compare equal, so without this check a failed conversion of both pages would
    // pass.
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(PageImage(Printed()), expected);
}

TEST_F(ShellFileTest, APrintThatFailsSaysSoOnStderrOnly)
{
    const QString file = WriteConstruction(QStringLiteral("four.tsm"));
    const QString blocker = WriteConstruction(QStringLiteral("not-a-folder"));
    const QString full = m_dir.filePath(QStringLiteral("full.pdf"));
    // On Linux /dev/full can be opened but fails each write as if the disk were full, so the error
    // appears only when data is flushed.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), full));
    const QString missing = m_dir.filePath(QStringLiteral("missing.tsm"));
    const QString broken = m_dir.filePath(QStringLiteral("broken.tsme"));
    {
        // The inner block closes the file, which flushes the cut-off JSON before the program reads
        // it.
        QFile out(broken);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("{\"version\": 1,");
    }
    // A command line and the text that must appear on stderr after "tesmar: ".
    struct Row {
        QStringList arguments;
        QString says;
    };
    std::vector<Row> rows = {
        {{QStringLiteral("--print-to"), QStringLiteral("no-such-printer"), file},
         QStringLiteral("Cannot print: there is no printer named \"no-such-printer\".")},
        {{QStringLiteral("--print-to"), blocker + QStringLiteral("/out.pdf"), file},
         QStringLiteral("Cannot print to %1/out.pdf: the file cannot be written.").arg(blocker)},
        // A device that refuses every write: the error comes with the last flush.
        {{QStringLiteral("--print-to"), full, file},
         QStringLiteral("Cannot print to %1: the file cannot be written.").arg(full)},
        {{QStringLiteral("--print-to"), m_dir.filePath(QStringLiteral("p.pdf")), missing},
         missing + QStringLiteral(": Failed to open document.")},
        {{QStringLiteral("--print-to"), m_dir.filePath(QStringLiteral("p.pdf")), broken},
         broken + QStringLiteral(": Failed to open exercise: ")},
        // A name that would clear the terminal is printed escaped.
        {{QStringLiteral("--print-to"), m_dir.filePath(QStringLiteral("p.pdf")), missing + QStringLiteral("\x1b[2J")},
         missing + QStringLiteral("\\x1b[2J: Failed to open document.")},
    };
    // Only where nothing would come out of a real printer.
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        rows.push_back({{QStringLiteral("--print"), file}, QStringLiteral("Cannot print: no printer is set up.")});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.arguments.join(QLatin1Char(' ')).toStdString());
        messages.clear();
        int exitCode = 0;
        // Capturing covers a single start and has to be ended before the checks, so that their own
        // output is not swallowed.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Start(row.arguments, &exitCode));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(exitCode, 1);
        // A search and not a comparison, because the expected text may be just the beginning: the
        // broken exercise's line goes on after "Failed to open exercise: ".
        EXPECT_NE(err.find("tesmar: " + row.says.toStdString()), std::string::npos) << err;
        EXPECT_TRUE(messages.empty());
    }
    // Documents that cannot be opened must fail before the output is created, so not even an empty
    // PDF is left.
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("p.pdf"))));

    // In the window: the print dialog accepted with a printer that cannot
    // write its file.
    ASSERT_TRUE(Start({file}));
    messages.clear();
    View()->Printer()->setOutputFormat(QPrinter::PdfFormat);
    View()->Printer()->setOutputFileName(blocker + QStringLiteral("/window.pdf"));
    // Proves that the dialog really came up; without it a print that never asked could not be told
    // from one that did.
    bool answered = false;
    dialogs.Answer<QPrintDialog>([&answered](QPrintDialog&) {
        answered = true;
        // Accepted as set up, without the dialog's own checks of the file.
        return int(QDialog::Accepted);
    });
    Action(Cmd::kFilePrint)->trigger();
    ASSERT_TRUE(answered);
    // With a window open the same failure is shown in a box, not on stderr.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              QStringLiteral("Cannot print to %1/window.pdf: the file cannot be written.").arg(blocker));
}

TEST_F(ShellFileTest, AnExercisePrintsItsStart)
{
    int exitCode = -1;
    // An exercise is given to --print-to like a construction file.
    EXPECT_FALSE(Start(
        {QStringLiteral("--print-to"), Printed(), QStringLiteral(TESMAR_EXERCISES "/03-equilateral.tsme")}, &exitCode));
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(messages.empty());
    QFile pdf(Printed());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
    // The given points A and B are on the page.
    const QImage page = PageImage(Printed());
    // Without poppler's tools the test ends here and does not count as skipped, since the checks
    // above have already run.
    if (page.isNull())
        return;
    int marked = 0;
    // The comparison yields 0 or 1, so the sum counts the pixels that are not pure white. A blank
    // page gives 0.
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            marked += page.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(marked, 0);
}
