// TikZ pictures: what the text says, and what TeX makes of it, compared with
// the program's own PDF of the same view.

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>

#include "CPictureExport.h"
#include "EList.h"
#include "EScript.h"

namespace {

// Adds the intersection of curves a and b that `accept` takes, of the one
// each order gives.
int32_t AddIntersection(EList& list, int32_t a, int32_t b, const std::function<bool(const EPoint&)>& accept)
{
    for (const auto& [p, q] : {std::pair{a, b}, std::pair{b, a}}) {
        EObject o;
        if (list.Derive(p, q, kPoint, o) && o.point && accept(*o.point) && list.AddStep(p, q, kPoint))
            return list.stepCount();
    }
    ADD_FAILURE() << "no intersection of " << a << " and " << b;
    return 0;
}

bool Above(const EPoint& p)
{
    return p.y.Value() > 0.1;
}

// Euclid I.1: the equilateral triangle on AB. C is step 5.
void EuclidI1(EList& list)
{
    list.Seed();
    list.AddStep(1, 2, kCirc);
    list.AddStep(2, 1, kCirc);
    AddIntersection(list, 3, 4, Above);
    list.AddStep(1, 2, kLine);
    list.AddStep(1, 5, kLine);
    list.AddStep(2, 5, kLine);
}

// The regular hexagon in the circle about A through B, its vertices stepped
// off with the radius, and its sides.
void Hexagon(EList& list)
{
    list.Seed();
    list.AddStep(1, 2, kCirc);
    std::vector<int32_t> vertices = {2};
    for (int i = 1; i < 6; ++i) {
        list.AddStep(vertices.back(), 1, kCirc);
        const EPoint before = *list.StepPtr(vertices.size() > 1 ? vertices[vertices.size() - 2] : 2)->object.point;
        vertices.push_back(AddIntersection(list, 3, list.stepCount(), [&](const EPoint& p) {
            return i == 1 ? Above(p) : p.Distance(before).Value() > 0.1;
        }));
    }
    for (std::size_t i = 0; i < vertices.size(); ++i)
        list.AddStep(std::min(vertices[i], vertices[(i + 1) % 6]), std::max(vertices[i], vertices[(i + 1) % 6]), kLine);
}

// The perpendicular bisector of AB and the circle on AB as diameter.
void Bisector(EList& list)
{
    list.Seed();
    list.AddStep(1, 2, kCirc);
    list.AddStep(2, 1, kCirc);
    AddIntersection(list, 3, 4, Above);
    AddIntersection(list, 3, 4, [](const EPoint& p) { return p.y.Value() < -0.1; });
    list.AddStep(5, 6, kLine);
    list.AddStep(1, 2, kLine);
    const int32_t m = AddIntersection(list, 7, 8, [](const EPoint&) { return true; });
    list.AddStep(m, 1, kCirc);
}

// The regular 17-gon in the circle about A through B, read from its script
// of step texts; its corners, B first and counterclockwise, by name.
std::unique_ptr<EList> Heptadecagon()
{
    QFile file(QStringLiteral(TESMAR_TEST_DATA "/script/heptadecagon.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    EScriptResult script = ReadScript(file.readAll().toStdString());
    EXPECT_EQ(script.error.Text(), "");
    return std::move(script.list);
}
constexpr const char* kHeptadecagonCorners[17] = {"pB", "pg", "ph", "pb", "pi", "pf", "pj", "pk", "pl",
                                                  "pm", "pn", "po", "pp", "pq", "pr", "ps", "pt"};

std::unique_ptr<EList> Built(void (*build)(EList&))
{
    auto list = std::make_unique<EList>();
    build(*list);
    return list;
}

QString Tikz(const EList& list, CPictureSpec spec, const QString& path)
{
    const QString error = ExportPicture(path, list, spec);
    EXPECT_EQ(error, QString());
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class TikzTest : public ::testing::Test {
protected:
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

TEST_F(TikzTest, TheTextNamesPointsAndKeepsToTheView)
{
    EList list;
    EuclidI1(list);
    const QString all = Tikz(list, CPictureSpec(), Path("all.tex"));
    // A named coordinate per point, with the step's text; circles about
    // them; the line AB clipped to the 800 x 600 view's frame.
    EXPECT_TRUE(all.contains("\\coordinate (pC) at (0.5,0.866025); % 5) pC Point(cBA,cAB)")) << all.toStdString();
    EXPECT_TRUE(all.contains("\\draw[constructed circle] (pA) circle[radius=1];"));
    EXPECT_TRUE(all.contains("\\draw[constructed line] (-5.208333,0) -- (5.208333,0);"));
    EXPECT_TRUE(all.contains("\\node[letter] at ([shift={(-0.078125,-0.015625)}]pC) {C};"));
    // The line AC runs through A's default place (below left): A's letter
    // stands below right, where the screen puts it.
    EXPECT_TRUE(all.contains("\\node[letter] at ([shift={(0.078125,-0.015625)}]pA) {A};"));
    EXPECT_TRUE(all.contains("\\begin{tikzpicture}[x=1.152cm, y=1.152cm"));
    EXPECT_FALSE(all.contains("\\documentclass"));
    EXPECT_FALSE(all.contains("tesmar background]"));

    struct Row {
        const char* name;
        std::function<void(EList&, CPictureSpec&)> change;
        const char* present;
        const char* absent;
    };
    const Row rows[] = {
        {"hidden.tex", [](EList& l, CPictureSpec&) { l.SetHidden(7, true); }, "Line(pB,pC)", "Line(pA,pC)"},
        {"upto.tex", [](EList&, CPictureSpec& s) { s.nUpTo = 4; }, "Circ(pB,pA)", "(pC)"},
        {"black.tex", [](EList&, CPictureSpec& s) { s.eBackground = CPictureSpec::Background::kBlack; },
         "\\fill[tesmar background]", "{HTML}{B40000}"},
        {"unit.tex", [](EList&, CPictureSpec& s) { s.dUnitCm = 2.5; }, "x=2.5cm, y=2.5cm", "x=1.152cm"},
        {"whole.tex", [](EList&, CPictureSpec& s) { s.bStandalone = true; }, "\\end{document}", "%%"},
        // Points off the view are left out, and circles about them go by
        // coordinates.
        {"moved.tex", [](EList&, CPictureSpec& s) { s.ptPan = QPoint(0, 620); }, "(0,0) circle[radius=1]", "(pC)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EList l;
        EuclidI1(l);
        CPictureSpec spec;
        row.change(l, spec);
        const QString text = Tikz(l, spec, Path(row.name));
        EXPECT_TRUE(text.contains(QString::fromLatin1(row.present))) << text.toStdString();
        EXPECT_FALSE(text.contains(QString::fromLatin1(row.absent))) << text.toStdString();
    }
}

TEST_F(TikzTest, TheHeptadecagonsCornersAreWhereTheyBelong)
{
    const std::unique_ptr<EList> list = Heptadecagon();
    ASSERT_NE(list, nullptr);
    const EStepNames names(*list);
    for (int k = 0; k < 17; ++k) {
        SCOPED_TRACE(kHeptadecagonCorners[k]);
        const EItem* corner = list->StepPtr(names.Find(kHeptadecagonCorners[k]));
        ASSERT_TRUE(corner && corner->object.point);
        const double angle = 2.0 * std::numbers::pi * k / 17.0;
        EXPECT_NEAR(corner->object.point->x.Value(), std::cos(angle), 1e-9);
        EXPECT_NEAR(corner->object.point->y.Value(), std::sin(angle), 1e-9);
    }
    // Its sides close the polygon, each in the picture's text by its corners.
    const QString text = Tikz(*list, CPictureSpec(), Path("heptadecagon.tex"));
    for (int k = 0; k < 17; ++k) {
        std::string a = kHeptadecagonCorners[k], b = kHeptadecagonCorners[(k + 1) % 17];
        if (names.Find(a) > names.Find(b))
            std::swap(a, b);
        const QString side = QString::fromStdString("Line(" + a + "," + b + ")");
        EXPECT_TRUE(text.contains(side)) << side.toStdString();
    }
    // Letters past Z that are TeX's own characters, or that OT1 fonts hold
    // other glyphs for, are written so that TeX shows them.
    for (const char* letter : {"]pZ) {Z}", "]p55) {\\textbackslash{}}", "]p57) {]}", "]p58) {\\textasciicircum{}}",
                               "]p60) {\\textunderscore{}}", "]p63) {{\\ttfamily\\char96}}"})
        EXPECT_TRUE(text.contains(QLatin1String(letter))) << letter;
    EXPECT_TRUE(text.contains("% 55) p\\ Point(lDE,c[B)")) << text.toStdString();
}

// Which drawn thing a pixel of a paper picture belongs to: lines are green,
// circles blue, points red; letters (black) and paper belong to none.
enum Ink { kNone, kLineInk, kCircleInk, kPointInk, kInks };

Ink InkOf(QRgb c)
{
    const int r = qRed(c), g = qGreen(c), b = qBlue(c);
    constexpr int kClear = 30;
    if (g - std::max(r, b) > kClear)
        return kLineInk;
    if (b - std::max(r, g) > kClear)
        return kCircleInk;
    if (r - std::max(g, b) > kClear)
        return kPointInk;
    return kNone;
}

// Pixels of `a` with no pixel of the same ink in `b` within `reach`.
int Unmatched(const QImage& a, const QImage& b, int reach, int counts[kInks])
{
    int missing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Ink ink = InkOf(a.pixel(x, y));
            if (ink == kNone)
                continue;
            ++counts[ink];
            bool found = false;
            for (int dy = -reach; dy <= reach && !found; ++dy)
                for (int dx = -reach; dx <= reach && !found; ++dx)
                    found = dx * dx + dy * dy <= reach * reach && b.valid(x + dx, y + dy) &&
                            InkOf(b.pixel(x + dx, y + dy)) == ink;
            missing += !found;
        }
    return missing;
}

QString Tool(const char* name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

QImage Rasterise(const QString& pdf, const QString& stem)
{
    QProcess p;
    p.start(Tool("pdftoppm"), {"-png", "-singlefile", "-scale-to-x", "600", "-scale-to-y", "600", pdf, stem});
    EXPECT_TRUE(p.waitForFinished(60000));
    return QImage(stem + ".png").convertToFormat(QImage::Format_RGB32);
}

// Runs pdflatex on `stem`.tex in the test's folder; true when it succeeded.
bool CompileTeX(const QString& folder, const QString& stem)
{
    QProcess tex;
    tex.setWorkingDirectory(folder);
    tex.start(Tool("pdflatex"), {"-interaction=batchmode", "-halt-on-error", stem + ".tex"});
    return tex.waitForFinished(120000) && tex.exitStatus() == QProcess::NormalExit && tex.exitCode() == 0;
}

TEST_F(TikzTest, TheDefaultScaleFitsAnArticlesText)
{
    if (Tool("pdflatex").isEmpty())
        GTEST_SKIP() << "pdflatex is not installed (tools/install-deps.sh)";
    struct Row {
        const char* name;
        QSize view;
    };
    // The view's shape decides which side meets the text's edge.
    const Row rows[] = {{"wide", QSize(800, 600)}, {"tall", QSize(300, 900)}, {"band", QSize(1600, 200)}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EList list;
        EuclidI1(list);
        CPictureSpec spec;
        spec.nWidth = row.view.width();
        spec.nHeight = row.view.height();
        const QString picture = QString::fromLatin1(row.name) + "-picture";
        ASSERT_FALSE(Tikz(list, spec, Path(picture.toLatin1()) + ".tex").isEmpty());
        // Put where a paragraph starts in LaTeX's standard article.
        const QString document = QString::fromLatin1(row.name) + "-article";
        QFile tex(Path(document.toLatin1()) + ".tex");
        ASSERT_TRUE(tex.open(QIODevice::WriteOnly));
        tex.write("\\documentclass{article}\n\\usepackage{tikz}\n\\begin{document}\n\\noindent\\input{" +
                  picture.toLatin1() + "}\n\\end{document}\n");
        tex.close();
        ASSERT_TRUE(CompileTeX(dir.path(), document));
        QFile log(Path(document.toLatin1()) + ".log");
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QByteArray text = log.readAll();
        EXPECT_FALSE(text.contains("Overfull")) << text.toStdString();
        EXPECT_TRUE(text.contains("Output written on")) << text.toStdString();
    }
}

TEST_F(TikzTest, EveryLetterIsTextTeXSets)
{
    if (Tool("pdflatex").isEmpty())
        GTEST_SKIP() << "pdflatex is not installed (tools/install-deps.sh)";
    // 256 points: their letters run through every byte once.
    EList list;
    for (int i = 0; i < 256; ++i)
        ASSERT_TRUE(list.AddGiven(EObject(EPoint(-3.0 + 0.4 * (i % 16), -3.0 + 0.4 * (i / 16)))));
    CPictureSpec spec;
    spec.bStandalone = true;
    const QString text = Tikz(list, spec, Path("letters.tex"));
    struct Row {
        int point;
        const char* written;
    };
    // A few of each kind: a TeX character, a slot OT1 fills otherwise, an
    // accented letter, a symbol from the math fonts, one those fonts lack.
    const Row rows[] = {{28, "{\\textbackslash{}}"},
                        {32, "{{\\ttfamily\\char96}}"},
                        {132, "{\\\"{A}}"},
                        {151, "{$\\times$}"},
                        {208, "{?}"},
                        {218, "{$\\rightarrow$}"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.point);
        const QString node = QStringLiteral("]p%1) {").arg(row.point);
        const qsizetype at = text.indexOf(node);
        ASSERT_GE(at, 0);
        EXPECT_EQ(text.mid(at + node.size() - 1, qstrlen(row.written)), QLatin1String(row.written));
    }
    // TeX sets every one of them with the fonts it has, missing none.
    ASSERT_TRUE(CompileTeX(dir.path(), QStringLiteral("letters")));
    QFile log(Path("letters.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray lines = log.readAll();
    EXPECT_FALSE(lines.contains("Missing character")) << lines.toStdString();
    EXPECT_FALSE(lines.contains("mktex")) << lines.toStdString();
}

// Every point has its named coordinate, points at one place and letters TeX
// takes in no name too, and TeX reads them all.
TEST_F(TikzTest, EveryPointHasANamedCoordinate)
{
    if (Tool("pdflatex").isEmpty())
        GTEST_SKIP() << "pdflatex is not installed (tools/install-deps.sh)";
    // 34 points: 1-26 on a row, then 27-32 ("[" to "`") with 33 and 34 all
    // at A's place.
    EList list;
    for (int i = 0; i < 26; ++i)
        ASSERT_TRUE(list.AddGiven(EObject(EPoint(-3.0 + 0.2 * i, 1.0 + 0.1 * (i % 2)))));
    for (int i = 26; i < 34; ++i)
        ASSERT_TRUE(list.AddGiven(EObject(EPoint(-3.0, 1.0))));
    CPictureSpec spec;
    spec.bStandalone = true;
    const QString text = Tikz(list, spec, Path("names.tex"));
    QStringList names;
    for (const QString& line : text.split('\n')) {
        if (!line.startsWith(QLatin1String("  \\coordinate (")))
            continue;
        names.append(line.section('(', 1, 1).section(')', 0, 0));
        // The name is letters and digits, what TeX takes in any name.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^p[A-Za-z0-9]+$")).match(names.back()).hasMatch())
            << line.toStdString();
    }
    EXPECT_EQ(names.size(), 34) << text.toStdString();
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size());
    struct Row {
        const char* line;
    };
    const Row rows[] = {
        {"\\coordinate (pA) at (-3,1); % 1) pA Give(-3.00,1.00)"},
        {"\\coordinate (p27) at (-3,1); % 27) p[ Give(-3.00,1.00)"},
        {"\\coordinate (p28) at (-3,1); % 28) p\\ Give(-3.00,1.00)"},
        {"\\coordinate (p32) at (-3,1); % 32) p` Give(-3.00,1.00)"},
        {"\\coordinate (pa) at (-3,1); % 33) pa Give(-3.00,1.00)"},
    };
    for (const Row& row : rows)
        EXPECT_TRUE(text.contains(QString::fromLatin1(row.line))) << row.line << "\n" << text.toStdString();
    ASSERT_TRUE(CompileTeX(dir.path(), QStringLiteral("names"))) << "see names.log";
}

TEST_F(TikzTest, TeXDrawsWhatThePdfShows)
{
    if (Tool("pdflatex").isEmpty() || Tool("pdftoppm").isEmpty())
        GTEST_SKIP() << "pdflatex or pdftoppm is not installed (tools/install-deps.sh)";
    struct Row {
        const char* name;
        std::function<std::unique_ptr<EList>()> build;
        int zoom;
        bool lines;
    };
    const Row rows[] = {
        {"euclid", [] { return Built(EuclidI1); }, 600, false},
        {"hexagon", [] { return Built(Hexagon); }, 500, false},
        {"bisector", [] { return Built(Bisector); }, 700, false},
        // 119 steps: 29 lines, 38 circles and 52 points, many close together.
        {"heptadecagon", Heptadecagon, 850, false},
        // The prospective lines too, pale on paper.
        {"euclidlines", [] { return Built(EuclidI1); }, 600, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<EList> built = row.build();
        ASSERT_NE(built, nullptr);
        const EList& list = *built;
        CPictureSpec spec;
        spec.nWidth = spec.nHeight = 600;
        spec.nZoom = row.zoom;
        spec.ptPan = QPoint(-64, -40);
        spec.bShowLines = row.lines;
        const QString stem = Path(row.name);
        ASSERT_EQ(ExportPicture(stem + ".pdf", list, spec), QString());
        spec.bStandalone = true;
        ASSERT_EQ(ExportPicture(stem + "-tikz.tex", list, spec), QString());
        ASSERT_TRUE(CompileTeX(dir.path(), stem + "-tikz")) << "see " << (stem + "-tikz.log").toStdString();
        const QImage own = Rasterise(stem + ".pdf", stem + "-own");
        const QImage tikz = Rasterise(stem + "-tikz.pdf", stem + "-tikz");
        ASSERT_EQ(own.size(), QSize(600, 600));
        ASSERT_EQ(tikz.size(), QSize(600, 600));
        int ownInk[kInks] = {}, tikzInk[kInks] = {};
        EXPECT_EQ(Unmatched(own, tikz, 2, ownInk), 0);
        EXPECT_EQ(Unmatched(tikz, own, 2, tikzInk), 0);
        // Every kind of thing is there to compare.
        for (const Ink ink : {kLineInk, kCircleInk, kPointInk}) {
            EXPECT_GT(ownInk[ink], 20) << ink;
            EXPECT_GT(tikzInk[ink], 20) << ink;
        }
    }
}

}  // namespace
