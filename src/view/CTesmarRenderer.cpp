#include "CTesmarRenderer.h"
#include "DisplayText.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <unordered_map>

namespace {

constexpr double kPenWidth = kSceneRules.pen;
constexpr double kSegmentPenWidth = kSceneRules.segmentPen;
constexpr double kPointRadius = kSceneRules.pointRadius;
constexpr double kPendingPointRadius = kSceneRules.pendingPointRadius;
constexpr double kLabelLeft = kSceneRules.labelLeft;
constexpr double kLabelRight = kSceneRules.labelRight;
constexpr double kLabelTop = kSceneRules.labelTop;
constexpr double kLabelBottom = kSceneRules.labelBottom;
constexpr double kLabelCellHeight = kSceneRules.letterCellHeight;
constexpr double kLabelCharWidth = kSceneRules.letterCharWidth;

QColor Rgb(uint32_t rgb)
{
    return QColor(static_cast<QRgb>(0xff000000u | rgb));
}

int RoleOf(int colour)
{
    return colour & 3;
}

// Flat caps: the lines run out of sight anyway, a line whose defining points
// coincide keeps no visible extent, and Qt's raster engine draws wide
// antialiased lines with flat or square caps on a fast path (round caps go
// through the general stroker, some thirty times slower).
QPen MarkPen(const QColor& colour, double width = kPenWidth)
{
    return QPen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
}

// A sans font whose character cell is 14 units high and whose average
// character is 8 wide, at the painter scale 1: the font the labels were laid
// out for. Measured once, since the metrics do not change.
const QFont& LabelFont()
{
    static const QFont font = [] {
        constexpr int kProbe = 100;
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setStyleHint(QFont::SansSerif);
        f.setPixelSize(kProbe);
        const QFontMetricsF probe(f);
        const double cell = probe.ascent() + probe.descent();
        const int pixelSize = std::max(1, static_cast<int>(std::lround(kProbe * kLabelCellHeight / cell)));
        f.setPixelSize(pixelSize);
        const double average = QFontMetricsF(f).averageCharWidth();
        if (average > 0.0)
            f.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * kLabelCharWidth / average)), 1, 4000));
        f.setHintingPreference(QFont::PreferNoHinting);
        return f;
    }();
    return font;
}

// The label in its own y-down system, scaled like the logical units, with the
// box at (0,0): horizontally centred and top-aligned, in the palette's letter
// colour, on an opaque cell where the palette boxes its letters.
void PaintLabelBox(QPainter& painter, char c, const EScenePalette& palette)
{
    const QFont& font = LabelFont();
    const QFontMetricsF metrics(font);
    const QString text = DisplayText(std::string_view(&c, 1));
    const QRectF box(0.0, 0.0, kLabelRight - kLabelLeft, kLabelTop - kLabelBottom);
    const double width = std::min(metrics.horizontalAdvance(text), box.width());
    const double height = std::min(metrics.height(), box.height());
    if (palette.letterBox)
        painter.fillRect(QRectF((box.width() - width) / 2.0, 0.0, width, height), Rgb(palette.letterBoxColour));
    painter.setFont(font);
    painter.setPen(Rgb(palette.letter));
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, text);
}

// Labels drawn once per character and scale into small images, then copied:
// shaping and drawing a glyph for each of hundreds of points costs more than
// all the lines together. Only for moderate scales, where the images stay
// small; zoomed far in there are few labels to draw anyway.
constexpr double kMaxSpriteScale = 4.0;

// A label's image, with what it covers: `ink` bounds every pixel it touches,
// `opaque` a rectangle it paints over wholly (its black box; empty if none).
struct SLabelSprite {
    QImage image;
    QRect ink;
    QRect opaque;
};

const SLabelSprite& LabelSprite(char c, double scale, const EScenePalette& palette)
{
    static double cachedScale = -1.0;
    static const EScenePalette* cachedPalette = nullptr;
    static std::array<SLabelSprite, 256> sprites;
    if (scale != cachedScale || &palette != cachedPalette) {
        sprites.fill(SLabelSprite());
        cachedScale = scale;
        cachedPalette = &palette;
    }
    SLabelSprite& sprite = sprites[static_cast<unsigned char>(c)];
    if (sprite.image.isNull()) {
        const int side = static_cast<int>(std::ceil((kLabelRight - kLabelLeft) * scale)) + 1;
        QImage& image = sprite.image;
        image = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::TextAntialiasing, true);
            painter.setTransform(QTransform::fromScale(scale, scale));
            PaintLabelBox(painter, c, palette);
        }
        const auto alpha = [&image](int x, int y) { return qAlpha(image.pixel(x, y)); };
        QRect full;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                if (alpha(x, y) > 0)
                    sprite.ink |= QRect(x, y, 1, 1);
                if (alpha(x, y) == 255)
                    full |= QRect(x, y, 1, 1);
            }
        bool solid = full.isValid();
        for (int y = full.top(); solid && y <= full.bottom(); ++y)
            for (int x = full.left(); solid && x <= full.right(); ++x)
                solid = alpha(x, y) == 255;
        if (solid)
            sprite.opaque = full;
    }
    return sprite;
}

// Clips the segment a-b to r. False when nothing is left.
bool ClipSegment(QPointF& a, QPointF& b, const QRectF& r)
{
    const QPointF d = b - a;
    double t0 = 0.0;
    double t1 = 1.0;
    if (!ClipToBox(a.x(), a.y(), d.x(), d.y(), r.left(), r.top(), r.right(), r.bottom(), t0, t1))
        return false;
    const QPointF start = a;
    a = start + d * t0;
    b = start + d * t1;
    return true;
}

}  // namespace

std::vector<CTesmarRenderer::SMark>& CTesmarRenderer::MarkBuffer()
{
    static thread_local std::vector<CTesmarRenderer::SMark> marks;
    return marks;
}

void CTesmarRenderer::Draw(QPainter& painter, const CViewMapping& mapping, const EList& list,
                           const CDrawOptions& options, const EScenePalette& palette)
{
    painter.save();
    CTesmarRenderer renderer(painter, mapping, palette);
    BuildScene(list, options, renderer);
    renderer.PaintMarks();
    if (renderer.m_raster)
        renderer.m_raster->Flush();
    painter.restore();
}

CTesmarRenderer::CTesmarRenderer(QPainter& painter, const CViewMapping& mapping, const EScenePalette& palette)
    : m_painter(painter), m_mapping(mapping), m_palette(palette), m_base(painter.transform()), m_marks(MarkBuffer())
{
    m_marks.clear();
    QPaintDevice* device = painter.device();
    if (device && device->devType() == QInternal::Image && m_base.isIdentity() && !painter.hasClipping() &&
        painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster) {
        QImage& image = *static_cast<QImage*>(device);
        if (CRasterCanvas::Supports(image)) {
            m_raster.emplace(image);
            // The painter scales by the image's ratio on its own; the pixels
            // written here must be scaled by it explicitly.
            m_ratio = image.devicePixelRatio();
            // A pixel drawing: the pen is a whole number of pixels wide, at
            // least one, and lies on whole pixels, so that a thin line at a
            // whole coordinate fills its row at full colour rather than
            // spreading over two at half. A pen of odd width is centred on a
            // pixel's centre, one of even width on a pixel's edge; of those
            // places the one nearest the middle of the client pixel at that
            // coordinate (of two as near, the lower). Slanted lines and curves
            // stay antialiased.
            m_penPixels = std::max(1.0, std::round(kPenWidth * mapping.Scale() * m_ratio));
            const double centre = std::fmod(m_penPixels, 2.0) / 2.0;
            m_snap = centre + std::ceil(0.5 * m_ratio - centre - 0.5);
        }
    }
    m_bExact = device && device->devType() != QInternal::Image && device->devType() != QInternal::Pixmap &&
               device->devType() != QInternal::Widget;
    m_logical = mapping.Transform() * m_base;
    m_painter.setTransform(m_logical);
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
    const double margin = 2 * kPendingPointRadius + kPenWidth;
    m_visible = mapping.VisibleLogicalRect().adjusted(-margin, -margin, margin, margin);
}

namespace {
// A plane coordinate in logical units, unrounded, held within the int range
// as the rounded one is.
double Exact(double plane)
{
    const double v = plane * CViewMapping::kUnitsPerPlaneUnit;
    return std::isnan(v) ? 0.0 : std::clamp(v, double(INT_MIN), double(INT_MAX));
}
// A rounded logical coordinate moved by a small offset, rounded too, within
// the int range.
int32_t Shifted(int32_t at, double offset)
{
    return static_cast<int32_t>(std::clamp(double(at) + std::round(offset), double(INT_MIN), double(INT_MAX)));
}
}  // namespace

void CTesmarRenderer::Add(const ESceneItem& item)
{
    const uint8_t colour = static_cast<uint8_t>(item.role);
    const double ax = Exact(item.a.x.Value());
    const double ay = Exact(item.a.y.Value());
    const QPoint a = CViewMapping::PlaneToLogical(item.a);
    switch (item.shape) {
    case ESceneItem::kPoint:
        Note({SMark::kPointMark, uint8_t(colour | (item.given ? kGivenBit : 0)), 0, a.x(), a.y(), 0, 0},
             {ax, ay, 0.0, 0.0});
        if (item.letter != 0) {
            // At the top middle of the letter's cell, where the scene puts it.
            const double dx = Exact(item.letterX), dy = Exact(item.letterY);
            Note({SMark::kLabel, 0, item.letter, Shifted(a.x(), dx), Shifted(a.y(), dy), 0, 0},
                 {ax + dx, ay + dy, 0.0, 0.0});
        }
        return;
    case ESceneItem::kLine: {
        const QPoint b = CViewMapping::PlaneToLogical(item.b);
        Note({SMark::kLineMark, colour, 0, a.x(), a.y(), b.x(), b.y()},
             {ax, ay, Exact(item.b.x.Value()), Exact(item.b.y.Value())});
        return;
    }
    case ESceneItem::kSegment: {
        const QPoint b = CViewMapping::PlaneToLogical(item.b);
        Note({SMark::kSegmentMark, colour, 0, a.x(), a.y(), b.x(), b.y()},
             {ax, ay, Exact(item.b.x.Value()), Exact(item.b.y.Value())});
        return;
    }
    case ESceneItem::kCircle:
        // A circle about a far point has a radius beyond the int range too.
        Note({SMark::kCircleMark, colour, 0, a.x(), a.y(), CViewMapping::LengthToLogical(item.r.Value()), 0},
             {ax, ay, Exact(item.r.Value()), 0.0});
        return;
    }
}

void CTesmarRenderer::Note(const SMark& mark, const SExact& exact)
{
    m_marks.push_back(mark);
    if (m_bExact)
        m_exact.push_back(exact);
    if (m_marks.size() >= kMarkBatch)
        PaintMarks();
}

void CTesmarRenderer::PaintMarks()
{
    // Marks are opaque where they paint, so a mark with a later one alike
    // never shows: every pixel it covers, the later one covers again. Walk
    // backwards, keep the first of each kind (the last painted), paint the
    // kept ones forwards. Antialiased edges are then blended once, where
    // repeats used to darken them.
    const std::size_t count = m_marks.size();
    std::size_t tableSize = 16;
    while (tableSize < 2 * count)
        tableSize *= 2;
    const std::size_t mask = tableSize - 1;
    static thread_local std::vector<int32_t> table;
    static thread_local std::vector<uint8_t> keep;
    table.assign(tableSize, -1);
    keep.assign(count, 0);
    for (std::size_t i = count; i-- > 0;) {
        const SMark& m = m_marks[i];
        const uint64_t key = (uint64_t(m.type) | uint64_t(m.colour) << 8 | uint64_t(uint8_t(m.letter)) << 16) ^
                             SplitMix(uint64_t(uint32_t(m.a)) << 32 | uint32_t(m.b)) ^
                             SplitMix(SplitMix(uint64_t(uint32_t(m.c)) << 32 | uint32_t(m.d)));
        std::size_t slot = static_cast<std::size_t>(SplitMix(key)) & mask;
        while (table[slot] >= 0 && !(m_marks[static_cast<std::size_t>(table[slot])] == m))
            slot = (slot + 1) & mask;
        if (table[slot] < 0) {
            table[slot] = static_cast<int32_t>(i);
            keep[i] = 1;
        }
    }
    HideCoveredLabels(keep);
    for (std::size_t i = 0; i < count; ++i) {
        if (!keep[i])
            continue;
        const SMark& m = m_marks[i];
        PaintMark(m, m_bExact ? m_exact[i] : SExact{double(m.a), double(m.b), double(m.c), double(m.d)});
    }
    m_marks.clear();
    m_exact.clear();
}

void CTesmarRenderer::HideCoveredLabels(std::vector<uint8_t>& keep) const
{
    // Letters drawn as images onto the pixels: of the different letters at
    // one place, each later one paints its black box over the earlier ones.
    // An earlier letter whose every pixel lies under a later one's opaque box
    // never shows. (Points that share a place often carry many letters.)
    const double pixels = m_mapping.Scale() * m_ratio;
    if (!m_raster || pixels > kMaxSpriteScale)
        return;
    std::unordered_map<uint64_t, QRect> widest;  // place -> largest opaque box painted later
    for (std::size_t i = m_marks.size(); i-- > 0;) {
        const SMark& m = m_marks[i];
        if (!keep[i] || m.type != SMark::kLabel)
            continue;
        const SLabelSprite& sprite = LabelSprite(m.letter, pixels, m_palette);
        QRect& cover = widest[uint64_t(uint32_t(m.a)) << 32 | uint32_t(m.b)];
        if (cover.contains(sprite.ink))
            keep[i] = 0;
        else if (sprite.opaque.width() * sprite.opaque.height() > cover.width() * cover.height())
            cover = sprite.opaque;
    }
}

void CTesmarRenderer::PaintMark(const SMark& mark, const SExact& at)
{
    switch (mark.type) {
    case SMark::kPointMark: PaintPointMark(at.a, at.b, mark.colour); return;
    case SMark::kLineMark: PaintLineMark(at.a, at.b, at.c, at.d, mark.colour); return;
    case SMark::kCircleMark: PaintCircleMark(at.a, at.b, at.c, mark.colour); return;
    case SMark::kSegmentMark: PaintSegmentMark(at.a, at.b, at.c, at.d); return;
    case SMark::kLabel: PaintLabel(at.a, at.b, mark.letter); return;
    }
}

void CTesmarRenderer::PaintPointMark(double x, double y, int colour)
{
    const int role = RoleOf(colour);
    const double r = role == kPendingColour ? kPendingPointRadius : kPointRadius;
    const QRgb fill = Rgb(role == kPendingColour ? m_palette.pendingFill
                          : (colour & kGivenBit) ? m_palette.givenFill
                                                 : m_palette.pointFill)
                          .rgb();
    const QColor ring = Rgb(m_palette.point[role]);
    if (m_raster) {
        const QPointF centre = Pixel(QPointF(x, y));
        const double radius = r * m_mapping.Scale() * m_ratio;
        m_raster->Disc(centre, radius, fill);
        m_raster->Ring(centre, radius, m_penPixels, ring.rgb());
        return;
    }
    m_painter.setPen(MarkPen(ring));
    m_painter.setBrush(QColor(fill));
    m_painter.drawEllipse(QPointF(x, y), r, r);
}

void CTesmarRenderer::PaintLineMark(double x1, double y1, double x2, double y2, int colour)
{
    // The line is drawn as a segment centred on the first defining point and
    // 2*zoom times as long as the distance between the two, which carries it
    // across the visible area. Computed in doubles (the integer products can
    // overflow) and clipped to the visible area, which leaves the visible part
    // unchanged and keeps the rasteriser away from huge coordinates.
    const double z = m_mapping.Zoom();
    const double dx = (static_cast<double>(x2) - x1) * z;
    const double dy = (static_cast<double>(y2) - y1) * z;
    QPointF a(x1 - dx, y1 - dy);
    QPointF b(x1 + dx, y1 + dy);
    if (!ClipSegment(a, b, m_visible))
        return;
    if (m_raster) {
        m_raster->Line(Pixel(a), Pixel(b), m_penPixels, Rgb(m_palette.line[RoleOf(colour)]).rgb());
        return;
    }
    m_painter.setPen(MarkPen(Rgb(m_palette.line[RoleOf(colour)])));
    m_painter.drawLine(a, b);
}

void CTesmarRenderer::PaintSegmentMark(double x1, double y1, double x2, double y2)
{
    QPointF a(x1, y1);
    QPointF b(x2, y2);
    if (!ClipSegment(a, b, m_visible))
        return;
    const QColor colour = Rgb(m_palette.segment);
    if (m_raster) {
        const double pixels = std::max(1.0, std::round(kSegmentPenWidth * m_mapping.Scale() * m_ratio));
        m_raster->Line(Pixel(a), Pixel(b), pixels, colour.rgb());
        return;
    }
    m_painter.setPen(MarkPen(colour, kSegmentPenWidth));
    m_painter.drawLine(a, b);
}

void CTesmarRenderer::PaintCircleMark(double cx, double cy, double r, int colour)
{
    // A circle that passes wholly outside the visible area, or wholly around
    // it, draws nothing there: skip it rather than rasterise a huge outline.
    const QRectF& v = m_visible;
    if (!CircleShowsInBox(cx, cy, r, v.left(), v.top(), v.right(), v.bottom(), kPenWidth))
        return;
    if (m_raster) {
        m_raster->Ring(Pixel(QPointF(cx, cy)), r * m_mapping.Scale() * m_ratio, m_penPixels,
                       Rgb(m_palette.circle[RoleOf(colour)]).rgb());
        return;
    }
    m_painter.setPen(MarkPen(Rgb(m_palette.circle[RoleOf(colour)])));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawEllipse(QPointF(cx, cy), r, r);
}

QPointF CTesmarRenderer::Pixel(QPointF logical) const
{
    return m_mapping.LogicalToDevice(logical) * m_ratio + QPointF(m_snap, m_snap);
}

void CTesmarRenderer::PaintLabel(double x, double y, char c)
{
    // Text must not be drawn through the y-up transform (it would come out
    // upside down), so the label gets its own y-down system at the box's
    // top-left corner, scaled like the logical units.
    // In doubles: a point far off the plane's usable range sits at the edge
    // of the int range, where adding the offset would overflow.
    const QPointF corner(x + kLabelLeft, y + kLabelTop);
    const QPointF topLeft = m_mapping.LogicalToDevice(corner);
    const double s = m_mapping.Scale();
    if (m_raster) {
        const double side = (kLabelRight - kLabelLeft) * s;
        if (topLeft.x() > m_mapping.Width() || topLeft.y() > m_mapping.Height() || topLeft.x() + side < 0 ||
            topLeft.y() + side < 0)
            return;
        const double pixels = s * m_ratio;
        if (pixels <= kMaxSpriteScale) {
            const QPointF at = Pixel(corner);
            m_raster->Blit(LabelSprite(c, pixels, m_palette).image,
                           QPoint(static_cast<int>(std::round(at.x())), static_cast<int>(std::round(at.y()))));
            return;
        }
        // Too large to keep as an image: the painter draws it, after every
        // mark recorded before it, so that the layers keep their order.
        m_raster->Flush();
    }
    // Shifted with the marks on the direct road (the painter's units are
    // client pixels).
    const QPointF origin = topLeft + QPointF(m_snap, m_snap) / m_ratio;
    m_painter.setTransform(QTransform(s, 0.0, 0.0, s, origin.x(), origin.y()) * m_base);
    PaintLabelBox(m_painter, c, m_palette);
    m_painter.setTransform(m_logical);
}
