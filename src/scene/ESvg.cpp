/*
 * Turns a scene into SVG text in two walks over the same source. In both, an item is clipped
 * against the visible rectangle and rendered to a string, which stays empty when nothing of it
 * shows. The first walk hands these strings to a shared record of repeats, and the second asks
 * that record, by item number, whether to write the string out. The source must therefore yield
 * the same items in the same order both times.
 */
#include "ESvg.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "ELetterFont.h"
#include "EString.h"

namespace {

constexpr double kMargin = 2 * kSceneRules.pendingPointRadius + kSceneRules.pen;

// Six significant digits, as a painter's SVG has them.
std::string Num(double v)
{
    // Adding nothing but a plain 0.0 for zero turns negative zero into "0" instead of "-0". Large
    // values go to exponent form: 1234567 becomes "1.23457e+06", which SVG attributes accept.
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", v == 0.0 ? 0.0 : v);
    return text;
}

std::string Hex(uint32_t rgb)
{
    // Exactly '#', six digits and the terminator; the mask keeps higher bits from adding digits
    // that would be cut off.
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", rgb & 0xffffffu);
    return text;
}

std::string Xml(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

class SvgItems final : public ESceneSink {
public:
    // A null out makes this the noting walk; otherwise it is the writing walk.
    SvgItems(const ESvgOptions& options, ELastAlike& alike, ETextBuffer* out)
        : m_palette(PaletteFor(options.whiteBackground)), m_alike(alike), m_out(out)
    {
        // The logical rectangle the picture shows, y up, widened by what a
        // mark reaches past its place.
        const double s = options.scale > 0 ? options.scale : 1;
        // Inverts the picture's transform. With width 800, originX 400 and scale 1 the sides are
        // -400 and 400 before the margin; pixel y runs down, so the top comes from originY alone.
        m_left = -options.originX / s - kMargin;
        m_right = (options.width - options.originX) / s + kMargin;
        m_top = options.originY / s + kMargin;
        m_bottom = (options.originY - options.height) / s - kMargin;
    }

    void Add(const ESceneItem& item) override
    {
        // Text returns early for what is out of view, so the string has to be empty beforehand or
        // the previous mark would be repeated.
        m_text.clear();
        Text(item);
        // Marks are compared as written text, so two that differ only past the sixth digit count
        // as alike.
        if (!m_out)
            m_alike.Note(m_text);
        else if (m_alike.Keep(m_index))
            *m_out << m_text;
        // Counts items without text too, keeping the numbers in step with the Note calls of the
        // first walk.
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
            // Tested with the letter's reach, since a letter can show while its dot lies outside.
            if (!Near(ax, ay, kSceneRules.labelReach))
                return;
            const bool pending = item.role == ESceneRole::kPending;
            const double r = pending ? kSceneRules.pendingPointRadius : kSceneRules.pointRadius;
            const uint32_t fill = pending      ? m_palette.pendingFill
                                  : item.given ? m_palette.givenFill
                                               : m_palette.pointFill;
            m_text += "<circle cx=\"" + Num(ax) + "\" cy=\"" + Num(ay) + "\" r=\"" + Num(r) + "\" fill=\"" + Hex(fill) +
                      "\" stroke=\"" + Hex(m_palette.point[role]) + "\"/>\n";
            if (item.letter != 0)
                Letter(ax + LogicalUnits(item.letterX), ay + LogicalUnits(item.letterY), item.letter);
            return;
        }
        case ESceneItem::kLine:
        case ESceneItem::kSegment: {
            const bool segment = item.shape == ESceneItem::kSegment;
            const double dx = LogicalUnits(item.b.x.Value()) - ax;
            const double dy = LogicalUnits(item.b.y.Value()) - ay;
            // Positions run as a + t * (b - a): 0 to 1 for a segment, unbounded for a line until
            // the clip. With a at x 0, b at x 128 and a left side at -400, t0 becomes -3.125.
            double t0 = segment ? 0.0 : -INFINITY;
            double t1 = segment ? 1.0 : INFINITY;
            // Coinciding points give no direction, and equal ends leave no length to draw.
            if ((dx == 0.0 && dy == 0.0) || !ClipToBox(ax, ay, dx, dy, m_left, m_bottom, m_right, m_top, t0, t1) ||
                t0 == t1)
                return;
            m_text += "<line x1=\"" + Num(ax + t0 * dx) + "\" y1=\"" + Num(ay + t0 * dy) + "\" x2=\"" +
                      Num(ax + t1 * dx) + "\" y2=\"" + Num(ay + t1 * dy) + "\" stroke=\"";
            // Only segments state a pen width; lines inherit the group's.
            m_text += segment ? Hex(m_palette.segment) + "\" stroke-width=\"" + Num(kSceneRules.segmentPen)
                              : Hex(m_palette.line[role]);
            m_text += "\"/>\n";
            return;
        }
        case ESceneItem::kCircle: {
            const double r = LogicalUnits(item.r.Value());
            // An infinite or NaN radius would print as text that is no SVG number.
            if (!std::isfinite(r) || !CircleShowsInBox(ax, ay, r, m_left, m_bottom, m_right, m_top, kSceneRules.pen))
                return;
            m_text += "<circle cx=\"" + Num(ax) + "\" cy=\"" + Num(ay) + "\" r=\"" + Num(r) + "\" stroke=\"" +
                      Hex(m_palette.circle[role]) + "\"/>\n";
            return;
        }
        }
    }

    // The letter's box with its top middle at (x, y), in a y-down system of
    // its own: the box as wide as the glyph's advance, the text centred in it
    // and hanging from its top.
    void Letter(double x, double y, char letter)
    {
        const double box = kSceneRules.labelRight - kSceneRules.labelLeft;
        // The cast keeps bytes from 0x80 up from becoming negative indexes.
        const double width = std::min(kLetterAdvance[static_cast<unsigned char>(letter)], box);
        // The second flip cancels the group's, so glyphs stand upright.
        m_text += "<g transform=\"matrix(1,0,0,-1," + Num(x + kSceneRules.labelLeft) + "," +
                  Num(y + kSceneRules.labelTop) + ")\">";
        if (m_palette.letterBox)
            m_text += "<rect x=\"" + Num((box - width) / 2) + "\" y=\"0\" width=\"" + Num(width) + "\" height=\"" +
                      Num(std::min(kLetterLineHeight, kSceneRules.labelTop - kSceneRules.labelBottom)) + "\" fill=\"" +
                      Hex(m_palette.letterBoxColour) + "\"/>";
        // SVG places text by its baseline, hence the ascent below the box's top; box / 2 centres
        // it through the group's text-anchor.
        m_text += "<text x=\"" + Num(box / 2) + "\" y=\"" + Num(kLetterAscent) + "\" fill=\"" + Hex(m_palette.letter) +
                  "\">" + Xml(ToDisplayUtf8(std::string_view(&letter, 1))) + "</text></g>\n";
    }

    const EScenePalette& m_palette;
    ELastAlike& m_alike;
    ETextBuffer* m_out;
    double m_left = 0, m_right = 0, m_top = 0, m_bottom = 0;
    std::size_t m_index = 0;
    std::string m_text;
};

}  // namespace

void WriteSvg(const ESceneSource& scene, const ESvgOptions& options, const ETextOut& out)
{
    ELastAlike alike;
    {
        SvgItems note(options, alike, nullptr);
        scene(note);
    }
    // Must come after the noting walk and before the first Keep.
    alike.Finish();

    const EScenePalette& palette = PaletteFor(options.whiteBackground);
    const std::string w = Num(options.width);
    const std::string h = Num(options.height);
    ETextBuffer text(out);
    // The group maps (x, y) to (originX + scale * x, originY - scale * y): at scale 1 and origin
    // (400, 300), (128, 64) lands on pixel (528, 236).
    text << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" "
            "width=\"" +
                w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n"
         << "<title>Tesmar construction</title>\n"
         << "<rect x=\"0\" y=\"0\" width=\"" + w + "\" height=\"" + h + "\" fill=\"" + Hex(palette.background) +
                "\"/>\n"
         << "<g transform=\"matrix(" + Num(options.scale) + ",0,0," + Num(-options.scale) + "," + Num(options.originX) +
                "," + Num(options.originY) + ")\" fill=\"none\" stroke-width=\"" + Num(kSceneRules.pen) +
                "\" stroke-linecap=\"butt\" stroke-linejoin=\"round\" font-family=\"DejaVu Sans\" " + "font-size=\"" +
                Num(kLetterFontSize) + "\" text-anchor=\"middle\">\n";
    {
        SvgItems write(options, alike, &text);
        scene(write);
    }
    text << "</g>\n</svg>\n";
}

std::string WriteSvg(const EScene& scene, const ESvgOptions& options)
{
    std::string svg;
    WriteSvg(SceneSourceOf(scene), options, [&svg](std::string_view piece) { svg += piece; });
    return svg;
}
