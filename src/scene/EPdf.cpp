/*
 * Writes a drawn scene as a one-page PDF, handing the bytes on as they are made. The scene is run
 * twice through the same item writer: the first pass notes each item's drawing text, the second
 * writes the items the shared note keeper says to keep, so both runs must yield the same items in
 * the same order. Page content passes through a text buffer and a deflater into a byte counter,
 * whose count supplies the stream's length and the object offsets. The second pass also gathers
 * the letters drawn, which is why the font object follows the page: the TrueType program is cut
 * down to those letters first. The cross-reference table comes last, when the offsets are known.
 */
#include "EPdf.h"
#include "ELetterFont.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// Logical units by which the page box is widened on all sides, so that the cut ends of clipped
// lines fall outside the visible page.
constexpr double kMargin = 2 * kSceneRules.pendingPointRadius + kSceneRules.pen;
// A quarter circle's control points lie this far along the tangents.
constexpr double kKappa = 0.5522847498307936;

// PDF numbers have no exponent: fixed, four decimals, no trailing zeros.
std::string Num(double v)
{
    // A value that is not finite is written as 0, since PDF has no way to write it.
    char text[48];
    std::snprintf(text, sizeof text, "%.4f", std::isfinite(v) ? v : 0.0);
    std::string s = text;
    // The decimal point stops this loop, so whole numbers keep their zeros: 100.0000 becomes
    // "100." and then "100", 12.5000 becomes "12.5".
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    // A tiny negative such as -0.00001 prints as "-0.0000" and is stripped to "-0", which is
    // turned into a plain 0.
    return s == "-0" || s.empty() ? "0" : s;
}

// The operator chooses what is coloured: "rg" sets the fill, "RG" the stroke. Channels go from
// 0..255 to 0..1, so 0xff8000 with "rg" gives "1 0.502 0 rg".
std::string Colour(uint32_t rgb, const char* op)
{
    return Num(((rgb >> 16) & 0xff) / 255.0) + " " + Num(((rgb >> 8) & 0xff) / 255.0) + " " +
           Num((rgb & 0xff) / 255.0) + " " + op + "\n";
}

// Four Bézier quarters, counterclockwise from the rightmost point, closed by "h". No painting
// operator is added: the caller must append one ("B" to fill and stroke, "S" to stroke) or nothing
// shows.
std::string CirclePath(double x, double y, double r)
{
    const double k = kKappa * r;
    return Num(x + r) + " " + Num(y) + " m " + Num(x + r) + " " + Num(y + k) + " " + Num(x + k) + " " + Num(y + r) +
           " " + Num(x) + " " + Num(y + r) + " c " + Num(x - k) + " " + Num(y + r) + " " + Num(x - r) + " " +
           Num(y + k) + " " + Num(x - r) + " " + Num(y) + " c " + Num(x - r) + " " + Num(y - k) + " " + Num(x - k) +
           " " + Num(y - r) + " " + Num(x) + " " + Num(y - r) + " c " + Num(x + k) + " " + Num(y - r) + " " +
           Num(x + r) + " " + Num(y - k) + " " + Num(x + r) + " " + Num(y) + " c h ";
}

// Windows-1252's upper control half as Unicode (0: no character there); the
// rest of the code page is Latin-1.
constexpr std::array<uint16_t, 32> kCp1252High = {0x20ac, 0,      0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021,
                                                  0x02c6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017d, 0,
                                                  0,      0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2013, 0x2014,
                                                  0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0,      0x017e, 0x0178};

// Big-endian reads within a font's bytes; out of range reads as absent.
class FontBytes {
public:
    explicit FontBytes(std::string_view bytes) : m_bytes(bytes) {}
    // Compares by subtraction after checking `at`, so that a huge offset or count from the font
    // cannot wrap round and seem to fit, as `at + count` could.
    bool Has(std::size_t at, std::size_t count) const { return at <= m_bytes.size() && count <= m_bytes.size() - at; }
    std::optional<uint32_t> U8(std::size_t at) const
    {
        if (!Has(at, 1))
            return std::nullopt;
        return Byte(at);
    }
    std::optional<uint32_t> U16(std::size_t at) const
    {
        if (!Has(at, 2))
            return std::nullopt;
        return static_cast<uint32_t>(Byte(at) << 8 | Byte(at + 1));
    }
    std::optional<uint32_t> U32(std::size_t at) const
    {
        if (!Has(at, 4))
            return std::nullopt;
        return Byte(at) << 24 | Byte(at + 1) << 16 | Byte(at + 2) << 8 | Byte(at + 3);
    }
    // Unlike the reads above this gives no absent value: substr throws when `at` is past the end
    // and shortens a count that is too long. Callers pass ranges already checked against the font.
    std::string_view View(std::size_t at, std::size_t count) const { return m_bytes.substr(at, count); }

private:
    // Going through unsigned char keeps bytes from 0x80 up from being sign-extended, which would
    // spoil the shifts and ors above. The index is not checked here; the callers do that with Has.
    uint32_t Byte(std::size_t at) const { return static_cast<unsigned char>(m_bytes[at]); }
    std::string_view m_bytes;
};

// One entry of the font's table directory, its offset counted from the start of the font. The
// entry's checksum is not kept, as the subset gets checksums of its own.
struct FontTable {
    uint32_t tag = 0;
    uint32_t offset = 0;
    uint32_t length = 0;
};

// Packs four characters as the big-endian number a font stores, so that tags compare as integers:
// "head" is 0x68656164. The array length of 5 admits just four characters and the closing zero.
constexpr uint32_t Tag(const char (&name)[5])
{
    return static_cast<uint32_t>(static_cast<unsigned char>(name[0])) << 24 |
           static_cast<uint32_t>(static_cast<unsigned char>(name[1])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(name[2])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(name[3]));
}

// Overwrites bytes that must already be there; the string is not grown. PutU32 has the same rule,
// while AppendU32 makes the room first.
void PutU16(std::string& out, std::size_t at, uint32_t v)
{
    out[at] = static_cast<char>(v >> 8 & 0xff);
    out[at + 1] = static_cast<char>(v & 0xff);
}

void PutU32(std::string& out, std::size_t at, uint32_t v)
{
    PutU16(out, at, v >> 16);
    PutU16(out, at + 2, v & 0xffff);
}

void AppendU32(std::string& out, uint32_t v)
{
    out.append(4, '\0');
    PutU32(out, out.size() - 4, v);
}

// The sum of big-endian 32-bit words, wrapping at 2^32, with a short last word filled up with
// zeros: bytes 01 02 03 04 05 give 0x01020304 + 0x05000000 = 0x06020304. The unpadded data
// therefore has the same sum as the zero-padded table in the file.
uint32_t Checksum(std::string_view data)
{
    uint32_t sum = 0;
    for (std::size_t at = 0; at < data.size(); at += 4) {
        uint32_t word = 0;
        for (std::size_t i = 0; i < 4; ++i)
            word = word << 8 | (at + i < data.size() ? static_cast<unsigned char>(data[at + i]) : 0u);
        sum += word;
    }
    return sum;
}

// The glyph that a format 4 cmap subtable at `at` gives `code`; 0 for none.
uint32_t GlyphOfFormat4(const FontBytes& f, std::size_t at, uint32_t code)
{
    // Twice the number of segments, which is also the byte length of each of the four parallel
    // arrays that follow the 14-byte header. The extra 2 in `starts` steps over a padding word
    // after the end codes.
    const auto segX2 = f.U16(at + 6);
    if (!segX2)
        return 0;
    const std::size_t ends = at + 14;
    const std::size_t starts = ends + *segX2 + 2;
    const std::size_t deltas = starts + *segX2;
    const std::size_t ranges = deltas + *segX2;
    for (std::size_t i = 0; i < *segX2 / 2; ++i) {
        const auto end = f.U16(ends + 2 * i);
        const auto start = f.U16(starts + 2 * i);
        const auto delta = f.U16(deltas + 2 * i);
        const auto range = f.U16(ranges + 2 * i);
        if (!end || !start || !delta || !range)
            return 0;
        // Segments are sorted by end code, so the first whose end reaches `code` is the one that
        // can hold it. If that one starts beyond `code`, the code lies in a gap and has no glyph.
        if (*end < code)
            continue;
        if (*start > code)
            return 0;
        // The delta counts modulo 65536, so a large value acts as a negative one: code 0x41 with
        // delta 0xffe3 gives 0x10024, cut to glyph 0x24.
        if (*range == 0)
            return (code + *delta) & 0xffff;
        // The range offset is counted from its own place in the `ranges` array, hence that place
        // is part of the address. A glyph of 0 found here means none and must not have the delta
        // added.
        const auto glyph = f.U16(ranges + 2 * i + *range + 2 * (code - *start));
        return glyph && *glyph != 0 ? (*glyph + *delta) & 0xffff : 0;
    }
    return 0;
}

// The glyphs that a viewer may take for the codes `codes` of a simple
// TrueType font with the Windows-1252 encoding: through the Unicode cmap by
// the character's name, or by the code itself (Unicode or the Mac cmap).
std::vector<uint32_t> GlyphsOfCodes(const FontBytes& f, const FontTable& cmap, const std::array<bool, 256>& codes)
{
    // Glyph 0, shown for missing characters, is kept whatever the letters are. Repeats in this
    // list do no harm, as the subsetter skips a glyph it has already kept.
    std::vector<uint32_t> glyphs = {0};
    const auto count = f.U16(cmap.offset + 2);
    for (uint32_t i = 0; count && i < *count; ++i) {
        const std::size_t record = cmap.offset + 4 + 8 * std::size_t{i};
        const auto platform = f.U16(record);
        const auto encoding = f.U16(record + 2);
        const auto offset = f.U32(record + 4);
        // A record that is cut short or points outside the cmap table is passed over, and the
        // other records still count.
        if (!platform || !encoding || !offset || *offset >= cmap.length)
            continue;
        const std::size_t at = cmap.offset + *offset;
        const auto format = f.U16(at);
        for (uint32_t code = 0; code < 256; ++code) {
            if (!codes[code])
                continue;
            if (*platform == 3 && (*encoding == 1 || *encoding == 0) && format == 4u) {
                const uint32_t unicode = code >= 0x80 && code < 0xa0 ? kCp1252High[code - 0x80] : code;
                // Tries the Unicode value, the bare code and the 0xf000 range where symbol fonts
                // put their characters. For code 0x80 these are 0x20ac, 0x80 and 0xf080. Keeping a
                // glyph too many costs a few bytes, while missing one would leave a letter blank
                // in some viewer.
                for (const uint32_t c : {unicode, code, 0xf000 + code})
                    if (c != 0)
                        glyphs.push_back(GlyphOfFormat4(f, at, c));
            } else if (*platform == 1 && *encoding == 0 && format == 0u) {
                // Format 0 is a plain array of 256 glyph bytes after a 6-byte header, indexed by
                // the code.
                if (const auto glyph = f.U8(at + 6 + code))
                    glyphs.push_back(*glyph);
            }
        }
    }
    return glyphs;
}

// The TrueType font `font` with every glyph that the codes `codes` do not
// need (nor a composite glyph they need as its part) left empty: the same
// tables, glyph numbers and metrics, so that a viewer draws the codes as
// from the whole font. Nothing when the bytes are not a font this reads.
std::optional<std::string> SubsetTrueType(std::string_view font, const std::array<bool, 256>& codes)
{
    const FontBytes f(font);
    const auto version = f.U32(0);
    const auto tableCount = f.U16(4);
    // Fonts with any other version mark are refused. The directory's extent is checked here as a
    // whole, so the reads of its records below can be dereferenced without a test.
    if (!version || (*version != 0x00010000 && *version != Tag("true")) || !tableCount ||
        !f.Has(12, 16 * std::size_t{*tableCount}))
        return std::nullopt;
    std::vector<FontTable> tables;
    std::optional<FontTable> head, maxp, loca, glyf, cmap;
    for (uint32_t i = 0; i < *tableCount; ++i) {
        const std::size_t record = 12 + 16 * std::size_t{i};
        const FontTable table{*f.U32(record), *f.U32(record + 8), *f.U32(record + 12)};
        // One table reaching past the end refuses the whole font. Later reads and views of tables
        // rely on this.
        if (!f.Has(table.offset, table.length))
            return std::nullopt;
        tables.push_back(table);
        for (auto [name, slot] :
             {std::pair{Tag("head"), &head}, std::pair{Tag("maxp"), &maxp}, std::pair{Tag("loca"), &loca},
              std::pair{Tag("glyf"), &glyf}, std::pair{Tag("cmap"), &cmap}})
            if (table.tag == name)
                *slot = table;
    }
    // The lengths cover the fields used below: head is read and patched up to its loca format at
    // bytes 50 and 51, and maxp gives the glyph count at bytes 4 and 5.
    if (!head || !maxp || !loca || !glyf || !cmap || head->length < 54 || maxp->length < 6)
        return std::nullopt;
    const uint32_t glyphCount = *f.U16(maxp->offset + 4);
    const auto longLoca = f.U16(head->offset + 50);
    if (!longLoca || *longLoca > 1 || loca->length < (glyphCount + 1) * (*longLoca ? 4u : 2u))
        return std::nullopt;
    // One entry more than there are glyphs: glyph g takes the bytes from starts[g] up to starts[g
    // + 1], and equal neighbours mean an empty glyph.
    std::vector<uint32_t> starts(glyphCount + 1);
    for (uint32_t g = 0; g <= glyphCount; ++g) {
        // The short form of loca stores half the offset, so 150 there means byte 300. Offsets must
        // not fall and must stay within glyf, or the differences taken later would wrap to huge
        // lengths.
        starts[g] = *longLoca ? *f.U32(loca->offset + 4 * g) : *f.U16(loca->offset + 2 * g) * 2;
        if (starts[g] > glyf->length || (g > 0 && starts[g] < starts[g - 1]))
            return std::nullopt;
    }

    // The glyphs needed, with the parts of composite glyphs.
    std::vector<bool> kept(glyphCount, false);
    std::vector<uint32_t> pending = GlyphsOfCodes(f, *cmap, codes);
    while (!pending.empty()) {
        const uint32_t g = pending.back();
        pending.pop_back();
        // Skipping kept glyphs also ends the walk when composite glyphs refer to one another in a
        // ring. Numbers beyond the font's glyphs are dropped.
        if (g >= glyphCount || kept[g])
            continue;
        kept[g] = true;
        const std::size_t at = glyf->offset + starts[g];
        const auto contours = f.U16(at);
        // A negative contour count, 0x8000 or more when read unsigned, marks a composite glyph.
        // Simple glyphs, and those shorter than the 10-byte header, have no parts to follow.
        if (starts[g + 1] - starts[g] < 10 || !contours || *contours < 0x8000)
            continue;
        const std::size_t end = glyf->offset + starts[g + 1];
        for (std::size_t part = at + 10; part + 4 <= end;) {
            const uint32_t flags = *f.U16(part);
            pending.push_back(*f.U16(part + 2));
            // Steps to the next part: 4 bytes of flags and glyph number, the two arguments as
            // words (0x1) or bytes, then a transform of one scale (0x8), two scales (0x40) or a
            // 2x2 matrix (0x80). Flags 0x29 thus take 4 + 4 + 2 = 10 bytes. Without 0x20 this was
            // the last part.
            part += 4 + ((flags & 0x1) ? 4 : 2) + ((flags & 0x8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0);
            if (!(flags & 0x20))
                break;
        }
    }

    std::string newGlyf;
    std::string newLoca;
    for (uint32_t g = 0; g < glyphCount; ++g) {
        // The start is recorded before the glyph is known to be kept, so a dropped glyph starts
        // where the next one does and reads as empty, while the numbering stays as it was.
        AppendU32(newLoca, static_cast<uint32_t>(newGlyf.size()));
        if (!kept[g])
            continue;
        newGlyf += f.View(glyf->offset + starts[g], starts[g + 1] - starts[g]);
        newGlyf.append((4 - newGlyf.size() % 4) % 4, '\0');
    }
    // The closing entry gives the last glyph its end; without it the table would be one entry
    // short.
    AppendU32(newLoca, static_cast<uint32_t>(newGlyf.size()));
    std::string newHead(f.View(head->offset, head->length));
    PutU32(newHead, 8, 0);   // the whole font's checksum, set below
    // `newLoca` is built with 32-bit entries even when the source used the short form, so head has
    // to say so.
    PutU16(newHead, 50, 1);  // loca with 32-bit offsets

    // The glyphs' names go (a viewer finds the letters through the cmap),
    // and so do the tables of text layout, which a PDF viewer never reads.
    std::string newPost;
    // Holds views, not copies: `newGlyf`, `newLoca`, `newHead` and `newPost` must stay alive and
    // unchanged until the output is put together.
    std::vector<std::pair<uint32_t, std::string_view>> written;
    for (const FontTable& table : tables) {
        const uint32_t tag = table.tag;
        if (tag == Tag("GDEF") || tag == Tag("GPOS") || tag == Tag("GSUB") || tag == Tag("MATH") ||
            tag == Tag("kern") || tag == Tag("FFTM"))
            continue;
        std::string_view data = f.View(table.offset, table.length);
        // Version 3 of the post table is its 32-byte header with no names after it, so the header
        // is kept and its version rewritten.
        if (tag == Tag("post") && table.length >= 32) {
            newPost = data.substr(0, 32);
            PutU32(newPost, 0, 0x00030000);
            data = newPost;
        }
        // The rebuilt tables take the place of the old ones in the source directory's order, so
        // tags that were sorted stay sorted.
        written.emplace_back(tag, tag == Tag("glyf")   ? std::string_view(newGlyf)
                                  : tag == Tag("loca") ? std::string_view(newLoca)
                                  : tag == Tag("head") ? std::string_view(newHead)
                                                       : data);
    }

    const auto count = static_cast<uint32_t>(written.size());
    // Grows to the largest power of two that fits the table count. With 10 tables the selector is
    // 3, the search range 16 * 8 = 128 and the remainder 160 - 128 = 32, the three values that the
    // font header wants for binary search.
    uint32_t entrySelector = 0;
    while ((2u << entrySelector) <= count)
        ++entrySelector;
    const uint32_t searchRange = 16u << entrySelector;
    std::string out(12 + 16 * std::size_t{count}, '\0');
    PutU32(out, 0, *version);
    PutU16(out, 4, count);
    PutU16(out, 6, searchRange);
    PutU16(out, 8, entrySelector);
    PutU16(out, 10, 16 * count - searchRange);
    std::size_t headAt = 0;
    for (std::size_t i = 0; i < written.size(); ++i) {
        const auto [tag, data] = written[i];
        if (tag == Tag("head"))
            headAt = out.size();
        const std::size_t record = 12 + 16 * i;
        PutU32(out, record, tag);
        PutU32(out, record + 4, Checksum(data));
        // The current size is the table's offset, so the record must be filled before the data is
        // appended. The padding afterwards keeps the next table on a 4-byte boundary and is not
        // counted in the length.
        PutU32(out, record + 8, static_cast<uint32_t>(out.size()));
        PutU32(out, record + 12, static_cast<uint32_t>(data.size()));
        out += data;
        out.append((4 - out.size() % 4) % 4, '\0');
    }
    // The font format wants the whole file to sum to 0xb1b0afba. This must be the last change: the
    // sum is taken while the field in head still holds 0, and a later edit would make it wrong.
    PutU32(out, headAt + 8, 0xb1b0afbau - Checksum(out));
    return out;
}

// Deflates what it is given and hands the result on, in pieces: a stream
// of any length passes through a buffer of fixed size.
class Deflater {
public:
    // Keeps a reference to `out`, which must outlive this object.
    explicit Deflater(const ETextOut& out) : m_out(out), m_ok(deflateInit(&m_z, Z_DEFAULT_COMPRESSION) == Z_OK) {}
    ~Deflater()
    {
        if (m_ok)
            deflateEnd(&m_z);
    }
    // A copy would share zlib's inner state and end it twice.
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    // False when zlib could not start: then nothing is written.
    bool Ok() const { return m_ok; }
    // Call this for the pieces in order, then Finish once. zlib may hold input back, so the stream
    // is complete only after Finish.
    void operator()(std::string_view piece) { Run(piece, Z_NO_FLUSH); }
    void Finish() { Run({}, Z_FINISH); }

private:
    void Run(std::string_view piece, int flush)
    {
        if (!m_ok)
            return;
        // zlib's input pointer is not const, but deflate only reads through it.
        m_z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
        m_z.avail_in = static_cast<uInt>(piece.size());
        int result = Z_OK;
        do {
            m_z.next_out = reinterpret_cast<Bytef*>(m_buffer.data());
            m_z.avail_out = static_cast<uInt>(m_buffer.size());
            result = deflate(&m_z, flush);
            const std::size_t made = m_buffer.size() - m_z.avail_out;
            if (made > 0)
                m_out(std::string_view(m_buffer.data(), made));
        } while (result == Z_OK && (m_z.avail_out == 0 || (flush == Z_FINISH)));
    }

    const ETextOut& m_out;
    // Must be declared before `m_ok`: members are initialised in this order, and the initialiser
    // of `m_ok` starts zlib on this already zeroed struct.
    z_stream m_z{};
    bool m_ok;
    std::array<char, 65536> m_buffer{};
};

// For data wanted whole in memory. With `ok` false the result is empty and the caller has to write
// the data uncompressed.
std::string Deflated(std::string_view data, bool& ok)
{
    std::string out;
    const ETextOut sink = [&out](std::string_view piece) { out += piece; };
    Deflater deflater(sink);
    ok = deflater.Ok();
    deflater(data);
    deflater.Finish();
    return out;
}

// Turns scene items into PDF drawing operators. Without an output it hands each text to `m_alike`;
// with one it writes the items `m_alike` keeps. Both passes need the same options, or the texts
// noted would not be the ones written.
class PdfItems final : public ESceneSink {
public:
    // `codes` gathers the letters written.
    PdfItems(const ESvgOptions& options, ELastAlike& alike, ETextBuffer* out, std::array<bool, 256>* codes = nullptr)
        : m_palette(PaletteFor(options.whiteBackground)), m_alike(alike), m_out(out), m_codes(codes)
    {
        // The page's edges in logical units with y up, undoing the scale and origin. A width of
        // 400 with origin 200 and scale 2 spans -100 to 100 before the margin. A scale of zero or
        // less counts as 1 here, which avoids dividing by it.
        const double s = options.scale > 0 ? options.scale : 1;
        m_left = -options.originX / s - kMargin;
        m_right = (options.width - options.originX) / s + kMargin;
        m_top = options.originY / s + kMargin;
        m_bottom = (options.originY - options.height) / s - kMargin;
    }

    void Add(const ESceneItem& item) override
    {
        m_text.clear();
        m_letter = 0;
        Text(item);
        if (!m_out)
            m_alike.Note(m_text);
        else if (m_alike.Keep(m_index)) {
            *m_out << m_text;
            if (m_codes && m_letter != 0)
                (*m_codes)[m_letter] = true;
        }
        // Counts items that draw nothing too. The first pass notes their empty text, so the index
        // stays in step with the order of the notes.
        ++m_index;
    }

private:
    bool Near(double x, double y, double reach) const
    {
        return x >= m_left - reach && x <= m_right + reach && y >= m_bottom - reach && y <= m_top + reach;
    }

    void Text(const ESceneItem& item)
    {
        const int role = static_cast<int>(item.role) & 3;
        const double ax = LogicalUnits(item.a.x.Value());
        const double ay = LogicalUnits(item.a.y.Value());
        switch (item.shape) {
        case ESceneItem::kPoint: {
            // The reach lets a point just off the page through when its letter could still show on
            // it.
            if (!Near(ax, ay, kSceneRules.labelReach))
                return;
            const bool pending = item.role == ESceneRole::kPending;
            const double r = pending ? kSceneRules.pendingPointRadius : kSceneRules.pointRadius;
            // Pending goes before given: a point that is both gets the pending fill.
            const uint32_t fill = pending      ? m_palette.pendingFill
                                  : item.given ? m_palette.givenFill
                                               : m_palette.pointFill;
            m_text += Colour(fill, "rg") + Colour(m_palette.point[role], "RG") + CirclePath(ax, ay, r) + "B\n";
            if (item.letter != 0)
                Letter(ax + LogicalUnits(item.letterX), ay + LogicalUnits(item.letterY), item.letter);
            return;
        }
        case ESceneItem::kLine:
        case ESceneItem::kSegment: {
            const bool segment = item.shape == ESceneItem::kSegment;
            const double dx = LogicalUnits(item.b.x.Value()) - ax;
            const double dy = LogicalUnits(item.b.y.Value()) - ay;
            // The line is a + t * (b - a): t runs from 0 to 1 for a segment and without bound for
            // a line, until ClipToBox narrows it.
            double t0 = segment ? 0.0 : -INFINITY;
            double t1 = segment ? 1.0 : INFINITY;
            // Two coinciding points give no direction, and a line that misses the box or meets it
            // in a single point has nothing to draw.
            if ((dx == 0.0 && dy == 0.0) || !ClipToBox(ax, ay, dx, dy, m_left, m_bottom, m_right, m_top, t0, t1) ||
                t0 == t1)
                return;
            const std::string path = Num(ax + t0 * dx) + " " + Num(ay + t0 * dy) + " m " + Num(ax + t1 * dx) + " " +
                                     Num(ay + t1 * dy) + " l S\n";
            // The segment's pen width is put back to the common one afterwards, since lines,
            // circles and points rely on the width set at the start of the page.
            if (segment)
                m_text += Colour(m_palette.segment, "RG") + Num(kSceneRules.segmentPen) + " w " + path +
                          Num(kSceneRules.pen) + " w\n";
            else
                m_text += Colour(m_palette.line[role], "RG") + path;
            return;
        }
        case ESceneItem::kCircle: {
            const double r = LogicalUnits(item.r.Value());
            if (!std::isfinite(r) || !CircleShowsInBox(ax, ay, r, m_left, m_bottom, m_right, m_top, kSceneRules.pen))
                return;
            m_text += Colour(m_palette.circle[role], "RG") + CirclePath(ax, ay, r) + "S\n";
            return;
        }
        }
    }

    // The letter's box with its top middle at (x, y), y up: as wide as the
    // glyph's advance, the glyph centred in it on the baseline below its top.
    void Letter(double x, double y, char letter)
    {
        const auto code = static_cast<unsigned char>(letter);
        const double box = kSceneRules.labelRight - kSceneRules.labelLeft;
        // An advance wider than the label's cell is cut to the cell, which keeps the centring
        // offset (box - width) / 2 from going negative.
        const double width = std::min(kLetterAdvance[code], box);
        const double left = x + kSceneRules.labelLeft;
        const double top = y + kSceneRules.labelTop;
        if (m_palette.letterBox) {
            // The rectangle is given by its lower left corner, hence top - height below.
            const double height = std::min(kLetterLineHeight, kSceneRules.labelTop - kSceneRules.labelBottom);
            m_text += Colour(m_palette.letterBoxColour, "rg") + Num(left + (box - width) / 2) + " " +
                      Num(top - height) + " " + Num(width) + " " + Num(height) + " re f\n";
        }
        // The font's encoding is Windows-1252, the letters' own; the control
        // bytes have no glyph there.
        if (code < 0x20 || code == 0x7f)
            return;
        std::string text;
        // Parentheses and the backslash have a meaning inside a PDF string and need a backslash
        // before them. Bytes from 0x80 up go out as three octal digits, 0xe9 as \351, which keeps
        // the text ASCII.
        if (code == '(' || code == ')' || code == '\\')
            text = std::string("\\") + letter;
        else if (code >= 0x80) {
            char octal[8];
            std::snprintf(octal, sizeof octal, "\\%03o", code);
            text = octal;
        } else
            text = std::string(1, letter);
        // Reached only when a glyph is really set, so a control byte, which gets at most its box,
        // adds nothing to the font subset.
        m_letter = code;
        // Tz applies the horizontal stretch, and the text matrix puts the baseline kLetterAscent
        // below the label's top.
        m_text += Colour(m_palette.letter, "rg") + "BT /F1 " + Num(kLetterFontSize) + " Tf " + Num(kLetterStretch) +
                  " Tz 1 0 0 1 " + Num(left + (box - width) / 2) + " " + Num(top - kLetterAscent) + " Tm (" + text +
                  ") Tj ET\n";
    }

    const EScenePalette& m_palette;
    ELastAlike& m_alike;
    ETextBuffer* m_out;
    std::array<bool, 256>* m_codes;
    unsigned char m_letter = 0;  // the letter of the item at hand, 0 for none
    double m_left = 0, m_right = 0, m_top = 0, m_bottom = 0;
    std::size_t m_index = 0;
    std::string m_text;
};

// Counts what goes out, for the cross-reference table's offsets.
class CountingOut {
public:
    explicit CountingOut(const ETextOut& out) : m_out(out) {}
    void operator()(std::string_view piece)
    {
        // Counts bytes as they leave. Text still waiting in a buffer upstream is not included, so
        // that has to be flushed before Written is read.
        m_written += piece.size();
        m_out(piece);
    }
    std::size_t Written() const { return m_written; }

private:
    const ETextOut& m_out;
    std::size_t m_written = 0;
};

}  // namespace

// An empty `font` selects the viewer's built-in Helvetica; otherwise `font` holds the bytes of the
// TrueType file to embed. `scene` is called twice and must give the same items both times.
void WritePdf(const ESceneSource& scene, const ESvgOptions& options, std::string_view font, const ETextOut& out)
{
    ELastAlike alike;
    {
        PdfItems note(options, alike, nullptr);
        scene(note);
    }
    // Closes the noting pass before the writing pass starts asking which items to keep.
    alike.Finish();

    CountingOut counted(out);
    // The deflater's output also goes through `counted`, so lengths and offsets are those of the
    // compressed bytes in the file.
    const ETextOut plain = [&counted](std::string_view piece) { counted(piece); };
    // The page's content goes out deflated as it is written.
    Deflater deflater(plain);
    bool deflating = false;
    const ETextOut sink = [&](std::string_view piece) {
        if (deflating)
            deflater(piece);
        else
            counted(piece);
    };
    std::vector<std::size_t> offsets;  // by object number - 1
    ETextBuffer text(sink);
    // Opens a numbered object and records where it starts. The flush comes first because the
    // offset would otherwise fall short by whatever the buffer still holds.
    const auto object = [&](int number) {
        text.Flush();
        offsets.resize(std::max<std::size_t>(offsets.size(), static_cast<std::size_t>(number)));
        offsets[static_cast<std::size_t>(number - 1)] = counted.Written();
        text << std::to_string(number) + " 0 obj\n";
    };
    const std::string w = Num(options.width);
    const std::string h = Num(options.height);
    // The comment of four bytes above 0x7f marks the file as binary for programs that would
    // otherwise treat it as text.
    text << "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n";
    object(1);
    text << "<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";
    object(2);
    text << "<< /Type /Pages /Kids [3 0 R] /Count 1 >>\nendobj\n";
    object(3);
    text << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + w + " " + h +
                "] /Contents 4 0 R /Resources << /Font << /F1 6 0 R >> >> >>\nendobj\n";
    object(4);
    // The length is given as a reference to object 5, since it is not known until the content has
    // been written.
    text << std::string("<< /Length 5 0 R") + (deflater.Ok() ? " /Filter /FlateDecode" : "") + " >>\nstream\n";
    // The header must leave the buffer before `deflating` is switched on, or it would be
    // compressed along with the content and `start` would be too low.
    text.Flush();
    const std::size_t start = counted.Written();
    deflating = deflater.Ok();
    const EScenePalette& palette = PaletteFor(options.whiteBackground);
    // The background, then the logical units y up: the device's origin is
    // the page's top-left corner, the PDF's its bottom-left.
    text << Colour(palette.background, "rg") + "0 0 " + w + " " + h + " re f\n";
    // The matrix scales and moves the origin without a flip, as y points up on both sides: with
    // height 300 and originY 100 the origin lies 200 above the page's bottom. The pen width is
    // then in logical units, with butt caps and round joins.
    text << "q " + Num(options.scale) + " 0 0 " + Num(options.scale) + " " + Num(options.originX) + " " +
                Num(options.height - options.originY) + " cm " + Num(kSceneRules.pen) + " w 0 J 1 j\n";
    std::array<bool, 256> codes{};
    {
        PdfItems write(options, alike, &text, &codes);
        scene(write);
    }
    text << "Q\n";
    // The last of the content has to reach the deflater before Finish ends the stream; only then
    // may the sink go back to plain output.
    text.Flush();
    if (deflating) {
        deflater.Finish();
        deflating = false;
    }
    const std::size_t length = counted.Written() - start;
    // The end of line before endstream is no part of the data.
    text << "\nendstream\nendobj\n";
    object(5);
    text << std::to_string(length) + "\nendobj\n";
    object(6);
    // This branch ends the file at object 6; an embedded font adds its descriptor as 7 and its
    // program as 8.
    if (font.empty()) {
        text << "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>\nendobj\n";
    } else {
        std::string widths;
        // Widths are in thousandths of the font size and without the stretch, because Tz applies
        // that when drawing. For "A": 10.81 / 12 / 1.32 * 1000, about 682.4.
        for (int c = 32; c < 256; ++c)
            widths +=
                Num(kLetterAdvance[c] / kLetterFontSize / (kLetterStretch / 100) * 1000) + (c % 16 == 15 ? "\n" : " ");
        // Only the glyphs of the letters written: a picture needs a handful.
        // A subset's name starts with six capitals of its own, told by the
        // letters it holds.
        const std::optional<std::string> subset = SubsetTrueType(font, codes);
        // A font that the subsetter cannot read is embedded whole, under its plain name.
        const std::string_view program = subset ? std::string_view(*subset) : font;
        std::string name = "DejaVuSans";
        if (subset) {
            // Hashes which codes are in use and spells the result as six base-26 capitals, so the
            // same set of letters gives the same name from run to run.
            uint64_t hash = 1469598103934665603u;
            for (std::size_t c = 0; c < codes.size(); ++c)
                hash = (hash ^ (codes[c] ? c + 1 : 0)) * 1099511628211u;
            std::string tag;
            for (int i = 0; i < 6; ++i, hash /= 26)
                tag += static_cast<char>('A' + hash % 26);
            name = tag + "+" + name;
        }
        text << "<< /Type /Font /Subtype /TrueType /BaseFont /" + name + " /FirstChar 32 /LastChar 255 /Widths [" +
                    widths + "] /Encoding /WinAnsiEncoding /FontDescriptor 7 0 R >>\nendobj\n";
        object(7);
        text << "<< /Type /FontDescriptor /FontName /" + name +
                    " /Flags 32 /FontBBox [-1021 -463 1793 1232] "
                    "/ItalicAngle 0 /Ascent 928 /Descent -236 /CapHeight 729 /StemV 80 /FontFile2 8 0 R >>\nendobj\n";
        bool ok = false;
        // The program is packed in memory first, so its length can be written directly. Length1 is
        // the size after unpacking, and if zlib fails the raw program goes out without a filter.
        const std::string packed = Deflated(program, ok);
        object(8);
        text << "<< /Length " + std::to_string(ok ? packed.size() : program.size()) + " /Length1 " +
                    std::to_string(program.size()) + (ok ? " /Filter /FlateDecode" : "") + " >>\nstream\n";
        text << (ok ? std::string_view(packed) : program);
        text << "\nendstream\nendobj\n";
    }
    text.Flush();
    const std::size_t xref = counted.Written();
    // Entry 0 is the head of the list of free objects, so the count is one more than the objects
    // written: 7 without an embedded font, 9 with one.
    std::string table = "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (const std::size_t at : offsets) {
        char entry[24];
        // An entry must be exactly 20 bytes, the space before the newline included, because
        // readers find an object's entry by multiplying its number.
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", at);
        table += entry;
    }
    text << table;
    text << "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
                std::to_string(xref) + "\n%%EOF\n";
}
