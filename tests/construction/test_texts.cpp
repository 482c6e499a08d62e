// Labels, descriptions, list lines and the pending step's description.
#include <gtest/gtest.h>

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "CoreTexts.h"
#include "ETool.h"
#include "ListFixtures.h"

namespace {

TEST(Texts, ListLinesOfTheSevenSteps)
{
    EList list;
    BuildSevenSteps(list);
    list.AddGiven(EObject(EPoint(-0.5, 2.25)));
    const char* expected[] = {
        " 0) vX   Void",           " 1) pA   Give(0.00,0.00)", " 2) pB   Give(1.00,0.00)",
        " 3) lAB  Line(pA,pB)",    " 4) cAB  Circ(pA,pB)",     " 5) cBA  Circ(pB,pA)",
        " 6) pC   Point(cAB,cBA)", " 7) lAC  Line(pA,pC)",     " 8) pD   Give(-0.50,2.25)",
        " 9) vX   Void",
    };
    for (int32_t n = 0; n <= 9; ++n) {
        SCOPED_TRACE(n);
        EXPECT_STREQ(list.ListLine(n).Text(), expected[n]);
    }
    EXPECT_STREQ(list.Label(-1).Text(), "vX");
    EXPECT_STREQ(list.Describe(-1).Text(), "Void");
}

TEST(Texts, LineParentsReadInAscendingOrder)
{
    EList list;
    list.Seed();
    // The parents are given as 2, 1 and described as A, B. For a circle the same order would be
    // kept, as it says which point is the centre.
    ASSERT_TRUE(list.AddStep(2, 1, kLine));
    EXPECT_STREQ(list.ListLine(3).Text(), " 3) lAB  Line(pA,pB)");
}

TEST(Texts, StepsWithoutParentsOrWithUnusualKinds)
{
    struct Row {
        const char* name;
        EObject object;
        const char* label;
        const char* description;
    };
    EObject line, circle, diag;
    line.SetLine(ELine());
    circle.SetCirc(ECirc());
    diag.kind = kDiag;
    EObject strange;
    strange.kind = 17;
    const Row rows[] = {
        {"given line", line, "uX", "Unknown"},      {"given circle", circle, "uX", "Unknown"},
        {"given void", EObject(), "vX", "Void"},    {"given diag", diag, "uX", "Unknown"},
        {"unknown kind", strange, "uX", "Unknown"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EList list;
        list.Seed();
        list.AddGiven(row.object);
        EXPECT_STREQ(list.Label(3).Text(), row.label);
        EXPECT_STREQ(list.Describe(3).Text(), row.description);
    }
}

TEST(Texts, LettersRunPastZ)
{
    EList list;
    for (int i = 0; i < 40; ++i)
        list.AddGiven(EObject(EPoint(i, 0.0)));
    ASSERT_TRUE(list.AddStep(26, 27, kCirc));
    struct Row {
        int32_t n;
        const char* label;
    };
    // Letters follow the character codes from A on and don't start again after Z: point 26 is Z,
    // 27 is [, 32 is the backquote and 33 is a. A curve takes the letters of its parents, so the
    // circle on 26 and 27 is cZ[.
    const Row rows[] = {{1, "pA"}, {26, "pZ"}, {27, "p["}, {32, "p`"}, {33, "pa"}, {41, "cZ["}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.n);
        EXPECT_STREQ(list.Label(row.n).Text(), row.label);
    }
    // A deletion before them moves the letters down.
    ASSERT_TRUE(list.DeleteStep(1));
    // Letters come from the current position among the points and are not stored. Old points 26
    // and 27 are now 25 and 26, so the circle, moved from 41 to 40, reads Y and Z.
    EXPECT_STREQ(list.Label(26).Text(), "pZ");
    EXPECT_STREQ(list.Describe(40).Text(), "Circ(pY,pZ)");
}

// What the C library's own Windows-1252 converter makes of one byte; empty for
// the codes it leaves undefined.
std::string LibcCp1252(unsigned char byte)
{
    const iconv_t cd = iconv_open("UTF-8", "CP1252");
    // iconv_open reports failure with the value -1 and not with null. The text returned here
    // differs from the empty one for an undefined code, so the caller can tell the two apart.
    if (cd == reinterpret_cast<iconv_t>(-1))
        return "no converter";
    char in[1] = {static_cast<char>(byte)};
    char out[8] = {};
    char* inp = in;
    char* outp = out;
    std::size_t inLeft = 1, outLeft = sizeof out;
    const std::size_t done = iconv(cd, &inp, &inLeft, &outp, &outLeft);
    iconv_close(cd);
    // iconv moves the pointers and lowers outLeft as it writes, so the length is the difference.
    // For 0x80 it writes three bytes, leaving 5 of 8. The result must be compared before it is
    // used, as it is -1 for a code that can't be converted.
    return done == static_cast<std::size_t>(-1) ? std::string() : std::string(out, sizeof out - outLeft);
}

TEST(DisplayText, BytesReadAsWindows1252)
{
    struct Row {
        unsigned char byte;
        const char* utf8;
    };
    const Row rows[] = {
        {0x41, "A"},      {0x7E, "~"},      {0x7F, "\x7F"},   {0x80, "\u20AC"}, {0x81, "\u0081"}, {0x82, "\u201A"},
        {0x83, "\u0192"}, {0x85, "\u2026"}, {0x89, "\u2030"}, {0x8A, "\u0160"}, {0x8C, "\u0152"}, {0x8D, "\u008D"},
        {0x8E, "\u017D"}, {0x8F, "\u008F"}, {0x90, "\u0090"}, {0x91, "\u2018"}, {0x96, "\u2013"}, {0x97, "\u2014"},
        {0x98, "\u02DC"}, {0x99, "\u2122"}, {0x9C, "\u0153"}, {0x9D, "\u009D"}, {0x9E, "\u017E"}, {0x9F, "\u0178"},
        {0x1B, "\x1B"},   {0xA0, "\u00A0"}, {0xC9, "\u00C9"}, {0xFF, "\u00FF"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(int(row.byte));
        EXPECT_EQ(ToDisplayUtf8(std::string(1, static_cast<char>(row.byte)), EControls::Keep), row.utf8);
    }
    // Whole texts keep their order and their ASCII, as the panel's lines do.
    EXPECT_EQ(ToDisplayUtf8("p\x80 l\x9F\xC0 ok"), "p\u20AC l\u0178\u00C0 ok");
    EXPECT_EQ(ToDisplayUtf8(""), "");
}

TEST(DisplayText, AgreesWithTheCLibraryWhereWindows1252DefinesTheCode)
{
    int undefined = 0;
    // Starts at 1, as a zero byte ends a C string and can't be part of a label.
    for (int byte = 1; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        const std::string ours = ToDisplayUtf8(std::string(1, static_cast<char>(byte)), EControls::Keep);
        const std::string libc = LibcCp1252(static_cast<unsigned char>(byte));
        ASSERT_NE(libc, "no converter");
        if (libc.empty()) {
            ++undefined;
            // Latin-1 for the codes without a character of their own.
            const char latin1[] = {static_cast<char>(0xC2), static_cast<char>(byte), 0};
            // In UTF-8 the code points from 0x80 to 0xBF are the byte 0xC2 followed by the code
            // itself, so 0x81 becomes C2 81.
            EXPECT_EQ(ours, latin1);
        } else {
            EXPECT_EQ(ours, libc);
        }
    }
    // Windows-1252 leaves five codes open: 81, 8D, 8F, 90 and 9D. The count also shows that the
    // branch above was reached and that the library's converter agrees on which they are.
    EXPECT_EQ(undefined, 5);
}

// Letters wrap round into the control codes after point 191: the window
// draws them as pictures and a terminal gets them escaped, never as they are.
TEST(DisplayText, ControlCodesNeverComeThroughRaw)
{
    struct Row {
        const char* text;
        const char* window;
        const char* terminal;
    };
    const Row rows[] = {
        {"c\x1b\x1b", "c\u2190\u2190", "c\\x1b\\x1b"},  // point 219: ESC, the terminal reset
        {"p\n", "p\u25D9", "p\\x0a"},                   // point 202: a line feed
        {"p\x01 p\x1f", "p\u263A p\u25BC", "p\\x01 p\\x1f"},
        {"p\x7f", "p\u2302", "p\\x7f"},
        {"p\x81 p\x9d", "p\uFFFD p\uFFFD", "p\\x81 p\\x9d"},
        {"p\x80 p\x9b", "p\u20AC p\u203A", "p\u20AC p\u203A"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(ToDisplayUtf8(row.text), row.window);
        EXPECT_EQ(ToDisplayUtf8(row.text, EControls::Escape), row.terminal);
    }
    // Every letter a point can have reads without a control character.
    for (int byte = 1; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        const std::string shown = ToDisplayUtf8(std::string(1, static_cast<char>(byte)));
        const std::string escaped = EscapeControls(shown);
        EXPECT_EQ(escaped, shown);
    }
}

// Names from outside (file names) keep their UTF-8 and lose their controls.
TEST(DisplayText, EscapeControlsKeepsUtf8AndEscapesTheRest)
{
    EXPECT_EQ(EscapeControls("r\xC3\xA9sum\xC3\xA9.tsm"), "r\xC3\xA9sum\xC3\xA9.tsm");
    EXPECT_EQ(EscapeControls("a\x1b"
                             "c.tsm"),
              "a\\x1b"
              "c.tsm");
    EXPECT_EQ(EscapeControls("\xC2\x9B"
                             "2J"),
              "\\x9b"
              "2J");  // C1 CSI in UTF-8
    EXPECT_EQ(EscapeControls("x\x9B"
                             "2J\xE9"),
              "x\\x9b"
              "2J\\xe9");  // Latin-1 bytes
    EXPECT_EQ(EscapeControls("\xE2\x82\xAC\xF0\x9F\x98\x80"), "\xE2\x82\xAC\xF0\x9F\x98\x80");
}

TEST(Texts, LettersPastTheControlCodesArePrintable)
{
    EList list;
    for (int i = 0; i < 100; ++i)
        list.AddGiven(EObject(EPoint(i, 0.0)));
    // By the rule of 64 plus the number, points 64, 95 and 96 have the codes 128, 159 and 160: the
    // euro sign, a capital Y with two dots and the no-break space.
    ASSERT_TRUE(list.AddStep(64, 96, kLine));
    EXPECT_EQ(ToDisplayUtf8(list.Label(64).Text()), "p\u20AC");
    EXPECT_EQ(ToDisplayUtf8(list.Label(95).Text()), "p\u0178");
    // Padding is counted in bytes before the conversion, so columns line up
    // by characters.
    EXPECT_EQ(ToDisplayUtf8(list.ListLine(101).Text()), "101) l\u20AC\u00A0  Line(p\u20AC,p\u00A0)");
}

// Point 192's letter is the byte 0. It is a letter like the others: every
// text keeps it (escaped for a terminal), none ends there.
TEST(Texts, TheLetterZeroIsKeptInEveryText)
{
    EList list;
    for (int i = 0; i < 193; ++i)
        list.AddGiven(EObject(EPoint(i, 0.0)));
    ASSERT_TRUE(list.AddStep(192, 1, kLine));
    ASSERT_TRUE(list.AddStep(192, 1, kCirc));
    EXPECT_EQ(list.Label(192).View(), std::string_view("p\0", 2));
    EXPECT_EQ(ToDisplayUtf8(list.ListLine(194).View(), EControls::Escape), "194) lA\\x00  Line(pA,p\\x00)");
    EXPECT_EQ(ToDisplayUtf8(list.ListLine(195).View(), EControls::Escape), "195) c\\x00A  Circ(p\\x00,pA)");
    EXPECT_EQ(ToDisplayUtf8(list.ListLine(192).View()), "192) p\u00B7   Give(191.00,0.00)");
    char panel[256];
    EXPECT_EQ(ToDisplayUtf8(list.ListLineInto(194, panel, sizeof panel), EControls::Escape),
              "194) lA\\x00  Line(pA,p\\x00)");
    ASSERT_TRUE(list.Pending().Select(192));
    ASSERT_TRUE(list.Pending().Select(1));
    EXPECT_EQ(ToDisplayUtf8(list.Pending().Describe().View(), EControls::Escape), "Circ(p\\x00,pA)");
}

TEST(Texts, NumbersFromOneHundredTakeThreePlaces)
{
    EList list;
    list.Seed();
    // The same line may be added any number of times. With the two seeded points the list ends at
    // step 102, and every line keeps the same label.
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(list.AddStep(1, 2, kLine));
    EXPECT_STREQ(list.ListLine(9).Text(), " 9) lAB  Line(pA,pB)");
    EXPECT_STREQ(list.ListLine(99).Text(), "99) lAB  Line(pA,pB)");
    // The number is padded to two places only, so from 100 on the rest of the line moves one
    // column to the right.
    EXPECT_STREQ(list.ListLine(100).Text(), "100) lAB  Line(pA,pB)");
    EXPECT_STREQ(list.ListLine(102).Text(), "102) lAB  Line(pA,pB)");
}

TEST(Texts, ListLineIntoStaysInsideTheBuffer)
{
    EList list;
    list.Seed();
    list.AddGiven(EObject(EPoint(-1e300, 1e300)));  // a list line of over 600 characters
    const std::string whole = list.ListLine(3).Text();
    ASSERT_GT(whole.size(), 600u);

    constexpr char kGuard = '\x5a';
    for (const std::size_t size : {std::size_t{1}, std::size_t{2}, std::size_t{12}, std::size_t{13}, std::size_t{256},
                                   whole.size(), whole.size() + 1, whole.size() + 40}) {
        SCOPED_TRACE(size);
        std::string storage(size + 16, kGuard);
        char* buffer = storage.data() + 8;
        EXPECT_EQ(list.ListLineInto(3, buffer, size).data(), buffer);
        const std::size_t kept = std::min(size - 1, whole.size());
        EXPECT_EQ(std::string(buffer), whole.substr(0, kept));
        EXPECT_EQ(storage.find_first_not_of(kGuard), std::size_t{8});
        EXPECT_EQ(storage.find_first_not_of(kGuard, 8 + kept + 1), std::string::npos);
    }

    char untouched[4] = {kGuard, kGuard, kGuard, kGuard};
    list.ListLineInto(1, untouched, 0);
    EXPECT_EQ(std::string(untouched, 4), std::string(4, kGuard));

    char panel[256];
    EXPECT_EQ(list.ListLineInto(1, panel, sizeof panel), " 1) pA   Give(0.00,0.00)");
}

TEST(Texts, PendingDescriptions)
{
    EList list;
    BuildSevenSteps(list);
    struct Row {
        int32_t first, second;
        uint32_t variant;
        const char* text;
    };
    // The description only names what the fields hold and doesn't check that the pair could be
    // made. Two points under an unknown variant 9 read as Unknown, and step 9, beyond the seven,
    // as vX. Without a first choice the text is empty whatever the other fields say.
    const Row rows[] = {
        {0, 0, 0, ""},
        {0, 2, 2, ""},
        {1, 0, 0, "pA"},
        {4, 0, 0, "cAB"},
        {1, 2, 2, "Line(pA,pB)"},
        {1, 2, 3, "Circ(pA,pB)"},
        {2, 1, 3, "Circ(pB,pA)"},
        {4, 5, 1, "Point(cAB,cBA)"},
        {1, 2, 4, "Diag(pA,pB)"},
        {1, 2, 0, "Void(pA,pB)"},
        {1, 2, 9, "Unknown(pA,pB)"},
        {3, 9, 1, "Point(lAB,vX)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EPending& p = list.Pending();
        // Assigned one by one because Set would refuse some of these rows, such as the one with a
        // second step beyond the list.
        p.first = row.first;
        p.second = row.second;
        p.variant = row.variant;
        EXPECT_STREQ(p.Describe().Text(), row.text);
    }
}

TEST(EStringTest, SizedExactly)
{
    const EString s = EString::Format("%s(%s,%d)", "Point", "cAB", 12);
    EXPECT_STREQ(s.Text(), "Point(cAB,12)");
    // The length leaves out the terminating zero, as strlen does.
    EXPECT_EQ(s.Length(), std::strlen("Point(cAB,12)"));
    EXPECT_STREQ(EString("pA").Text(), "pA");
    // A string made from a null pointer reports that it is null, while a default one still gives
    // an empty text that can be read.
    EXPECT_TRUE(EString(nullptr).IsNull());
    EXPECT_STREQ(EString().Text(), "");
}

// A translation of the core's sentences for the tests below: German move
// counts, with the count choosing the form as Qt's German rule does, and
// every other text English. Uninstalled at the end of the scope.
struct GermanMoves {
    GermanMoves()
    {
        SetCoreTranslation([](const char* context, const char* english, int count) -> std::string {
            if (std::string_view(context) != "Moves")
                return english;
            if (count < 0)
                return std::string_view(english) == "1 move (%1 L, %2 C)" ? "1 Zug (%1 G, %2 K)" : english;
            return count == 1 ? "%n Zug (%1 G, %2 K)" : "%n Züge (%1 G, %2 K)";
        });
    }
    ~GermanMoves() { SetCoreTranslation({}); }
};

TEST(CoreTexts, MoveCountsInEnglishAndThroughATranslation)
{
    const struct {
        EMoves moves;
        const char* english;
        const char* german;
    } rows[] = {
        {{0, 0, 0}, "0 moves (0 L, 0 C)", "0 Züge (0 G, 0 K)"},
        {{1, 1, 2}, "1 move (1 L, 2 C)", "1 Zug (1 G, 2 K)"},
        // A tool use is one move whatever it draws; two-digit counts stay whole.
        {{12, 30, 11}, "12 moves (30 L, 11 C)", "12 Züge (30 G, 11 K)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.english);
        EXPECT_EQ(MovesText(row.moves), row.english);
        GermanMoves german;
        EXPECT_EQ(MovesText(row.moves), row.german);
    }
    EXPECT_EQ(MovesText({2, 1, 1}), "2 moves (1 L, 1 C)");  // English again once uninstalled
}

TEST(CoreTexts, CountAndFillReplaceOnlyTheirMarkers)
{
    EXPECT_EQ(CoreText("X", "%n of %1, 100%n", 7), "7 of %1, 1007");
    EXPECT_EQ(CoreText("X", "%n stays without a count"), "%n stays without a count");
    EXPECT_EQ(CoreText("X", "%", 3), "%");
    // What a filled-in text holds is not read again: "%2" of the first
    // stays as it is.
    EXPECT_EQ(FillText("%1 and %2, %3 %", "a%2", "b"), "a%2 and b, %3 %");
    EXPECT_EQ(FillText("%2%1", "x"), "x");
}

// The page's browser languages and the window's system languages are
// chosen among by one rule; the window's tests hold the whole table.
TEST(CoreTexts, TheFirstTranslatedLanguageUnlessEnglishComesFirst)
{
    const std::vector<std::string> shipped{"de", "fr", "pt_BR"};
    const struct {
        std::vector<std::string> preferred;
        const char* chosen;
    } rows[] = {
        {{"de-AT", "en-US"}, "de"}, {{"pt-BR"}, "pt_BR"}, {{"es", "fr-CA"}, "fr"}, {{"en-GB", "de"}, ""}, {{"it"}, ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ChooseLanguage(row.preferred, shipped), row.chosen);
}

}  // namespace
