#include "CViewMapping.h"

#include <algorithm>
#include <cmath>
#include <limits>

CViewMapping::CViewMapping(int width, int height, int zoom, QPoint pan)
    : m_nWidth(width), m_nHeight(height), m_nZoom(zoom), m_ptPan(pan)
{
    // An empty client area or a zero zoom would make every later division
    // meaningless; a scale of 0 keeps everything at the centre instead.
    m_dScale = (zoom > 0 && width > 0 && height > 0) ? std::min(width, height) / static_cast<double>(zoom) : 0.0;
}

namespace {
// Truncates toward zero. A given point may lie beyond the int range
// (converting it would be undefined): it stays at the range's end on its own
// side, so a line through it still points the right way. Not a number goes to
// the lowest value, as the processor's own conversion does.
int Saturated(double units)
{
    if (!(units > double(std::numeric_limits<int>::min()) - 1.0))
        return std::numeric_limits<int>::min();
    if (units >= double(std::numeric_limits<int>::max()) + 1.0)
        return std::numeric_limits<int>::max();
    return static_cast<int>(units);
}

// Adds 0.5 and truncates toward zero, saturated.
int ToLogical(double plane)
{
    return Saturated(plane * CViewMapping::kUnitsPerPlaneUnit + 0.5);
}

int Saturated(qint64 v)
{
    return static_cast<int>(std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

QPoint CViewMapping::PlaneToLogical(const EPoint& p)
{
    return QPoint(ToLogical(p.x.Value()), ToLogical(p.y.Value()));
}

int CViewMapping::LengthToLogical(double length)
{
    return ToLogical(length);
}

EPoint CViewMapping::LogicalToPlane(int x, int y)
{
    return EPoint(x / kUnitsPerPlaneUnit, y / kUnitsPerPlaneUnit);
}

QPointF CViewMapping::LogicalToDevice(QPointF logical) const
{
    return QPointF(m_nWidth / 2 + (logical.x() + m_ptPan.x()) * m_dScale,
                   m_nHeight / 2 - (logical.y() + m_ptPan.y()) * m_dScale);
}

QPoint CViewMapping::DeviceToLogical(QPointF device) const
{
    if (m_dScale == 0.0)
        return QPoint();
    // Rounded to nearest (halves away from zero), then truncated toward zero
    // by the saturating conversion.
    return QPoint(Saturated(std::round((device.x() - m_nWidth / 2) / m_dScale)),
                  Saturated(std::round((m_nHeight / 2 - device.y()) / m_dScale)));
}

QPoint CViewMapping::Shifted(QPoint p, qint64 dx, qint64 dy)
{
    // The deltas come from ints or differences of two, so the sums fit 64 bits.
    return QPoint(Saturated(p.x() + dx), Saturated(p.y() + dy));
}

EPoint CViewMapping::DeviceToPlane(QPointF device) const
{
    const QPoint l = DeviceToLogical(device);
    const QPoint unpanned = Shifted(l, -qint64(m_ptPan.x()), -qint64(m_ptPan.y()));
    return LogicalToPlane(unpanned.x(), unpanned.y());
}

QPointF CViewMapping::PlaneToDevice(const EPoint& p) const
{
    return LogicalToDevice(PlaneToLogical(p));
}

QTransform CViewMapping::Transform() const
{
    return QTransform(m_dScale, 0.0, 0.0, -m_dScale, m_nWidth / 2 + m_ptPan.x() * m_dScale,
                      m_nHeight / 2 - m_ptPan.y() * m_dScale);
}

QRectF CViewMapping::VisibleLogicalRect() const
{
    if (m_dScale == 0.0)
        return QRectF();
    const double left = -(m_nWidth / 2) / m_dScale - m_ptPan.x();
    const double bottom = -(m_nHeight - m_nHeight / 2) / m_dScale - m_ptPan.y();
    return QRectF(left, bottom, m_nWidth / m_dScale, m_nHeight / m_dScale);
}

QTransform CViewMapping::FitTo(const QRectF& target) const
{
    if (m_nWidth <= 0 || m_nHeight <= 0)
        return QTransform();
    const double f = std::min(target.width() / m_nWidth, target.height() / m_nHeight);
    QTransform t;
    t.translate(target.center().x(), target.center().y());
    t.scale(f, f);
    t.translate(-m_nWidth / 2.0, -m_nHeight / 2.0);
    return t;
}
