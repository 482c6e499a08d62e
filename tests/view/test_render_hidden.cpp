// Hidden steps and playback's step limit in the drawing.

#include "ViewTestSupport.h"

using namespace viewtest;

namespace {

const QRgb kBlack = Rgb(0, 0, 0);

// The six-step construction: A, B, lAB, cAB, cBA, C (the lower apex).
void SixSteps(EList& list)
{
    list.Seed();
    ASSERT_TRUE(list.AddStep(1, 2, kLine));
    ASSERT_TRUE(list.AddStep(1, 2, kCirc));
    ASSERT_TRUE(list.AddStep(2, 1, kCirc));
    ASSERT_TRUE(list.AddStep(4, 5, kPoint));
}

const CViewMapping kBig{1200, 800, 400, QPoint()};

// Playback at step k draws exactly what the construction cut back to its
// first k steps draws, with every switch on.
TEST(RenderPlayback, StepKDrawsTheConstructionOfItsFirstKSteps)
{
    EList full;
    SixSteps(full);
    for (int32_t k = 1; k <= full.stepCount(); ++k) {
        SCOPED_TRACE(k);
        EList cut;
        cut.Seed();
        for (int32_t n = 3; n <= k; ++n) {
            const EItem s = full.GetStep(n);
            ASSERT_TRUE(cut.AddStep(s.parentA, s.parentB, s.kind));
        }
        if (k == 1) {
            ASSERT_TRUE(cut.DeleteStep(2));
        }
        CDrawOptions options;
        options.bShowPoints = options.bShowLines = options.bShowCircles = true;
        const QImage expected = Render(cut, kBig, options);
        options.nUpTo = k;
        EXPECT_TRUE(Render(full, kBig, options) == expected);
    }
}

// A hidden circle leaves the drawing and gives no prospective objects; shown
// faintly it is there in another colour; chosen it is drawn highlighted.
TEST(RenderHidden, AHiddenCircleIsNotDrawnUnlessAskedOrChosen)
{
    EList list;
    SixSteps(list);
    const QPoint onCircle = Device(kBig, 0.0, 1.0);  // top of cAB, on no other curve
    CDrawOptions options;
    options.bShowPoints = true;
    const QImage shown = Render(list, kBig, options);
    ASSERT_NE(shown.pixel(onCircle), kBlack);

    ASSERT_TRUE(list.SetHidden(4, true));
    const QImage hidden = Render(list, kBig, options);
    EXPECT_EQ(hidden.pixel(onCircle), kBlack);
    // Its crossing with cBA, the prospective upper apex, is gone too: there
    // the drawing is what it is without prospective points.
    const QPoint apex = Device(kBig, 0.5, 0.8660254037844386);
    CDrawOptions noPoints;
    EXPECT_NE(shown.pixel(apex), Render(list, kBig, noPoints).pixel(apex)) << "a prospective point while shown";
    EXPECT_EQ(hidden.pixel(apex), Render(list, kBig, noPoints).pixel(apex));

    options.bShowHidden = true;
    const QRgb faint = Render(list, kBig, options).pixel(onCircle);
    EXPECT_NE(faint, kBlack);
    EXPECT_NE(faint, shown.pixel(onCircle));

    options.bShowHidden = false;
    ASSERT_TRUE(list.Pending().Select(4));
    EXPECT_NE(Render(list, kBig, options).pixel(onCircle), kBlack);
}

}  // namespace
