#include "ETikz.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "EList.h"
#include "EString.h"

namespace {

// The screen's sizes, in its logical units of which a plane unit holds 128:
// the pen, a point's radius, and the letter's box (centred 10 units left of
// the point, its top 2 units below it, 14 units high).
constexpr double kLogical = kSceneRules.unitsPerPlaneUnit;
constexpr double kPen = kSceneRules.pen / kLogical;
constexpr double kSegmentPen = kSceneRules.segmentPen / kLogical;
constexpr double kPointRadius = kSceneRules.pointRadius / kLogical;
constexpr double kPendingPointRadius = kSceneRules.pendingPointRadius / kLogical;
constexpr double kLetterCell = kLetterCellHeight;
constexpr double kPtPerCm = 72.27 / 2.54;
constexpr double kMinLetterPt = 6.0;

// Six decimals, without trailing zeros: 0.5, 0.866025, -3.
std::string Num(double v)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.6f", v);
    std::string s = text;
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    if (s == "-0")
        s = "0";
    return s;
}

std::string Pair(double x, double y)
{
    return "(" + Num(x) + "," + Num(y) + ")";
}

std::string Hex(uint32_t rgb)
{
    char text[8];
    std::snprintf(text, sizeof text, "%06X", rgb & 0xffffffu);
    return text;
}

// Letters past ASCII as LaTeX text for the fonts every TeX has (OT1 and the
// math fonts; no package, no font TeX would have to make first): the glyph
// the screen draws for the byte (see ToDisplayUtf8), "?" where those fonts
// have none.
// Code page 437's pictures of 0x00-0x1F, where TeX's standard fonts hold them.
constexpr const char* kLowLetters[32] = {
    "$\\cdot$",
    "?",
    "?",
    "$\\heartsuit$",
    "$\\diamondsuit$",
    "$\\clubsuit$",
    "$\\spadesuit$",
    "\\textbullet{}",
    "?",
    "$\\circ$",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "$\\updownarrow$",
    "!!",
    "\\P{}",
    "\\S{}",
    "?",
    "?",
    "$\\uparrow$",
    "$\\downarrow$",
    "$\\rightarrow$",
    "$\\leftarrow$",
    "?",
    "$\\leftrightarrow$",
    "?",
    "?",
};
// Windows-1252 at 0x80-0x9F, Latin-1 above.
constexpr const char* kHighLetters[128] = {
    "?",
    "?",
    ",",
    "$f$",
    ",,",
    "\\ldots{}",
    "\\dag{}",
    "\\ddag{}",
    "\\^{}",
    "?",
    "\\v{S}",
    "$<$",
    "\\OE{}",
    "?",
    "\\v{Z}",
    "?",
    "?",
    "`",
    "'",
    "``",
    "''",
    "\\textbullet{}",
    "--",
    "---",
    "\\~{}",
    "\\texttrademark{}",
    "\\v{s}",
    "$>$",
    "\\oe{}",
    "?",
    "\\v{z}",
    "\\\"Y",
    "",
    "\\textexclamdown{}",
    "?",
    "\\pounds{}",
    "?",
    "?",
    "?",
    "\\S{}",
    "\\\"{}",
    "\\copyright{}",
    "\\textsuperscript{a}",
    "$\\ll$",
    "$\\neg$",
    "-",
    "\\textregistered{}",
    "\\={}",
    "$^\\circ$",
    "$\\pm$",
    "\\textsuperscript{2}",
    "\\textsuperscript{3}",
    "\\'{}",
    "$\\mu$",
    "\\P{}",
    "$\\cdot$",
    "\\c{}",
    "\\textsuperscript{1}",
    "\\textsuperscript{o}",
    "$\\gg$",
    "$\\frac14$",
    "$\\frac12$",
    "$\\frac34$",
    "\\textquestiondown{}",
    "\\`{A}",
    "\\'{A}",
    "\\^{A}",
    "\\~{A}",
    "\\\"{A}",
    "\\AA{}",
    "\\AE{}",
    "\\c{C}",
    "\\`{E}",
    "\\'{E}",
    "\\^{E}",
    "\\\"{E}",
    "\\`{I}",
    "\\'{I}",
    "\\^{I}",
    "\\\"{I}",
    "?",
    "\\~{N}",
    "\\`{O}",
    "\\'{O}",
    "\\^{O}",
    "\\~{O}",
    "\\\"{O}",
    "$\\times$",
    "\\O{}",
    "\\`{U}",
    "\\'{U}",
    "\\^{U}",
    "\\\"{U}",
    "\\'{Y}",
    "?",
    "\\ss{}",
    "\\`{a}",
    "\\'{a}",
    "\\^{a}",
    "\\~{a}",
    "\\\"{a}",
    "\\aa{}",
    "\\ae{}",
    "\\c{c}",
    "\\`{e}",
    "\\'{e}",
    "\\^{e}",
    "\\\"{e}",
    "\\`{\\i}",
    "\\'{\\i}",
    "\\^{\\i}",
    "\\\"{\\i}",
    "?",
    "\\~{n}",
    "\\`{o}",
    "\\'{o}",
    "\\^{o}",
    "\\~{o}",
    "\\\"{o}",
    "$\\div$",
    "\\o{}",
    "\\`{u}",
    "\\'{u}",
    "\\^{u}",
    "\\\"{u}",
    "\\'{y}",
    "?",
    "\\\"{y}",
};

// A point's letter as LaTeX text that shows the screen's glyph in the fonts
// every TeX has (OT1, where several ASCII slots hold other glyphs): TeX's own
// characters and those slots by name, the quotes from the typewriter font,
// whose slots are ASCII's.
std::string LetterText(char letter)
{
    const auto c = static_cast<unsigned char>(letter);
    switch (c) {
    case ' ': return "";
    case '\\': return "\\textbackslash{}";
    case '_': return "\\textunderscore{}";
    case '^': return "\\textasciicircum{}";
    case '~': return "\\textasciitilde{}";
    case '{': return "\\textbraceleft{}";
    case '}': return "\\textbraceright{}";
    case '|': return "\\textbar{}";
    case '<': return "\\textless{}";
    case '>': return "\\textgreater{}";
    case '#':
    case '$':
    case '%':
    case '&': return std::string("\\") + letter;
    case '"':
    case '\'':
    case '`': return "{\\ttfamily\\char" + std::to_string(c) + "}";
    default: break;
    }
    if (c < ' ')
        return kLowLetters[c];
    if (c >= 0x80)
        return kHighLetters[c - 0x80];
    return c == 0x7F ? "?" : std::string(1, letter);
}

const char* const kRoleNames[4] = {"constructed", "pending", "prospective", "faint"};

// Clips the whole line through a and b to the frame. False when it misses it.
// The part of the line through a and b (of the segment from a to b when
// `segment`) within the frame.
bool ClipLine(double ax, double ay, double bx, double by, const ETikzFrame& f, double out[4], bool segment = false)
{
    const double dx = bx - ax;
    const double dy = by - ay;
    double t0 = segment ? 0.0 : -INFINITY;
    double t1 = segment ? 1.0 : INFINITY;
    if ((dx == 0.0 && dy == 0.0) || !ClipToBox(ax, ay, dx, dy, f.left, f.bottom, f.right, f.top, t0, t1) || t0 == t1)
        return false;
    out[0] = ax + t0 * dx;
    out[1] = ay + t0 * dy;
    out[2] = ax + t1 * dx;
    out[3] = ay + t1 * dy;
    return true;
}

bool Inside(const EPoint& p, const ETikzFrame& f, double margin)
{
    const double x = p.x.Value();
    const double y = p.y.Value();
    return x >= f.left - margin && x <= f.right + margin && y >= f.bottom - margin && y <= f.top + margin;
}

// Whether any of the circle's outline lies within the frame (widened by the
// margin).
bool CircleMeetsFrame(double cx, double cy, double r, const ETikzFrame& f, double margin)
{
    const double nx = std::clamp(cx, f.left, f.right) - cx;
    const double ny = std::clamp(cy, f.bottom, f.top) - cy;
    const double fx = std::max(std::abs(f.left - cx), std::abs(f.right - cx));
    const double fy = std::max(std::abs(f.bottom - cy), std::abs(f.top - cy));
    return std::hypot(nx, ny) <= r + margin && std::hypot(fx, fy) >= r - margin;
}

uint64_t Bits(double v)
{
    uint64_t b;
    static_assert(sizeof b == sizeof v);
    std::memcpy(&b, &v, sizeof b);
    return b;
}

struct PointKey {
    uint64_t x, y;
    auto operator<=>(const PointKey&) const = default;
};

// A point's name: by its letter (pA), or by its step (p27) when letter is 0.
struct SName {
    int32_t step = 0;
    char letter = 0;
};
struct SNamed {
    PointKey key;
    SName name;
};

// Walks the scene three times, holding none of it: the points' names, then
// which items repeat a later one, then the text.
class TikzWriter {
public:
    TikzWriter(const EList& list, const ETikzOptions& options)
        : m_list(list), m_options(options), m_palette(PaletteFor(options.whiteBackground)), m_unit(TikzUnitCm(options))
    {}

    void Write(const ESceneSource& scene, const ETextOut& sink)
    {
        ResetNames();
        {
            Pass names(*this, &TikzWriter::Name);
            scene(names);
        }
        // Marks at a place refer to the first name given there.
        std::stable_sort(m_names.begin(), m_names.end(),
                         [](const SNamed& a, const SNamed& b) { return a.key < b.key; });
        m_names.erase(std::unique(m_names.begin(), m_names.end(),
                                  [](const SNamed& a, const SNamed& b) { return a.key == b.key; }),
                      m_names.end());
        // Repeats of one object (two lines offer their point twice, say) are
        // written once, where the last of them was.
        {
            Pass note(*this, &TikzWriter::Note);
            scene(note);
        }
        m_alike.Finish();

        ETextBuffer out(sink);
        const ETikzFrame& f = m_options.frame;
        if (m_options.standalone) {
            // A page the picture's size, from TeX Live's base packages.
            out << "\\documentclass{article}\n\\usepackage{tikz}\n\\usepackage[paperwidth=" +
                       Num((f.right - f.left) * m_unit) + "cm, paperheight=" + Num((f.top - f.bottom) * m_unit) +
                       "cm, margin=0pt]{geometry}\n\\pagestyle{empty}\n\\setlength{\\topskip}{0pt}\n"
                       "\\setlength{\\parindent}{0pt}\n\\begin{document}\n\\enlargethispage{1cm}\n";
        }
        out << "% Drawn by Tesmar: " + std::to_string(m_list.stepCount()) + " steps, 1 unit = " + Num(m_unit) +
                   " cm.\n";
        out << "\\begin{tikzpicture}[x=" + Num(m_unit) + "cm, y=" + Num(m_unit) +
                   "cm, line width=" + Num(kPen * m_unit) + "cm]\n";
        std::string colours;
        Colours(colours);
        out << colours;
        out << "  \\useasboundingbox " + Pair(f.left, f.bottom) + " rectangle " + Pair(f.right, f.top) + ";\n";
        if (!m_options.whiteBackground)
            out << "  \\fill[tesmar background] " + Pair(f.left, f.bottom) + " rectangle " + Pair(f.right, f.top) +
                       ";\n";
        out << "  \\clip " + Pair(f.left, f.bottom) + " rectangle " + Pair(f.right, f.top) + ";\n";
        m_out = &out;
        ResetNames();
        {
            Pass coordinates(*this, &TikzWriter::Coordinate);
            scene(coordinates);
        }
        m_named.clear();
        m_named.shrink_to_fit();
        {
            Pass write(*this, &TikzWriter::Emit);
            scene(write);
        }
        m_out = nullptr;
        out << "\\end{tikzpicture}\n";
        if (m_options.standalone)
            out << "\\end{document}\n";
    }

private:
    class Pass final : public ESceneSink {
    public:
        Pass(TikzWriter& writer, void (TikzWriter::*step)(const ESceneItem&)) : m_writer(writer), m_step(step) {}
        void Add(const ESceneItem& item) override { (m_writer.*m_step)(item); }

    private:
        TikzWriter& m_writer;
        void (TikzWriter::*m_step)(const ESceneItem&);
    };

    void Note(const ESceneItem& item)
    {
        m_line.clear();
        Item(item, m_line);
        m_alike.Note(m_line);
    }

    void Emit(const ESceneItem& item)
    {
        if (m_alike.Keep(m_index++)) {
            m_line.clear();
            Item(item, m_line);
            *m_out << m_line;
        }
    }

    // One coordinate for each constructed point within the frame, points
    // at one place too, named by its letter (pA) or, where TeX could not
    // take the letter in a name or it is taken already, by its step (p27);
    // the comment holds the letter. Marks at a place refer to the first
    // name given there.
    // The name of a point item that names its step, in the order of the
    // scene; false for any other item. The letters taken so far are the
    // state, so a walk from ResetNames gives the same names each time.
    bool NameOf(const ESceneItem& item, SName& name)
    {
        if (item.shape != ESceneItem::kPoint || item.step <= 0 || item.step > m_list.stepCount() ||
            !Inside(item.a, m_options.frame, Margin()) || m_named[static_cast<std::size_t>(item.step)])
            return false;
        m_named[static_cast<std::size_t>(item.step)] = true;
        // The step's own letter, drawn or not (a long row at one place
        // draws only its first letters).
        const EItem* point = m_list.StepPtr(item.step);
        const char letter = point && point->pointNo != 0 ? PointLetter(point->pointNo) : item.letter;
        const auto code = static_cast<unsigned char>(letter);
        name.step = item.step;
        name.letter = 0;
        if (std::isalpha(code) && !m_letterTaken[code]) {
            m_letterTaken[code] = true;
            name.letter = letter;
        }
        return true;
    }

    void ResetNames()
    {
        m_named.assign(static_cast<std::size_t>(m_list.stepCount()) + 1, false);
        m_letterTaken.fill(false);
    }

    static std::string Text(const SName& name)
    {
        return name.letter != 0 ? std::string("p") + name.letter : "p" + std::to_string(name.step);
    }

    void Name(const ESceneItem& item)
    {
        SName name;
        if (NameOf(item, name))
            m_names.push_back({PointKey{Bits(item.a.x.Value()), Bits(item.a.y.Value())}, name});
    }

    void Coordinate(const ESceneItem& item)
    {
        SName name;
        if (NameOf(item, name))
            *m_out << "  \\coordinate (" + Text(name) + ") at " + Pair(item.a.x.Value(), item.a.y.Value()) + ";" +
                          Comment(item.step);
    }

    std::string Comment(int32_t step) const
    {
        if (step == 0)
            return "\n";
        // "6) pC   Point(cAB,cBA)" as the object panel lists it, on one line.
        std::string text;
        for (const char c : std::string(m_list.ListLine(step).View())) {
            const bool space = c == ' ' || c == '\n' || c == '\r' || c == '\t';
            if (space && (text.empty() || text.back() == ' '))
                continue;
            text += space ? ' ' : c;
        }
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        // UTF-8, as the panel shows letters past ASCII, so that an editor
        // reads the file.
        return " % " + ToDisplayUtf8(text) + "\n";
    }

    // A point by its name where it has one, else by its coordinates.
    std::string At(const EPoint& p) const
    {
        const PointKey key{Bits(p.x.Value()), Bits(p.y.Value())};
        const auto it = std::lower_bound(m_names.begin(), m_names.end(), key,
                                         [](const SNamed& named, const PointKey& k) { return named.key < k; });
        return it != m_names.end() && it->key == key ? "(" + Text(it->name) + ")" : Pair(p.x.Value(), p.y.Value());
    }

    // Marks and letters reach this far beyond the frame.
    static double Margin() { return 2.0 * kPendingPointRadius + kPen + 40.0 / kLogical; }

    void Colours(std::string& out) const
    {
        out += "  \\definecolor{tesmar background}{HTML}{" + Hex(m_palette.background) + "}\n";
        for (int role = 0; role < 4; ++role) {
            const std::string name = kRoleNames[role];
            out += "  \\definecolor{" + name + " point}{HTML}{" + Hex(m_palette.point[role]) + "}\n";
            out += "  \\definecolor{" + name + " line}{HTML}{" + Hex(m_palette.line[role]) + "}\n";
            out += "  \\definecolor{" + name + " circle}{HTML}{" + Hex(m_palette.circle[role]) + "}\n";
        }
        out += "  \\definecolor{given fill}{HTML}{" + Hex(m_palette.givenFill) + "}\n";
        out += "  \\definecolor{point fill}{HTML}{" + Hex(m_palette.pointFill) + "}\n";
        out += "  \\definecolor{pending fill}{HTML}{" + Hex(m_palette.pendingFill) + "}\n";
        out += "  \\definecolor{letter}{HTML}{" + Hex(m_palette.letter) + "}\n";
        out += "  \\definecolor{tesmar segment}{HTML}{" + Hex(m_palette.segment) + "}\n";
        // The screen's letter size, but never below what paper shows legibly.
        const double size = std::max(kMinLetterPt, kLetterCell * m_unit * kPtPerCm * 0.8);
        out += "  \\tikzset{letter/.style={anchor=north, inner sep=0pt, text=letter, font=\\sffamily\\fontsize{" +
               Num(size) + "}{" + Num(size) + "}\\selectfont";
        if (m_palette.letterBox)
            out += ", fill=" + std::string("tesmar background");
        out += "}}\n";
    }

    void Item(const ESceneItem& item, std::string& line) const
    {
        const std::string role = kRoleNames[static_cast<int>(item.role) & 3];
        const ETikzFrame& f = m_options.frame;
        switch (item.shape) {
        case ESceneItem::kPoint: {
            if (!Inside(item.a, f, Margin()))
                return;
            const bool pending = item.role == ESceneRole::kPending;
            const char* fill = pending ? "pending fill" : item.given ? "given fill" : "point fill";
            const std::string at = At(item.a);
            line = "  \\filldraw[draw=" + role + " point, fill=" + fill + "] " + at +
                   " circle[radius=" + Num(pending ? kPendingPointRadius : kPointRadius) + "];\n";
            if (item.letter != 0)
                line += "  \\node[letter] at ([shift={" + Pair(item.letterX, item.letterY) + "}]" +
                        at.substr(1, at.size() - 2) + ") {" + LetterText(item.letter) + "};\n";
            break;
        }
        case ESceneItem::kLine: {
            double c[4];
            if (!ClipLine(item.a.x.Value(), item.a.y.Value(), item.b.x.Value(), item.b.y.Value(), f, c))
                return;
            line = "  \\draw[" + role + " line] " + Pair(c[0], c[1]) + " -- " + Pair(c[2], c[3]) + ";" +
                   Comment(item.step);
            break;
        }
        case ESceneItem::kSegment: {
            double c[4];
            if (!ClipLine(item.a.x.Value(), item.a.y.Value(), item.b.x.Value(), item.b.y.Value(), f, c, true))
                return;
            line = "  \\draw[draw=tesmar segment, line width=" + Num(kSegmentPen * m_unit) + "cm] " +
                   (c[0] == item.a.x.Value() && c[1] == item.a.y.Value() ? At(item.a) : Pair(c[0], c[1])) + " -- " +
                   (c[2] == item.b.x.Value() && c[3] == item.b.y.Value() ? At(item.b) : Pair(c[2], c[3])) + ";\n";
            break;
        }
        case ESceneItem::kCircle: {
            const double r = item.r.Value();
            if (!std::isfinite(r) || !CircleMeetsFrame(item.a.x.Value(), item.a.y.Value(), r, f, kPen))
                return;
            line =
                "  \\draw[" + role + " circle] " + At(item.a) + " circle[radius=" + Num(r) + "];" + Comment(item.step);
            break;
        }
        }
    }

    const EList& m_list;
    const ETikzOptions& m_options;
    const EScenePalette& m_palette;
    const double m_unit;
    // The names by place, sorted, the first given at each place.
    std::vector<SNamed> m_names;
    std::vector<bool> m_named;
    std::array<bool, 256> m_letterTaken{};
    ELastAlike m_alike;
    ETextBuffer* m_out = nullptr;
    std::size_t m_index = 0;
    std::string m_line;
};

}  // namespace

double TikzUnitCm(const ETikzOptions& options)
{
    if (options.unitCm > 0.0)
        return options.unitCm;
    const double width = options.frame.right - options.frame.left;
    const double height = options.frame.top - options.frame.bottom;
    return width > 0.0 && height > 0.0 ? std::min(kTikzPageWidthCm / width, kTikzPageHeightCm / height) : 1.0;
}

void WriteTikz(const EList& list, const ESceneSource& scene, const ETikzOptions& options, const ETextOut& out)
{
    TikzWriter(list, options).Write(scene, out);
}

std::string WriteTikz(const EList& list, const EScene& scene, const ETikzOptions& options)
{
    std::string text;
    WriteTikz(list, SceneSourceOf(scene), options, [&text](std::string_view piece) { text += piece; });
    return text;
}
