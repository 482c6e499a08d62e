#include "CViewMapping.h"

#include <algorithm>
#include <cmath>

CViewMapping::CViewMapping(int width, int height, int zoom, QPoint pan)
    : m_nWidth(width), m_nHeight(height), m_nZoom(zoom), m_ptPan(pan)
{
    // An empty client area or a zero zoom would make every later division
    // meaningless; a scale of 0 keeps everything at the centre instead.
    m_dScale = (zoom > 0 && width > 0 && height > 0) ? std::min(width, height) / static_cast<double>(zoom) : 0.0;
}

QPoint CViewMapping::PlaneToLogical(const EPoint& p)
{
    return QPoint(static_cast<int>(p.x.Value() * kUnitsPerPlaneUnit + 0.5),
                  static_cast<int>(p.y.Value() * kUnitsPerPlaneUnit + 0.5));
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
    return QPoint(static_cast<int>(std::lround((device.x() - m_nWidth / 2) / m_dScale)),
                  static_cast<int>(std::lround((m_nHeight / 2 - device.y()) / m_dScale)));
}

EPoint CViewMapping::DeviceToPlane(QPointF device) const
{
    const QPoint l = DeviceToLogical(device) - m_ptPan;
    return LogicalToPlane(l.x(), l.y());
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
