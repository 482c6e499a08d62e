#pragma once

#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QTransform>

#include "EPoint.h"

// The three coordinate spaces of the view and the exact maps between them.
//
//   plane    EPoint doubles, y up; the construction lives here
//   logical  32-bit integers, 128 per plane unit, y up; the pan offset is added
//            on top of them before they reach the device
//   device   client pixels, y down, origin at the top-left corner
//
// The scale follows the shorter side: it spans exactly `zoom` logical units.
// The same value serves painting, mouse conversion, printing and export;
// printing and export build it from the view's own client size and then scale
// the result to fit their target (FitTo).
class CViewMapping {
public:
    static constexpr double kUnitsPerPlaneUnit = 128.0;

    CViewMapping() = default;
    CViewMapping(int width, int height, int zoom, QPoint pan);

    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    int Zoom() const { return m_nZoom; }
    QPoint Pan() const { return m_ptPan; }
    // Device pixels per logical unit.
    double Scale() const { return m_dScale; }
    // The plane length of one device pixel; 0 for a view without pixels.
    double PlanePerDevicePixel() const { return m_dScale > 0.0 ? 1.0 / (kUnitsPerPlaneUnit * m_dScale) : 0.0; }

    // Plane <-> logical, without the pan. PlaneToLogical adds 0.5 and
    // truncates toward zero, so -1.7/128 gives -1, not -2: kept because the
    // stored drawings and hit areas were laid out with it. A coordinate
    // beyond the int range stays at the range's end on its own side.
    static QPoint PlaneToLogical(const EPoint& p);
    // A plane length (a radius) in logical units, rounded and saturated the
    // same way as a coordinate.
    static int LengthToLogical(double length);
    static EPoint LogicalToPlane(int x, int y);
    // p + (dx, dy), each coordinate held at the int range's end it would pass:
    // pans and drags from absurd input (a synthetic wheel delta near the int
    // limit, a drag far off the screen) stay at the edge of the range.
    static QPoint Shifted(QPoint p, qint64 dx, qint64 dy);

    // Logical (without the pan) -> device; the pan is added here. Unrounded:
    // the painter rasterises.
    QPointF LogicalToDevice(QPointF logical) const;
    // Device -> logical, rounded to the nearest integer, pan NOT taken off:
    // the point L the mouse handlers keep (the drag grab, the "log:" readout).
    // Saturated at the int range like PlaneToLogical.
    // LogicalToDevice(DeviceToLogical(d) - Pan()) is d up to the rounding.
    QPoint DeviceToLogical(QPointF device) const;

    // The mouse conversion: L with the pan taken off, then to the plane.
    EPoint DeviceToPlane(QPointF device) const;
    QPointF PlaneToDevice(const EPoint& p) const;

    // For a painter: maps logical coordinates without the pan to device pixels.
    QTransform Transform() const;
    // The logical rectangle (without the pan) that the client area shows.
    QRectF VisibleLogicalRect() const;
    // Maps the client area (0,0,W,H) into `target`, as large as fits with the
    // aspect ratio kept and the client centre at the centre of the target.
    QTransform FitTo(const QRectF& target) const;

private:
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nZoom = 1000;
    QPoint m_ptPan;
    double m_dScale = 0.0;
};
