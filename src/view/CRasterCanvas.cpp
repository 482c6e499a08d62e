#include "CRasterCanvas.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <system_error>
#include <thread>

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

}  // namespace

// The pixel loops are built twice on x86-64: for the baseline, whose vectors
// have no 32-bit multiply and hold four lanes, and for AVX2, which halves to
// thirds their time; the loader picks the one the processor runs (an ELF
// feature). The attribute goes on the first declaration, as compilers ask.
#if defined(__x86_64__) && defined(__ELF__) && defined(__has_attribute)
#if __has_attribute(target_clones)
#define TESMAR_PIXEL_LOOPS __attribute__((target_clones("avx2", "default")))
#endif
#endif
#ifndef TESMAR_PIXEL_LOOPS
#define TESMAR_PIXEL_LOOPS
#endif

// The pixel work of one band of rows, [top, bottom): every primitive is
// clipped to the band as to the image.
class CRasterCanvas::Band {
public:
    Band(uchar* bits, qsizetype stride, int width, int top, int bottom)
        : m_bits(bits), m_stride(stride), m_width(width), m_top(top), m_bottom(bottom)
    {}

    TESMAR_PIXEL_LOOPS void Line(QPointF a, QPointF b, double w, QRgb colour);
    TESMAR_PIXEL_LOOPS void Ring(QPointF centre, double radius, double w, QRgb colour);
    TESMAR_PIXEL_LOOPS void Disc(QPointF centre, double radius, QRgb colour);
    TESMAR_PIXEL_LOOPS void Blit(const QImage& sprite, QPoint at);

private:
    uint32_t* Row(int y) const { return reinterpret_cast<uint32_t*>(m_bits + y * m_stride); }
    // The first and last row of the band that a vertical extent touches.
    int FirstRow(double y) const { return FloorIn(y, m_top, m_bottom); }
    int LastRow(double y) const { return CeilIn(y, m_top - 1.0, m_bottom - 1.0); }
    template <typename Real, typename WeightOf>
    [[gnu::always_inline]] void Annulus(QPointF centre, double outer, double inner, uint32_t src, WeightOf weightOf);

    uchar* m_bits;
    qsizetype m_stride;
    int m_width;
    int m_top;
    int m_bottom;
};

CRasterCanvas::CRasterCanvas(QImage& image)
    : m_bits(image.bits()), m_stride(image.bytesPerLine()), m_width(image.width()), m_height(image.height())
{}

CRasterCanvas::~CRasterCanvas()
{
    Flush();
}

void CRasterCanvas::Line(QPointF a, QPointF b, double w, QRgb colour)
{
    m_ops.push_back({Op::kLine, colour, a, b, 0.0, w, -1});
}

void CRasterCanvas::Ring(QPointF centre, double radius, double w, QRgb colour)
{
    m_ops.push_back({Op::kRing, colour, centre, QPointF(), radius, w, -1});
}

void CRasterCanvas::Disc(QPointF centre, double radius, QRgb colour)
{
    m_ops.push_back({Op::kDisc, colour, centre, QPointF(), radius, 0.0, -1});
}

void CRasterCanvas::Blit(const QImage& sprite, QPoint at)
{
    if (sprite.format() != QImage::Format_ARGB32_Premultiplied)
        return;
    // QImage is shared, not copied: the bands only read it.
    m_sprites.push_back(sprite);
    m_ops.push_back({Op::kBlit, 0, QPointF(at), QPointF(), 0.0, 0.0, static_cast<int>(m_sprites.size()) - 1});
}

void CRasterCanvas::Paint(int top, int bottom) const
{
    Band band(m_bits, m_stride, m_width, top, bottom);
    for (const Op& op : m_ops) {
        switch (op.kind) {
        case Op::kLine: band.Line(op.a, op.b, op.width, op.colour); break;
        case Op::kRing: band.Ring(op.a, op.radius, op.width, op.colour); break;
        case Op::kDisc: band.Disc(op.a, op.radius, op.colour); break;
        case Op::kBlit: band.Blit(m_sprites[static_cast<std::size_t>(op.sprite)], op.a.toPoint()); break;
        }
    }
}

void CRasterCanvas::Flush(int bands)
{
    // A few marks are not worth a thread. A full drawing is cut into twice as
    // many bands of rows as threads (one per core, at most four), and each
    // thread takes the next band left until none is, the calling thread
    // among them: a band crowded with marks and an empty one even out instead
    // of one thread waiting for the other.
    constexpr std::size_t kOpsPerThread = 64;
    const int cores = static_cast<int>(std::max(1u, std::min(4u, std::thread::hardware_concurrency())));
    if (bands <= 0) {
        const int threads = static_cast<int>(std::min<std::size_t>(
            static_cast<std::size_t>(cores), std::max<std::size_t>(1, m_ops.size() / kOpsPerThread)));
        bands = std::min(threads == 1 ? 1 : 2 * threads, std::max(1, m_height / 32));
    }
    bands = std::clamp(bands, 1, std::max(1, m_height));
    const auto edge = [&](int i) { return static_cast<int>(static_cast<long long>(m_height) * i / bands); };
    std::atomic<int> next{0};
    const auto work = [&] {
        for (int i = next++; i < bands; i = next++)
            Paint(edge(i), edge(i + 1));
    };
    std::vector<std::thread> helpers;
    for (int t = 1; t < std::min(bands, cores); ++t) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no thread to be had: the others take its bands
        }
    }
    work();
    for (std::thread& t : helpers)
        t.join();
    m_ops.clear();
    m_sprites.clear();
}

TESMAR_PIXEL_LOOPS void CRasterCanvas::Band::Blit(const QImage& sprite, QPoint at)
{
    const int x0 = std::max(0, at.x());
    const int x1 = std::min(m_width, at.x() + sprite.width());
    const int y0 = std::max(m_top, at.y());
    const int y1 = std::min(m_bottom, at.y() + sprite.height());
    for (int y = y0; y < y1; ++y) {
        // Indexed from the sprite's own row: a pointer moved before its start
        // would be undefined even if never read there.
        const auto* src = reinterpret_cast<const uint32_t*>(sprite.constScanLine(y - at.y()));
        uint32_t* row = Row(y);
        for (int x = x0; x < x1; ++x) {
            // Premultiplied source over an opaque destination.
            const uint32_t s = src[x - at.x()];
            const uint32_t na = 255u - (s >> 24);
            const uint32_t d = row[x];
            const uint32_t rb = ((d & 0xff00ffu) * na / 255u) & 0xff00ffu;
            const uint32_t g = ((d & 0x00ff00u) * na / 255u) & 0x00ff00u;
            row[x] = 0xff000000u | ((s & 0xffffffu) + rb + g);
        }
    }
}

TESMAR_PIXEL_LOOPS void CRasterCanvas::Band::Line(QPointF a, QPointF b, double w, QRgb colour)
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double len = std::hypot(dx, dy);
    if (!(len > 1e-9) || !(w > 0.0))
        return;
    // Row by row, along the contiguous run of pixels the band covers, so that
    // the inner loop walks memory in order and vectorises. A pixel's weight
    // comes from the nearer edge: the side of the band or a flat end; both
    // distances are linear in x along a row.
    const double ux = dx / len;
    const double uy = dy / len;
    const double reach = w / 2.0 + 0.5;
    const float halfWidth = static_cast<float>(w / 2.0);
    const int y0 = FirstRow(std::min(a.y(), b.y()) - reach);
    const int y1 = LastRow(std::max(a.y(), b.y()) + reach);
    const double xLo = std::min(a.x(), b.x()) - reach;
    const double xHi = std::max(a.x(), b.x()) + reach;
    const uint32_t src = colour;
    const bool level = !(std::abs(uy) > 1e-12);
    const double run = level ? 0.0 : ux / uy;
    const double half = level ? 0.0 : reach / std::abs(uy);
    const float length = static_cast<float>(len);
    const float offset = static_cast<float>(0.5 - a.x());
    const float fux = static_cast<float>(ux);
    const float fuy = static_cast<float>(uy);
    for (int y = y0; y <= y1; ++y) {
        const double py = y + 0.5 - a.y();
        // The band's run on this row: across(x) = px * uy - py * ux, with
        // px = x + 0.5 - a.x, is within reach of zero.
        double from = xLo;
        double to = xHi;
        if (!level) {
            const double centre = a.x() + py * run;
            from = std::max(from, centre - half);
            to = std::min(to, centre + half);
        } else if (std::abs(py) > reach) {
            continue;
        }
        // The pixels whose centres x + 0.5 lie in [from, to].
        const int x0 = CeilIn(from - 0.5, 0.0, m_width);
        const int x1 = FloorIn(to - 0.5, -1.0, m_width - 1.0);
        uint32_t* row = Row(y);
        const float acrossY = static_cast<float>(-py * ux);
        const float alongY = static_cast<float>(py * uy);
        for (int x = x0; x <= x1; ++x) {
            const float px = static_cast<float>(x) + offset;
            const float across = std::abs(px * fuy + acrossY);
            const float along = px * fux + alongY;
            // Inside the band and inside the flat ends: the nearer edge decides.
            BlendPixel(row + x, src, Weight(std::min(halfWidth - across, std::min(along, length - along))));
        }
    }
}

template <typename Real, typename WeightOf>
inline void CRasterCanvas::Band::Annulus(QPointF centre, double outer, double inner, uint32_t src, WeightOf weightOf)
{
    // Row by row, the pixels between the outer and the inner edge (two spans
    // where the row crosses the hole); each gets the weight of its squared
    // distance from the centre.
    const int y0 = FirstRow(centre.y() - outer);
    const int y1 = LastRow(centre.y() + outer);
    for (int y = y0; y <= y1; ++y) {
        const double py = y + 0.5 - centre.y();
        if (std::abs(py) > outer)
            continue;
        uint32_t* row = Row(y);
        const Real py2 = static_cast<Real>(py * py);
        // The pixels whose centres x + 0.5 lie in [from, to].
        auto span = [&](double from, double to) {
            const int x0 = CeilIn(from - 0.5, 0.0, m_width);
            const int x1 = FloorIn(to - 0.5, -1.0, m_width - 1.0);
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
            span(centre.x() - xo, centre.x() - xi);
            span(centre.x() + xi, centre.x() + xo);
        } else {
            span(centre.x() - xo, centre.x() + xo);
        }
    }
}

TESMAR_PIXEL_LOOPS void CRasterCanvas::Band::Ring(QPointF centre, double radius, double w, QRgb colour)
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

TESMAR_PIXEL_LOOPS void CRasterCanvas::Band::Disc(QPointF centre, double radius, QRgb colour)
{
    if (!(radius > 0.0))
        return;
    const float r = static_cast<float>(radius);
    Annulus<float>(centre, radius + 0.5, -1.0, colour, [=](float d2) { return Weight(r - std::sqrt(d2)); });
}
