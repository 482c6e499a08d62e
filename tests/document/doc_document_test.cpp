// The document: the new/open/save cycle, the modified flag and the history.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "CTesmarDoc.h"
#include "DisplayText.h"
#include "WholeFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The list's own lines, coordinates rounded to two places: good for comparing labels and parents,
// too coarse to prove that two constructions are equal. Dump serves for that.
std::vector<std::string> Lines(const EList& list)
{
    std::vector<std::string> lines;
    // Steps count from 1 and the last one is stepCount() itself.
    for (int32_t n = 1; n <= list.stepCount(); ++n)
        lines.push_back(list.ListLine(n).Text());
    return lines;
}

// Every observable part of every step, coordinates included.
std::string Dump(const EList& list)
{
    // Two lists are compared by comparing these texts. %.17g prints enough digits to tell any two
    // different finite doubles apart, so equal dumps mean equal coordinates and not merely close
    // ones.
    std::string out;
    for (int32_t n = 1; n <= list.stepCount(); ++n) {
        const EItem s = list.GetStep(n);
        // Room for the longest text: a double takes at most 24 characters with %.17g, so a line's
        // four with their punctuation need about 102.
        char buf[256];
        std::snprintf(buf, sizeof buf, "%d %d %d %d %d:", s.number, s.pointNo, s.parentA, s.parentB, s.kind);
        out += buf;
        // At most one branch runs, chosen by which shape the object holds. An object with no shape
        // empties buf, since the header is still in it and would otherwise be added a second time
        // below.
        if (s.object.point)
            std::snprintf(buf, sizeof buf, "P(%.17g,%.17g)", s.object.point->x.Value(), s.object.point->y.Value());
        else if (s.object.line)
            std::snprintf(buf, sizeof buf, "L(%.17g,%.17g,%.17g,%.17g)", s.object.line->p1.x.Value(),
                          s.object.line->p1.y.Value(), s.object.line->p2.x.Value(), s.object.line->p2.y.Value());
        else if (s.object.circ)
            std::snprintf(buf, sizeof buf, "C(%.17g,%.17g,%.17g)", s.object.circ->cx.Value(), s.object.circ->cy.Value(),
                          s.object.circ->radius.Value());
        else
            buf[0] = 0;
        out += buf;
        out += '\n';
    }
    return out;
}

// Seeded, then the lines and circles of A and B and their upper crossing.
void BuildVesica(CTesmarDoc& doc)
{
    // ASSERT_TRUE returns from this helper only, so a failure here is recorded but the calling
    // test runs on. Callers get an untitled, modified document.
    ASSERT_TRUE(doc.OnNewDocument());
    // The codes are 1 for a point, 2 for a line and 3 for a circle. After the seeds, steps 1 A and
    // 2 B, this makes 3 lAB, 4 cAB, 5 cBA and 6 C. The tests below use these numbers, so the order
    // here must stay. The first tuple fixes the type of the brace lists after it.
    for (auto [a, b, code] : {std::tuple{1, 2, 2}, {1, 2, 3}, {2, 1, 3}, {4, 5, 1}})
        ASSERT_TRUE(doc.Apply([&](EList& l) { return l.AddStep(a, b, code); }));
}

TEST(Document, NewSeeds)
{
    CTesmarDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(Lines(*doc.GetList()),
              (std::vector<std::string>{" 1) pA   Give(0.00,0.00)", " 2) pB   Give(1.00,0.00)"}));
    EXPECT_TRUE(doc.GetList()->Pending().IsEmpty());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetTitle(), "Untitled");
}

TEST(Document, SaveThenOpenGivesTheSameSteps)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("vesica.tsm");
    CTesmarDoc doc;
    BuildVesica(doc);
    // A given point has no parents to be derived from, so its coordinates must come back from the
    // file themselves. Both values are exact in binary.
    doc.Apply([](EList& l) { return l.AddGiven(EObject(EPoint(-0.5, 2.25))); });
    ASSERT_TRUE(doc.IsModified());
    QString error;
    ASSERT_TRUE(doc.OnSaveDocument(path, &error)) << error.toStdString();
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetTitle(), "vesica.tsm");

    // Read into a second document, so that the comparison cannot pass on steps still in memory
    // from the save.
    CTesmarDoc other;
    ASSERT_TRUE(other.OnOpenDocument(path, &error)) << error.toStdString();
    EXPECT_EQ(Dump(*other.GetList()), Dump(*doc.GetList()));
    EXPECT_FALSE(other.IsModified());
    EXPECT_EQ(other.GetPathName(), QFileInfo(path).absoluteFilePath());
}

TEST(Document, FailedOpenLeavesTheDocumentAsItWas)
{
    QTemporaryDir dir;
    // Each row fails at a different stage: no file, a file too short for its four-byte count, and
    // a count of 5 followed by 36 bytes, which at 12 bytes a record is only three.
    struct Row {
        const char* name;
        QByteArray bytes;  // null: no such file
        const char* message;
    } rows[] = {
        {"missing file", QByteArray(), "Failed to open document."},
        {"three bytes", QByteArray("\x02\x00\x00", 3), "Unexpected file format."},
        {"N = 5 with three records", QByteArray("\x05\x00\x00\x00", 4) + QByteArray(36, '\0'),
         "Unexpected file format."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = dir.filePath(QString::fromLatin1(row.name) + ".tsm");
        // A null array differs from an empty one in Qt: null leaves the path without a file, so
        // that opening it must fail.
        if (!row.bytes.isNull()) {
            QFile f(path);
            // The file is closed, and its bytes flushed, when f leaves this block, before the
            // document opens the path.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(row.bytes);
        }
        CTesmarDoc doc;
        // Start from a modified construction of six steps, so that a failed open that had already
        // cleared or replaced something would show in the steps, the mark or the title.
        BuildVesica(doc);
        const std::string before = Dump(*doc.GetList());
        QString error;
        EXPECT_FALSE(doc.OnOpenDocument(path, &error));
        EXPECT_EQ(error.toStdString(), row.message);
        EXPECT_EQ(Dump(*doc.GetList()), before);
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(doc.GetTitle(), "Untitled");
    }
}

TEST(Document, FailedSaveKeepsTheOldFileAndTheModifiedMark)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.tsm");
    CTesmarDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    ASSERT_TRUE(doc.OnSaveDocument(path));
    // This line is in memory only. The failed saves below must neither write it to keep.tsm nor
    // count it as saved.
    doc.Apply([](EList& l) { return l.AddStep(1, 2, 2); });
    QString error;
    // A path below a regular file cannot be written, whoever runs the test.
    EXPECT_FALSE(doc.OnSaveDocument(path + "/inside.tsm", &error));
    EXPECT_EQ(error, "Failed to save document: Not a directory");
    EXPECT_TRUE(doc.IsModified());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The four-byte count and two records of 12 bytes, the seeds alone: 4 + 2 * 12 = 28. With the
    // line it would be 40.
    EXPECT_EQ(f.size(), 28);

    // A device takes the bytes and keeps none: a save through a link to
    // /dev/null fails, and the link stays.
    const QString link = dir.filePath("null.tsm");
    ASSERT_TRUE(QFile::link("/dev/null", link));
    EXPECT_FALSE(doc.OnSaveDocument(link, &error));
    EXPECT_EQ(error, "Failed to save document: Not a regular file.");
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), "/dev/null");
    EXPECT_TRUE(doc.IsModified());
}

TEST(Document, SeesWhenItsFileChangedOnDisk)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("shared.tsm");
    CTesmarDoc first, second;
    ASSERT_TRUE(first.OnNewDocument());
    EXPECT_FALSE(first.ChangedOnDisk()) << "an untitled document has no file";
    ASSERT_TRUE(first.OnSaveDocument(path));
    // Both documents now hold the same file, each with its own idea of what it last read or wrote.
    ASSERT_TRUE(second.OnOpenDocument(path));
    EXPECT_FALSE(first.ChangedOnDisk());
    EXPECT_FALSE(second.ChangedOnDisk());

    // The same size and, within a coarse clock, the same time: the new file
    // is still told apart.
    ASSERT_TRUE(second.OnSaveDocument(path));
    // The second document wrote back the steps it had read, so the contents do not differ either.
    // The one that saved takes the new file as its own and sees no change.
    EXPECT_TRUE(first.ChangedOnDisk());
    EXPECT_FALSE(second.ChangedOnDisk());
    ASSERT_TRUE(first.OnOpenDocument(path));
    EXPECT_FALSE(first.ChangedOnDisk());
    // A file that is gone counts as changed. Saving again makes it anew and brings document and
    // disk back into step.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_TRUE(first.ChangedOnDisk());
    ASSERT_TRUE(first.OnSaveDocument(path));
    EXPECT_FALSE(first.ChangedOnDisk());
}

// A 64 KiB tmpfs filled to its last byte: a real full disk. Mounting needs
// root; elsewhere the test says so and skips.
class FullDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Without root the mount is not even tried. Mounting over the temporary directory makes
        // Path() lead into the small file system.
        if (geteuid() != 0 || ::mount("none", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, "size=64k") != 0)
            GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
        // TearDown runs after a skipped SetUp too, and this flag keeps it from unmounting what was
        // never mounted.
        m_bMounted = true;
    }
    void TearDown() override
    {
        // Detaching works even while a file in it is still open. It must come before m_dir is
        // destroyed, which removes the directory and cannot do so while something is mounted on
        // it.
        if (m_bMounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    void Fill()
    {
        // Unbuffered, so that each write reports what the file system took. A buffered QFile would
        // accept bytes that the disk has no room for.
        QFile filler(m_dir.filePath("filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(512, 'x');
        // Whole blocks until one is refused or cut short, then single bytes for whatever room is
        // left.
        while (filler.write(block) == block.size()) {
        }
        for (const QByteArray byte(1, 'x'); filler.write(byte) == 1;) {
        }
    }
    QString Path(const char* name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    bool m_bMounted = false;
};

TEST_F(FullDisk, FailedSaveSaysSoAndKeepsTheOldFileWhole)
{
    const QString path = Path("kept.tsm");
    CTesmarDoc doc;
    BuildVesica(doc);
    // Saved while there is still room: this is the old file that the failed save must leave alone.
    ASSERT_TRUE(doc.OnSaveDocument(path));
    const std::string saved = Dump(*doc.GetList());
    const qint64 size = QFileInfo(path).size();
    ASSERT_GT(size, 0);
    // This leaves a second file, filler, beside kept.tsm, hence the count of two files at the end.
    Fill();
    // The line through A and C, so that the document differs from the saved file.
    ASSERT_TRUE(doc.Apply([](EList& l) { return l.AddStep(1, 6, 2); }));
    QString error;
    EXPECT_FALSE(doc.OnSaveDocument(path, &error));
    EXPECT_EQ(error, "Failed to save document: No space left on device");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(QFileInfo(path).size(), size);
    // The size alone would miss bytes overwritten in place, so the old file is also read back and
    // compared step by step.
    CTesmarDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(path));
    EXPECT_EQ(Dump(*reread.GetList()), saved);
    // No temporary file is left beside it, hidden or not.
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// A save replaces the file by a copy written beside it. A copy that a kill
// left is removed by the next save of that file, and nothing else is; the
// file keeps its permissions, and a link to it stays a link.
TEST(WholeFile, ASaveRemovesTheCopyAKilledSaveLeftAndKeepsTheFilesMode)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.tsm");
    // WriteWholeFile returns the error as text, and an empty text means success.
    ASSERT_TRUE(WriteWholeFile(path, "first").isEmpty());
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    // Read back rather than written out, because Qt also reports the current user's rights here,
    // which were not among the flags set.
    const QFile::Permissions mode = QFile::permissions(path);
    // Near misses that must survive, each differing in one way from the leftover
    // .keep.tsm.saving-AbC123: a visible backup, an ending of seven characters instead of six,
    // another file's copy, and a name without the leading dot and the word saving.
    const QStringList others = {"keep.tsm.backup", ".keep.tsm.saving-toolong", ".other.tsm.saving-AbC123",
                                "keep.tsm.AbC123"};
    // The leftover is written last. Each of these saves is of a different file, so none of them
    // clears it away early.
    for (const QString& name : others + QStringList{".keep.tsm.saving-AbC123"})
        ASSERT_TRUE(WriteWholeFile(dir.filePath(name), "x").isEmpty());
    const QString link = dir.filePath("link.tsm");
    ASSERT_TRUE(QFile::link(path, link));

    // Saved through the link, so the leftover has to be looked for under the name of the target,
    // keep.tsm, and not under link.tsm.
    ASSERT_TRUE(WriteWholeFile(link, "second").isEmpty());
    // Hidden entries are included because the copies start with a dot and would otherwise be
    // missed.
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    QStringList expected = others + QStringList{"keep.tsm", "link.tsm"};
    expected.sort();
    EXPECT_EQ(left, expected);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "second");
    EXPECT_EQ(QFile::permissions(path), mode);
    // Checked apart from the comparison above: a file newly created under a common umask such as
    // 022 would be readable by others.
    EXPECT_FALSE(QFile::permissions(path) & QFile::ReadOther);
}

// A device that refuses every write, written in place through a link; a
// regular file is never put in its place.
TEST(WholeFile, ADeviceThatRefusesWritesIsAFailure)
{
    QTemporaryDir dir;
    const QString link = dir.filePath("out.pdf");
    // On Linux /dev/full can be opened for writing, but a write to it fails as on a full disk. The
    // failure therefore comes after the open.
    ASSERT_TRUE(QFile::link("/dev/full", link));
    EXPECT_FALSE(WriteWholeFile(link, QByteArray(100, 'x')).isEmpty());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), "/dev/full");
    // The same bytes to an ordinary path succeed, so it was the device that made the save above
    // fail.
    EXPECT_TRUE(WriteWholeFile(dir.filePath("fine.bin"), QByteArray(100, 'x')).isEmpty());
    EXPECT_EQ(QFileInfo(dir.filePath("fine.bin")).size(), 100);
}

// A pipe is written in place as a device is: one nobody reads refuses at
// once instead of blocking the writer, one that is read takes the bytes.
TEST(WholeFile, APipeIsWrittenOnlyWhileSomeoneReadsIt)
{
    QTemporaryDir dir;
    const QByteArray pipe = QFile::encodeName(dir.filePath("out.tsm"));
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
    // ENXIO is what a non-blocking open for writing gives on a pipe without a reader. A blocking
    // open would hang the test here.
    EXPECT_EQ(WriteWholeFile(QFile::decodeName(pipe), "bytes"), QString::fromLocal8Bit(std::strerror(ENXIO)));

    // O_NONBLOCK lets the reading end open although no writer is there yet. Without it this call
    // would wait forever, since the writer comes later in the same thread.
    const int reader = ::open(pipe.constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(WriteWholeFile(QFile::decodeName(pipe), "bytes"), QString());
    // Zeroed and longer than the five bytes expected, so that what is read ends in a zero and can
    // be compared as a string.
    char got[16] = {};
    EXPECT_EQ(::read(reader, got, sizeof got), 5);
    EXPECT_STREQ(got, "bytes");
    ::close(reader);
    // The path is still a pipe: the save did not put a regular file in its place.
    EXPECT_FALSE(QFileInfo(QFile::decodeName(pipe)).isFile());
}

TEST(Document, PendingChangesAloneDoNotModify)
{
    CTesmarDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    // Apply hands back the operation's own result, and here choosing succeeds without making a
    // history entry.
    EXPECT_TRUE(doc.Apply([](EList& l) { return l.Pending().Select(1); }));
    EXPECT_TRUE(doc.Apply([](EList& l) { return l.Pending().Select(2); }));
    EXPECT_TRUE(doc.Apply([](EList& l) { return l.Pending().Toggle(); }));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.History().Count(), 0u);
    // A line needs two different points. The refused operation returns false through Apply and
    // leaves the mark unset.
    EXPECT_FALSE(doc.Apply([](EList& l) { return l.AddStep(1, 1, 2); }));
    EXPECT_FALSE(doc.IsModified());
}

// What the document tells its listeners (the panel, the status bar, the
// title, the exercise dock): each change once, with the first step it
// touched, and a replacement alone.
TEST(Document, SignalsSayWhatChanged)
{
    QTemporaryDir dir;
    const QString saved = dir.filePath("vesica.tsm");
    {
        // This document serves only to write the file that the "open" row reads.
        CTesmarDoc doc;
        BuildVesica(doc);
        ASSERT_TRUE(doc.OnSaveDocument(saved));
    }
    // One action and the exact sequence of signals it must cause. What prepare does goes unheard,
    // because the listeners are connected after it.
    struct Row {
        const char* name;
        std::function<void(CTesmarDoc&)> prepare;  // not recorded
        std::function<void(CTesmarDoc&)> change;
        std::vector<std::string> heard;
    };
    // Wraps an operation on the list as a change to a document. The operation is captured by value
    // because the returned function outlives this call.
    const auto apply = [](std::function<bool(EList&)> operation) {
        return [operation](CTesmarDoc& d) { d.Apply(operation); };
    };
    // An exercise solved by the line AB.
    const auto openExercise = [](CTesmarDoc& d) {
        // Steps 1 and 2 are the given points, and the reference [1, 2, 2] is their line, which
        // becomes step 3, the goal. The row that solves it adds just that step and so expects
        // "steps 3" first.
        static const std::string kLineAB = R"({"version": 1, "title": "Line", "statement": "The line AB.",
            "start": {"given": [[0, 0], [1, 0]], "steps": []}, "reference": [[1, 2, 2]], "goal": [3]})";
        d.OpenExercise(std::span(reinterpret_cast<const unsigned char*>(kLineAB.data()), kLineAB.size()),
                       QStringLiteral("line.tsme"), QString());
    };
    // The construction has six steps, so a new one is reported as 7. Moving B reports 2, its own
    // number, although later steps follow it. A move that the geometry refuses is silent, while
    // one that the change check refuses is announced with its reason.
    const Row rows[] = {
        {"choose a point", {}, apply([](EList& l) { return l.Pending().Select(1); }), {"choice"}},
        {"clear an empty choice", {}, apply([](EList& l) { return l.Pending().Clear(); }), {}},
        {"construct the chosen pair",
         apply([](EList& l) { return l.Pending().Set(1, 6, kLine); }),
         apply([](EList& l) { return l.Pending().Construct(); }),
         {"steps 7"}},
        {"delete cAB", {}, apply([](EList& l) { return l.DeleteStep(4); }), {"steps 4"}},
        {"hide cBA", {}, [](CTesmarDoc& d) { d.SetStepHidden(5, true); }, {"steps 5"}},
        {"undo a construction",
         apply([](EList& l) { return l.AddGiven(EObject(EPoint(3.0, 3.0))); }),
         [](CTesmarDoc& d) { d.Undo(); },
         {"steps 7"}},
        {"move B", {}, [](CTesmarDoc& d) { d.MoveGiven(2, EPoint(1.0, 0.5)); }, {"steps 2"}},
        {"move B onto A: refused", {}, [](CTesmarDoc& d) { d.MoveGiven(2, EPoint(0.0, 0.0)); }, {}},
        {"drag B",
         [](CTesmarDoc& d) { d.BeginDrag(2); },
         [](CTesmarDoc& d) { d.DragTo(EPoint(1.0, 0.5), 1e-3); },
         {"steps 2"}},
        // Keeping a drag records what its movements did: no step changes.
        {"release a drag",
         [](CTesmarDoc& d) {
             // The drag is begun and moved before anyone listens, so the row hears only what
             // releasing it does.
             d.BeginDrag(2);
             d.DragTo(EPoint(1.0, 0.5), 1e-3);
         },
         [](CTesmarDoc& d) { d.EndDrag(); },
         {}},
        {"cancel a drag",
         [](CTesmarDoc& d) {
             d.BeginDrag(2);
             d.DragTo(EPoint(1.0, 0.5), 1e-3);
         },
         [](CTesmarDoc& d) { d.CancelDrag(); },
         {"steps 2"}},
        {"give a point the check refuses",
         [](CTesmarDoc& d) {
             // A check that returns a text refuses the change, and that text is passed on as the
             // reason.
             d.SetChangeCheck([](const EList&, int32_t, const std::vector<EItem>&) { return QStringLiteral("no"); });
         },
         [](CTesmarDoc& d) { d.GivePoint(EPoint(3.0, 3.0)); },
         {"refused no"}},
        {"new", {}, [](CTesmarDoc& d) { d.OnNewDocument(); }, {"replaced"}},
        {"open", {}, [&saved](CTesmarDoc& d) { d.OnOpenDocument(saved); }, {"replaced"}},
        {"open an exercise", {}, openExercise, {"replaced", "exercise"}},
        {"solve the exercise",
         openExercise,
         apply([](EList& l) { return l.AddStep(1, 2, kLine); }),
         {"steps 3", "exercise", "solved"}},
        {"a hint", openExercise, [](CTesmarDoc& d) { d.Hint(); }, {"exercise"}},
        {"new leaves the exercise", openExercise, [](CTesmarDoc& d) { d.OnNewDocument(); }, {"replaced", "exercise"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh document for each row, so that no exercise, drag or change check carries over to
        // the next.
        CTesmarDoc doc;
        BuildVesica(doc);
        // Rows without a preparation hold an empty function, and calling one would throw.
        if (row.prepare)
            row.prepare(doc);
        std::vector<std::string> heard;
        QObject::connect(&doc, &CTesmarDoc::StepsChanged,
                         [&heard](int32_t from) { heard.push_back("steps " + std::to_string(from)); });
        QObject::connect(&doc, &CTesmarDoc::ChoiceChanged, [&heard] { heard.push_back("choice"); });
        QObject::connect(&doc, &CTesmarDoc::DocumentReplaced, [&heard] { heard.push_back("replaced"); });
        QObject::connect(&doc, &CTesmarDoc::ChangeRefused,
                         [&heard](const QString& why) { heard.push_back("refused " + why.toStdString()); });
        QObject::connect(&doc, &CTesmarDoc::ExerciseChanged, [&heard] { heard.push_back("exercise"); });
        QObject::connect(&doc, &CTesmarDoc::JustSolved, [&heard] { heard.push_back("solved"); });
        row.change(doc);
        // Comparing whole lists catches a missing signal, a repeated one and a wrong order alike.
        EXPECT_EQ(heard, row.heard);
    }
}

// A file some of whose records cannot be made opens with the rest, knows
// which were left out, and is not modified by that; a whole file and a new
// construction leave nothing out.
TEST(Document, AnOpenKnowsWhichRecordsWereLeftOut)
{
    CTesmarDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(TESMAR_TEST_DATA "/skipped_shifts.tsm"));
    // These are record numbers in the file, not step numbers: of 13 records six are left out, and
    // the remaining seven become steps 1 to 7.
    EXPECT_EQ(doc.SkippedOnOpen(), (std::vector<int32_t>{3, 7, 8, 9, 10, 13}));
    EXPECT_EQ(doc.RecordsOnOpen(), 13);
    EXPECT_EQ(doc.GetList()->stepCount(), 7);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.SkippedText().toStdString(), "6 of the 13 records of skipped_shifts.tsm could not be made and were "
                                               "left out (records 3, 7, 8, 9, 10, 13).");

    ASSERT_TRUE(doc.OnOpenDocument(TESMAR_TEST_DATA "/six_steps.tsm"));
    EXPECT_TRUE(doc.SkippedOnOpen().empty());
    EXPECT_TRUE(doc.SkippedText().isEmpty());
    // Opened again so that the new construction has left-out records to forget.
    ASSERT_TRUE(doc.OnOpenDocument(TESMAR_TEST_DATA "/skipped_shifts.tsm"));
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_TRUE(doc.SkippedText().isEmpty());
}

// Each change undone gives back exactly the construction before it, and redone
// the construction after it; the entries are named after what they did.
TEST(Document, UndoAndRedoRestoreExactly)
{
    // Each change runs on the construction of BuildVesica, and text is the name its history entry
    // must get.
    struct Row {
        const char* name;
        std::function<bool(EList&)> change;
        const char* text;
    } rows[] = {
        {"construct a line", [](EList& l) { return l.AddStep(1, 2, 2); }, "Construct Line(pA,pB)"},
        {"construct through the pending step",
         [](EList& l) {
             // The circles are chosen as cAB, cBA, and the toggle turns the pair round, as the
             // entry's text shows. The chain stops at the first call that fails, and Apply then
             // returns false.
             return l.Pending().Select(4) && l.Pending().Select(5) && l.Pending().Toggle() && l.Pending().Construct();
         },
         "Construct Point(cBA,cAB)"},
        {"delete a circle with its dependants", [](EList& l) { return l.DeleteStep(4); }, "Delete cAB"},
        {"delete a given point", [](EList& l) { return l.DeleteStep(1); }, "Delete pA"},
        {"give a point", [](EList& l) { return l.AddGiven(EObject(EPoint(0.25, -3.5))); }, "Give Point"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CTesmarDoc doc;
        BuildVesica(doc);
        const std::size_t entries = doc.History().Count();
        const std::string before = Dump(*doc.GetList());
        ASSERT_TRUE(doc.Apply(row.change));
        const std::string after = Dump(*doc.GetList());
        // A change that did nothing would make the comparisons after undo and redo pass without
        // proving anything.
        ASSERT_NE(after, before);
        ASSERT_EQ(doc.History().Count(), entries + 1);
        EXPECT_EQ(doc.UndoText().toStdString(), row.text);

        // Leaves a step chosen, so that the empty choice after the undo shows that undoing clears
        // it.
        doc.Apply([](EList& l) { return l.Pending().Select(1); });
        doc.Undo();
        EXPECT_EQ(Dump(*doc.GetList()), before);
        EXPECT_TRUE(doc.GetList()->Pending().IsEmpty());
        doc.Redo();
        EXPECT_EQ(Dump(*doc.GetList()), after);
        // Undone a second time, to show that redoing leaves the entry able to be undone again.
        doc.Undo();
        EXPECT_EQ(Dump(*doc.GetList()), before);
    }
}

TEST(Document, ModifiedMarkFollowsSaveAndUndo)
{
    QTemporaryDir dir;
    CTesmarDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    doc.Apply([](EList& l) { return l.AddStep(1, 2, 2); });
    ASSERT_TRUE(doc.OnSaveDocument(dir.filePath("a.tsm")));
    EXPECT_FALSE(doc.IsModified());
    // From here the mark depends on the distance from the saved state: one change past it is
    // modified, undone is clean, undone once more is before it and modified, and redone is clean
    // again.
    doc.Apply([](EList& l) { return l.AddStep(1, 2, 3); });
    EXPECT_TRUE(doc.IsModified());
    doc.Undo();
    EXPECT_FALSE(doc.IsModified());  // back at the saved state
    doc.Undo();
    EXPECT_TRUE(doc.IsModified());
    doc.Redo();
    EXPECT_FALSE(doc.IsModified());

    ASSERT_TRUE(doc.OnNewDocument());  // a fresh history
    EXPECT_EQ(doc.History().Count(), 0u);
    EXPECT_FALSE(doc.IsModified());
}

}  // namespace

// Undo entries name steps as the window shows them, letters beyond "Z"
// included: the 64th point is "p€" in every entry.
TEST(Document, UndoTextsShowLettersBeyondZ)
{
    CTesmarDoc doc;
    doc.OnNewDocument();
    // The two seeds count, so 62 points are added, with x running from 1.0 to 31.5 so that no two
    // coincide.
    while (doc.GetList()->pointCount() < 64)
        ASSERT_TRUE(doc.GivePoint(EPoint(0.5 * doc.GetList()->pointCount(), 1.0)).done);
    const int32_t n = doc.GetList()->stepCount();
    // Letters count up from A, which is 65, so the 64th is 65 + 63 = 128, or 0x80, the euro sign
    // in Windows-1252. The raw label holds that one byte, and DisplayText converts it.
    ASSERT_EQ(DisplayText(doc.GetList()->Label(n).Text()), QStringLiteral("p\u20ac"));
    ASSERT_TRUE(doc.SetStepHidden(n, true));
    EXPECT_EQ(doc.UndoText(), QStringLiteral("Hide p\u20ac"));
    ASSERT_TRUE(doc.MoveGiven(n, EPoint(9.0, 9.0)).done);
    EXPECT_EQ(doc.UndoText(), QStringLiteral("Move p\u20ac"));
    // The step is gone once this returns, so the entry needs the label the point had before its
    // deletion.
    ASSERT_TRUE(doc.Apply([n](EList& l) { return l.DeleteStep(n); }));
    EXPECT_EQ(doc.UndoText(), QStringLiteral("Delete p\u20ac"));
}
