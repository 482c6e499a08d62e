// The page's pictures against tesmar-cli render's: the module writes the TikZ
// and the SVG of a view byte for byte as the command line writes them for
// the same view (its size, zoom and pan as the page's scale and middle).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Session.h"

using nlohmann::json;

namespace {

const std::filesystem::path kData = TESMAR_TEST_DATA;

// Binary mode keeps every byte as stored. A file that can't be opened gives an empty vector, not
// an error, so the test checks that the fixture exists first.
std::vector<unsigned char> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Binary here too, since translated line endings would break the byte-for-byte comparison. An
// output that can't be opened reads as an empty string.
std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Row {
    const char* name;
    const char* file;
    // The zoom is a divisor in the scale below, so it must not be 0.
    int width, height, zoom, panX, panY;
    const char* switches;  // the CLI's options, and the page's the same
    bool points, lines, circles;
    const char* background;  // "white", "black" or "" (the format's own)
};

}  // namespace

TEST(SessionPictures, TikzAndSvgAreTheCommandLinesForTheSameView)
{
    const Row rows[] = {
        {"defaults", "six_steps.tsm", 800, 600, 1000, 0, 0, "", false, false, false, ""},
        {"zoomed, panned, every switch", "six_steps.tsm", 640, 360, 700, 37, -52, "--points --lines --circles", true,
         true, true, ""},
        {"black, tall", "hidden_steps.tsm", 300, 500, 1300, -10, 4, "--lines", false, true, false, "black"},
        {"white, letters", "seeded.tsm", 500, 500, 900, 0, 0, "--circles", false, false, true, "white"},
    };
    const std::filesystem::path work = std::filesystem::temp_directory_path() / "tesmar_session_pictures";
    std::filesystem::create_directories(work);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (!std::filesystem::exists(kData / row.file))
            FAIL() << "missing fixture " << row.file;
        Session s;
        // A reply without an "ok" key counts as a failed open.
        ASSERT_TRUE(json::parse(s.Open(ReadBytes(kData / row.file), row.file)).value("ok", false));
        // The window's mapping: the shorter side spans `zoom` logical units,
        // 128 to a plane unit; the pan moves the logical origin.
        const double scale = std::min(row.width, row.height) / double(row.zoom) * 128.0;
        // For the second row the scale is 360 / 700 * 128, about 65.83, and the pan 37,-52 becomes
        // the middle cx = -0.2890625, cy = 0.40625: the sign flips and 128 logical units make one
        // plane unit. The cast to double matters, as 360 / 700 in integers would be 0.
        json picture = {{"width", row.width},
                        {"height", row.height},
                        {"scale", scale},
                        {"cx", -row.panX / 128.0},
                        {"cy", -row.panY / 128.0}};
        for (const char* format : {"tex", "svg"}) {
            SCOPED_TRACE(format);
            const bool tex = std::string(format) == "tex";
            const std::string background = row.background;
            // With no background named, the TikZ is asked for with paper and the SVG without. A
            // named one decides for both formats: "white" gives paper, "black" none.
            const bool paper = background.empty() ? tex : background == "white";
            const json options = {{"points", row.points},
                                  {"lines", row.lines},
                                  {"circles", row.circles},
                                  {"paper", paper},
                                  {"picture", picture}};
            const std::string ours = tex ? s.Tikz(options.dump()) : s.Svg(options.dump());
            // The command has no option for the format, so only the extension, cli.tex or cli.svg,
            // tells the two runs apart.
            const std::filesystem::path out = work / (std::string("cli.") + format);
            // Each row writes to the same two names, so an output left by an earlier row must not
            // be read as this one's.
            std::filesystem::remove(out);
            std::string command = std::string("\"") + TESMAR_CLI + "\" render \"" + (kData / row.file).string() +
                                  "\" -o \"" + out.string() + "\" --size " + std::to_string(row.width) + "x" +
                                  std::to_string(row.height) + " --zoom " + std::to_string(row.zoom) + " --pan " +
                                  std::to_string(row.panX) + "," + std::to_string(row.panY) + " " + row.switches;
            // Without a named background the option is left out, and the command line falls back
            // on its own default for the format.
            if (!background.empty())
                command += " --background " + background;
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
            const std::string theirs = ReadText(out);
            // Two empty texts would compare equal and prove nothing.
            ASSERT_FALSE(theirs.empty());
            EXPECT_EQ(ours, theirs);
        }
    }
    std::filesystem::remove_all(work);
}

TEST(SessionPictures, APictureOfNoViewIsNothing)
{
    // A construction is opened first, so that the empty answers below come from the options and
    // not from an empty session.
    Session s;
    ASSERT_TRUE(json::parse(s.Open(ReadBytes(kData / "six_steps.tsm"), "six_steps.tsm")).value("ok", false));
    // In order: no JSON at all, no picture, a width of 0, a negative scale, and a middle that is
    // text instead of a number.
    for (const char* options : {"", "{}", R"({"picture": {"width": 0, "height": 10, "scale": 1, "cx": 0, "cy": 0}})",
                                R"({"picture": {"width": 10, "height": 10, "scale": -1, "cx": 0, "cy": 0}})",
                                R"({"picture": {"width": 10, "height": 10, "scale": 1, "cx": "a", "cy": 0}})"}) {
        SCOPED_TRACE(options);
        EXPECT_EQ(s.Svg(options), "");
        EXPECT_EQ(s.Tikz(options), "");
    }
}
