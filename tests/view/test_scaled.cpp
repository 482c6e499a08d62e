// The view on a scaled screen. The ratio comes from QT_SCALE_FACTOR, which Qt
// reads once at start, so these tests run once more in programs of their own
// at 1.5 and 2 (tests/view/CMakeLists.txt); here the ratio is whatever the
// program was started with.

#include <QGuiApplication>
#include <cstdio>

#include "ViewTestSupport.h"

using namespace viewtest;

namespace {

using ScaledScreen = ViewFixture;

double StartedRatio()
{
    bool ok = false;
    const double ratio = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? ratio : 1.0;
}

// The centre of the yellow pixels in a square of the grabbed image, in client
// pixels: where a point's fill is drawn.
QPointF YellowCentre(const QImage& image, QRect square, double ratio)
{
    double sx = 0;
    double sy = 0;
    int n = 0;
    for (int y = square.top(); y <= square.bottom(); ++y)
        for (int x = square.left(); x <= square.right(); ++x)
            if (image.valid(x, y) && image.pixel(x, y) == Rgb(255, 255, 0)) {
                sx += x + 0.5;
                sy += y + 0.5;
                ++n;
            }
    return n == 0 ? QPointF(-1, -1) : QPointF(sx / n, sy / n) / ratio;
}

TEST_F(ScaledScreen, DrawsSharpAtTheRatioWhereTheMousePicks)
{
    const double ratio = StartedRatio();
    ASSERT_DOUBLE_EQ(view->devicePixelRatioF(), ratio);
    QImage image = Grab();
    image.setDevicePixelRatio(1.0);
    ASSERT_EQ(image.size(), QSize(800, 600) * ratio);
    // The renderer's drawing at the ratio, in the screen's pixels (which the
    // renderer's tests compare with a drawing of that many client pixels).
    EXPECT_TRUE(image == RenderAtRatio(List(), view->Mapping(), ratio));

    // A's fill at the view's centre, B's one unit (76.8 client pixels) to its
    // right (the squares hold the fills, not the letters), and nothing of
    // either in the top-left quarter.
    const QPointF a = YellowCentre(image, QRect(QPoint(396, 296) * ratio, QSize(8, 8) * ratio), ratio);
    const QPointF b = YellowCentre(image, QRect(QPoint(473, 296) * ratio, QSize(8, 8) * ratio), ratio);
    EXPECT_NEAR(a.x(), 400, 0.75);
    EXPECT_NEAR(a.y(), 300, 0.75);
    EXPECT_NEAR(b.x(), 476.8, 0.75);
    EXPECT_NEAR(b.y(), 300, 0.75);
    EXPECT_EQ(YellowCentre(image, QRect(QPoint(180, 130) * ratio, QSize(60, 60) * ratio), ratio), QPointF(-1, -1));

    // A press where B is drawn chooses B; the readouts are in client pixels.
    QStringList panes(5);
    QObject::connect(view.get(), &CTesmarView::StatusPaneText,
                     [&](int pane, const QString& text) { panes[pane] = text; });
    Click(b);
    EXPECT_EQ(List().Pending().first, 2);
    int dx = 0;
    int dy = 0;
    ASSERT_EQ(std::sscanf(panes[4].toLatin1().constData(), "dev: (%d,%d)", &dx, &dy), 2) << panes[4].toStdString();
    EXPECT_NEAR(dx, 477, 1);
    EXPECT_NEAR(dy, 300, 1);
    EXPECT_EQ(panes[1], QStringLiteral("obj: pB"));
    Click(a);
    EXPECT_EQ(List().Pending().second, 1);

    // The tools' cursors: 32 client pixels square, in the screen's pixels.
    view->SetTool(CTesmarView::kHand);
    Move(QPointF(10, 10));
    const QPixmap cursor = view->cursor().pixmap();
    EXPECT_DOUBLE_EQ(cursor.devicePixelRatio(), ratio);
    EXPECT_EQ(cursor.size(), QSize(32, 32) * ratio);

    // Each cursor's hot spot is where it points, at every scale: the middle
    // of the open and the closed hand (inside the drawn hand, well away from
    // the corner), the centre of the magnifier's lens (its white cross).
    const struct {
        int tool;
        bool drag;
        QPoint hot;
        bool white;
    } cursors[] = {{CTesmarView::kHand, false, {16, 17}, false},
                   {CTesmarView::kHand, true, {16, 17}, false},
                   {CTesmarView::kMagnifier, false, {12, 12}, true}};
    for (const auto& c : cursors) {
        SCOPED_TRACE(testing::Message() << "tool " << c.tool << (c.drag ? " dragging" : ""));
        view->SetTool(c.tool);
        Move(QPointF(200, 200));
        if (c.drag) {
            Press(QPointF(200, 200));
            Move(QPointF(210, 210), Qt::LeftButton);
        }
        // Qt's X11 platform takes the hot spot in the image's pixels, the
        // others in client pixels.
        const bool imagePixels = QGuiApplication::platformName() == QLatin1String("xcb");
        const QCursor shown = view->cursor();
        const QPoint inImage = (QPointF(c.hot) * ratio).toPoint();
        EXPECT_EQ(shown.hotSpot(), imagePixels ? inImage : c.hot);
        const QImage image = shown.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        const QRgb at = image.pixel(inImage);
        EXPECT_GE(qAlpha(at), 200);
        if (c.white) {
            EXPECT_GT(qGray(at), 200);
        }
        if (c.drag)
            Release(QPointF(210, 210));
    }
}

}  // namespace
