// What the renderer draws, checked on pixels of offscreen renders.

#include <map>

#include "CRasterCanvas.h"
#include "ViewTestSupport.h"

using namespace viewtest;

namespace {

const QRgb kBlack = Rgb(0, 0, 0);
const QRgb kRed = Rgb(255, 0, 0);
const QRgb kYellow = Rgb(255, 255, 0);
const QRgb kGreen = Rgb(0, 255, 0);
const QRgb kProspectiveLine = Rgb(0, 127, 127);
const QRgb kProspectiveCircle = Rgb(127, 0, 127);
const QRgb kChosenPoint = Rgb(195, 195, 0);

// A seeded construction; the big view (two pixels per logical unit: pens 4 px
// wide, point marks of radius 8 px) makes whole pixels of every colour.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override { list.Seed(); }
    QImage Draw(const CDrawOptions& options = {}) { return Render(list, big, options); }
    QPoint At(double x, double y) const { return Device(big, x, y); }

    EList list;
    const CViewMapping big{1200, 800, 400, QPoint()};
};

TEST(Render, NewConstructionAtTheDefaultView)
{
    EList list;
    list.Seed();
    const CViewMapping m(800, 600, 1000, QPoint());
    const QImage image = Render(list, m);
    // A's yellow fill at the centre, B's 76.8 px to the right.
    EXPECT_EQ(image.pixel(400, 300), kYellow) << Describe(image.pixel(400, 300));
    EXPECT_EQ(image.pixel(476, 300), kYellow) << Describe(image.pixel(476, 300));
    // Red outlines about both (radius 2.4 px, pen 1 px): left of each fill a
    // pixel that is mostly outline.
    for (const int centre : {400, 476}) {
        SCOPED_TRACE(centre);
        bool outline = false;
        for (int x = centre - 4; x < centre; ++x) {
            const QRgb c = image.pixel(x, 300);
            outline = outline || (qRed(c) > 150 && qGreen(c) < qRed(c) / 2 && qBlue(c) == 0);
        }
        EXPECT_TRUE(outline);
    }
    // Between them and far away: the black canvas.
    EXPECT_EQ(image.pixel(438, 300), kBlack);
    EXPECT_EQ(image.pixel(100, 100), kBlack);
    EXPECT_EQ(image.pixel(700, 500), kBlack);
}

TEST_F(RenderTest, ConstructedPointsAreRedWithYellowFill)
{
    const QImage image = Draw();
    const QPoint a = At(0, 0);
    const QPoint b = At(1, 0);
    EXPECT_EQ(a, QPoint(600, 400));
    EXPECT_EQ(b, QPoint(856, 400));
    EXPECT_EQ(image.pixel(a), kYellow);
    EXPECT_EQ(image.pixel(b), kYellow);
    // The outline ring, radius 8 px, pen 4 px.
    EXPECT_EQ(image.pixel(a.x() - 9, a.y()), kRed);
    EXPECT_EQ(image.pixel(b.x() + 8, b.y()), kRed);
    EXPECT_EQ(image.pixel(a.x() - 14, a.y()), kBlack);
}

TEST_F(RenderTest, SwitchesAddProspectiveLinesAndCircles)
{
    const QImage plain = Draw();
    CDrawOptions lines;
    lines.bShowLines = true;
    const QImage withLine = Draw(lines);
    // The line through A and B, left of A and right of B, in the prospective
    // colour; nothing there without the switch.
    for (const int x : {100, 700, 1150}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(withLine.pixel(x, 399), kProspectiveLine) << Describe(withLine.pixel(x, 399));
        EXPECT_EQ(plain.pixel(x, 399), kBlack);
    }
    EXPECT_EQ(withLine.pixel(600, 200), kBlack);

    CDrawOptions circles;
    circles.bShowCircles = true;
    const QImage withCircles = Draw(circles);
    // About A through B (radius 256 px) and about B through A.
    const QPoint leftOfA(600 - 256, 400);
    const QPoint rightOfB(856 + 256, 400);
    const QPoint topOfA(600, 400 - 256);
    for (const QPoint& p : {leftOfA, rightOfB, topOfA}) {
        SCOPED_TRACE(testing::Message() << p.x() << "," << p.y());
        EXPECT_TRUE(HasColourNear(withCircles, p.x(), p.y(), 1, kProspectiveCircle));
        EXPECT_FALSE(HasColourNear(plain, p.x(), p.y(), 1, kProspectiveCircle));
    }
    // Nothing of a line with only the circles on.
    EXPECT_EQ(withCircles.pixel(100, 399), kBlack);
}

TEST_F(RenderTest, ChosenPointIsDrawnInTheSelectionColour)
{
    ASSERT_TRUE(list.Pending().Select(1));
    const QImage image = Draw();
    const QPoint a = At(0, 0);
    const QPoint b = At(1, 0);
    EXPECT_EQ(image.pixel(a.x() - 9, a.y()), kChosenPoint) << Describe(image.pixel(a.x() - 9, a.y()));
    EXPECT_EQ(image.pixel(a), kYellow);
    EXPECT_EQ(image.pixel(b.x() - 9, b.y()), kRed);
}

TEST_F(RenderTest, PendingPointIsLargeBlackWithAYellowOutlineAndNoLetter)
{
    // Circles about A through B and about B through A cross at (0.5, +-0.866).
    ASSERT_TRUE(list.AddStep(1, 2, kCirc));
    ASSERT_TRUE(list.AddStep(2, 1, kCirc));
    ASSERT_TRUE(list.Pending().Set(3, 4));
    const EObject pending = list.Pending().Object();
    ASSERT_EQ(pending.kind, kPoint);
    const QPoint p = At(pending.point->x.Value(), pending.point->y.Value());
    const QImage image = Draw();
    EXPECT_EQ(image.pixel(p), kBlack);
    EXPECT_EQ(image.pixel(p.x() + 5, p.y() + 3), kBlack);
    // Radius 8 logical units = 16 px, against 8 px for an ordinary point.
    EXPECT_EQ(image.pixel(p.x() - 17, p.y()), kYellow) << Describe(image.pixel(p.x() - 17, p.y()));
    EXPECT_EQ(image.pixel(p.x() + 16, p.y()), kYellow) << Describe(image.pixel(p.x() + 16, p.y()));

    // Around the point, wherever its letter would go (off the curves through
    // it), the pending point has none; the same point once constructed has
    // one. Beyond 20 px from the centre, past the pending ring.
    auto yellowAround = [&p](const QImage& img) {
        int n = 0;
        for (int y = p.y() - 90; y <= p.y() + 90; ++y)
            for (int x = p.x() - 90; x <= p.x() + 90; ++x)
                n += QLineF(p, QPoint(x, y)).length() > 20 && Near(img.pixel(x, y), kYellow, 40);
        return n;
    };
    EXPECT_EQ(yellowAround(image), 0);
    ASSERT_TRUE(list.Pending().Construct());
    EXPECT_GT(yellowAround(Draw()), 10);
}

TEST_F(RenderTest, LettersAppearBesideThePointsAndDiffer)
{
    const QImage image = Draw();
    // The label box: from 28 units left to 8 right of the point, from 2 to 38
    // below it; the letter is centred 10 units left of the point. Stay clear
    // of the point mark (to 10 px left of the centre).
    auto letterOf = [&](QPoint point) { return image.copy(point.x() - 56, point.y() + 7, 44, 60); };
    const QImage a = letterOf(At(0, 0));
    const QImage b = letterOf(At(1, 0));
    int yellowA = 0;
    int yellowB = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            yellowA += Near(a.pixel(x, y), kYellow, 60);
            yellowB += Near(b.pixel(x, y), kYellow, 60);
        }
    EXPECT_GT(yellowA, 15);
    EXPECT_GT(yellowB, 15);
    // A font without glyphs draws the same box for every letter.
    EXPECT_NE(a, b);
    // Nothing above the points: the labels hang below.
    EXPECT_FALSE(HasColourNear(image, 580, 370, 12, kYellow, 60));
}

// A point given at A's place: both letters show, side by side ("AC"), A's
// moved left to make room, rather than C's box over A's letter.
TEST_F(RenderTest, LettersOfPointsAtOnePlaceStandSideBySide)
{
    const QPoint a = At(0, 0);
    // 2 px a unit: a lone letter's cell spans 14 to 6 units left of the point
    // and 2 to 16 below it; in the row "AC" A's spans 22 to 14.
    const QRect leftCell(a.x() - 42, a.y() + 6, 12, 24);
    const QRect rightCell(a.x() - 26, a.y() + 6, 12, 24);
    const auto yellowIn = [](const QImage& image, const QRect& r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += Near(image.pixel(x, y), kYellow, 60);
        return n;
    };
    const QImage alone = Draw();
    EXPECT_EQ(yellowIn(alone, leftCell), 0);
    const QImage aLetter = alone.copy(rightCell);

    list.AddGiven(EObject(EPoint(0.0, 0.0)));
    const QImage both = Draw();
    EXPECT_GT(yellowIn(both, leftCell), 15);
    EXPECT_GT(yellowIn(both, rightCell), 15);
    // The right cell holds C now, not A.
    EXPECT_NE(both.copy(rightCell), aLetter);
}

TEST_F(RenderTest, LabelsFollowThePointNumbers)
{
    // The letter is the character of code pointNo + 64 taken modulo 256, read
    // as Windows-1252: the 27th point gets '[', the 64th the euro sign (code
    // 0x80, a control character in Latin-1), the 65th code 0x81, which
    // Windows-1252 leaves undefined, and the 192nd none (code 0). The other
    // points lie far outside the view.
    EList many;
    many.Seed();
    const std::map<int, EPoint> shown = {
        {27, EPoint(-1.0, 1.0)}, {64, EPoint(-1.0, -1.0)}, {65, EPoint(1.0, -1.0)}, {192, EPoint(1.0, 1.0)}};
    for (int n = 3; n <= 192; ++n)
        many.AddGiven(EObject(shown.contains(n) ? shown.at(n) : EPoint(100.0, 100.0)));
    ASSERT_EQ(many.pointCount(), 192);
    const QImage image = Render(many, big);
    auto labelOf = [&](double x, double y) {
        const QPoint p = At(x, y);
        return image.copy(p.x() - 56, p.y() + 7, 44, 60);
    };
    auto yellowIn = [](const QImage& label) {
        int n = 0;
        for (int y = 0; y < label.height(); ++y)
            for (int x = 0; x < label.width(); ++x)
                n += Near(label.pixel(x, y), kYellow, 60);
        return n;
    };
    EXPECT_GT(yellowIn(labelOf(-1.0, 1.0)), 15);
    const QImage euro = labelOf(-1.0, -1.0);
    EXPECT_GT(yellowIn(euro), 15);
    EXPECT_NE(euro, labelOf(1.0, -1.0));
    EXPECT_NE(euro, labelOf(-1.0, 1.0));
    EXPECT_EQ(yellowIn(labelOf(1.0, 1.0)), 0);
    // The point itself is drawn all the same.
    EXPECT_EQ(image.pixel(At(1.0, 1.0)), kYellow);
}

TEST_F(RenderTest, ConstructedLineAndCircleUseTheirColours)
{
    ASSERT_TRUE(list.AddStep(1, 2, kLine));
    ASSERT_TRUE(list.AddStep(1, 2, kCirc));
    const QImage image = Draw();
    EXPECT_EQ(image.pixel(100, 399), kGreen);
    EXPECT_TRUE(HasColourNear(image, 600, 400 - 256, 1, Rgb(0, 0, 255)));
    // Points lie over lines and circles.
    EXPECT_EQ(image.pixel(600, 400), kYellow);
}

TEST(Render, ALineThroughAFarPointStillCrossesTheView)
{
    // Defining points far outside: the long segment is centred on the first,
    // so its visible part must survive the wide arithmetic and the clipping.
    EList list;
    list.Seed();
    list.AddGiven(EObject(EPoint(-20000.0, 0.5)));  // 3
    list.AddGiven(EObject(EPoint(20000.0, -0.5)));  // 4
    ASSERT_TRUE(list.AddStep(3, 4, kLine));
    list.AddGiven(EObject(EPoint(3000.0, 3000.0)));  // 6
    ASSERT_TRUE(list.AddStep(6, 1, kLine));          // the diagonal through A
    for (const int zoom : {1000, 8000, 24}) {
        SCOPED_TRACE(zoom);
        const CViewMapping m(800, 600, zoom, QPoint());
        const QImage image = Render(list, m);
        // Pens are 2 logical units, at least one pixel: at zoom 8000 a line
        // is still a green trace.
        auto green = [&](int x, int y) {
            const QRgb c = image.pixel(x, y);
            return qGreen(c) > 8 && qRed(c) == 0 && qBlue(c) == 0;
        };
        // The near-horizontal line passes through the origin.
        bool left = false;
        bool right = false;
        for (int y = 295; y < 305; ++y) {
            left = left || green(20, y);
            right = right || green(780, y);
        }
        EXPECT_TRUE(left);
        EXPECT_TRUE(right);
        // The diagonal y = x crosses the view from corner to corner.
        bool diagonal = false;
        for (int dy = -2; dy <= 2; ++dy)
            diagonal = diagonal || green(500, 200 + dy);
        EXPECT_TRUE(diagonal);
    }
}

TEST(Render, ProspectivePointsOfCrossingCurves)
{
    EList list;
    list.Seed();
    ASSERT_TRUE(list.AddStep(1, 2, kCirc));  // about A through B
    ASSERT_TRUE(list.AddStep(2, 1, kCirc));  // about B through A
    const CViewMapping m(1200, 800, 400, QPoint());
    CDrawOptions options;
    options.bShowPoints = true;
    const QImage on = Render(list, m, options);
    const QImage off = Render(list, m);
    for (const double y : {0.8660254, -0.8660254}) {
        SCOPED_TRACE(y);
        const QPoint p = Device(m, 0.5, y);
        EXPECT_EQ(on.pixel(p.x() - 9, p.y()), kChosenPoint) << Describe(on.pixel(p.x() - 9, p.y()));
        EXPECT_NE(off.pixel(p.x() - 9, p.y()), kChosenPoint);
    }
}

TEST(Render, GivenPointOfTheCrossToolAndItsProspects)
{
    EList list;
    list.Seed();
    const CViewMapping m(1200, 800, 400, QPoint());
    const EObject given(EPoint(0.0, 1.0));
    CDrawOptions options;
    options.bGiving = true;
    options.pGivenPoint = &given;
    options.bShowPoints = true;
    // Both prospective switches off: nothing of the given point.
    const QImage hidden = Render(list, m, options);
    const QPoint g = Device(m, 0.0, 1.0);
    EXPECT_EQ(hidden.pixel(g.x() - 17, g.y()), kBlack);

    options.bShowLines = true;
    const QImage shown = Render(list, m, options);
    EXPECT_EQ(shown.pixel(g.x() - 17, g.y()), kYellow);
    EXPECT_EQ(shown.pixel(g), kBlack);
    // The line from it to A runs down the y axis in the pending line colour.
    const QPoint below = Device(m, 0.0, -1.0);
    EXPECT_TRUE(HasColourNear(shown, below.x(), below.y(), 1, Rgb(0, 195, 195)));
}

}  // namespace

namespace {

// Each pixel the mean of the 3x3 pixels about it (the edges kept).
QImage Blurred(const QImage& image)
{
    QImage out = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 1; y + 1 < image.height(); ++y)
        for (int x = 1; x + 1 < image.width(); ++x) {
            int r = 0;
            int g = 0;
            int b = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const QRgb c = image.pixel(x + dx, y + dy);
                    r += qRed(c);
                    g += qGreen(c);
                    b += qBlue(c);
                }
            out.setPixel(x, y, qRgb(r / 9, g / 9, b / 9));
        }
    return out;
}

// The screen draws straight into pixels; printing and vector export go
// through QPainter. Both must show the same picture, up to the pixel rule of
// the direct road (thin pens on whole pixels, at full colour, where the
// painter spreads them over two at part colour): seen a little blurred, every
// pixel close, and nearly all within a few levels.
TEST(Render, DirectPixelsMatchThePaintersDrawing)
{
    EList list;
    list.Seed();
    ASSERT_TRUE(list.AddStep(1, 2, kLine));
    ASSERT_TRUE(list.AddStep(1, 2, kCirc));
    ASSERT_TRUE(list.AddStep(2, 1, kCirc));
    ASSERT_TRUE(list.AddStep(4, 5, kPoint));
    list.AddGiven(EObject(EPoint(-0.7, 0.4)));
    ASSERT_TRUE(list.AddStep(6, 7, kLine));
    // (No huge circle here: Qt draws circles as Bezier curves, which stray
    // pixels from the true arc when the radius is tens of thousands of pixels.)
    ASSERT_TRUE(list.Pending().Select(3));
    struct Row {
        const char* name;
        int zoom;
        QPoint pan;
    } rows[] = {{"start", 1000, {}}, {"zoomed in, panned", 300, {-40, 25}}, {"far in", 40, {-64, -111}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CViewMapping m(640, 480, row.zoom, row.pan);
        CDrawOptions options;
        options.bShowLines = options.bShowCircles = options.bShowPoints = true;
        const QImage direct = Blurred(Render(list, m, options));
        QImage painted(640, 480, QImage::Format_ARGB32_Premultiplied);  // not the direct road
        painted.fill(Qt::black);
        {
            QPainter painter(&painted);
            CTesmarRenderer::Draw(painter, m, list, options);
        }
        painted = Blurred(painted);
        // A pixel differs when no pixel about the same place in the other
        // picture is close to it: Qt flattens circles into Bezier curves a
        // fraction of a pixel off the true arc, which moves edges slightly, and
        // the direct road puts labels on whole pixels.
        auto distance = [](QRgb a, QRgb b) {
            return std::max(
                {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
        };
        int differing = 0;
        for (int y = 1; y < 479; ++y)
            for (int x = 1; x < 639; ++x) {
                int best = 255;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        best = std::min(best, distance(direct.pixel(x, y), painted.pixel(x + dx, y + dy)));
                differing += best > 48;
            }
        EXPECT_LT(differing, 640 * 480 / 1000);
    }
}

// The direct road paints its recorded marks in bands of rows at once: any
// split must give exactly the pixels of one band, seams included (marks that
// cross a band edge, a sprite cut by it, a band of a single row).
TEST(Render, BandsPaintExactlyWhatOneBandPaints)
{
    QImage sprite(9, 7, QImage::Format_ARGB32_Premultiplied);
    sprite.fill(qRgba(0, 60, 120, 128));
    for (int x = 0; x < 9; ++x)
        sprite.setPixel(x, x % 7, qRgba(255, 255, 0, 255));
    const auto draw = [&](QImage& image, int bands) {
        image.fill(Qt::black);
        CRasterCanvas canvas(image);
        for (int i = 0; i < 40; ++i) {
            const double t = i * 0.37;
            canvas.Line(QPointF(5 + 7 * i, -3), QPointF(300 - 3 * i, 203 + (i % 5)), 1.6 + (i % 3) * 0.7,
                        qRgb(0, 255, 0));
            canvas.Ring(QPointF(150 + 90 * std::cos(t), 100 + 70 * std::sin(t)), 4 + 3 * i, 1.6, qRgb(0, 0, 255));
            canvas.Disc(QPointF(20 + 6.5 * i, 99.5 + (i % 4)), 2.4 + (i % 4), qRgb(255, 255, 0));
            canvas.Blit(sprite, QPoint(7 * i - 4, 96 + (i % 9)));
        }
        canvas.Line(QPointF(-50, 100.25), QPointF(400, 100.25), 2.0, qRgb(255, 0, 0));  // along a band edge
        canvas.Flush(bands);
    };
    QImage one(301, 201, QImage::Format_RGB32);
    draw(one, 1);
    for (const int bands : {2, 3, 4, 7, 201}) {
        SCOPED_TRACE(bands);
        QImage split(301, 201, QImage::Format_RGB32);
        draw(split, bands);
        EXPECT_TRUE(split == one);
    }
    // And the default split, whatever the machine's cores.
    QImage automatic(301, 201, QImage::Format_RGB32);
    draw(automatic, 0);
    EXPECT_TRUE(automatic == one);
}

TEST(Render, GivenPointsFarOffThePlaneDrawNothing)
{
    // Their logical coordinates sit at the ends of the int range; the mark,
    // the letter and the lines through them must not overflow on the way.
    EList seeded;
    seeded.Seed();
    EList far;
    far.Seed();
    far.AddGiven(EObject(EPoint(1e250, -1e250)));
    far.AddGiven(EObject(EPoint(-1e12, 3e11)));
    for (const bool direct : {true, false}) {
        SCOPED_TRACE(direct ? "straight into pixels" : "through the painter");
        const auto draw = [direct](EList& list) {
            QImage image(640, 480, direct ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::black);
            QPainter painter(&image);
            CTesmarRenderer::Draw(painter, CViewMapping(640, 480, 1000, QPoint()), list, {});
            painter.end();
            return image;
        };
        EXPECT_EQ(draw(far), draw(seeded));
    }
}

TEST(Render, ACircleAboutAFarPointStillPassesThroughItsPoint)
{
    // Its radius in logical units lies beyond the int range, as its centre
    // does: both stay at the range's end, so the circle through A still runs
    // past A, almost straight, in both drawing paths.
    EList list;
    list.Seed();
    list.AddGiven(EObject(EPoint(-2e7, 0.0)));  // 3
    ASSERT_TRUE(list.AddStep(3, 1, kCirc));
    const CViewMapping m(800, 600, 1000, QPoint());
    for (const bool direct : {true, false}) {
        SCOPED_TRACE(direct ? "straight into pixels" : "through the painter");
        QImage image(800, 600, direct ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        CTesmarRenderer::Draw(painter, m, list, {});
        painter.end();
        for (const int y : {100, 500}) {
            SCOPED_TRACE(y);
            int blue = 0;
            for (int x = 396; x <= 404; ++x)
                blue = std::max(blue, qBlue(image.pixel(x, y)));
            EXPECT_GT(blue, 100);
        }
    }
}

}  // namespace

// Steps that draw the same mark paint it once, where the last of them is
// painted: the picture is that of the last one alone, in every way of drawing
// (straight into the pixels, and through a painter as printing does).
TEST(Render, RepeatedMarksPaintAsOne)
{
    // The circle about A through B, the one about B through A, and the first
    // again twenty times; each crossing of the two circles constructed ten
    // times (lettered C..L and M..V, one letter over the other).
    EList repeated;
    repeated.Seed();
    ASSERT_TRUE(repeated.AddStep(1, 2, kCirc));
    ASSERT_TRUE(repeated.AddStep(2, 1, kCirc));
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(repeated.AddStep(1, 2, kCirc));
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(repeated.AddStep(3, 4, kPoint));
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(repeated.AddStep(4, 3, kPoint));
    // What shows of it: the circle about B under the one about A once each,
    // and the same points with the same letters (the crossings' order is
    // that of the parents, so they swap here).
    EList once;
    once.Seed();
    ASSERT_TRUE(once.AddStep(2, 1, kCirc));
    ASSERT_TRUE(once.AddStep(1, 2, kCirc));
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(once.AddStep(4, 3, kPoint));
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(once.AddStep(3, 4, kPoint));
    ASSERT_EQ(repeated.pointCount(), once.pointCount());

    const CViewMapping m(640, 480, 600, QPoint(-30, 10));
    const auto painted = [&m](EList& list) {
        QImage image(640, 480, QImage::Format_ARGB32_Premultiplied);  // not the direct road
        image.fill(Qt::black);
        QPainter painter(&image);
        CTesmarRenderer::Draw(painter, m, list, {});
        return image;
    };
    // Repeats would darken the antialiased edges and put the first circle
    // over the second.
    EXPECT_EQ(Render(repeated, m), Render(once, m));
    EXPECT_EQ(painted(repeated), painted(once));
}

namespace {

// On a scaled screen the drawing fills the image's pixels at the ratio, as
// sharp as a drawing of that many client pixels: pixel for pixel what a view
// of the larger size shows, one pixel right and down (the pens of even width
// there lie on the middle of the client pixels, a pixel past where the larger
// view puts them).
TEST(Render, AScaledImageIsDrawnAtItsRatio)
{
    EList list;
    list.Seed();
    ASSERT_TRUE(list.AddStep(1, 2, kCirc));
    CDrawOptions options;
    options.bShowLines = true;
    for (const double ratio : {1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        for (const int zoom : {1000, 60}) {  // letters as kept images, then through the painter
            SCOPED_TRACE(zoom);
            const QImage scaled = RenderAtRatio(list, CViewMapping(800, 600, zoom, QPoint(-3, 5)), ratio, options);
            const CViewMapping large(static_cast<int>(800 * ratio), static_cast<int>(600 * ratio), zoom, QPoint(-3, 5));
            const QRect overlap(QPoint(0, 0), scaled.size() - QSize(1, 1));
            EXPECT_TRUE(scaled.copy(overlap.translated(1, 1)) == Render(list, large, options).copy(overlap));
        }
        // A's fill at the centre, B's 76.8 client pixels to its right.
        const QImage image = RenderAtRatio(list, CViewMapping(800, 600, 1000, QPoint()), ratio);
        EXPECT_EQ(image.pixel(QPoint(400, 300) * ratio), kYellow);
        EXPECT_EQ(image.pixel(QPointF(476.8 * ratio, 300 * ratio).toPoint()), kYellow);
    }
}

// A thin pen at a whole coordinate fills its row or column at full colour
// and nothing beside it, at every ratio; slanted lines and circles stay
// antialiased.
TEST(Render, ThinPensAtWholeCoordinatesFillTheirPixels)
{
    EList list;
    list.Seed();
    list.AddGiven(EObject(EPoint(0.0, 1.0)));  // the vertical line x = 0 through A
    CDrawOptions options;
    options.bShowLines = true;
    options.bShowCircles = true;
    struct Row {
        double ratio;
        int top, bottom;  // the pixel rows of the line y = 0
        int left, right;  // the pixel columns of the line x = 0
    } rows[] = {{1.0, 300, 300, 400, 400}, {2.0, 600, 601, 800, 801}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ratio);
        const QImage image = RenderAtRatio(list, CViewMapping(800, 600, 1000, QPoint()), row.ratio, options);
        // Along the line AB left of the circles, and down the y axis below them.
        const int x = static_cast<int>(50 * row.ratio);
        for (int y = row.top - 2; y <= row.bottom + 2; ++y) {
            const QRgb expected = y >= row.top && y <= row.bottom ? kProspectiveLine : kBlack;
            EXPECT_EQ(image.pixel(x, y), expected) << "row " << y << " " << Describe(image.pixel(x, y));
        }
        const int y = static_cast<int>(580 * row.ratio);
        for (int x = row.left - 2; x <= row.right + 2; ++x) {
            const QRgb expected = x >= row.left && x <= row.right ? kProspectiveLine : kBlack;
            EXPECT_EQ(image.pixel(x, y), expected) << "column " << x << " " << Describe(image.pixel(x, y));
        }
    }
    // The slanted line between the given point and B, and the circles, keep
    // partial pixels at their edges.
    const QImage image = Render(list, CViewMapping(800, 600, 1000, QPoint()), options);
    int line = 0;
    int circle = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const QRgb c = image.pixel(x, y);
            line += qRed(c) == 0 && qGreen(c) == qBlue(c) && qGreen(c) > 10 && qGreen(c) < 117;
            circle += qGreen(c) == 0 && qRed(c) == qBlue(c) && qRed(c) > 10 && qRed(c) < 117;
        }
    EXPECT_GT(line, 300);
    EXPECT_GT(circle, 300);
}

// Zoomed far in, letters are drawn by the painter rather than kept as images:
// they still lie over the lines and circles drawn before them, and the marks
// drawn after them lie over them.
TEST(Render, LettersKeepTheirLayerAtEveryScale)
{
    EList list;
    list.Seed();
    // A constructed line 9 logical units below A, through the black cell of
    // A's letter (from 2 to about 16 units below A, about 14 to 6 units left
    // of it), and a point whose mark overlaps the cells of A and of point 3.
    list.AddGiven(EObject(EPoint(0.0, -9.5 / 128)));  // 3, at logical (0, -9)
    list.AddGiven(EObject(EPoint(1.0, -9.5 / 128)));  // 4
    ASSERT_TRUE(list.AddStep(3, 4, kLine));
    list.AddGiven(EObject(EPoint(-10.0 / 128, -20.5 / 128)));  // 6, at logical (-10, -20)
    // A circle about A 12 units wide crosses every place A's letter could
    // go instead, so the letter keeps its place over the line.
    list.AddGiven(EObject(EPoint(12.0 / 128, 0.0)));  // 7
    ASSERT_TRUE(list.AddStep(1, 7, kCirc));
    struct Row {
        int zoom;
        double ratio;
    } rows[] = {{150, 1.0}, {40, 1.0}, {150, 2.0}, {60, 2.0}};  // letters as images, then by the painter
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "zoom " << row.zoom << " ratio " << row.ratio);
        const CViewMapping m(800, 600, row.zoom, QPoint(10, 12));
        const QImage image = RenderAtRatio(list, m, row.ratio);
        const auto pixel = [&](double lx, double ly) {
            return (m.LogicalToDevice(QPointF(lx, ly)) * row.ratio).toPoint();
        };
        // In A's cell: black or the letter's yellow, never the line's green.
        int green = 0;
        for (double lx = -12.5; lx <= -7.5; lx += 0.25) {
            const QRgb c = image.pixel(pixel(lx, -9.0));
            green += qGreen(c) > qRed(c) + 40;
        }
        EXPECT_EQ(green, 0);
        // Beside the cell the line shows.
        EXPECT_EQ(image.pixel(pixel(-20.0, -9.0)), kGreen);
        // Point 6, drawn after the letters of A and 3, lies over their cells:
        // its red outline and yellow fill.
        EXPECT_EQ(image.pixel(pixel(-10.0, -16.0)), kRed) << Describe(image.pixel(pixel(-10.0, -16.0)));
        EXPECT_EQ(image.pixel(pixel(-10.0, -20.0)), kYellow);
    }
}

}  // namespace

namespace {

using ViewShortfall = ViewFixture;

// Whether the drawing's bottom band holds the grey of the view's own texts.
bool HasGreyTextAtBottom(const QImage& image)
{
    for (int y = image.height() - 40; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (qRed(c) == qGreen(c) && qGreen(c) == qBlue(c) && qRed(c) > 120)
                return true;
        }
    return false;
}

TEST_F(ViewShortfall, SaysWhenNotEveryProspectiveObjectIsShown)
{
    // 302 points, each in a place of its own: more pairs than a frame derives.
    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE(List().AddGiven(EObject(EPoint(0.3 * std::cos(i * 0.7), 0.2 + 0.001 * i))));
    const QImage plain = Grab();
    EXPECT_EQ(view->ProspectiveShortfall(), QString());
    EXPECT_FALSE(HasGreyTextAtBottom(plain));

    view->OnViewLines();
    const QImage lines = Grab();
    EXPECT_EQ(view->ProspectiveShortfall(),
              QStringLiteral("Prospective objects are shown for the last 45 of 302 points only."));
    EXPECT_TRUE(HasGreyTextAtBottom(lines));

    // Few points: every pair, and nothing said.
    doc.OnNewDocument();
    const QImage few = Grab();
    EXPECT_EQ(view->ProspectiveShortfall(), QString());
    EXPECT_FALSE(HasGreyTextAtBottom(few));
    EXPECT_TRUE(HasColourNear(few, 20, At(0, 0).y(), 1, kProspectiveLine));
}

}  // namespace
