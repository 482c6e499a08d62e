#pragma once

#include <QImage>
#include <QPointF>
#include <QRgb>
#include <cstdint>

// Antialiased drawing straight into the pixels of an opaque 32-bit image, for
// the screen and picture export: a thousand long lines and circles must paint
// in a few milliseconds, and Qt's general stroker (tens of microseconds per
// curve) cannot. Coverage is the distance of each pixel centre from the ideal
// outline, ramped over one pixel; only opaque colours are drawn. Everything is
// clipped to the image. Vector devices (printer, SVG, PDF) keep QPainter.
class CRasterCanvas {
public:
    // The image must be Format_RGB32 and outlive the canvas.
    explicit CRasterCanvas(QImage& image);

    static bool Supports(const QImage& image) { return image.format() == QImage::Format_RGB32; }

    // A line segment of width w with flat ends.
    void Line(QPointF a, QPointF b, double w, QRgb colour);
    // The outline of a circle, pen width w centred on the radius.
    void Ring(QPointF centre, double radius, double w, QRgb colour);
    // A filled disc.
    void Disc(QPointF centre, double radius, QRgb colour);

private:
    uint32_t* Row(int y) const;
    template <typename Real, typename WeightOf>
    void Annulus(QPointF centre, double outer, double inner, uint32_t src, WeightOf weightOf);

    uchar* m_bits;
    qsizetype m_stride;
    int m_width;
    int m_height;
};
