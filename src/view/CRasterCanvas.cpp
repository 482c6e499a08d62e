#include "CRasterCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Coverage as a weight 0..256 from a signed distance inside the edge, in
// pixels: 0 at half a pixel outside, full at half a pixel inside.
inline int Weight(float inside)
{
    const float w = (inside + 0.5f) * 256.0f;
    return w <= 0.0f ? 0 : w >= 256.0f ? 256 : static_cast<int>(w);
}

// dst = dst + (src - dst) * a / 256 for the three colour channels at once:
// red and blue in one word, green in another, no channel overflowing into the
// next.
inline void BlendPixel(uint32_t* p, uint32_t src, int a)
{
    if (a <= 0)
        return;
    const uint32_t d = *p;
    const uint32_t na = 256u - static_cast<uint32_t>(a);
    const uint32_t ua = static_cast<uint32_t>(a);
    const uint32_t rb = (((d & 0xff00ffu) * na + (src & 0xff00ffu) * ua) >> 8) & 0xff00ffu;
    const uint32_t g = (((d & 0x00ff00u) * na + (src & 0x00ff00u) * ua) >> 8) & 0x00ff00u;
    *p = 0xff000000u | rb | g;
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
    const int m0 = std::max(0, static_cast<int>(std::floor(lo - 1.0)));
    const int m1 = std::min(majorLimit, static_cast<int>(std::ceil(hi + 1.0)));
    const uint32_t src = colour;
    for (int m = m0; m <= m1; ++m) {
        const double centre = m + 0.5;
        // Flat ends: the columns at the ends are covered only in part.
        float end = 1.0f;
        if (centre < lo + 1.0 || centre > hi - 1.0)
            end = std::clamp(static_cast<float>(std::min(centre - lo, hi - centre)) + 0.5f, 0.0f, 1.0f);
        if (end <= 0.0f)
            continue;
        const float c = static_cast<float>(minor0 + (centre - major0) * slope);
        const int n0 = std::max(0, static_cast<int>(std::floor(c - reach)));
        const int n1 = std::min(minorLimit, static_cast<int>(c + reach));
        for (int n = n0; n <= n1; ++n) {
            const float across = std::abs(n + 0.5f - c) * cosine;
            const int weight = static_cast<int>(Weight(halfWidth - across) * end);
            uint32_t* p = xMajor ? Row(n) + m : Row(m) + n;
            BlendPixel(p, src, weight);
        }
    }
}

template <typename WeightOf>
void CRasterCanvas::Annulus(QPointF centre, double outer, double inner, uint32_t src, WeightOf weightOf)
{
    // Row by row, the pixels between the outer and the inner edge (two spans
    // where the row crosses the hole); each gets the weight of its distance d
    // from the centre.
    const int y0 = std::max(0, static_cast<int>(std::floor(centre.y() - outer)));
    const int y1 = std::min(m_height - 1, static_cast<int>(std::ceil(centre.y() + outer)));
    for (int y = y0; y <= y1; ++y) {
        const double py = y + 0.5 - centre.y();
        if (std::abs(py) > outer)
            continue;
        uint32_t* row = Row(y);
        const float py2 = static_cast<float>(py * py);
        auto span = [&](double from, double to) {
            const int x0 = std::max(0, static_cast<int>(std::floor(from)));
            const int x1 = std::min(m_width - 1, static_cast<int>(std::ceil(to)));
            float px = static_cast<float>(x0 + 0.5 - centre.x());
            for (int x = x0; x <= x1; ++x, px += 1.0f)
                BlendPixel(row + x, src, weightOf(std::sqrt(px * px + py2)));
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
    Annulus(centre, radius + w / 2.0 + 0.5, radius - w / 2.0 - 0.5, colour,
            [=](float d) { return Weight(halfWidth - std::abs(d - r)); });
}

void CRasterCanvas::Disc(QPointF centre, double radius, QRgb colour)
{
    if (!(radius > 0.0))
        return;
    const float r = static_cast<float>(radius);
    Annulus(centre, radius + 0.5, -1.0, colour, [=](float d) { return Weight(r - d); });
}
