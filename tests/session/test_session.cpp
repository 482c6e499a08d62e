// The browser module's Session: the same answers as the desktop's programs.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "CoreTexts.h"
#include "EString.h"
#include "ETool.h"
#include "Session.h"

using nlohmann::json;

namespace {

// The compact scene's numbers for each item, and where the letter's place
// lies among them.
constexpr std::size_t kFloats = 13;
constexpr std::size_t kLetterX = 11;

std::vector<unsigned char> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const std::filesystem::path kData = TESMAR_TEST_DATA;

// The rows of the steps, each ended by a newline, as `tesmar-cli show` prints them.
std::string Rows(const Session& s)
{
    std::string rows;
    for (const json& step : json::parse(s.Steps()))
        rows += EscapeControls(step["line"].get<std::string>()) + (step.value("hidden", false) ? "  hidden\n" : "\n");
    return rows;
}

// show's output without the group lines that follow the steps.
std::string StepRowsOf(const std::string& shown)
{
    std::string rows;
    std::istringstream in(shown);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("group ", 0) != 0)
            rows += line + "\n";
    return rows;
}

}  // namespace

TEST(Session, EveryDataFileOpensToWhatShowPrints)
{
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kData)) {
        if (entry.path().extension() != ".tsm")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++files;
        Session s;
        const json opened = json::parse(s.Open(ReadBytes(entry.path()), entry.path().filename().string()));
        std::filesystem::path expected = entry.path();
        if (std::filesystem::exists(expected.replace_extension(".expected"))) {
            ASSERT_TRUE(opened["ok"].get<bool>());
            EXPECT_EQ(Rows(s), StepRowsOf(ReadText(expected)));
            // The rows are the ones `show --json` gives, field for field.
            if (std::filesystem::exists(expected.replace_extension(".json"))) {
                EXPECT_EQ(json::parse(s.Steps()), json::parse(ReadText(expected))["steps"]);
            }
        } else {
            ASSERT_TRUE(std::filesystem::exists(expected.replace_extension(".error")));
            EXPECT_FALSE(opened["ok"].get<bool>());
            EXPECT_EQ(opened["error"].get<std::string>() + "\n", ReadText(expected));
            // A failed open leaves the construction as it was.
            EXPECT_EQ(s.StepCount(), 2);
        }
    }
    EXPECT_GT(files, 20);
}

TEST(Session, SkippedRecordsAreSaid)
{
    Session s;
    const json opened = json::parse(s.Open(ReadBytes(kData / "skipped_shifts.tsm"), "skipped_shifts.tsm"));
    ASSERT_TRUE(opened["ok"].get<bool>());
    EXPECT_NE(opened["skipped"].get<std::string>().find("could not be made and were left out (records "),
              std::string::npos)
        << opened;

    // 87,000 records that cannot be made (lines through one point twice):
    // the page says it in one short line.
    std::vector<unsigned char> bytes;
    const auto put = [&bytes](int32_t v) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<unsigned char>(v >> shift & 0xff));
    };
    put(87'002);
    for (const int32_t v : {0, 0, 1, 0, 0, 1})
        put(v);
    for (int k = 3; k <= 87'002; ++k)
        for (const int32_t v : {1, 1, 2})
            put(v);
    const json many = json::parse(s.Open(bytes, "lines.tsm"));
    EXPECT_EQ(many["skipped"],
              "87000 of the 87002 records of lines.tsm could not be made and were left out (records 3, "
              "4, 5, 6, 7, 8, 9, 10, 11, 12, … and 86990 more).");
}

// The core's sentences in the language of the catalogue made from
// translations/tesmar_de.ts at build time, as the page installs it.
TEST(Session, SpeaksTheLanguageOfItsCatalogue)
{
    ASSERT_EQ(InstallCatalogue(ReadText(TESMAR_CATALOGUE_DE)), "");
    Session s;
    EXPECT_EQ(json::parse(s.Open(std::vector<unsigned char>{1, 2, 3}, "x.tsm"))["error"], "Unerwartetes Dateiformat.");
    const json opened = json::parse(s.Open(ReadBytes(kData / "skipped_shifts.tsm"), "skipped_shifts.tsm"));
    EXPECT_EQ(opened["skipped"], "6 der 13 Einträge von skipped_shifts.tsm ließen sich nicht konstruieren und wurden "
                                 "weggelassen (Einträge 3, 7, 8, 9, 10, 13).");
    const std::filesystem::path pack = TESMAR_EXERCISES;
    ASSERT_TRUE(json::parse(s.OpenExercise(ReadBytes(pack / "05-midpoint.tsme"), "05-midpoint.tsme", "de"))["ok"]);
    EXPECT_FALSE(s.DeleteStep(1));
    EXPECT_EQ(s.LastRefusal(), "pA gehört zum Anfang der Aufgabe und kann nicht gelöscht werden.");
    EXPECT_TRUE(json::parse(s.ExerciseState())["movesText"].get<std::string>().ends_with(": 0 Züge (0 G, 0 K)"));
    ASSERT_TRUE(s.Choose(1) && s.Choose(2) && s.Toggle() && s.Construct());
    const json state = json::parse(s.ExerciseState());
    EXPECT_TRUE(state["movesText"].get<std::string>().ends_with(": 1 Zug (0 G, 1 K)"));
    // The goal in words, its number as German writes it.
    EXPECT_EQ(state["missing"], "Der Punkt der Geraden AB bei (0,5; 0) ist noch nicht da.");
    SetCoreTranslation({});
    EXPECT_EQ(json::parse(s.ExerciseState())["movesText"], "Moves so far: 1 move (0 L, 1 C)");
}

// A catalogue's plural rule picks the form; a message it lacks, or whose
// shape it does not know, stays English; a catalogue that cannot be read is
// refused and leaves the translation that was there.
TEST(Session, CataloguesChooseFormsAndFallBackToEnglish)
{
    const char* french = R"json({"language": "fr", "plural": {"singular": [0, 1]}, "contexts": {
        "Moves": {"%n moves (%1 L, %2 C)": ["%n coup (%1 D, %2 C)", "%n coups (%1 D, %2 C)"],
                  "1 move (%1 L, %2 C)": "1 coup (%1 D, %2 C)"},
        "X": {"odd": ["a", "b", "c"], "number": 3, "plain": "simple"}}})json";
    ASSERT_EQ(InstallCatalogue(french), "");
    const struct {
        EMoves moves;
        const char* shown;
    } rows[] = {{{0, 0, 0}, "0 coup (0 D, 0 C)"}, {{1, 1, 0}, "1 coup (1 D, 0 C)"}, {{2, 1, 1}, "2 coups (1 D, 1 C)"}};
    for (const auto& row : rows)
        EXPECT_EQ(MovesText(row.moves), row.shown);
    EXPECT_EQ(CoreText("X", "plain"), "simple");
    EXPECT_EQ(CoreText("X", "odd", 2), "odd");
    EXPECT_EQ(CoreText("X", "number"), "number");
    EXPECT_EQ(CoreText("X", "absent"), "absent");
    EXPECT_EQ(CoreText("Absent", "plain"), "plain");
    // A plural message asked without a count has no form to take.
    EXPECT_EQ(CoreText("Moves", "%n moves (%1 L, %2 C)"), "%n moves (%1 L, %2 C)");

    for (const char* broken : {"", "[]", "{\"contexts\": {}}", R"({"plural": {"singular": ["1"]}, "contexts": {}})",
                               R"({"plural": {"singular": [1]}, "contexts": {"Moves": "x"}})"}) {
        SCOPED_TRACE(broken);
        EXPECT_NE(InstallCatalogue(broken), "");
        EXPECT_EQ(MovesText({2, 1, 1}), "2 coups (1 D, 1 C)");
    }
    SetCoreTranslation({});
}

TEST(Session, StepsChosenAndConstructedSaveTheDesktopsBytes)
{
    Session s;
    ASSERT_TRUE(s.Choose(1));
    ASSERT_TRUE(s.Choose(2));
    EXPECT_EQ(json::parse(s.Pending())["text"], "Line(pA,pB)");
    ASSERT_TRUE(s.Construct());
    ASSERT_TRUE(s.Choose(1) && s.Choose(2) && s.Toggle());
    EXPECT_EQ(json::parse(s.Pending())["label"], "cAB");
    ASSERT_TRUE(s.Construct());
    ASSERT_TRUE(s.Choose(2) && s.Choose(1) && s.Construct());
    ASSERT_TRUE(s.Choose(4) && s.Choose(5) && s.Construct());
    EXPECT_TRUE(s.IsModified());
    EXPECT_EQ(s.Save(), ReadBytes(kData / "six_steps.tsm"));
    EXPECT_FALSE(s.IsModified());
    EXPECT_EQ(Rows(s), ReadText(kData / "six_steps.expected"));
}

// A finger's press goes where the ordinary press takes what lies nearest;
// pictures and print ask for the paper's palette.
TEST(Session, ReachedPlaceAndThePaperPalette)
{
    Session s;
    EXPECT_EQ(json::parse(s.ReachedPlace(0.9, 0.1, 0.2)), json::parse("[1,0]"));
    EXPECT_TRUE(json::parse(s.ReachedPlace(0.9, 0.1, 0.1)).is_null());
    EXPECT_TRUE(json::parse(s.ReachedPlace(0.9, 0.1, std::nan(""))).is_null());
    EXPECT_EQ(json::parse(s.Scene("{}"))["palette"]["background"], "#000000");
    EXPECT_EQ(json::parse(s.Scene("{\"paper\":true}"))["palette"]["background"], "#ffffff");
}

// A page keeps the base drawn and asks for the top alone when only the choice
// changes: the two parts, base first, are the whole scene, with prospective
// objects shown too.
TEST(Session, SceneBaseAndChosenPartsMakeTheWholeScene)
{
    Session s;
    ASSERT_TRUE(s.Choose(1) && s.Choose(2) && s.Construct());                // line AB
    ASSERT_TRUE(s.Choose(1) && s.Choose(2) && s.Toggle() && s.Construct());  // circle about A through B
    EXPECT_EQ(s.LineCount(), 1);
    EXPECT_EQ(s.CircleCount(), 1);
    s.ClearChoice();
    ASSERT_TRUE(s.Choose(4) && s.Choose(3));
    const std::string options = R"("points":true,"lines":true,"circles":true,"showHidden":true)";
    const auto items = [&s, &options](const std::string& part) {
        return json::parse(s.Scene("{" + options + part + "}"))["items"];
    };
    const json whole = items("");
    const json base = items(R"(,"part":"base")");
    const json chosen = items(R"(,"part":"chosen")");
    json joined = base;
    joined.insert(joined.end(), chosen.begin(), chosen.end());
    EXPECT_EQ(joined, whole);
    // On top: the circle and the line as chosen, and the pending crossing.
    ASSERT_EQ(chosen.size(), 3u);
    EXPECT_EQ(chosen[0]["step"], 4);
    EXPECT_EQ(chosen[1]["step"], 3);
    EXPECT_EQ(chosen[2]["step"], 0);
    EXPECT_EQ(chosen[2]["role"], 1);
    EXPECT_EQ(s.SceneFloats("{" + options + R"(,"part":"chosen"})").size(), 3u * kFloats);
    for (const json& item : base)
        EXPECT_NE(item["layer"], 7) << item;
}

// The steps drawn by a scene of floats, with their shapes: {shape, step}.
std::vector<std::pair<int, int>> Drawn(const std::vector<float>& floats)
{
    std::vector<std::pair<int, int>> drawn;
    for (std::size_t k = 0; k + kFloats <= floats.size(); k += kFloats)
        drawn.emplace_back(int(floats[k]), int(floats[k + 5]));
    return drawn;
}

// A point given at A's place: the page gets both letters, side by side, in
// the compact scene as in its JSON, for the whole drawing and for a view.
TEST(Session, LettersAtOnePlaceReachThePageSideBySide)
{
    Session s;
    ASSERT_TRUE(s.GivePoint(0.0, 0.0));
    for (const char* options : {R"({"part":"base"})", R"({"part":"base","view":{"width":400,"height":400,)"
                                                      R"("scale":1000,"cx":0,"cy":0,"margin":10,"labelMargin":50}})"}) {
        SCOPED_TRACE(options);
        const std::vector<float> floats = s.SceneFloats(options);
        std::vector<float> atA;
        for (std::size_t k = 0; k + kFloats <= floats.size(); k += kFloats)
            if (floats[k] == 0 && floats[k + 6] == 0.0f && floats[k + 3] != 0)
                atA.push_back(floats[k + kLetterX]);
        ASSERT_EQ(atA.size(), 2u);
        EXPECT_NEAR(atA[1] - atA[0], 8.0 / 128, 1e-6);
    }
}

TEST(Session, SceneForAViewKeepsWhatShowsThere)
{
    Session s;
    ASSERT_TRUE(s.Choose(1) && s.Choose(2) && s.Construct());                // 3: line AB
    ASSERT_TRUE(s.Choose(1) && s.Choose(2) && s.Toggle() && s.Construct());  // 4: circle about A through B
    ASSERT_TRUE(s.Choose(1) && s.Choose(2) && s.Toggle() && s.Construct());  // 5: the same circle again
    ASSERT_EQ(s.StepCount(), 5);
    const auto view = [](double width, double scale, double cx, double cy) {
        return R"({"part":"base","view":{"width":)" + std::to_string(width) + R"(,"height":)" + std::to_string(width) +
               R"(,"scale":)" + std::to_string(scale) + R"(,"cx":)" + std::to_string(cx) + R"(,"cy":)" +
               std::to_string(cy) + R"(,"margin":10,"labelMargin":50}})";
    };
    const std::vector<std::pair<int, int>> all = {{2, 4}, {2, 5}, {1, 3}, {0, 1}, {0, 2}};
    EXPECT_EQ(Drawn(s.SceneFloats(R"({"part":"base"})")), all);
    const struct {
        const char* what;
        std::string options;
        std::vector<std::pair<int, int>> drawn;
    } cases[] = {
        // The circle drawn twice shows once: the later one, in its place.
        {"all in sight", view(400, 100, 0.5, 0), {{2, 5}, {1, 3}, {0, 1}, {0, 2}}},
        {"far away", view(400, 100, 100, 100), {}},
        // The circle passes round the view; A, B and AB lie half a unit off.
        {"inside the circle", view(100, 1e4, 0, 0.5), {}},
        // A lies a unit off to the left.
        {"round B", view(100, 1e3, 1.04, 0), {{2, 5}, {1, 3}, {0, 2}}},
        // B lies left of the canvas, but its letter reaches in.
        {"beyond B", view(100, 1e3, 1.09, 0), {{1, 3}, {0, 2}}},
        // A view the page could not have meant draws everything.
        {"no size", view(0, 100, 0.5, 0), all},
        {"not a view", R"({"part":"base","view":{"width":400}})", all},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Drawn(s.SceneFloats(c.options)), c.drawn) << c.what;
    EXPECT_EQ(s.PointOf(2), "[1.0,0.0]");
    EXPECT_EQ(s.PointOf(3), "null");
    EXPECT_EQ(s.PointOf(6), "null");
}

// A cloud of given points, each letter's box overlapping a score of
// others': told how points paint, the view leaves out those buried under
// later ones and the letters buried under later letters.
TEST(Session, SceneForAViewLeavesOutPointsThatLaterOnesHide)
{
    Session s;
    for (int i = 2; i < 4000; ++i)
        ASSERT_TRUE(s.GivePoint(std::fmod(0.5 + i * 0.7548776662466927, 1.0) * 2 - 1,
                                std::fmod(0.5 + i * 0.5698402909980532, 1.0) - 0.5));
    std::string letters;
    for (int byte = 1; byte < 256; ++byte)
        letters += std::to_string(byte) + ",30,12,12,-1,10,";
    letters.pop_back();
    const auto view = [&letters](const char* box) {
        return R"({"part":"base","view":{"width":400,"height":300,"scale":150,"cx":0,"cy":0,"margin":20,)"
               R"("labelMargin":60,"cover":{"pixel":1,"point":[5,9],"cell":[-28,2,36,14],"letterBox":)" +
               std::string(box) + R"(,"letters":[)" + letters + "]}}}";
    };
    constexpr std::size_t kPerItem = 13;  // Session::SceneFloats
    const std::vector<float> all = s.SceneFloats(R"({"part":"base"})");
    ASSERT_EQ(all.size(), 4000u * kPerItem);
    const std::vector<float> boxed = s.SceneFloats(view("true"));
    const std::vector<float> open = s.SceneFloats(view("false"));
    const auto count = [](const std::vector<float>& floats, bool withLetter) {
        std::size_t n = 0;
        for (std::size_t k = 0; k + kPerItem <= floats.size(); k += kPerItem)
            n += !withLetter || floats[k + 3] != 0;
        return n;
    };
    // Boxes hide most; without boxes only letters wholly off the canvas go.
    EXPECT_LT(count(boxed, false), count(open, false) * 3 / 4);
    EXPECT_LT(count(boxed, true), count(boxed, false));
    EXPECT_EQ(count(open, false), 4000u);
    EXPECT_GT(count(open, true), 3900u);
    // The last point, on top of all, always shows whole.
    ASSERT_GE(boxed.size(), kPerItem);
    EXPECT_EQ(std::vector<float>(boxed.end() - kPerItem, boxed.end()),
              std::vector<float>(all.end() - kPerItem, all.end()));
}

// Items of one layer in a scene of floats.
std::size_t LayerCount(const std::vector<float>& floats, int layer)
{
    std::size_t n = 0;
    constexpr std::size_t kPerItem = 13;  // Session::SceneFloats
    for (std::size_t k = 0; k + kPerItem <= floats.size(); k += kPerItem)
        n += int(floats[k + 2]) == layer;
    return n;
}

TEST(Session, ProspectiveObjectsAreDerivedOncePerStateOfTheSteps)
{
    Session s;
    for (int i = 0; i < 298; ++i)
        ASSERT_TRUE(s.GivePoint(0.3 * std::cos(i * 0.7), 0.2 + 0.001 * i));
    const std::string lines = R"({"part":"base","lines":true)";
    const auto view = [&lines](double scale, double cx) {
        return lines + R"(,"view":{"width":800,"height":600,"scale":)" + std::to_string(scale) + R"(,"cx":)" +
               std::to_string(cx) + R"(,"cy":0,"margin":4,"labelMargin":40}})";
    };
    const int kLines = 1;  // ESceneLayer::kProspectiveLines
    EXPECT_EQ(s.ProspectiveDerivations(), 0u);
    EXPECT_EQ(LayerCount(s.SceneFloats(lines + "}"), kLines), 45u * 44 / 2);
    EXPECT_EQ(s.ProspectiveShortfall(lines + "}"), "Prospective objects are shown for the last 45 of 300 points only.");
    // Zooms, pans, the hidden steps' showing and the JSON scene draw what
    // was derived.
    const std::vector<float> first = s.SceneFloats(view(100, 0));
    EXPECT_FALSE(first.empty());
    EXPECT_NE(s.SceneFloats(view(300, 0.4)), first);
    EXPECT_EQ(s.SceneFloats(view(100, 0)), first);
    s.SceneFloats(R"({"part":"base","lines":true,"showHidden":true})");
    EXPECT_EQ(json::parse(s.Scene(lines + "}"))["items"].size(), 300u + 45 * 44 / 2);
    EXPECT_EQ(s.ProspectiveDerivations(), 1u);
    // The chosen part draws none, and other switches are another state.
    s.SceneFloats(R"({"part":"chosen","lines":true})");
    EXPECT_EQ(s.ProspectiveDerivations(), 1u);
    EXPECT_EQ(LayerCount(s.SceneFloats(R"({"part":"base","circles":true})"), 0), 45u * 44);
    EXPECT_EQ(s.ProspectiveDerivations(), 2u);

    // A change of the steps is a new state, and so is its undoing.
    ASSERT_TRUE(s.GivePoint(2.5, 2.5));
    EXPECT_NE(s.SceneFloats(view(100, 0)), first);
    EXPECT_EQ(s.ProspectiveDerivations(), 3u);
    ASSERT_TRUE(s.Undo());
    EXPECT_EQ(s.SceneFloats(view(100, 0)), first);
    EXPECT_EQ(s.ProspectiveDerivations(), 4u);

    // A new construction (a list of its own, whatever its revision) is too.
    s.NewConstruction();
    EXPECT_EQ(LayerCount(s.SceneFloats(lines + "}"), kLines), 1u);
    EXPECT_EQ(s.ProspectiveShortfall(lines + "}"), "");
}

// Letters are placed in plane units: the views of one state of the steps
// share one placement, and a state that moves a letter places them anew.
TEST(Session, LettersArePlacedOncePerStateOfTheSteps)
{
    const auto view = [](double scale, double cx, const char* more = "") {
        return std::string(R"({"part":"base")") + more + R"(,"view":{"width":800,"height":600,"scale":)" +
               std::to_string(scale) + R"(,"cx":)" + std::to_string(cx) + R"(,"cy":0,"margin":4,"labelMargin":40}})";
    };
    // Placed by a session that never drew before: what the memo must match.
    const auto fresh = [&view](int points, bool twin, const char* more = "") {
        Session f;
        for (int i = 0; i < points; ++i)
            EXPECT_TRUE(f.GivePoint(0.1 * i, 0.05 * (i % 3)));
        if (twin) {
            EXPECT_TRUE(f.GivePoint(0.001, 0.0));  // beside A: one row with it
        }
        return f.SceneFloats(view(300, 0.1, more));
    };
    Session s;
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(s.GivePoint(0.1 * i, 0.05 * (i % 3)));
    EXPECT_EQ(s.LetterPlacements(), 0u);
    const std::vector<float> first = s.SceneFloats(view(300, 0.1));
    EXPECT_EQ(first, fresh(6, false));
    s.SceneFloats(view(120, -0.3));
    s.SceneFloats(view(300, 0.1, R"(,"lines":true)"));
    EXPECT_EQ(s.LetterPlacements(), 1u);

    // A point at A's place moves A's letter aside: a new state, placed anew
    // as a session that never drew places it; so are the undoing, the
    // playback limit and the hidden steps' showing.
    ASSERT_TRUE(s.GivePoint(0.001, 0.0));
    const std::vector<float> twin = s.SceneFloats(view(300, 0.1));
    EXPECT_NE(twin, first);
    EXPECT_EQ(twin, fresh(6, true));
    EXPECT_EQ(s.LetterPlacements(), 2u);
    ASSERT_TRUE(s.Undo());
    EXPECT_EQ(s.SceneFloats(view(300, 0.1)), first);
    EXPECT_EQ(s.LetterPlacements(), 3u);
    ASSERT_TRUE(s.Redo());
    EXPECT_EQ(s.SceneFloats(view(300, 0.1, R"(,"upTo":8)")), fresh(6, false));
    EXPECT_EQ(s.SceneFloats(view(300, 0.1)), twin);
    EXPECT_EQ(s.SceneFloats(view(300, 0.1, R"(,"showHidden":true)")), fresh(6, true, R"(,"showHidden":true)"));
    EXPECT_EQ(s.LetterPlacements(), 6u);
}

// A canvas strokes a long arc at a cost of its length: the view keeps the
// latest prospective circles within a length, and says so.
TEST(Session, AViewDrawsTheLatestProspectiveCirclesWithinALength)
{
    Session s;
    const auto give = [&s](int from, int to) {
        for (int i = from; i < to; ++i)
            ASSERT_TRUE(s.GivePoint(3 * std::cos(i * 2.4), 3 * std::sin(i * 2.4)));
    };
    const std::string view = R"({"part":"base","circles":true,"view":{"width":400,"height":300,"scale":100,)"
                             R"("cx":0,"cy":0,"margin":4,"labelMargin":40}})";
    const int kCircles = 0;  // ESceneLayer::kProspectiveCircles
    // A few crossing the canvas are all drawn.
    give(0, 8);
    EXPECT_GT(LayerCount(s.SceneFloats(view), kCircles), 40u);
    EXPECT_EQ(s.ProspectiveShortfall(view), "");
    // Hundreds are not: the latest are drawn, and the rest said.
    give(8, 43);
    ASSERT_EQ(LayerCount(s.SceneFloats(R"({"part":"base","circles":true})"), kCircles), 45u * 44);
    const std::size_t drawn = LayerCount(s.SceneFloats(view), kCircles);
    EXPECT_GT(drawn, 100u);
    EXPECT_LT(drawn, 45u * 44);
    const std::string said = s.ProspectiveShortfall(view);
    EXPECT_NE(said.find("Prospective circles are drawn for the last " + std::to_string(drawn) + " of "),
              std::string::npos)
        << said;
    // Another view says its own.
    s.SceneFloats(R"({"part":"base","circles":true})");
    EXPECT_EQ(s.ProspectiveShortfall(view), "");
}

TEST(Session, PracticeConstructionOpensWhole)
{
    // Every step is made: a step that failed would leave the paths after it
    // unrun (and the records after it skipped).
    Session s;
    const json opened = json::parse(s.Open(Session::PracticeFile(3000), "practice.tsm"));
    ASSERT_EQ(opened["ok"], true);
    EXPECT_EQ(opened["skipped"], "");
    EXPECT_EQ(s.StepCount(), 3 + 6 * 499);
    EXPECT_EQ(s.LineCount(), 2 * 499);
    EXPECT_EQ(s.CircleCount(), 1 + 499);
    const json last = json::parse(s.PointOf(s.StepCount()));
    ASSERT_TRUE(last.is_array());
    EXPECT_NEAR(std::hypot(last[0].get<double>(), last[1].get<double>()), 1.0, 1e-9);
    Session::Prepare();
}

// The session's reports reach the page as JSON: a drag's stop, a move
// refused whole, the choice and the last change.
TEST(Session, ReportsAndRefusalsReachThePageAsJson)
{
    Session s;
    ASSERT_TRUE(s.GivePoint(0, 1) && s.GivePoint(1, 2));
    ASSERT_TRUE(s.Choose(1) && s.Choose(2) && s.Construct());
    ASSERT_TRUE(s.Choose(3) && s.Choose(4) && s.Construct());
    ASSERT_TRUE(s.Choose(5) && s.Choose(6) && s.Construct());
    EXPECT_EQ(json::parse(s.LastChange()),
              json::parse(R"({"done":true,"stepsFrom":7,"choiceChanged":true,"replaced":false,
                              "historyChanged":true,"refused":"","justSolved":false,"exerciseChanged":false})"));
    EXPECT_EQ(json::parse(s.DragTo(2, 2, 1e-4)), json::parse(R"({"ok":false,"moved":false,"why":""})"));
    ASSERT_TRUE(s.BeginDrag(2));
    const json stopped = json::parse(s.DragTo(2, 2, 1e-4));
    EXPECT_EQ(stopped["ok"], false);
    EXPECT_EQ(stopped["moved"], true);
    EXPECT_EQ(stopped["why"], "Stopped: step 7, pE, could not be made further on (its two lines would be parallel).");
    ASSERT_TRUE(s.CancelDrag());

    // The arrow keys' nudge into the parallel place: nothing moves, nothing
    // is recorded, and the page hears why.
    const std::vector<unsigned char> before = s.FileBytes();
    EXPECT_FALSE(s.MoveGiven(4, 1, 1, true));
    EXPECT_EQ(s.LastRefusal(), "Stopped: step 7, pE, could not be made further on (its two lines would be parallel).");
    EXPECT_EQ(s.FileBytes(), before);
    EXPECT_EQ(s.UndoText(), "Construct Point(lAB,lCD)");
    EXPECT_FALSE(s.MoveGiven(4, 1, 1, false));
    EXPECT_EQ(s.LastRefusal(), "Not there: step 7, pE, could not be made (its two lines would be parallel).");

    // A double press on the chosen point deletes it with what is built on it.
    ASSERT_TRUE(s.Choose(4));
    EXPECT_EQ(json::parse(s.Pending())["chosen"], json::array({4}));
    EXPECT_TRUE(s.SecondPressAt(1, 2));
    EXPECT_EQ(s.StepCount(), 4);
    EXPECT_EQ(s.UndoText(), "Delete pD");
}

// The module answers with the exercise run's rules and words as JSON: the
// run's own suite holds the rules, this the encoding and the check on every
// change the module makes.
TEST(Session, ExerciseAnswersAreTheRunsAsJson)
{
    Session s;
    const std::filesystem::path pack = TESMAR_EXERCISES;
    const json opened = json::parse(s.OpenExercise(ReadBytes(pack / "05-midpoint.tsme"), "05-midpoint.tsme", ""));
    ASSERT_TRUE(opened["ok"].get<bool>()) << opened;
    EXPECT_EQ(opened["title"], "Midpoint");
    // The segment AB is an item of the scene, under the start.
    const json first = json::parse(s.Scene("{}"))["items"][0];
    EXPECT_EQ(first["shape"], "segment");
    EXPECT_EQ(first["step"], 1);
    EXPECT_EQ(json::array({first["ax"], first["ay"], first["bx"], first["by"]}), json::parse("[0,0,1,0]"));
    EXPECT_EQ(json::parse(s.ExerciseState())["state"], "Not solved yet");
    const json hint = json::parse(s.Hint());
    EXPECT_EQ(hint["text"], "The perpendicular bisector of AB passes the midpoint.");
    EXPECT_EQ(hint["object"], json::parse(R"({"shape":"circle","ax":0.0,"ay":0.0,"r":1.0})"));
    EXPECT_EQ(json::parse(s.Hint())["object"], hint["object"]);  // shown again
    EXPECT_EQ(json::parse(s.ExerciseState())["hintsText"], "Hints used: 1");
    // The start cannot be deleted, whichever way the module changes steps.
    EXPECT_FALSE(s.DeleteStep(1));
    EXPECT_EQ(s.LastRefusal(), "pA belongs to the exercise's start and cannot be deleted.");
    ASSERT_TRUE(s.Choose(1) && s.Choose(2) && s.Toggle() && s.Construct());  // cAB
    ASSERT_TRUE(s.Choose(2) && s.Choose(1) && s.Construct());                // cBA
    ASSERT_TRUE(s.Choose(3) && s.Choose(4) && s.Construct());                // one crossing
    ASSERT_TRUE(s.Choose(4) && s.Choose(3) && s.Construct());                // the other
    ASSERT_TRUE(s.Choose(5) && s.Choose(6) && s.Construct());                // their line
    ASSERT_TRUE(s.Choose(1) && s.Choose(2) && s.Construct());                // AB
    ASSERT_TRUE(s.Choose(1) && s.Choose(2));
    EXPECT_FALSE(s.Construct());
    EXPECT_EQ(s.LastRefusal(), "Not added: the same as lAB, step 8.");
    EXPECT_EQ(json::parse(s.LastChange())["justSolved"], false);
    ASSERT_TRUE(s.Choose(7) && s.Choose(8) && s.Construct());
    // The change that solved it says so.
    const json solving = json::parse(s.LastChange());
    EXPECT_EQ(solving["justSolved"], true) << solving;
    EXPECT_EQ(solving["exerciseChanged"], true);
    const json state = json::parse(s.ExerciseState());
    EXPECT_EQ(state["solved"], true) << state;
    EXPECT_EQ(state["state"], "Solved!");
    EXPECT_EQ(state["missing"], "");
    EXPECT_EQ(state["moves"], 4);
    EXPECT_EQ(state["movesText"], "Moves so far: " + MovesText(EMoves{4, 2, 2}));
    EXPECT_EQ(state["parText"], "par 4");
    EXPECT_EQ(state["star"], true);
    EXPECT_EQ(state["starText"], "At or under par");
    EXPECT_EQ(state["parMoves"], 0);
    EXPECT_EQ(state["parMovesText"], "");
    EXPECT_EQ(state["starMoves"], false);
    ASSERT_TRUE(s.Undo());
    EXPECT_EQ(json::parse(s.ExerciseState())["solved"], false);

    // An exercise with a par in moves says it, and the lines and circles'
    // par says what it counts.
    ASSERT_TRUE(json::parse(s.OpenExercise(ReadBytes(pack / "18-circumcircle.tsme"), "18.tsme", ""))["ok"]);
    const json circumcircle = json::parse(s.ExerciseState());
    EXPECT_EQ(circumcircle["parText"], "par 7 L + C");
    EXPECT_EQ(circumcircle["parMoves"], 3);
    EXPECT_EQ(circumcircle["parMovesText"], "par 3 moves");
    EXPECT_EQ(circumcircle["starMovesText"], "At or under par in moves");
    EXPECT_EQ(circumcircle["missing"], "The circle about (0.5, 0.235) through A is not there yet.");
}

TEST(Session, ExerciseErrorsAndTextsStayData)
{
    Session s;
    const json bad = json::parse(s.OpenExercise({}, "empty.tsme", ""));
    EXPECT_FALSE(bad["ok"].get<bool>());
    EXPECT_FALSE(bad["error"].get<std::string>().empty());
    const std::string markup = R"({"version":1,"title":"<img src=x onerror=alert(1)>",
        "statement":"</script>\"","start":{"given":[[0,0],[1,0]],"steps":[]},
        "reference":[[1,2,2]],"goal":[3]})";
    const json opened =
        json::parse(s.OpenExercise(std::vector<unsigned char>(markup.begin(), markup.end()), "x.tsme", ""));
    ASSERT_TRUE(opened["ok"].get<bool>()) << opened;
    EXPECT_EQ(opened["title"], "<img src=x onerror=alert(1)>");
    EXPECT_EQ(opened["statement"], "</script>\"");
}

namespace {

// Everything a restored session must share with the one it was kept from:
// the file, the saved state and the whole undo history, walked back to its
// start and forward again.
void ExpectSameHistory(Session& a, Session& b)
{
    EXPECT_EQ(a.FileBytes(), b.FileBytes());
    EXPECT_EQ(a.IsModified(), b.IsModified());
    EXPECT_EQ(a.Pending(), b.Pending());
    EXPECT_EQ(a.ExerciseState(), b.ExerciseState());
    int undone = 0;
    while (a.CanUndo()) {
        SCOPED_TRACE(a.UndoText());
        EXPECT_EQ(a.UndoText(), b.UndoText());
        ASSERT_TRUE(a.Undo() && b.Undo());
        EXPECT_EQ(a.FileBytes(), b.FileBytes());
        EXPECT_EQ(a.IsModified(), b.IsModified());
        ++undone;
    }
    EXPECT_FALSE(b.CanUndo());
    EXPECT_GT(undone, 0);
    while (a.CanRedo()) {
        EXPECT_EQ(a.RedoText(), b.RedoText());
        ASSERT_TRUE(a.Redo() && b.Redo());
        EXPECT_EQ(a.Scene("{}"), b.Scene("{}"));
    }
    EXPECT_FALSE(b.CanRedo());
}

}  // namespace

TEST(Session, JournalRestoresTheConstructionAndItsHistory)
{
    const std::filesystem::path pack = TESMAR_EXERCISES;
    struct Row {
        const char* name;
        std::function<void(Session&)> start;
    };
    const Row rows[] = {
        {"new", [](Session&) {}},
        {"file",
         [](Session& s) { ASSERT_EQ(json::parse(s.Open(ReadBytes(kData / "six_steps.tsm"), "six.tsm"))["ok"], true); }},
        {"exercise",
         [&pack](Session& s) {
             ASSERT_EQ(
                 json::parse(s.OpenExercise(ReadBytes(pack / "05-midpoint.tsme"), "05-midpoint.tsme", "de"))["ok"],
                 true);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Session s;
        row.start(s);
        const int32_t given = s.StepCount();
        ASSERT_TRUE(s.Choose(1) && s.Choose(2) && s.Toggle() && s.Construct());
        ASSERT_TRUE(s.GivePoint(0.1 + 1e-12, -0.7));
        ASSERT_TRUE(s.MoveGiven(given + 2, 0.2, -0.6, true));
        s.Save();  // the saved state lies inside the history
        ASSERT_TRUE(s.PressAt(1, 0) && s.PressAt(0, 0));
        ASSERT_TRUE(s.Toggle());
        ASSERT_TRUE(s.Construct());
        // A drag whose path matters: B goes round A, and the crossings
        // built on it follow their curves.
        ASSERT_TRUE(s.BeginDrag(2));
        for (int i = 1; i <= 12; ++i)
            s.DragTo(std::cos(i * 0.25), std::sin(i * 0.25), 1e-4);
        ASSERT_TRUE(s.EndDrag());
        ASSERT_TRUE(s.SetHidden(given + 1, true));
        ASSERT_TRUE(s.Undo());
        s.Hint();
        ASSERT_TRUE(s.Choose(2));  // a choice left standing

        Session restored;
        const json answer = json::parse(restored.Restore(s.BaseBytes(), s.Journal()));
        ASSERT_EQ(answer["ok"], true) << answer;
        EXPECT_EQ(restored.Journal(), s.Journal());
        ExpectSameHistory(s, restored);
    }
}

// The Cross on curves and slides along them: a restore makes the same
// points at the same parameters, bit for bit, and the same history.
TEST(Session, PointsOnCurvesAndTheirSlidesAreKeptByTheJournal)
{
    Session s;
    ASSERT_TRUE(s.Choose(1) && s.Choose(2) && s.Construct());  // 3: lAB
    ASSERT_TRUE(s.Choose(1) && s.Choose(2) && s.Toggle() && s.Construct());
    ASSERT_EQ(s.PickAt(0.0, 1.0), 4);                      // cAB
    EXPECT_TRUE(s.CrossAt(0.3, 0.0, s.PickAt(0.3, 0.0)));  // 5: on lAB
    EXPECT_TRUE(s.CrossAt(0.0, 1.0, 4));                   // 6: on cAB
    EXPECT_TRUE(s.CrossAt(0.3, 0.4, 0));                   // 7: given
    EXPECT_FALSE(s.CrossAt(1.0, 0.0, 2));                  // on B: nothing
    EXPECT_EQ(s.StepCount(), 7);
    EXPECT_EQ(s.UndoText(), "Give Point");
    // C slides along lAB, D round cAB.
    s.PressAt(0.3, 0.0);
    ASSERT_EQ(s.ArmedDrag(), 5);
    ASSERT_TRUE(s.BeginDrag(5));
    for (int i = 1; i <= 6; ++i)
        s.DragTo(0.3 + 0.1 * i, 0.2 * i, 1e-4);
    ASSERT_TRUE(s.EndDrag());
    EXPECT_EQ(s.UndoText(), "Move pC");
    ASSERT_TRUE(s.BeginDrag(6));
    for (int i = 1; i <= 6; ++i)
        s.DragTo(std::cos(1.6 + 0.3 * i), std::sin(1.6 + 0.3 * i), 1e-4);
    ASSERT_TRUE(s.EndDrag());
    ASSERT_TRUE(s.Undo() && s.Redo());

    Session restored;
    const json answer = json::parse(restored.Restore(s.BaseBytes(), s.Journal()));
    ASSERT_EQ(answer["ok"], true) << answer;
    EXPECT_EQ(restored.Journal(), s.Journal());
    ExpectSameHistory(s, restored);
}

TEST(Session, RestoreOfWhatCannotBeReplayedChangesNothing)
{
    Session s;
    ASSERT_TRUE(s.Choose(1) && s.Choose(2) && s.Construct());
    // Presses and points at no place change nothing, so the journal stays
    // one that replays.
    EXPECT_FALSE(s.PressAt(std::nan(""), 0));
    EXPECT_FALSE(s.GivePoint(0, INFINITY));
    const std::string journal = s.Journal();
    const std::vector<unsigned char> file = s.FileBytes();
    for (const char* broken :
         {"", "[]", R"({"base":"new"})", R"({"base":"elsewhere","ops":""})", R"({"base":"new","ops":"d 9\n"})",
          R"({"base":"new","ops":"c 1\nc 1x\n"})", R"({"base":"new","ops":"g nan 0\n"})",
          R"({"base":"new","ops":"u\n"})", R"({"base":"new","ops":"m 2 0x1p+0 0x0p+0 0x1p+1 0x0p+0 1\n"})",
          R"({"base":"new","ops":"o 2 0x1p-2\n"})", R"({"base":"new","ops":"o 3 nan\n"})",
          R"({"base":"new","ops":"c 1\nc 2\nk\no 3 0x1p-2\nS 4 0x1p-2 0x1p-3\nS 4 0x1p-1 0x1p-3\n"})",
          R"({"base":"exercise","ops":""})"}) {
        SCOPED_TRACE(broken);
        EXPECT_EQ(json::parse(s.Restore({}, broken))["ok"], false);
        EXPECT_EQ(s.FileBytes(), file);
        EXPECT_EQ(s.Journal(), journal);
        EXPECT_EQ(s.UndoText(), "Construct Line(pA,pB)");
    }
}

TEST(Session, FileBytesLeaveTheWorkUnsaved)
{
    Session s;
    ASSERT_TRUE(s.Choose(1) && s.Choose(2) && s.Construct());
    const std::vector<unsigned char> bytes = s.FileBytes();
    EXPECT_TRUE(s.IsModified());
    EXPECT_EQ(s.Save(), bytes);
    EXPECT_FALSE(s.IsModified());
}

TEST(Session, PlaybackLocksChangesAndStopsTheSceneAtItsStep)
{
    Session s;
    ASSERT_TRUE(s.Choose(1) && s.Choose(2) && s.Construct());                // 3 lAB
    ASSERT_TRUE(s.Choose(1) && s.Choose(2) && s.Toggle() && s.Construct());  // 4 cAB
    ASSERT_TRUE(s.Choose(4) && s.Choose(3));                                 // pending crossing, C and the line chosen
    s.SetPlayback(3);
    EXPECT_TRUE(s.IsPlaybackLimited());
    const auto chosenSteps = [&s] {
        std::vector<int> steps;
        const json scene = json::parse(s.Scene(R"({"part":"chosen"})"));
        for (const json& item : scene["items"])
            steps.push_back(item["step"].get<int>());
        return steps;
    };
    // The line (step 3) is chosen within the steps shown; the circle and the
    // pending point (step 0) lie beyond them.
    EXPECT_EQ(chosenSteps(), std::vector<int>{3});
    const json base = json::parse(s.Scene(R"({"part":"base"})"));
    for (const json& item : base["items"])
        EXPECT_LE(item["step"].get<int>(), 3);
    // The session's lock reaches the page as the refusal.
    EXPECT_FALSE(s.Construct());
    EXPECT_EQ(s.LastRefusal(), "Not while playback leaves steps out: go to the last step.");
    EXPECT_EQ(s.LockText(), s.LastRefusal());
    EXPECT_EQ(s.StepCount(), 4);
    s.SetPlayback(4);
    EXPECT_EQ(s.Playback(), 0);
    EXPECT_EQ(s.LastRefusal(), "");
}

// The relations panel's rows from the module: the words, the verdicts and the
// steps, what the chosen steps draw as, and an exercise that keeps it closed.
TEST(Session, RelationsAreRowsInWordsWithTheirSteps)
{
    Session s;
    // Each step chosen by the label of the pending object it toggles to.
    const auto make = [&s](int32_t a, int32_t b, const std::string& label) {
        if (!s.Choose(a) || !s.Choose(b))
            return false;
        for (int i = 0; i < 3 && json::parse(s.Pending())["label"] != label; ++i)
            s.Toggle();
        return s.Construct();
    };
    ASSERT_TRUE(make(1, 2, "cAB"));  // 3
    ASSERT_TRUE(make(2, 1, "cBA"));  // 4
    ASSERT_TRUE(make(3, 4, "pC"));   // 5
    ASSERT_TRUE(make(4, 3, "pD"));   // 6
    ASSERT_TRUE(make(5, 6, "lCD"));  // 7
    ASSERT_TRUE(make(1, 2, "lAB"));  // 8
    ASSERT_TRUE(make(7, 8, "pE"));   // 9
    const json relations = json::parse(s.Relations());
    EXPECT_TRUE(relations["allowed"].get<bool>());
    EXPECT_EQ(relations["note"], "");
    const auto row = [&](const std::string& text) {
        for (const json& r : relations["rows"])
            if (r["text"] == text)
                return r;
        ADD_FAILURE() << text << " is not among:\n" << relations.dump(1);
        return json::object();
    };
    EXPECT_EQ(row("E is the midpoint of AB — always")["steps"], json::parse("[9,1,2]"));
    EXPECT_EQ(row("lAB is perpendicular to lCD — always")["steps"], json::parse("[8,7]"));

    // The steps drawn as chosen ones, and nothing of the choice besides.
    ASSERT_TRUE(s.Choose(5));
    const std::vector<float> floats = s.HighlightFloats("[9, 1, 2, 99, \"x\"]");
    ASSERT_EQ(floats.size() % kFloats, 0u);
    std::vector<int> drawn;
    for (std::size_t i = 0; i < floats.size(); i += kFloats) {
        EXPECT_EQ(floats[i + 1], 2.0f);  // the chosen colour
        EXPECT_EQ(floats[i + 2], 7.0f);  // the chosen layer
        drawn.push_back(static_cast<int>(floats[i + 5]));
    }
    EXPECT_EQ(drawn, (std::vector<int>{9, 1, 2}));
    EXPECT_TRUE(s.HighlightFloats("not json").empty());

    // A and B alone: nothing to say, and the note says so.
    s.NewConstruction();
    const json none = json::parse(s.Relations());
    EXPECT_TRUE(none["rows"].empty());
    EXPECT_EQ(none["note"], "Nothing holds here beyond what the steps are made to do.");

    std::string exercise = ReadText(std::filesystem::path(TESMAR_EXERCISES) / "05-midpoint.tsme");
    const std::vector<unsigned char> plain(exercise.begin(), exercise.end());
    ASSERT_TRUE(json::parse(s.OpenExercise(plain, "05-midpoint.tsme", ""))["ok"].get<bool>());
    EXPECT_TRUE(s.RelationsAllowed());
    exercise.insert(exercise.rfind('}'), ", \"relations\": false");
    const std::vector<unsigned char> closed(exercise.begin(), exercise.end());
    ASSERT_TRUE(json::parse(s.OpenExercise(closed, "closed.tsme", ""))["ok"].get<bool>());
    EXPECT_FALSE(s.RelationsAllowed());
    EXPECT_EQ(json::parse(s.Relations()), json::parse(R"({"allowed":false,"rows":[],"note":""})"));
    s.LeaveExercise();
    EXPECT_TRUE(s.RelationsAllowed());
}

// The use of a compound tool reaches the page through the module: tools added
// from their files' bytes, the use's state as JSON, playback over it whole,
// and the journal replays it.
TEST(Session, AToolsUseReachesThePageAndTheJournalReplaysIt)
{
    const std::filesystem::path tools = TESMAR_TOOLS;
    const auto withTools = [&tools](Session& s) {
        for (const char* name : {"PerpBisector", "Midpoint"})
            ASSERT_EQ(json::parse(s.AddTool(ReadBytes(tools / (std::string(name) + ".tsmt"))))["ok"], true);
    };
    Session s;
    withTools(s);
    const json twice = json::parse(s.AddTool(ReadBytes(tools / "Midpoint.tsmt")));
    EXPECT_EQ(twice["ok"], false);
    EXPECT_EQ(twice["error"], "Midpoint: a tool has that name");
    const std::string broken = "{\"version\":1,";
    EXPECT_EQ(json::parse(s.AddTool(std::vector<unsigned char>(broken.begin(), broken.end())))["ok"], false);
    const json offered = json::parse(s.Tools());
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[1], json::parse(R"({"name":"PerpBisector","title":"Perpendicular bisector",
                                          "inputs":["point","point"],"allowed":true})"));

    EXPECT_FALSE(s.StartTool("Nothing"));
    ASSERT_TRUE(s.StartTool("PerpBisector"));
    ASSERT_TRUE(s.PressAt(0, 0));
    json use = json::parse(s.ToolUse());
    EXPECT_EQ(use["inputs"], json::array({1}));
    EXPECT_EQ(use["prompt"], "Perpendicular bisector: choose the second point");
    EXPECT_EQ(use["complete"], false);
    ASSERT_TRUE(s.Choose(2));
    use = json::parse(s.ToolUse());
    EXPECT_EQ(use["complete"], true);
    ASSERT_EQ(use["preview"].size(), 1u);
    EXPECT_EQ(use["preview"][0]["shape"], "line");
    ASSERT_TRUE(s.ConstructToolUse());
    EXPECT_EQ(json::parse(s.ToolUse())["active"], false);
    EXPECT_EQ(s.StepCount(), 7);
    EXPECT_EQ(s.UndoText(), "Construct PerpBisector(pA,pB)");
    // Back from every step shown goes to the step before the use; forward
    // shows it whole, which is every step.
    ASSERT_TRUE(s.StepPlayback("back"));
    EXPECT_EQ(s.Playback(), 2);
    ASSERT_TRUE(s.StepPlayback("forward"));
    EXPECT_EQ(s.Playback(), 0);
    EXPECT_FALSE(s.StepPlayback("sideways"));
    s.SetPlayback(4);
    EXPECT_EQ(s.Playback(), 2) << "a jump into the use from after it shows the step before it";
    EXPECT_FALSE(s.StartTool("Midpoint"));
    EXPECT_EQ(s.LastRefusal(), s.LockText());
    s.SetPlayback(0);

    // A use cancelled, and one left half made.
    ASSERT_TRUE(s.StartTool("Midpoint") && s.TakeToolInput(1) && s.CancelToolUse());
    ASSERT_TRUE(s.StartTool("Midpoint") && s.Choose(2));

    Session restored;
    withTools(restored);
    const json answer = json::parse(restored.Restore(s.BaseBytes(), s.Journal()));
    ASSERT_EQ(answer["ok"], true) << answer;
    EXPECT_EQ(restored.ToolUse(), s.ToolUse());
    ASSERT_TRUE(restored.Choose(1) && restored.ConstructToolUse());
    ASSERT_TRUE(s.Choose(1) && s.ConstructToolUse());
    ExpectSameHistory(s, restored);
}

// The input bar and Place Point answer the page as JSON, and the journal
// replays what they did: a preview the drawing then toggled, a line with
// blanks of its own, a place typed with a decimal comma.
TEST(Session, TheInputBarAndPlacePointReachThePageAndTheJournalReplaysThem)
{
    Session s;
    const json wrong = json::parse(s.TypeLine("Circ(pA,pB"));
    EXPECT_EQ(wrong["read"], false);
    EXPECT_EQ(wrong["column"], 11);
    EXPECT_EQ(wrong["error"], "Column 11: ')' expected");
    EXPECT_EQ(json::parse(s.TypeLine("Circ(pA,pB)"))["read"], true);
    EXPECT_NE(json::parse(s.Pending()), json::parse(Session().Pending()));
    ASSERT_TRUE(s.Toggle());
    const json made = json::parse(s.EnterLine("Line(pA, pB)  # the line"));
    EXPECT_EQ(made["done"], true) << made;
    EXPECT_EQ(made["message"], "Made lAB: Line(pA,pB)");
    const json refused = json::parse(s.EnterLine("Line(pA,pZ)"));
    EXPECT_EQ(refused["done"], false);
    EXPECT_GT(refused["column"].get<int>(), 0);

    const json completed = json::parse(s.CompleteLine("Point(l", 7));
    EXPECT_EQ(completed["words"], json::array({"lAB"}));
    EXPECT_EQ(completed["from"], 6);
    EXPECT_EQ(json::parse(s.RecallLine(-1, "")), "Line(pA, pB)  # the line");
    EXPECT_EQ(s.RecallLine(-1, ""), "null");

    EXPECT_EQ(json::parse(s.PlaceFields(2, ",", "-")), json({{"label", "pB"}, {"x", "1"}, {"y", "0"}}));
    EXPECT_EQ(s.PlaceFields(3, ",", "-"), "null");
    const std::vector<unsigned char> before = s.FileBytes();
    const json notThere = json::parse(s.PlacePoint(2, "0", "0", ",", "-"));
    EXPECT_EQ(notThere["done"], false);
    EXPECT_TRUE(notThere["refused"].get<std::string>().starts_with("Not there: step 3,")) << notThere;
    EXPECT_EQ(s.FileBytes(), before);
    EXPECT_EQ(json::parse(s.PlacePoint(2, "1,5", "-0,5", ",", "-"))["done"], true);
    EXPECT_EQ(json::parse(s.PointOf(2)), json::array({1.5, -0.5}));
    EXPECT_EQ(json::parse(s.TypeLine("Circ(pB,pA)"))["read"], true);  // left pending

    Session restored;
    const json answer = json::parse(restored.Restore(s.BaseBytes(), s.Journal()));
    ASSERT_EQ(answer["ok"], true) << answer;
    EXPECT_EQ(restored.Journal(), s.Journal());
    ExpectSameHistory(s, restored);
}
