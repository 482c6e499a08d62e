#include "ESvg.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "EString.h"

namespace {

// The screen's letter font (DejaVu Sans) at its size in logical units, and
// what the screen measures of it: the baseline below the cell's top, the
// line's height, and each byte's glyph's advance, the letter box's width.
constexpr double kFontSize = 12;
constexpr double kAscent = 11.1406;
constexpr double kLineHeight = 13.9688;
constexpr double kAdvance[256] = {
    5.031, 16.5,  16.5,  14.19, 14.19, 14.19, 14.19, 9.328, 12.52, 13.8,  15.34, 14.19, 11.58, 10.09, 14.19, 14.19,
    12.17, 12.17, 13.25, 7.672, 10.06, 7.906, 14.95, 13.25, 13.25, 13.25, 13.25, 13.25, 13.25, 13.25, 12.17, 12.17,
    5.031, 6.344, 7.266, 13.25, 10.06, 15.03, 12.33, 4.344, 6.172, 6.172, 7.906, 13.25, 5.031, 5.703, 5.031, 5.328,
    10.06, 10.06, 10.06, 10.06, 10.06, 10.06, 10.06, 10.06, 10.06, 10.06, 5.328, 5.328, 13.25, 13.25, 13.25, 8.391,
    15.83, 10.81, 10.84, 11.05, 12.19, 10,    9.094, 12.25, 11.89, 4.656, 4.656, 10.38, 8.812, 13.66, 11.83, 12.45,
    9.531, 12.45, 10.98, 10.05, 9.656, 11.58, 10.81, 15.64, 10.83, 9.656, 10.83, 6.172, 5.328, 6.172, 13.25, 7.906,
    7.906, 9.688, 10.05, 8.688, 10.05, 9.734, 5.562, 10.05, 10.03, 4.391, 4.391, 9.156, 4.391, 15.41, 10.03, 9.672,
    10.05, 10.05, 6.5,   8.234, 6.203, 10.03, 9.359, 12.94, 9.359, 9.359, 8.297, 10.06, 5.328, 10.06, 13.25, 10.05,
    10.06, 16.22, 5.031, 5.562, 8.188, 15.83, 7.906, 7.906, 7.906, 21.23, 10.05, 6.328, 16.92, 16.22, 10.83, 16.22,
    16.22, 5.031, 5.031, 8.188, 8.188, 9.328, 7.906, 15.83, 7.906, 15.83, 8.234, 6.328, 16.19, 16.22, 8.297, 9.656,
    5.031, 6.344, 10.06, 10.06, 10.06, 10.06, 5.328, 7.906, 7.906, 15.83, 7.453, 9.672, 13.25, 0,     15.83, 7.906,
    7.906, 13.25, 6.344, 6.344, 7.906, 10.06, 10.06, 5.031, 7.906, 6.344, 7.453, 9.672, 15.33, 15.33, 15.33, 8.391,
    10.81, 10.81, 10.81, 10.81, 10.81, 10.81, 15.41, 11.05, 10,    10,    10,    10,    4.656, 4.656, 4.656, 4.656,
    12.25, 11.83, 12.45, 12.45, 12.45, 12.45, 12.45, 13.25, 12.45, 11.58, 11.58, 11.58, 11.58, 9.656, 9.562, 9.969,
    9.688, 9.688, 9.688, 9.688, 9.688, 9.688, 15.53, 8.688, 9.734, 9.734, 9.734, 9.734, 4.391, 4.391, 4.391, 4.391,
    9.672, 10.03, 9.672, 9.672, 9.672, 9.672, 9.672, 13.25, 9.672, 10.03, 10.03, 10.03, 10.03, 9.359, 10.05, 9.359,
};

constexpr double kMargin = 2 * kSceneRules.pendingPointRadius + kSceneRules.pen;

// Six significant digits, as a painter's SVG has them.
std::string Num(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", v == 0.0 ? 0.0 : v);
    return text;
}

std::string Hex(uint32_t rgb)
{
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

// A plane coordinate in logical units, held within the int range as the
// screen's marks are.
double Logical(double plane)
{
    const double v = plane * kSceneRules.unitsPerPlaneUnit;
    return std::isnan(v) ? 0.0 : std::clamp(v, double(INT_MIN), double(INT_MAX));
}

class SvgItems final : public ESceneSink {
public:
    SvgItems(const ESvgOptions& options, ELastAlike& alike, ETextBuffer* out)
        : m_palette(PaletteFor(options.whiteBackground)), m_alike(alike), m_out(out)
    {
        // The logical rectangle the picture shows, y up, widened by what a
        // mark reaches past its place.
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
        const double ax = Logical(item.a.x.Value());
        const double ay = Logical(item.a.y.Value());
        switch (item.shape) {
        case ESceneItem::kPoint: {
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
                Letter(ax + Logical(item.letterX), ay + Logical(item.letterY), item.letter);
            return;
        }
        case ESceneItem::kLine:
        case ESceneItem::kSegment: {
            const bool segment = item.shape == ESceneItem::kSegment;
            const double dx = Logical(item.b.x.Value()) - ax;
            const double dy = Logical(item.b.y.Value()) - ay;
            double t0 = segment ? 0.0 : -INFINITY;
            double t1 = segment ? 1.0 : INFINITY;
            if ((dx == 0.0 && dy == 0.0) || !ClipToBox(ax, ay, dx, dy, m_left, m_bottom, m_right, m_top, t0, t1) ||
                t0 == t1)
                return;
            m_text += "<line x1=\"" + Num(ax + t0 * dx) + "\" y1=\"" + Num(ay + t0 * dy) + "\" x2=\"" +
                      Num(ax + t1 * dx) + "\" y2=\"" + Num(ay + t1 * dy) + "\" stroke=\"";
            m_text += segment ? Hex(m_palette.segment) + "\" stroke-width=\"" + Num(kSceneRules.segmentPen)
                              : Hex(m_palette.line[role]);
            m_text += "\"/>\n";
            return;
        }
        case ESceneItem::kCircle: {
            const double r = Logical(item.r.Value());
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
        const double width = std::min(kAdvance[static_cast<unsigned char>(letter)], box);
        m_text += "<g transform=\"matrix(1,0,0,-1," + Num(x + kSceneRules.labelLeft) + "," +
                  Num(y + kSceneRules.labelTop) + ")\">";
        if (m_palette.letterBox)
            m_text += "<rect x=\"" + Num((box - width) / 2) + "\" y=\"0\" width=\"" + Num(width) + "\" height=\"" +
                      Num(std::min(kLineHeight, kSceneRules.labelTop - kSceneRules.labelBottom)) + "\" fill=\"" +
                      Hex(m_palette.letterBoxColour) + "\"/>";
        m_text += "<text x=\"" + Num(box / 2) + "\" y=\"" + Num(kAscent) + "\" fill=\"" + Hex(m_palette.letter) +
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
    alike.Finish();

    const EScenePalette& palette = PaletteFor(options.whiteBackground);
    const std::string w = Num(options.width);
    const std::string h = Num(options.height);
    ETextBuffer text(out);
    text << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" "
            "width=\"" +
                w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n"
         << "<title>Tesmar construction</title>\n"
         << "<rect x=\"0\" y=\"0\" width=\"" + w + "\" height=\"" + h + "\" fill=\"" + Hex(palette.background) +
                "\"/>\n"
         << "<g transform=\"matrix(" + Num(options.scale) + ",0,0," + Num(-options.scale) + "," + Num(options.originX) +
                "," + Num(options.originY) + ")\" fill=\"none\" stroke-width=\"" + Num(kSceneRules.pen) +
                "\" stroke-linecap=\"butt\" stroke-linejoin=\"round\" font-family=\"DejaVu Sans\" " + "font-size=\"" +
                Num(kFontSize) + "\" text-anchor=\"middle\">\n";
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
