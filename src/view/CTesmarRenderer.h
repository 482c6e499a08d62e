#pragma once

#include <QRectF>
#include <QTransform>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "CRasterCanvas.h"
#include "CViewMapping.h"
#include "EItem.h"

class EList;
class QPainter;

// What the view's switches and tools add to the drawing.
struct CDrawOptions {
    bool bShowPoints = false;
    bool bShowLines = false;
    bool bShowCircles = false;
    // The Cross tool is placing pGivenPoint (a Point object).
    bool bGiving = false;
    const EObject* pGivenPoint = nullptr;
    // Playback: only steps 1..nUpTo are there (0: all of them).
    int nUpTo = 0;
    // Hidden steps are drawn faintly instead of being left out.
    bool bShowHidden = false;
    // An object the construction does not hold, drawn in the prospective
    // colour over the steps (an exercise's hint); none when null or Void.
    const EObject* pHint = nullptr;
};

// Draws a construction: the prospective circles, lines and points the present
// steps allow (by the switches), the constructed circles, lines and points, and
// on top the chosen steps and the pending object. All sizes are logical units,
// so everything scales with the zoom. The background is the caller's: black on
// screen, white on paper. No geometry is cached; every call derives anew
// (only the letters' images are kept, per scale).
//
// The list is not const: testing whether the two chosen steps combine uses a
// short-lived pending step bound to it, whose success marks the list changed
// (the object panel is refreshed once more on the next paint).
class CTesmarRenderer {
public:
    // Colour indices: 0 constructed, 1 pending / given point, 2 chosen or
    // prospective, 3 a hidden step shown faintly.
    enum Colour { kConstructed = 0, kPendingColour = 1, kProspective = 2, kFaint = 3 };

    static void Draw(QPainter& painter, const CViewMapping& mapping, EList& list, const CDrawOptions& options);

private:
    CTesmarRenderer(QPainter& painter, const CViewMapping& mapping, EList& list, const CDrawOptions& options);

    void DrawProspectiveCircles();
    void DrawProspectiveLines();
    void DrawProspectivePoints();
    void DrawStepsOfKind(int kind);
    void DrawPending();
    void DrawGivenPoint();
    const EObject* GivenPoint() const;
    // The steps that are there to draw and to combine: 1..StepLimit(), less
    // the hidden ones (which a chosen step still is drawn, highlighted).
    int32_t StepLimit() const;

    template <typename Fn> void ForEachPair(bool points, Fn&& fn);
    template <typename Fn> void ForEachPointStep(Fn&& fn);
    void DrawDerived(const EObject& a, const EObject& b, int variant, int colour);

    void DrawStep(const EItem& step, int colour);
    // The primitives only note the mark; PaintMarks paints what shows.
    void DrawPointMark(int x, int y, int colour);
    void DrawLineMark(int x1, int y1, int x2, int y2, int colour);
    void DrawCircleMark(int cx, int cy, int r, int colour);
    void DrawLabel(int x, int y, char c);
    // Logical (without the pan) -> the image's pixels, for the direct road.
    QPointF Pixel(QPointF logical) const;

    // One mark as the primitives draw it, in integer logical units: two marks
    // alike in every field paint the same pixels.
    struct SMark {
        enum Type : uint8_t { kPointMark, kLineMark, kCircleMark, kLabel };
        Type type;
        uint8_t colour;
        char letter;
        int32_t a, b, c, d;
        bool operator==(const SMark&) const = default;
    };
    // Paints the noted marks in order, each only where no later mark alike
    // follows: a huge construction draws many steps onto the same few marks,
    // and the paint costs what is seen, not what is stored.
    void PaintMarks();
    // Notes one mark. Every kMarkBatch marks are painted at once, so that the
    // prospective objects of a large construction (pairs of steps, their
    // number the square of the steps) never gather in memory: repeats are
    // then merged within each batch only.
    void Note(const SMark& mark);
    static constexpr std::size_t kMarkBatch = std::size_t(1) << 18;
    // The marks of one paint, kept between paints so that a large drawing
    // does not allocate its list anew each time.
    static std::vector<SMark>& MarkBuffer();
    // Clears keep[] for letters that later letters at the same place cover.
    void HideCoveredLabels(std::vector<uint8_t>& keep) const;
    void PaintMark(const SMark& mark);
    void PaintPointMark(int x, int y, int colour);
    void PaintLineMark(int x1, int y1, int x2, int y2, int colour);
    void PaintCircleMark(int cx, int cy, int r, int colour);
    void PaintLabel(int x, int y, char c);

    QPainter& m_painter;
    const CViewMapping& m_mapping;
    EList& m_list;
    const CDrawOptions& m_options;
    // The painter's transform on entry (identity on screen, the fit on paper)
    // and the logical one built on it.
    QTransform m_base;
    QTransform m_logical;
    // What the client area shows, widened by a margin for pens and marks:
    // lines are clipped to it and circles wholly outside it are skipped.
    QRectF m_visible;
    // Set when the painter draws straight onto an opaque image without any
    // transform or clip of its own (the screen buffer, PNG export): the marks
    // then go into the pixels directly.
    std::optional<CRasterCanvas> m_raster;
    // For the pixels: the image's pixels per client pixel (2 on a screen
    // scaled to 200 %), the pen's width in whole pixels and the offset that
    // puts a pen's edges on pixel edges (see the constructor).
    double m_ratio = 1.0;
    double m_penPixels = 1.0;
    double m_snap = 0.0;
    // Reused for every prospective object, to spare an allocation per object.
    EObject m_derived;
    std::vector<SMark>& m_marks;
};
