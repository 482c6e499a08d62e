// The PDF writer on hand-made scenes: its streams are deflated and inflate
// to the drawing, the letter font goes in with the glyphs the letters need
// and no others, and a viewer shows the letters as the writer always drew
// them (a reference rendering of the whole-font, uncompressed writer).
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "EPdf.h"

namespace {

const char* const kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

ESceneItem Point(double x, double y, char letter)
{
    ESceneItem item;
    item.a = EPoint(x, y);
    item.letter = letter;
    return item;
}

ESceneItem Circle(double x, double y, double r)
{
    ESceneItem item;
    item.shape = ESceneItem::kCircle;
    item.layer = ESceneLayer::kCircles;
    item.a = EPoint(x, y);
    item.r = EReal(r);
    return item;
}

// Letters of plain ASCII, of Latin-1 and of the code page's own upper half
// (the euro sign, the curly quote), some of them composite glyphs in the font.
EScene Letters()
{
    EScene scene;
    scene.items = {Circle(0, 0, 1), Circle(-1, 0.5, 0.75)};
    const std::string letters = "AgQ\xe9\xc5\x80\x93z";
    for (std::size_t i = 0; i < letters.size(); ++i)
        scene.items.push_back(Point(-1.6 + 0.45 * static_cast<double>(i), (i % 2) ? 0.4 : -0.4, letters[i]));
    return scene;
}

ESvgOptions View()
{
    ESvgOptions options;
    options.width = 240;
    options.height = 120;
    options.scale = 0.55;
    options.originX = 120;
    options.originY = 60;
    options.whiteBackground = true;
    return options;
}

std::string Pdf(const EScene& scene, const std::string& font)
{
    std::string pdf;
    WritePdf(SceneSourceOf(scene), View(), font, [&pdf](std::string_view piece) { pdf += piece; });
    return pdf;
}

struct Stream {
    std::string dictionary;
    std::string data;
};

// Every stream of the file with its dictionary, as written.
std::vector<Stream> Streams(const std::string& pdf)
{
    std::vector<Stream> streams;
    for (std::size_t at = pdf.find("stream\n"); at != std::string::npos; at = pdf.find("stream\n", at + 1)) {
        if (at >= 3 && pdf.compare(at - 3, 3, "end") == 0)
            continue;
        const std::size_t open = pdf.rfind("<<", at);
        const std::size_t end = pdf.find("endstream", at);
        if (open == std::string::npos || end == std::string::npos)
            break;
        std::size_t stop = end;
        if (stop > at + 7 && pdf[stop - 1] == '\n')
            --stop;
        streams.push_back({pdf.substr(open, at - open), pdf.substr(at + 7, stop - at - 7)});
    }
    return streams;
}

// The inflated data, or nothing with ok false.
std::string Inflate(const std::string& data, bool& ok)
{
    z_stream z{};
    ok = inflateInit(&z) == Z_OK;
    std::string out;
    if (!ok)
        return out;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    int result = Z_OK;
    char buffer[16384];
    while (result == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        result = inflate(&z, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - z.avail_out);
    }
    ok = result == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    return out;
}

// The number after `key` in `dictionary`, or -1.
long Field(const std::string& dictionary, const std::string& key)
{
    const std::size_t at = dictionary.find(key + " ");
    return at == std::string::npos ? -1 : std::strtol(dictionary.c_str() + at + key.size() + 1, nullptr, 10);
}

bool Have(const char* tool)
{
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

class PdfTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_font = ReadFile(kFontPath);
        if (m_font.empty())
            GTEST_SKIP() << "DejaVu Sans is not installed (tools/install-deps.sh)";
    }
    std::string m_font;
};

}  // namespace

TEST_F(PdfTest, StreamsAreDeflatedAndInflateToTheDrawing)
{
    const std::string pdf = Pdf(Letters(), m_font);
    const std::vector<Stream> streams = Streams(pdf);
    ASSERT_EQ(streams.size(), 2u) << "the page's content and the font";
    for (const Stream& stream : streams) {
        EXPECT_NE(stream.dictionary.find("/Filter /FlateDecode"), std::string::npos) << stream.dictionary;
        bool ok = false;
        const std::string plain = Inflate(stream.data, ok);
        EXPECT_TRUE(ok) << stream.dictionary;
        EXPECT_LT(stream.data.size(), plain.size()) << stream.dictionary;
    }
    bool ok = false;
    const std::string content = Inflate(streams[0].data, ok);
    for (const char* op : {" re f\n", " c h S\n", " c h B\n", "BT /F1 ", "(A) Tj", "(\\351) Tj", "(\\200) Tj"})
        EXPECT_NE(content.find(op), std::string::npos) << op << " in\n" << content;
    const std::string font = Inflate(streams[1].data, ok);
    EXPECT_EQ(static_cast<long>(font.size()), Field(streams[1].dictionary, "/Length1"));
    EXPECT_EQ(font.compare(0, 4, std::string("\0\1\0\0", 4)), 0) << "a TrueType font";
}

// Mailed worksheets: a small picture costs tens of kilobytes, not the font.
TEST_F(PdfTest, SmallPictureIsSmall)
{
    const std::string pdf = Pdf(Letters(), m_font);
    EXPECT_LT(pdf.size(), 60u * 1024) << "of a font of " << m_font.size() << " bytes";
    // Each further letter brings its glyph, not the font again.
    EScene more = Letters();
    for (char c = 'a'; c <= 'y'; ++c)
        more.items.push_back(Point(0.1 * (c - 'a') - 1.2, 0, c));
    const std::string larger = Pdf(more, m_font);
    EXPECT_GT(larger.size(), pdf.size());
    EXPECT_LT(larger.size(), pdf.size() + 30u * 1024);
}

// Bytes that are no TrueType font still give a file: the font as it is.
TEST_F(PdfTest, FontThatCannotBeReadGoesInWhole)
{
    for (const std::string& font : {std::string("not a font at all"), m_font.substr(0, 300),
                                    std::string("\0\1\0\0\0\x40\0\0", 8) + std::string(64, '\xff')}) {
        const std::vector<Stream> streams = Streams(Pdf(Letters(), font));
        ASSERT_EQ(streams.size(), 2u);
        bool ok = false;
        EXPECT_EQ(Inflate(streams[1].data, ok), font);
        EXPECT_TRUE(ok);
    }
}

// The glyphs kept are every one the letters need: a viewer draws exactly
// what it drew from the whole font (pdftoppm's rendering of the writer
// before subsetting, kept in the test data).
TEST_F(PdfTest, ViewerDrawsTheLettersAsFromTheWholeFont)
{
    if (!Have("pdftoppm"))
        GTEST_SKIP() << "pdftoppm is not installed (tools/install-deps.sh)";
    const std::string dir = ::testing::TempDir();
    const std::string pdfPath = dir + "/pdf_letters.pdf";
    {
        std::ofstream out(pdfPath, std::ios::binary);
        out << Pdf(Letters(), m_font);
    }
    const std::string stem = dir + "/pdf_letters";
    ASSERT_EQ(std::system(("pdftoppm -r 96 -gray -singlefile '" + pdfPath + "' '" + stem + "'").c_str()), 0);
    const std::string drawn = ReadFile(stem + ".pgm");
    const std::string reference = ReadFile(std::string(TESMAR_TEST_DATA) + "/pdf_letters.pgm");
    ASSERT_FALSE(reference.empty());
    ASSERT_EQ(drawn.size(), reference.size());
    std::size_t differ = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i)
        differ += drawn[i] != reference[i];
    EXPECT_EQ(differ, 0u) << "bytes of " << drawn.size() << " differ; see " << stem << ".pgm";
}
