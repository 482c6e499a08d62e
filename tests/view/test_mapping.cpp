// The coordinate maps: plane <-> logical <-> device at several client sizes,
// zooms and pans, the rounding rules, and round trips.

#include <algorithm>
#include <climits>
#include <cmath>

#include "ViewTestSupport.h"

using namespace viewtest;

namespace {

// Checks CViewMapping by running points through its conversions and comparing them with
// hand-worked numbers. A plane coordinate becomes 128 logical units per plane unit, and a logical
// point becomes a device position by adding the pan, scaling by the shorter client side over the
// zoom, and flipping y about the client centre. The tables pin each direction and the saturation
// at the int range's ends, while later tests cover the visible rectangle, round trips and the fit
// to a page. A mapping is built from size, zoom and pan, and the tests share no mutable state.
struct MapRow {
    const char* name;
    int w, h, zoom;
    // In logical units with y up, added before scaling: with zoom 100 on 800x600 a unit is 6
    // pixels, so x = 400 + (64 + 10) * 6 = 844 and y = 300 - (32 - 20) * 6 = 228.
    QPoint pan;
    double px, py;   // plane point
    QPoint logical;  // PlaneToLogical, without the pan
    QPointF device;  // where it is drawn
};

// The odd-sized row fixes the centre at 400, 300 from integer division, while the scale keeps its
// fraction: 601 / 500 = 1.202, so x = 400 + (-63 - 5) * 1.202 = 318.264.
const MapRow kMapRows[] = {
    {"A at the centre at start", 800, 600, 1000, {0, 0}, 0.0, 0.0, {0, 0}, {400.0, 300.0}},
    {"B 76.8 px right of A", 800, 600, 1000, {0, 0}, 1.0, 0.0, {128, 0}, {476.8, 300.0}},
    {"negative coordinates, y up", 800, 600, 1000, {0, 0}, -1.0, -2.0, {-127, -255}, {323.8, 453.0}},
    {"wide area: the shorter side sets the scale", 1000, 400, 1000, {0, 0}, 2.0, 1.0, {256, 128}, {602.4, 148.8}},
    {"zoomed in and panned", 800, 600, 100, {10, -20}, 0.5, 0.25, {64, 32}, {844.0, 228.0}},
    {"odd size: integer halves", 801, 601, 500, {-5, 7}, -0.5, 0.5, {-63, 64}, {318.264, 214.658}},
};

TEST(ViewMapping, PlaneToLogicalToDeviceTable)
{
    for (const MapRow& row : kMapRows) {
        SCOPED_TRACE(row.name);
        const CViewMapping m(row.w, row.h, row.zoom, row.pan);
        const QPoint l = CViewMapping::PlaneToLogical(EPoint(row.px, row.py));
        EXPECT_EQ(l, row.logical);
        const QPointF d = m.LogicalToDevice(l);
        EXPECT_NEAR(d.x(), row.device.x(), 1e-9);
        EXPECT_NEAR(d.y(), row.device.y(), 1e-9);
        // The direct route must pass through the rounded logical point too: x = -1 gives -127 and
        // so 323.8, where unrounded scaling would give 323.2.
        EXPECT_EQ(m.PlaneToDevice(EPoint(row.px, row.py)), d);
        // The painter's transform is the same map.
        const QPointF t = m.Transform().map(QPointF(l));
        // Transform() receives the logical point without the pan, so the pan and the y flip must
        // both be inside the matrix.
        EXPECT_NEAR(t.x(), d.x(), 1e-9);
        EXPECT_NEAR(t.y(), d.y(), 1e-9);
    }
}

TEST(ViewMapping, PlaneToLogicalAddsHalfAndTruncatesTowardZero)
{
    struct Row {
        const char* name;
        // Used for both x and y, so the two axes must round alike; y is not flipped at this stage.
        // Dividing by 128 is exact in binary, which lets the largest-int row land on 2147483646.5
        // + 0.5 precisely.
        double v;
        int expected;
    } rows[] = {
        {"1.7/128 rounds up", 1.7 / 128, 2},
        {"-1.7/128 truncates toward zero", -1.7 / 128, -1},
        {"-0.3/128 becomes zero", -0.3 / 128, 0},
        {"-2.5/128", -2.5 / 128, -2},
        {"0.49/128", 0.49 / 128, 0},
        {"the largest int", (2147483647 - 0.5) / 128, 2147483647},
        {"far beyond the ints on the right", 1e250, 2147483647},
        {"far beyond the ints on the left", -1e250, -2147483647 - 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CViewMapping::PlaneToLogical(EPoint(row.v, row.v)), QPoint(row.expected, row.expected));
    }
    // The way back is a plain division by 128 with no half added: -64 gives -0.5 exactly.
    const EPoint p = CViewMapping::LogicalToPlane(-64, 384);
    EXPECT_DOUBLE_EQ(p.x.Value(), -0.5);
    EXPECT_DOUBLE_EQ(p.y.Value(), 3.0);
}

// Here the result is rounded to the nearest unit, unlike PlaneToLogical: the left edge is -400 /
// 0.6 = -666.67 and gives -667.
TEST(ViewMapping, DeviceToLogicalRoundsAndKeepsThePan)
{
    struct Row {
        const char* name;
        int w, h, zoom;
        QPoint pan;
        QPointF device;
        QPoint logical;  // L, the pan not taken off
    } rows[] = {
        {"centre", 800, 600, 1000, {0, 0}, {400, 300}, {0, 0}},
        {"top-left corner", 800, 600, 1000, {0, 0}, {0, 0}, {-667, 500}},
        {"bottom-right pixel", 800, 600, 1000, {0, 0}, {799, 599}, {665, -498}},
        {"pan does not move L", 800, 600, 1000, {100, 50}, {0, 0}, {-667, 500}},
        {"wide area left edge", 1000, 400, 1000, {0, 0}, {0, 0}, {-1250, 500}},
        {"wide area right edge", 1000, 400, 1000, {0, 0}, {1000, 400}, {1250, -500}},
        {"zoomed in: six pixels a unit", 800, 600, 100, {3, 3}, {409, 291}, {2, 2}},
        // Absurd positions and pans stay at the int range's ends.
        {"far beyond the int range", 800, 600, 1000, {0, 0}, {1e12, -1e15}, {INT_MAX, INT_MAX}},
        {"far beyond, the other way", 800, 600, 8000, {0, 0}, {-1e12, 1e15}, {INT_MIN, INT_MIN}},
        {"the pan at the range's ends", 800, 600, 1000, {INT_MIN, INT_MAX}, {400, 300}, {0, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const CViewMapping m(row.w, row.h, row.zoom, row.pan);
        EXPECT_EQ(m.DeviceToLogical(row.device), row.logical);
        const auto unpanned = [](int l, int pan) {
            // Subtracts in 64 bits because 0 - INT_MIN does not fit an int; the clamp then gives
            // INT_MAX, the value DeviceToPlane is expected to use.
            return static_cast<double>(std::clamp<qint64>(qint64(l) - pan, INT_MIN, INT_MAX));
        };
        const EPoint p = m.DeviceToPlane(row.device);
        EXPECT_DOUBLE_EQ(p.x.Value(), unpanned(row.logical.x(), row.pan.x()) / 128.0);
        EXPECT_DOUBLE_EQ(p.y.Value(), unpanned(row.logical.y(), row.pan.y()) / 128.0);
    }
}

TEST(ViewMapping, AWideAreaShowsTheZoomOnItsShorterSide)
{
    const CViewMapping m(1000, 400, 1000, QPoint());
    // The scale is 400 / 1000 = 0.4 pixels a unit, so 1000 pixels of width show 2500 units.
    // Logical y points up, so the rectangle's top() is its smallest y, the lower edge on screen.
    const QRectF visible = m.VisibleLogicalRect();
    EXPECT_DOUBLE_EQ(visible.width(), 2500.0);
    EXPECT_DOUBLE_EQ(visible.height(), 1000.0);
    EXPECT_DOUBLE_EQ(visible.left(), -1250.0);
    EXPECT_DOUBLE_EQ(visible.top(), -500.0);
    // Panning moves the visible window the other way.
    const QRectF panned = CViewMapping(1000, 400, 1000, QPoint(100, -40)).VisibleLogicalRect();
    EXPECT_DOUBLE_EQ(panned.left(), -1350.0);
    EXPECT_DOUBLE_EQ(panned.top(), -460.0);
}

TEST(ViewMapping, RoundTripsStayWithinTheRounding)
{
    const struct {
        int w, h, zoom;
        QPoint pan;
    } views[] = {{800, 600, 1000, {0, 0}},
                 {1000, 400, 1000, {-300, 77}},
                 {801, 601, 23, {5, -9}},
                 {640, 480, 8000, {-12345, 6789}}};
    for (const auto& v : views) {
        const CViewMapping m(v.w, v.h, v.zoom, v.pan);
        SCOPED_TRACE(testing::Message() << v.w << "x" << v.h << " zoom " << v.zoom);
        // Integer steps may stop short of the far edge: 800 / 7 = 114 ends at 798.
        for (int x = 0; x <= v.w; x += v.w / 7)
            for (int y = 0; y <= v.h; y += v.h / 5) {
                const QPointF d(x, y);
                // device -> L -> device: off by at most half a logical unit.
                const QPointF back = m.LogicalToDevice(m.DeviceToLogical(d) - v.pan);
                EXPECT_LE(std::abs(back.x() - x), 0.5 * m.Scale() + 1e-9);
                EXPECT_LE(std::abs(back.y() - y), 0.5 * m.Scale() + 1e-9);
                // device -> plane -> device: the truncation toward zero can add
                // one more logical unit for negative coordinates.
                const QPointF again = m.PlaneToDevice(m.DeviceToPlane(d));
                // Half a unit comes from rounding the device position and up to one from the way
                // back: -127 / 128 returns as -127 + 0.5 = -126.5, truncated to -126.
                EXPECT_LE(std::abs(again.x() - x), 1.5 * m.Scale() + 1e-9);
                EXPECT_LE(std::abs(again.y() - y), 1.5 * m.Scale() + 1e-9);
            }
    }
}

TEST(ViewMapping, FitToCentresAndKeepsTheAspect)
{
    // The pan is nonzero so that the centre check would show it leaking into the fit.
    const CViewMapping m(800, 600, 1000, QPoint(10, 10));
    struct Row {
        const char* name;
        QRectF target;
        // The smaller of the two side ratios: for the tall page min(400 / 800, 1000 / 600) = 0.5.
        double scale;
    } rows[] = {{"tall page: width-limited", {50, 80, 400, 1000}, 0.5},
                {"wide page: height-limited", {0, 0, 3000, 1200}, 2.0},
                {"same size", {0, 0, 800, 600}, 1.0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QTransform t = m.FitTo(row.target);
        const QPointF centre = t.map(QPointF(400, 300));
        EXPECT_NEAR(centre.x(), row.target.center().x(), 1e-9);
        EXPECT_NEAR(centre.y(), row.target.center().y(), 1e-9);
        const QRectF fitted = t.mapRect(QRectF(0, 0, 800, 600));
        EXPECT_NEAR(fitted.width(), 800 * row.scale, 1e-9);
        EXPECT_NEAR(fitted.height(), 600 * row.scale, 1e-9);
        // The slack lets an edge that coincides with the target's pass despite floating-point
        // error.
        EXPECT_TRUE(row.target.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(fitted));
    }
}

}  // namespace
