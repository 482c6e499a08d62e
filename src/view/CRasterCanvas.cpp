#include "CRasterCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Coverage as a weight 0..256 from a signed distance inside the edge, in
// pixels: 0 at half a pixel outside, full at half a pixel inside.
inline int Weight(float inside)
{
    // Branch-free, so that the span loops vectorise.
    return static_cast<int>(std::min(std::max((inside + 0.5f) * 256.0f, 0.0f), 256.0f));
}

// dst = dst + (src - dst) * a / 256 for the three colour channels at once:
// red and blue in one word, green in another, no channel overflowing into the
// next.
inline void BlendPixel(uint32_t* p, uint32_t src, int a)
{
    const uint32_t d = *p;
    const uint32_t na = 256u - static_cast<uint32_t>(a);
    const uint32_t ua = static_cast<uint32_t>(a);
    const uint32_t rb = (((d & 0xff00ffu) * na + (src & 0xff00ffu) * ua) >> 8) & 0xff00ffu;
    const uint32_t g = (((d & 0x00ff00u) * na + (src & 0x00ff00u) * ua) >> 8) & 0x00ff00u;
    *p = 0xff000000u | rb | g;
}

// floor() and ceil() of a value clamped to [lo, hi] first (the edges of a
// huge circle lie far outside the int range), without a library call: the
// baseline x86-64 has no rounding instruction.
inline int FloorIn(double v, double lo, double hi)
{
    v = std::clamp(v, lo, hi);
    const int i = static_cast<int>(v);
    return i > v ? i - 1 : i;
}

inline int CeilIn(double v, double lo, double hi)
{
    v = std::clamp(v, lo, hi);
    const int i = static_cast<int>(v);
    return i < v ? i + 1 : i;
}

} // namespace

CRasterCanvas::CRasterCanvas(QImage& image)
    : m_bits(image.bits()), m_stride(image.bytesPerLine()), m_width(image.width()), m_height(image.height())
{}

inline uint32_t* CRasterCanvas::Row(int y) const
{
    return reinterpret_cast<uint32_t*>(m_bits + y * m_stride);
}

void CRasterCanvas::Line(QPointF a, QPointF b, double w, QRgb colour)
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double len = std::hypot(dx, dy);
    if (!(len > 1e-9) || !(w > 0.0))
        return;
    const float halfWidth = static_cast<float>(w / 2.0);
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    // Walk the major axis; across it the band is halfWidth / cos pixels to
    // either side, and a pixel's distance from the centre line is its offset
    // on the minor axis times the cosine.
    const double major0 = xMajor ? a.x() : a.y();
    const double major1 = xMajor ? b.x() : b.y();
    const double minor0 = xMajor ? a.y() : a.x();
    const double slope = xMajor ? dy / dx : dx / dy;
    const float cosine = static_cast<float>((xMajor ? std::abs(dx) : std::abs(dy)) / len);
    const float reach = (halfWidth + 0.5f) / cosine;
    const int majorLimit = (xMajor ? m_width : m_height) - 1;
    const int minorLimit = (xMajor ? m_height : m_width) - 1;
    const double lo = std::min(major0, major1);
    const double hi = std::max(major0, major1);
    const int m0 = FloorIn(lo - 1.0, 0.0, majorLimit + 1.0);
    const int m1 = CeilIn(hi + 1.0, -1.0, majorLimit);
    const uint32_t src = colour;
    for (int m = m0; m <= m1; ++m) {
        const double centre = m + 0.5;
        const float c = static_cast<float>(minor0 + (centre - major0) * slope);
        const int n0 = FloorIn(c - reach, 0.0, minorLimit + 1.0);
        const int n1 = FloorIn(c + reach, -1.0, minorLimit);
        // Flat ends: the columns at the ends are covered only in part.
        float end = 1.0f;
        if (centre < lo + 1.0 || centre > hi - 1.0)
            end = std::clamp(static_cast<float>(std::min(centre - lo, hi - centre)) + 0.5f, 0.0f, 1.0f);
        if (end <= 0.0f)
            continue;
        for (int n = n0; n <= n1; ++n) {
            const float across = std::abs(n + 0.5f - c) * cosine;
            int weight = Weight(halfWidth - across);
            if (end < 1.0f)
                weight = static_cast<int>(weight * end);
            BlendPixel(xMajor ? Row(n) + m : Row(m) + n, src, weight);
        }
    }
}

template <typename Real, typename WeightOf>
void CRasterCanvas::Annulus(QPointF centre, double outer, double inner, uint32_t src, WeightOf weightOf)
{
    // Row by row, the pixels between the outer and the inner edge (two spans
    // where the row crosses the hole); each gets the weight of its squared
    // distance from the centre.
    const int y0 = FloorIn(centre.y() - outer, 0.0, m_height);
    const int y1 = CeilIn(centre.y() + outer, -1.0, m_height - 1.0);
    for (int y = y0; y <= y1; ++y) {
        const double py = y + 0.5 - centre.y();
        if (std::abs(py) > outer)
            continue;
        uint32_t* row = Row(y);
        const Real py2 = static_cast<Real>(py * py);
        auto span = [&](double from, double to) {
            const int x0 = FloorIn(from, 0.0, m_width);
            const int x1 = CeilIn(to, -1.0, m_width - 1.0);
            // The offset from the centre is computed from x itself rather than
            // accumulated, which leaves the loop free to vectorise.
            const Real offset = static_cast<Real>(0.5 - centre.x());
            for (int x = x0; x <= x1; ++x) {
                const Real px = static_cast<Real>(x) + offset;
                BlendPixel(row + x, src, weightOf(px * px + py2));
            }
        };
        const double xo = std::sqrt(outer * outer - py * py);
        if (inner > std::abs(py)) {
            const double xi = std::sqrt(inner * inner - py * py);
            span(centre.x() - xo - 0.5, centre.x() - xi + 0.5);
            span(centre.x() + xi - 0.5, centre.x() + xo + 0.5);
        } else {
            span(centre.x() - xo - 0.5, centre.x() + xo + 0.5);
        }
    }
}

void CRasterCanvas::Ring(QPointF centre, double radius, double w, QRgb colour)
{
    if (!(w > 0.0) || !(radius >= 0.0))
        return;
    const float halfWidth = static_cast<float>(w / 2.0);
    const float r = static_cast<float>(radius);
    const double outer = radius + w / 2.0 + 0.5;
    const double inner = radius - w / 2.0 - 0.5;
    if (radius < 64.0) {
        Annulus<float>(centre, outer, inner, colour,
                       [=](float d2) { return Weight(halfWidth - std::abs(std::sqrt(d2) - r)); });
        return;
    }
    // Near a large circle d - r = (d2 - r2) / (d + r) is (d2 - r2) / 2r to
    // within (d - r)^2 / 2r, under 1/40 of a pixel here: no square root. Floats
    // carry it while the squares keep sub-pixel precision; far larger circles
    // (zoomed far in on a big one) need doubles.
    if (radius < 16384.0 && std::abs(centre.x()) < 16384.0) {
        const float r2 = r * r;
        const float inv2r = 1.0f / (2.0f * r);
        Annulus<float>(centre, outer, inner, colour,
                       [=](float d2) { return Weight(halfWidth - std::abs((d2 - r2) * inv2r)); });
        return;
    }
    const double r2 = radius * radius;
    const double inv2r = 1.0 / (2.0 * radius);
    Annulus<double>(centre, outer, inner, colour,
                    [=](double d2) { return Weight(halfWidth - static_cast<float>(std::abs((d2 - r2) * inv2r))); });
}

void CRasterCanvas::Disc(QPointF centre, double radius, QRgb colour)
{
    if (!(radius > 0.0))
        return;
    const float r = static_cast<float>(radius);
    Annulus<float>(centre, radius + 0.5, -1.0, colour, [=](float d2) { return Weight(r - std::sqrt(d2)); });
}
