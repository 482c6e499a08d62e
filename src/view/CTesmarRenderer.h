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
#include "EScene.h"

class EList;
class QPainter;

// What the view's switches and tools add to the drawing.
using CDrawOptions = ESceneOptions;

// Paints a construction's scene (see BuildScene): an exercise's segments, the
// prospective circles,
// lines and points the present steps allow (by the switches), the constructed
// circles, lines and points, and on top the chosen steps and the pending
// object. All sizes are logical units, so everything scales with the zoom.
// The background is the caller's: black on screen, white on paper, and the
// palette goes with it. No geometry is cached; every call derives anew (only
// the letters' images are kept, per scale). Painting changes nothing in the
// list.
class CTesmarRenderer : private ESceneSink {
public:
    // Colour indices: 0 constructed, 1 pending / given point, 2 chosen or
    // prospective, 3 a hidden step shown faintly.
    enum Colour { kConstructed = 0, kPendingColour = 1, kProspective = 2, kFaint = 3 };

    static void Draw(QPainter& painter, const CViewMapping& mapping, const EList& list, const CDrawOptions& options,
                     const EScenePalette& palette = ScreenPalette());

private:
    CTesmarRenderer(QPainter& painter, const CViewMapping& mapping, const EScenePalette& palette);

    // One object of the scene, as marks in integer logical units.
    void Add(const ESceneItem& item) override;
    // A point mark's colour carries kGivenBit for a given point.
    static constexpr uint8_t kGivenBit = 0x10;
    // Logical (without the pan) -> the image's pixels, for the direct road.
    QPointF Pixel(QPointF logical) const;

    // One mark as the primitives draw it, in integer logical units: two marks
    // alike in every field paint the same pixels.
    struct SMark {
        enum Type : uint8_t { kPointMark, kLineMark, kCircleMark, kSegmentMark, kLabel };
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
    // A mark's place unrounded, in logical units: paper, SVG and PDF draw
    // at it; images and the screen at the mark's integers, where picking and
    // the pixel tests expect the drawing.
    struct SExact {
        double a, b, c, d;
    };
    void Note(const SMark& mark, const SExact& exact);
    static constexpr std::size_t kMarkBatch = std::size_t(1) << 18;
    // The marks of one paint, kept between paints so that a large drawing
    // does not allocate its list anew each time.
    static std::vector<SMark>& MarkBuffer();
    // Clears keep[] for letters that later letters at the same place cover.
    void HideCoveredLabels(std::vector<uint8_t>& keep) const;
    void PaintMark(const SMark& mark, const SExact& at);
    void PaintPointMark(double x, double y, int colour);
    void PaintLineMark(double x1, double y1, double x2, double y2, int colour);
    void PaintCircleMark(double cx, double cy, double r, int colour);
    void PaintSegmentMark(double x1, double y1, double x2, double y2);
    void PaintLabel(double x, double y, char c);

    QPainter& m_painter;
    const CViewMapping& m_mapping;
    const EScenePalette& m_palette;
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
    std::vector<SMark>& m_marks;
    // The marks' exact places, one for each mark, when m_bExact.
    bool m_bExact = false;
    std::vector<SExact> m_exact;
};
