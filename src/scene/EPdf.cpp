#include "EPdf.h"
#include "ELetterFont.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr double kMargin = 2 * kSceneRules.pendingPointRadius + kSceneRules.pen;
// A quarter circle's control points lie this far along the tangents.
constexpr double kKappa = 0.5522847498307936;

// PDF numbers have no exponent: fixed, four decimals, no trailing zeros.
std::string Num(double v)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.4f", std::isfinite(v) ? v : 0.0);
    std::string s = text;
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s == "-0" || s.empty() ? "0" : s;
}

std::string Colour(uint32_t rgb, const char* op)
{
    return Num(((rgb >> 16) & 0xff) / 255.0) + " " + Num(((rgb >> 8) & 0xff) / 255.0) + " " +
           Num((rgb & 0xff) / 255.0) + " " + op + "\n";
}

std::string CirclePath(double x, double y, double r)
{
    const double k = kKappa * r;
    return Num(x + r) + " " + Num(y) + " m " + Num(x + r) + " " + Num(y + k) + " " + Num(x + k) + " " + Num(y + r) +
           " " + Num(x) + " " + Num(y + r) + " c " + Num(x - k) + " " + Num(y + r) + " " + Num(x - r) + " " +
           Num(y + k) + " " + Num(x - r) + " " + Num(y) + " c " + Num(x - r) + " " + Num(y - k) + " " + Num(x - k) +
           " " + Num(y - r) + " " + Num(x) + " " + Num(y - r) + " c " + Num(x + k) + " " + Num(y - r) + " " +
           Num(x + r) + " " + Num(y - k) + " " + Num(x + r) + " " + Num(y) + " c h ";
}

class PdfItems final : public ESceneSink {
public:
    PdfItems(const ESvgOptions& options, ELastAlike& alike, ETextBuffer* out)
        : m_palette(PaletteFor(options.whiteBackground)), m_alike(alike), m_out(out)
    {
        const double s = options.scale > 0 ? options.scale : 1;
        m_left = -options.originX / s - kMargin;
        m_right = (options.width - options.originX) / s + kMargin;
        m_top = options.originY / s + kMargin;
        m_bottom = (options.originY - options.height) / s - kMargin;
    }

    void Add(const ESceneItem& item) override
    {
        m_text.clear();
        Text(item);
        if (!m_out)
            m_alike.Note(m_text);
        else if (m_alike.Keep(m_index))
            *m_out << m_text;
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
            if (!Near(ax, ay, kSceneRules.labelReach))
                return;
            const bool pending = item.role == ESceneRole::kPending;
            const double r = pending ? kSceneRules.pendingPointRadius : kSceneRules.pointRadius;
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
            double t0 = segment ? 0.0 : -INFINITY;
            double t1 = segment ? 1.0 : INFINITY;
            if ((dx == 0.0 && dy == 0.0) || !ClipToBox(ax, ay, dx, dy, m_left, m_bottom, m_right, m_top, t0, t1) ||
                t0 == t1)
                return;
            const std::string path = Num(ax + t0 * dx) + " " + Num(ay + t0 * dy) + " m " + Num(ax + t1 * dx) + " " +
                                     Num(ay + t1 * dy) + " l S\n";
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
        const double width = std::min(kLetterAdvance[code], box);
        const double left = x + kSceneRules.labelLeft;
        const double top = y + kSceneRules.labelTop;
        if (m_palette.letterBox) {
            const double height = std::min(kLetterLineHeight, kSceneRules.labelTop - kSceneRules.labelBottom);
            m_text += Colour(m_palette.letterBoxColour, "rg") + Num(left + (box - width) / 2) + " " +
                      Num(top - height) + " " + Num(width) + " " + Num(height) + " re f\n";
        }
        // The font's encoding is Windows-1252, the letters' own; the control
        // bytes have no glyph there.
        if (code < 0x20 || code == 0x7f)
            return;
        std::string text;
        if (code == '(' || code == ')' || code == '\\')
            text = std::string("\\") + letter;
        else if (code >= 0x80) {
            char octal[8];
            std::snprintf(octal, sizeof octal, "\\%03o", code);
            text = octal;
        } else
            text = std::string(1, letter);
        m_text += Colour(m_palette.letter, "rg") + "BT /F1 " + Num(kLetterFontSize) + " Tf " + Num(kLetterStretch) +
                  " Tz 1 0 0 1 " + Num(left + (box - width) / 2) + " " + Num(top - kLetterAscent) + " Tm (" + text +
                  ") Tj ET\n";
    }

    const EScenePalette& m_palette;
    ELastAlike& m_alike;
    ETextBuffer* m_out;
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
        m_written += piece.size();
        m_out(piece);
    }
    std::size_t Written() const { return m_written; }

private:
    const ETextOut& m_out;
    std::size_t m_written = 0;
};

}  // namespace

void WritePdf(const ESceneSource& scene, const ESvgOptions& options, std::string_view font, const ETextOut& out)
{
    ELastAlike alike;
    {
        PdfItems note(options, alike, nullptr);
        scene(note);
    }
    alike.Finish();

    CountingOut counted(out);
    const ETextOut sink = [&counted](std::string_view piece) { counted(piece); };
    std::vector<std::size_t> offsets;  // by object number - 1
    ETextBuffer text(sink);
    const auto object = [&](int number) {
        text.Flush();
        offsets.resize(std::max<std::size_t>(offsets.size(), static_cast<std::size_t>(number)));
        offsets[static_cast<std::size_t>(number - 1)] = counted.Written();
        text << std::to_string(number) + " 0 obj\n";
    };
    const std::string w = Num(options.width);
    const std::string h = Num(options.height);
    text << "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n";
    object(1);
    text << "<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";
    object(2);
    text << "<< /Type /Pages /Kids [3 0 R] /Count 1 >>\nendobj\n";
    object(3);
    text << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + w + " " + h +
                "] /Contents 4 0 R /Resources << /Font << /F1 6 0 R >> >> >>\nendobj\n";
    object(4);
    text << "<< /Length 5 0 R >>\nstream\n";
    text.Flush();
    const std::size_t start = counted.Written();
    const EScenePalette& palette = PaletteFor(options.whiteBackground);
    // The background, then the logical units y up: the device's origin is
    // the page's top-left corner, the PDF's its bottom-left.
    text << Colour(palette.background, "rg") + "0 0 " + w + " " + h + " re f\n";
    text << "q " + Num(options.scale) + " 0 0 " + Num(options.scale) + " " + Num(options.originX) + " " +
                Num(options.height - options.originY) + " cm " + Num(kSceneRules.pen) + " w 0 J 1 j\n";
    {
        PdfItems write(options, alike, &text);
        scene(write);
    }
    text << "Q\n";
    text.Flush();
    const std::size_t length = counted.Written() - start;
    text << "endstream\nendobj\n";
    object(5);
    text << std::to_string(length) + "\nendobj\n";
    object(6);
    if (font.empty()) {
        text << "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>\nendobj\n";
    } else {
        std::string widths;
        for (int c = 32; c < 256; ++c)
            widths +=
                Num(kLetterAdvance[c] / kLetterFontSize / (kLetterStretch / 100) * 1000) + (c % 16 == 15 ? "\n" : " ");
        text << "<< /Type /Font /Subtype /TrueType /BaseFont /DejaVuSans /FirstChar 32 /LastChar 255 /Widths [" +
                    widths + "] /Encoding /WinAnsiEncoding /FontDescriptor 7 0 R >>\nendobj\n";
        object(7);
        text << "<< /Type /FontDescriptor /FontName /DejaVuSans /Flags 32 /FontBBox [-1021 -463 1793 1232] "
                "/ItalicAngle 0 /Ascent 928 /Descent -236 /CapHeight 729 /StemV 80 /FontFile2 8 0 R >>\nendobj\n";
        object(8);
        text << "<< /Length " + std::to_string(font.size()) + " /Length1 " + std::to_string(font.size()) +
                    " >>\nstream\n";
        text << font;
        text << "\nendstream\nendobj\n";
    }
    text.Flush();
    const std::size_t xref = counted.Written();
    std::string table = "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (const std::size_t at : offsets) {
        char entry[24];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", at);
        table += entry;
    }
    text << table;
    text << "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
                std::to_string(xref) + "\n%%EOF\n";
}
