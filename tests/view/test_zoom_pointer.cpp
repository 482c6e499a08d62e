// Zooming where one points: Ctrl+wheel and a touchpad pinch in every tool,
// the comfortable first view, and what playback names under the mouse.
#include <QNativeGestureEvent>
#include <QPointingDevice>

#include "ViewTestSupport.h"

using namespace viewtest;

namespace {

class ZoomAtPointer : public ViewFixture {
protected:
    void CtrlWheel(QPointF pos, int delta)
    {
        QWheelEvent event(pos, view->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::ControlModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.get(), &event);
    }
    void Pinch(QPointF pos, double value)
    {
        QNativeGestureEvent event(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, pos, pos,
                                  view->mapToGlobal(pos), value, QPointF(), 1);
        QApplication::sendEvent(view.get(), &event);
    }
    EPoint PlaneAt(QPointF pos) const { return view->Mapping().DeviceToPlane(pos); }
};

TEST_F(ZoomAtPointer, CtrlWheelAndPinchZoomAboutThePointerInEveryTool)
{
    struct Row {
        const char* name;
        bool pinch;
        double amount;  // wheel delta or pinch value
        bool zoomsIn;
    } rows[] = {
        {"a notch forward zooms in", false, 120, true},
        {"a notch back zooms out", false, -120, false},
        {"two notches at once", false, 240, true},
        {"spreading the fingers zooms in", true, 0.25, true},
        {"pinching them zooms out", true, -0.2, false},
    };
    const QPointF pointers[] = {{600, 150}, {90, 520}};
    for (const int tool : {CTesmarView::kArrow, CTesmarView::kCross, CTesmarView::kHand, CTesmarView::kMagnifier})
        for (const Row& row : rows)
            for (const QPointF pointer : pointers) {
                SCOPED_TRACE(testing::Message() << row.name << ", tool " << tool << ", at " << pointer.x() << ','
                                                << pointer.y());
                view->OnZoomReset();
                view->SetTool(tool);
                const EPoint before = PlaneAt(pointer);
                if (row.pinch)
                    Pinch(pointer, row.amount);
                else
                    CtrlWheel(pointer, static_cast<int>(row.amount));
                EXPECT_EQ(view->Zoom() < CTesmarView::kFirstZoom, row.zoomsIn) << view->Zoom();
                EXPECT_NE(view->Zoom(), CTesmarView::kFirstZoom);
                // The plane point under the pointer stays under it, to the
                // logical grid's rounding (1/128 of a unit).
                const EPoint after = PlaneAt(pointer);
                EXPECT_NEAR(after.x.Value(), before.x.Value(), 1.5 / 128);
                EXPECT_NEAR(after.y.Value(), before.y.Value(), 1.5 / 128);
            }
}

TEST_F(ZoomAtPointer, StaysWithinTheZoomLimitsAndGathersFineDeltas)
{
    const QPointF pointer(700, 100);
    for (int i = 0; i < 200; ++i)
        CtrlWheel(pointer, 120);
    EXPECT_EQ(view->Zoom(), CTesmarView::kMinWheelZoom);
    for (int i = 0; i < 200; ++i)
        Pinch(pointer, -0.5);
    EXPECT_EQ(view->Zoom(), CTesmarView::kMaxWheelZoom);
    // Parts of a notch, as a touchpad sends them, zoom once they make one.
    view->OnZoomReset();
    CtrlWheel(pointer, 60);
    EXPECT_EQ(view->Zoom(), CTesmarView::kFirstZoom);
    CtrlWheel(pointer, 60);
    EXPECT_EQ(view->Zoom(), 934);
    // Without Ctrl the Arrow's wheel still does nothing.
    Wheel(120);
    EXPECT_EQ(view->Zoom(), 934);
}

TEST_F(ZoomAtPointer, TheComfortableStartShowsABWellApartWithReadableLetters)
{
    for (const QSize size : {QSize(800, 600), QSize(560, 380), QSize(1900, 1200)}) {
        SCOPED_TRACE(testing::Message() << size.width() << 'x' << size.height());
        auto comfortable = std::make_unique<CountingView>(&doc);
        comfortable->resize(size);
        comfortable->StartComfortably();
        comfortable->show();
        QApplication::processEvents();
        const CViewMapping mapping = comfortable->Mapping();
        const QPointF a = mapping.PlaneToDevice(EPoint(0, 0));
        const QPointF b = mapping.PlaneToDevice(EPoint(1, 0));
        // AB in the middle, at least 140 pixels long, letters (14 logical
        // units high) at least 15 pixels, and the circle about A through B
        // inside the view.
        EXPECT_NEAR((a.x() + b.x()) / 2, size.width() / 2.0, 1.0);
        EXPECT_NEAR(a.y(), size.height() / 2.0, 1.0);
        EXPECT_GE(b.x() - a.x(), 140);
        EXPECT_GE(14 * mapping.Scale(), 15);
        EXPECT_LT(2 * (b.x() - a.x()), size.height());
        // The window taking another size before anything was zoomed keeps
        // the view comfortable; Zoom Reset returns to it.
        comfortable->resize(size / 2);
        EXPECT_EQ(comfortable->Zoom(), CTesmarView::ComfortableZoom(size.width() / 2, size.height() / 2));
        comfortable->OnZoomIn();
        comfortable->resize(size);
        EXPECT_EQ(comfortable->Zoom(), CTesmarView::ZoomedIn(CTesmarView::ComfortableZoom(size.width() / 2,
                                                                                        size.height() / 2)));
        comfortable->OnZoomReset();
        EXPECT_EQ(comfortable->Zoom(), CTesmarView::ComfortableZoom(size.width(), size.height()));
        EXPECT_EQ(comfortable->Pan(), CTesmarView::kComfortablePan);
    }
}

TEST_F(ZoomAtPointer, TheFirstStepHintShowsFaintlyUntilTheFirstPress)
{
    view->SetShowFirstStepHint(true);
    const auto greyBelow = [this] {
        const QImage image = Grab();
        int grey = 0;
        for (int y = 400; y < 600; ++y)
            for (int x = 0; x < 800; ++x) {
                const QRgb c = image.pixel(x, y);
                grey += qRed(c) > 40 && qRed(c) == qGreen(c) && qGreen(c) == qBlue(c);
            }
        return grey;
    };
    EXPECT_TRUE(view->IsEmptyConstruction());
    EXPECT_GT(greyBelow(), 100);
    Press(QPointF(20, 20));
    Release(QPointF(20, 20));
    EXPECT_FALSE(view->ShowsFirstStepHint());
    EXPECT_EQ(greyBelow(), 0);
    // Not in a construction that has more than A and B.
    view->SetShowFirstStepHint(true);
    ASSERT_TRUE(doc.Apply([](EList& l) { return l.AddStep(1, 2, kLine); }));
    EXPECT_FALSE(view->IsEmptyConstruction());
    EXPECT_EQ(greyBelow(), 0);
}

TEST_F(ZoomAtPointer, PlaybackNamesOnlyWhatItDraws)
{
    // A, B, the circles about A and B and their upper crossing C (step 5).
    ASSERT_TRUE(doc.Apply([](EList& l) { return l.AddStep(1, 2, kCirc) && l.AddStep(2, 1, kCirc); }));
    ASSERT_TRUE(doc.Apply([](EList& l) { return l.AddStep(3, 4, kPoint); }));
    const EPoint c = *List().StepPtr(5)->object.point;
    QString object;
    QObject::connect(view.get(), &CTesmarView::StatusPaneText, [&](int pane, const QString& text) {
        if (pane == 1)
            object = text;
    });
    const struct {
        int step;
        const char* onC;
        const char* onB;
    } rows[] = {{1, "obj: ", "obj: "}, {2, "obj: ", "obj: pB"}, {4, "obj: ", "obj: pB"}, {5, "obj: pC", "obj: pB"},
                {0, "obj: pC", "obj: pB"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.step);
        view->SetPlaybackStep(row.step);
        Move(At(c.x.Value(), c.y.Value()));
        EXPECT_EQ(object, QLatin1String(row.onC));
        Move(At(1, 0));
        EXPECT_EQ(object, QLatin1String(row.onB));
    }
}

}  // namespace
