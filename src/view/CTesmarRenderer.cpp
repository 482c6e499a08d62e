#include "CTesmarRenderer.h"

#include "DisplayText.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include "EDerive.h"
#include "EList.h"

namespace {

struct SColourSet {
    QColor point;
    QColor line;
    QColor circle;
};

const SColourSet kColours[4] = {
    {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)},
    {QColor(255, 255, 0), QColor(0, 195, 195), QColor(195, 63, 127)},
    {QColor(195, 195, 0), QColor(0, 127, 127), QColor(127, 0, 127)},
    // Dark enough to read as "not really there" on the black canvas, and still
    // visible on white paper.
    {QColor(110, 40, 40), QColor(40, 110, 40), QColor(60, 60, 140)},
};

constexpr double kPenWidth = 2.0;
constexpr int kPointRadius = 4;
constexpr int kPendingPointRadius = 8;
// The label box relative to the point, logical units, y up: the letter starts
// 2 units below the point's centre, centred 10 units left of it.
constexpr int kLabelLeft = -28;
constexpr int kLabelRight = 8;
constexpr int kLabelTop = -2;
constexpr int kLabelBottom = -38;
constexpr double kLabelCellHeight = 14.0;
constexpr double kLabelCharWidth = 8.0;

const SColourSet& ColoursOf(int colour)
{
    return kColours[std::clamp(colour, 0, 3)];
}

// Flat caps: the lines run out of sight anyway, a line whose defining points
// coincide keeps no visible extent, and Qt's raster engine draws wide
// antialiased lines with flat or square caps on a fast path (round caps go
// through the general stroker, some thirty times slower).
QPen MarkPen(const QColor& colour)
{
    return QPen(colour, kPenWidth, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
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
// box at (0,0): yellow on an opaque black cell, horizontally centred and
// top-aligned.
void PaintLabelBox(QPainter& painter, char c)
{
    const QFont& font = LabelFont();
    const QFontMetricsF metrics(font);
    const QString text = DisplayText(std::string_view(&c, 1));
    const QRectF box(0.0, 0.0, kLabelRight - kLabelLeft, kLabelTop - kLabelBottom);
    const double width = std::min(metrics.horizontalAdvance(text), box.width());
    const double height = std::min(metrics.height(), box.height());
    painter.fillRect(QRectF((box.width() - width) / 2.0, 0.0, width, height), QColor(0, 0, 0));
    painter.setFont(font);
    painter.setPen(QColor(255, 255, 0));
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

const SLabelSprite& LabelSprite(char c, double scale)
{
    static double cachedScale = -1.0;
    static std::array<SLabelSprite, 256> sprites;
    if (scale != cachedScale) {
        sprites.fill(SLabelSprite());
        cachedScale = scale;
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
            PaintLabelBox(painter, c);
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

// Liang-Barsky: clips the segment a-b to r. False when nothing is left.
bool ClipSegment(QPointF& a, QPointF& b, const QRectF& r)
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    double t0 = 0.0;
    double t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const QPointF start = a;
    a = start + QPointF(dx, dy) * t0;
    b = start + QPointF(dx, dy) * t1;
    return true;
}

// splitmix64's finaliser: spreads every bit of the key over the hash.
inline uint64_t Mix(uint64_t x)
{
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

}  // namespace

std::vector<CTesmarRenderer::SMark>& CTesmarRenderer::MarkBuffer()
{
    static thread_local std::vector<CTesmarRenderer::SMark> marks;
    return marks;
}

void CTesmarRenderer::Draw(QPainter& painter, const CViewMapping& mapping, EList& list, const CDrawOptions& options)
{
    painter.save();
    CTesmarRenderer renderer(painter, mapping, list, options);
    if (options.bShowCircles)
        renderer.DrawProspectiveCircles();
    if (options.bShowLines)
        renderer.DrawProspectiveLines();
    renderer.DrawStepsOfKind(kCirc);
    renderer.DrawStepsOfKind(kLine);
    if (options.bShowPoints)
        renderer.DrawProspectivePoints();
    renderer.DrawStepsOfKind(kPoint);
    if (options.pHint && options.pHint->kind != kVoid)
        renderer.DrawStep(EItem(*options.pHint), kProspective);
    renderer.DrawPending();
    renderer.PaintMarks();
    if (renderer.m_raster)
        renderer.m_raster->Flush();
    painter.restore();
}

CTesmarRenderer::CTesmarRenderer(QPainter& painter, const CViewMapping& mapping, EList& list,
                                 const CDrawOptions& options)
    : m_painter(painter), m_mapping(mapping), m_list(list), m_options(options), m_base(painter.transform()),
      m_marks(MarkBuffer())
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
    m_logical = mapping.Transform() * m_base;
    m_painter.setTransform(m_logical);
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
    const double margin = 2 * kPendingPointRadius + kPenWidth;
    m_visible = mapping.VisibleLogicalRect().adjusted(-margin, -margin, margin, margin);
}

int32_t CTesmarRenderer::StepLimit() const
{
    const int32_t count = m_list.stepCount();
    return m_options.nUpTo > 0 ? std::min<int32_t>(m_options.nUpTo, count) : count;
}

void CTesmarRenderer::DrawStepsOfKind(int kind)
{
    const int32_t count = StepLimit();
    for (int32_t n = 1; n <= count; ++n) {
        const EItem* step = m_list.StepPtr(n);
        if (!step || step->kind != kind)
            continue;
        if (!step->hidden)
            DrawStep(*step, kConstructed);
        else if (m_options.bShowHidden)
            DrawStep(*step, kFaint);
    }
}

template <typename Fn> void CTesmarRenderer::ForEachPair(bool points, Fn&& fn)
{
    // Pairs (i, j) of step numbers with j < i, both points or both curves,
    // both shown.
    const int32_t count = StepLimit();
    for (int32_t i = 2; i <= count; ++i) {
        const EItem* si = m_list.StepPtr(i);
        if ((si->kind == kPoint) != points || si->hidden)
            continue;
        for (int32_t j = 1; j < i; ++j) {
            const EItem* sj = m_list.StepPtr(j);
            if ((sj->kind == kPoint) == points && !sj->hidden)
                fn(si->object, sj->object);
        }
    }
}

template <typename Fn> void CTesmarRenderer::ForEachPointStep(Fn&& fn)
{
    const int32_t count = StepLimit();
    for (int32_t i = 1; i <= count; ++i) {
        const EItem* si = m_list.StepPtr(i);
        if (si->kind == kPoint && !si->hidden)
            fn(si->object);
    }
}

void CTesmarRenderer::DrawDerived(const EObject& a, const EObject& b, int variant, int colour)
{
    // Derived as a step whose parent `a` is the later one and whose crossing
    // is the one with `a` first: a crossing or a circle from a, a line from
    // b, as the list makes that line. The swapped call gives the other crossing.
    if (DeriveStep({variant, 2, 1, kHigherFirst}, a, b, m_derived))
        DrawStep(EItem(m_derived), colour);
}

void CTesmarRenderer::DrawProspectivePoints()
{
    if (m_options.bGiving)
        return;
    // The two orders give the two intersection points of a line and a circle
    // or of two circles; two lines give their one point twice.
    ForEachPair(false, [this](const EObject& a, const EObject& b) {
        DrawDerived(a, b, kPoint, kProspective);
        DrawDerived(b, a, kPoint, kProspective);
    });
}

void CTesmarRenderer::DrawProspectiveLines()
{
    if (GivenPoint()) {
        ForEachPointStep([this](const EObject& p) { DrawDerived(*GivenPoint(), p, kLine, kPendingColour); });
        DrawGivenPoint();
        return;
    }
    ForEachPair(true, [this](const EObject& a, const EObject& b) { DrawDerived(a, b, kLine, kProspective); });
}

void CTesmarRenderer::DrawProspectiveCircles()
{
    if (GivenPoint()) {
        ForEachPointStep([this](const EObject& p) {
            DrawDerived(*GivenPoint(), p, kCirc, kPendingColour);
            DrawDerived(p, *GivenPoint(), kCirc, kPendingColour);
        });
        DrawGivenPoint();
        return;
    }
    ForEachPair(true, [this](const EObject& a, const EObject& b) {
        DrawDerived(a, b, kCirc, kProspective);
        DrawDerived(b, a, kCirc, kProspective);
    });
}

const EObject* CTesmarRenderer::GivenPoint() const
{
    return m_options.bGiving ? m_options.pGivenPoint : nullptr;
}

void CTesmarRenderer::DrawGivenPoint()
{
    const EObject* given = GivenPoint();
    if (!given || given->kind != kPoint || !given->point)
        return;
    const QPoint p = CViewMapping::PlaneToLogical(*given->point);
    DrawPointMark(p.x(), p.y(), kPendingColour);
}

void CTesmarRenderer::DrawPending()
{
    const EPending& pending = m_list.Pending();
    const int32_t first = pending.first;
    const int32_t second = pending.second;
    if (first != 0)
        if (const EItem* step = m_list.StepPtr(first))
            DrawStep(*step, kProspective);
    if (second == 0)
        return;
    if (const EItem* step = m_list.StepPtr(second))
        DrawStep(*step, kProspective);
    // Whether the two chosen steps combine at all is asked of a short-lived
    // pending step; the object drawn is the embedded one's, with its variant.
    EPending probe;
    probe.Reset();
    probe.Bind(&m_list);
    if (probe.Set(first, second))
        DrawStep(EItem(m_list.Pending().Object()), kPendingColour);
}

void CTesmarRenderer::DrawStep(const EItem& step, int colour)
{
    const EObject& o = step.object;
    switch (step.kind) {
    case kPoint: {
        if (!o.point)
            return;
        const QPoint p = CViewMapping::PlaneToLogical(*o.point);
        DrawPointMark(p.x(), p.y(), colour);
        const char c = PointLetter(step.pointNo);
        if (step.pointNo != 0 && c != 0)
            DrawLabel(p.x(), p.y(), c);
        return;
    }
    case kLine: {
        if (!o.line)
            return;
        const QPoint p1 = CViewMapping::PlaneToLogical(o.line->P1());
        const QPoint p2 = CViewMapping::PlaneToLogical(o.line->P2());
        DrawLineMark(p1.x(), p1.y(), p2.x(), p2.y(), colour);
        return;
    }
    case kCirc: {
        if (!o.circ)
            return;
        const QPoint c = CViewMapping::PlaneToLogical(EPoint(o.circ->CentreX(), o.circ->CentreY()));
        // A circle about a far point has a radius beyond the int range too.
        const int r = CViewMapping::LengthToLogical(o.circ->Radius().Value());
        DrawCircleMark(c.x(), c.y(), r, colour);
        return;
    }
    default: return;
    }
}

void CTesmarRenderer::DrawPointMark(int x, int y, int colour)
{
    Note({SMark::kPointMark, static_cast<uint8_t>(colour), 0, x, y, 0, 0});
}

void CTesmarRenderer::DrawLineMark(int x1, int y1, int x2, int y2, int colour)
{
    Note({SMark::kLineMark, static_cast<uint8_t>(colour), 0, x1, y1, x2, y2});
}

void CTesmarRenderer::DrawCircleMark(int cx, int cy, int r, int colour)
{
    Note({SMark::kCircleMark, static_cast<uint8_t>(colour), 0, cx, cy, r, 0});
}

void CTesmarRenderer::DrawLabel(int x, int y, char c)
{
    Note({SMark::kLabel, 0, c, x, y, 0, 0});
}

void CTesmarRenderer::Note(const SMark& mark)
{
    m_marks.push_back(mark);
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
                             Mix(uint64_t(uint32_t(m.a)) << 32 | uint32_t(m.b)) ^
                             Mix(Mix(uint64_t(uint32_t(m.c)) << 32 | uint32_t(m.d)));
        std::size_t slot = static_cast<std::size_t>(Mix(key)) & mask;
        while (table[slot] >= 0 && !(m_marks[static_cast<std::size_t>(table[slot])] == m))
            slot = (slot + 1) & mask;
        if (table[slot] < 0) {
            table[slot] = static_cast<int32_t>(i);
            keep[i] = 1;
        }
    }
    HideCoveredLabels(keep);
    for (std::size_t i = 0; i < count; ++i)
        if (keep[i])
            PaintMark(m_marks[i]);
    m_marks.clear();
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
        const SLabelSprite& sprite = LabelSprite(m.letter, pixels);
        QRect& cover = widest[uint64_t(uint32_t(m.a)) << 32 | uint32_t(m.b)];
        if (cover.contains(sprite.ink))
            keep[i] = 0;
        else if (sprite.opaque.width() * sprite.opaque.height() > cover.width() * cover.height())
            cover = sprite.opaque;
    }
}

void CTesmarRenderer::PaintMark(const SMark& mark)
{
    switch (mark.type) {
    case SMark::kPointMark: PaintPointMark(mark.a, mark.b, mark.colour); return;
    case SMark::kLineMark: PaintLineMark(mark.a, mark.b, mark.c, mark.d, mark.colour); return;
    case SMark::kCircleMark: PaintCircleMark(mark.a, mark.b, mark.c, mark.colour); return;
    case SMark::kLabel: PaintLabel(mark.a, mark.b, mark.letter); return;
    }
}

void CTesmarRenderer::PaintPointMark(int x, int y, int colour)
{
    const int r = colour == kPendingColour ? kPendingPointRadius : kPointRadius;
    const QRgb fill = colour == kPendingColour ? qRgb(0, 0, 0) : qRgb(255, 255, 0);
    if (m_raster) {
        const QPointF centre = Pixel(QPointF(x, y));
        const double radius = r * m_mapping.Scale() * m_ratio;
        m_raster->Disc(centre, radius, fill);
        m_raster->Ring(centre, radius, m_penPixels, ColoursOf(colour).point.rgb());
        return;
    }
    m_painter.setPen(MarkPen(ColoursOf(colour).point));
    m_painter.setBrush(QColor(fill));
    m_painter.drawEllipse(QPointF(x, y), r, r);
}

void CTesmarRenderer::PaintLineMark(int x1, int y1, int x2, int y2, int colour)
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
        m_raster->Line(Pixel(a), Pixel(b), m_penPixels, ColoursOf(colour).line.rgb());
        return;
    }
    m_painter.setPen(MarkPen(ColoursOf(colour).line));
    m_painter.drawLine(a, b);
}

void CTesmarRenderer::PaintCircleMark(int cx, int cy, int r, int colour)
{
    // A circle that passes wholly outside the visible area, or wholly around
    // it, draws nothing there: skip it rather than rasterise a huge outline.
    const QRectF& v = m_visible;
    const double nx = std::clamp<double>(cx, v.left(), v.right()) - cx;
    const double ny = std::clamp<double>(cy, v.top(), v.bottom()) - cy;
    const double nearest = std::hypot(nx, ny);
    const double fx = std::max(std::abs(v.left() - cx), std::abs(v.right() - cx));
    const double fy = std::max(std::abs(v.top() - cy), std::abs(v.bottom() - cy));
    const double farthest = std::hypot(fx, fy);
    if (nearest > r + kPenWidth || farthest < r - kPenWidth)
        return;
    if (m_raster) {
        m_raster->Ring(Pixel(QPointF(cx, cy)), r * m_mapping.Scale() * m_ratio, m_penPixels,
                       ColoursOf(colour).circle.rgb());
        return;
    }
    m_painter.setPen(MarkPen(ColoursOf(colour).circle));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawEllipse(QPointF(cx, cy), r, r);
}

QPointF CTesmarRenderer::Pixel(QPointF logical) const
{
    return m_mapping.LogicalToDevice(logical) * m_ratio + QPointF(m_snap, m_snap);
}

void CTesmarRenderer::PaintLabel(int x, int y, char c)
{
    // Text must not be drawn through the y-up transform (it would come out
    // upside down), so the label gets its own y-down system at the box's
    // top-left corner, scaled like the logical units.
    // In doubles: a point far off the plane's usable range sits at the edge
    // of the int range, where adding the offset would overflow.
    const QPointF corner(double(x) + kLabelLeft, double(y) + kLabelTop);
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
            m_raster->Blit(LabelSprite(c, pixels).image,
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
    PaintLabelBox(m_painter, c);
    m_painter.setTransform(m_logical);
}
