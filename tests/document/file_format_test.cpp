// The construction file against the folder of small files in tests/data: each
// NAME.tsm opens to exactly the lines of NAME.expected (what the object panel
// lists) or fails with the message in NAME.error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ConstructionFile.h"
#include "EList.h"
#include "EScript.h"
#include "TextFile.h"

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path DataDir()
{
    // Given by the build: __FILE__ may be relative (a compiler cache rewrites
    // paths), and the tests do not run from the source folder.
    return fs::path(TESMAR_TEST_DATA);
}

std::vector<unsigned char> ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ReadText(const fs::path& path)
{
    const std::vector<unsigned char> bytes = ReadBytes(path);
    return {bytes.begin(), bytes.end()};
}

// The lines as the object panel lists them: copied into its 256-byte buffer,
// which cuts a longer line, and read as a person reads them (UTF-8); a hidden
// step's line is marked as tesmar-cli show marks it, and each group of steps
// a tool made follows as a line of its own.
std::string Listing(const EList& list)
{
    std::string out;
    char line[256];
    for (int32_t n = 1; n <= list.stepCount(); ++n) {
        out += ToDisplayUtf8(list.ListLineInto(n, line, sizeof line), EControls::Escape);
        out += list.IsHidden(n) ? "  hidden\n" : "\n";
    }
    for (int32_t n = 1; n <= list.stepCount(); ++n) {
        const EItem& s = *list.StepPtr(n);
        if (!s.group || s.groupIndex != 0)
            continue;
        out += "group " + std::to_string(n) + ".." + std::to_string(n + s.group->size - 1) + ": " + s.group->tool;
        for (std::size_t i = 0; i < s.group->inputs.size(); ++i)
            out += (i == 0 ? "(" : ",") + StepName(list, s.group->inputs[i]);
        out += ") makes";
        for (const int32_t output : s.group->outputs)
            out += " " + StepName(list, n + output);
        out += "\n";
    }
    return out;
}

std::vector<std::string> DataFileNames()
{
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(DataDir()))
        if (e.path().extension() == ".tsm")
            names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class DataFile : public testing::TestWithParam<std::string> {
protected:
    fs::path Path(const char* extension) const { return DataDir() / (GetParam() + extension); }
};

TEST_P(DataFile, OpensToItsExpectedStepsOrError)
{
    const std::vector<unsigned char> bytes = ReadBytes(Path(".tsm"));
    const ELoadResult fromBytes = LoadConstruction(bytes);
    const ELoadResult fromFile = LoadConstructionFile(Path(".tsm"));

    if (fs::exists(Path(".error"))) {
        for (const ELoadResult* r : {&fromBytes, &fromFile}) {
            EXPECT_FALSE(r->ok());
            EXPECT_EQ(std::string(LoadErrorMessage(r->error)) + "\n", ReadText(Path(".error")));
            EXPECT_EQ(r->list, nullptr) << "a failed load hands out no partial construction";
        }
        return;
    }
    ASSERT_TRUE(fs::exists(Path(".expected"))) << GetParam() << ".tsm has no expectation";
    const std::string expected = ReadText(Path(".expected"));
    for (const ELoadResult* r : {&fromBytes, &fromFile}) {
        ASSERT_TRUE(r->ok()) << LoadErrorMessage(r->error);
        EXPECT_EQ(Listing(*r->list), expected);
        // Every record is either a step or reported as skipped.
        EXPECT_EQ(static_cast<std::size_t>(r->list->stepCount()) + r->skipped.size(),
                  static_cast<std::size_t>(std::max(r->records, 0)));
    }
    EXPECT_EQ(fromFile.records, fromBytes.records);
    EXPECT_EQ(fromFile.skipped, fromBytes.skipped);

    // Whatever the file held, saving what was opened and opening that again
    // gives the same steps with nothing left to skip.
    const ELoadResult again = LoadConstruction(StoreConstruction(*fromBytes.list));
    ASSERT_TRUE(again.ok());
    EXPECT_TRUE(again.skipped.empty());
    EXPECT_EQ(Listing(*again.list), expected);
}

INSTANTIATE_TEST_SUITE_P(TestsData, DataFile, testing::ValuesIn(DataFileNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(DataFolder, HoldsTheFiles)
{
    EXPECT_GE(DataFileNames().size(), 20u) << "looked in " << DataDir();
}

ELoadResult LoadData(const std::string& name)
{
    return LoadConstruction(ReadBytes(DataDir() / (name + ".tsm")));
}

TEST(LoadConstruction, ReportsTheRecordsItReadAndSkipped)
{
    struct Row {
        const char* name;
        int32_t records;
        std::vector<int32_t> skipped;
    };
    const Row rows[] = {
        {"skipped_shifts", 13, {3, 7, 8, 9, 10, 13}},
        {"first_records_anything", 3, {}},
        {"late_given", 6, {}},
        {"trailer_not_finite", 6, {3, 4}},
        {"beyond_any_number", 8, {5, 6, 7}},
        {"trailer_bad_tag", 4, {3}},
        {"empty", 0, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ELoadResult r = LoadData(row.name);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.records, row.records);
        EXPECT_EQ(r.skipped, row.skipped);
    }
}

// Files that are no construction and would block or pass for an empty one:
// a pipe (opening it waits for a writer), devices and /proc files (which
// report size 0, and /dev/zero never ends).
TEST(LoadConstructionFile, RefusesWhatIsNotARegularFile)
{
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the module's file system under node makes no real pipes; the page reads bytes, not paths";
#endif
    const fs::path dir = fs::temp_directory_path() / ("tesmar_fifo_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path fifo = dir / "pipe.tsm";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Row {
        const char* name;
        fs::path path;
        ELoadError error;
    };
    const Row rows[] = {
        {"a pipe", fifo, ELoadError::NotRegularFile},
        {"/dev/null", "/dev/null", ELoadError::UnexpectedFormat},
        {"/dev/zero", "/dev/zero", ELoadError::UnexpectedFormat},
        {"a file of /proc", "/proc/self/status", ELoadError::UnexpectedFormat},
        {"a folder", dir, ELoadError::CannotOpen},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ELoadResult r = LoadConstructionFile(row.path);
        EXPECT_EQ(r.error, row.error);
        EXPECT_EQ(r.list, nullptr);
    }
    std::string text, error;
    EXPECT_FALSE(ReadTextFile(fifo, 1000, text, error));
    EXPECT_EQ(error, "is not a regular file");
    EXPECT_FALSE(ReadTextFile("/dev/zero", 1000, text, error));
    EXPECT_EQ(error, "is not a regular file");
    fs::remove_all(dir);
}

TEST(LoadConstruction, RebuildsParentsAndCoordinates)
{
    const ELoadResult r = LoadData("line_descending");
    ASSERT_TRUE(r.ok());
    const EItem line = r.list->GetStep(3);
    EXPECT_EQ(line.parentA, 1);
    EXPECT_EQ(line.parentB, 2);
    // Derived in the stored order, as the line chosen from B to A is in
    // memory: it runs from A to B.
    ASSERT_TRUE(line.object.line);
    EXPECT_EQ(line.object.line->P1().x.Value(), 0.0);
    EXPECT_EQ(line.object.line->P2().x.Value(), 1.0);
    const EItem circle = r.list->GetStep(4);
    EXPECT_EQ(circle.parentA, 2) << "a circle's parents keep their order";
    EXPECT_EQ(circle.parentB, 1);

    const ELoadResult six = LoadData("six_steps");
    ASSERT_TRUE(six.ok());
    const EItem c = six.list->GetStep(6);
    ASSERT_TRUE(c.object.point);
    // The apex above AB of the equilateral triangle: on both circles.
    EXPECT_DOUBLE_EQ(c.object.point->x.Value(), 0.5);
    EXPECT_NEAR(std::abs(c.object.point->y.Value()), std::sqrt(3.0) / 2, 1e-12);
    EXPECT_TRUE(six.list->GetStep(4).object.Hit(*c.object.point));
    EXPECT_TRUE(six.list->GetStep(5).object.Hit(*c.object.point));

    const ELoadResult late = LoadData("late_given");
    ASSERT_TRUE(late.ok());
    ASSERT_TRUE(late.list->GetStep(3).object.point);
    EXPECT_EQ(late.list->GetStep(3).object.point->x.Value(), -0.5);
    EXPECT_EQ(late.list->GetStep(3).object.point->y.Value(), 2.25);
    EXPECT_EQ(late.list->GetStep(3).parentA, 0);
}

// Storing writes N and (parentA, parentB, kind) per step, byte for byte the
// files of the folder, with the trailer only when a construction has given
// points after the first two.
std::unique_ptr<EList> SixSteps()
{
    auto list = std::make_unique<EList>();
    list->Seed();
    EXPECT_TRUE(list->AddStep(1, 2, 2));
    EXPECT_TRUE(list->AddStep(1, 2, 3));
    EXPECT_TRUE(list->AddStep(2, 1, 3));
    EXPECT_TRUE(list->AddStep(4, 5, 1));
    return list;
}

std::unique_ptr<EList> LateGiven()
{
    auto list = std::make_unique<EList>();
    list->Seed();
    list->AddGiven(EObject(EPoint(-0.5, 2.25)));
    EXPECT_TRUE(list->AddStep(3, 1, 2));
    list->AddGiven(EObject(EPoint(3.0, -1.0)));
    EXPECT_TRUE(list->AddStep(5, 2, 3));
    return list;
}

TEST(StoreConstruction, WritesTheFolderFilesByteForByte)
{
    struct Row {
        const char* name;
        std::unique_ptr<EList> (*build)();
        std::size_t size;
    };
    const Row rows[] = {
        {"seeded",
         [] {
             auto l = std::make_unique<EList>();
             l->Seed();
             return l;
         },
         28},
        {"six_steps", SixSteps, 76},
        {"late_given", LateGiven, 4 + 12 * 6 + 8 + 2 * 20},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<unsigned char> stored = StoreConstruction(*row.build());
        EXPECT_EQ(stored.size(), row.size);
        EXPECT_EQ(stored, ReadBytes(DataDir() / (std::string(row.name) + ".tsm")));
    }
    // An empty construction is N = 0, which opens as empty again.
    EXPECT_EQ(StoreConstruction(EList()), std::vector<unsigned char>(4, 0));
}

TEST(StoreConstruction, OpenedFilesSaveBackUnchanged)
{
    for (const char* name : {"seeded", "six_steps", "late_given", "many_points"}) {
        SCOPED_TRACE(name);
        const std::vector<unsigned char> bytes = ReadBytes(DataDir() / (std::string(name) + ".tsm"));
        const ELoadResult r = LoadConstruction(bytes);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(StoreConstruction(*r.list), bytes);
    }
}

// Files that never reach the loader's records.
class FileOnDisk : public testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() /
              ("tesmar_file_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A file claiming n records, `size` bytes long; sparse, so a huge size
    // costs nothing unless the loader reads it.
    fs::path SparseFile(int32_t n, uintmax_t size) const
    {
        const fs::path path = dir / "big.tsm";
        {
            std::ofstream out(path, std::ios::binary);
            const unsigned char header[4] = {static_cast<unsigned char>(n), static_cast<unsigned char>(n >> 8),
                                             static_cast<unsigned char>(n >> 16), static_cast<unsigned char>(n >> 24)};
            out.write(reinterpret_cast<const char*>(header), 4);
        }
        fs::resize_file(path, size);
        return path;
    }

    fs::path dir;
};

TEST_F(FileOnDisk, MissingFileCannotBeOpened)
{
    const ELoadResult r = LoadConstructionFile(dir / "missing.tsm");
    EXPECT_EQ(r.error, ELoadError::CannotOpen);
    EXPECT_STREQ(LoadErrorMessage(r.error), "Failed to open document.");
    EXPECT_EQ(r.list, nullptr);
}

TEST_F(FileOnDisk, RecordCountAboveTheCapFailsWithoutReading)
{
    const int32_t n = kMaxFileRecords + 1;
    const uintmax_t full = 4 + 12 * static_cast<uintmax_t>(n);
    EXPECT_EQ(LoadConstructionFile(SparseFile(n, full)).error, ELoadError::TooLarge);
    EXPECT_EQ(LoadConstructionFile(SparseFile(n, full - 1)).error, ELoadError::UnexpectedFormat);
}

}  // namespace

// Files that carry blocks are written back byte for byte: the given-point
// blocks first, then the hidden steps' block; a construction that needs no
// block is the plain format.
TEST(StoreConstruction, WritesTheBlocksItReadsBack)
{
    for (const char* name : {"hidden_steps", "hidden_after_given", "late_given", "six_steps"}) {
        SCOPED_TRACE(name);
        const std::vector<unsigned char> bytes = ReadBytes(DataDir() / (std::string(name) + ".tsm"));
        const ELoadResult r = LoadConstruction(bytes);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(StoreConstruction(*r.list), bytes);
    }
    ELoadResult r = LoadData("hidden_steps");
    ASSERT_TRUE(r.list->SetHidden(4, false));
    ASSERT_TRUE(r.list->SetHidden(5, false));
    EXPECT_EQ(StoreConstruction(*r.list), ReadBytes(DataDir() / "six_steps.tsm"));
}
