#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRgb>
#include <cstdint>
#include <vector>

// Antialiased drawing straight into the pixels of an opaque 32-bit image, for
// the screen and picture export: a thousand long lines and circles must paint
// in a few milliseconds, and Qt's general stroker (tens of microseconds per
// curve) cannot. Coverage is the distance of each pixel centre from the ideal
// outline, ramped over one pixel; only opaque colours are drawn. Everything is
// clipped to the image. Vector devices (printer, SVG, PDF) keep QPainter.
//
// The calls only record what to draw; Flush paints it, in the order of the
// calls, with the image's rows split into bands that the machine's cores paint
// at the same time (each band is painted by one thread, so no pixel is written
// twice at once). The paint returns when every band is done.
class CRasterCanvas {
public:
    // The image must be Format_RGB32 and outlive the canvas.
    explicit CRasterCanvas(QImage& image);
    ~CRasterCanvas();
    CRasterCanvas(const CRasterCanvas&) = delete;
    CRasterCanvas& operator=(const CRasterCanvas&) = delete;

    static bool Supports(const QImage& image) { return image.format() == QImage::Format_RGB32; }

    // A line segment of width w with flat ends.
    void Line(QPointF a, QPointF b, double w, QRgb colour);
    // The outline of a circle, pen width w centred on the radius.
    void Ring(QPointF centre, double radius, double w, QRgb colour);
    // A filled disc.
    void Disc(QPointF centre, double radius, QRgb colour);
    // A premultiplied ARGB image over the canvas, its top-left corner at `at`.
    void Blit(const QImage& sprite, QPoint at);

    // Paints what was recorded and forgets it, in `bands` bands of rows (0:
    // one per core, at most four). The destructor flushes too.
    void Flush(int bands = 0);

private:
    class Band;
    struct Op {
        enum Kind : uint8_t { kLine, kRing, kDisc, kBlit };
        Kind kind;
        QRgb colour;
        QPointF a;
        QPointF b;
        double radius;
        double width;
        int sprite;
    };

    void Paint(int top, int bottom) const;

    uchar* m_bits;
    qsizetype m_stride;
    int m_width;
    int m_height;
    std::vector<Op> m_ops;
    std::vector<QImage> m_sprites;
};
