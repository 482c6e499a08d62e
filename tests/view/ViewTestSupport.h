#pragma once

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "CTesmarDoc.h"
#include "CTesmarRenderer.h"
#include "CTesmarView.h"
#include "CViewMapping.h"
#include "CountingView.h"
#include "EList.h"

namespace viewtest {

inline QRgb Rgb(int r, int g, int b)
{
    return qRgb(r, g, b);
}

inline bool Near(QRgb a, QRgb b, int tolerance = 0)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

inline std::string Describe(QRgb c)
{
    return "rgb(" + std::to_string(qRed(c)) + "," + std::to_string(qGreen(c)) + "," + std::to_string(qBlue(c)) + ")";
}

// Is there a pixel of exactly this colour in the square of half-size `r`
// about (x, y)?
inline bool HasColourNear(const QImage& image, int x, int y, int r, QRgb colour, int tolerance = 0)
{
    for (int yy = y - r; yy <= y + r; ++yy)
        for (int xx = x - r; xx <= x + r; ++xx)
            if (image.valid(xx, yy) && Near(image.pixel(xx, yy), colour, tolerance))
                return true;
    return false;
}

inline QImage Render(EList& list, const CViewMapping& mapping, const CDrawOptions& options = {})
{
    QImage image(mapping.Width(), mapping.Height(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    CTesmarRenderer::Draw(painter, mapping, list, options);
    painter.end();
    return image;
}

// What a scaled screen's buffer holds: the drawing in an image of the client
// size `mapping` gives at `ratio` pixels per client pixel (returned with a
// ratio of 1, for plain pixel access).
inline QImage RenderAtRatio(EList& list, const CViewMapping& mapping, double ratio, const CDrawOptions& options = {})
{
    QImage image(QSize(mapping.Width(), mapping.Height()) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    QPainter painter(&image);
    CTesmarRenderer::Draw(painter, mapping, list, options);
    painter.end();
    image.setDevicePixelRatio(1.0);
    return image;
}

inline QPoint Device(const CViewMapping& mapping, double x, double y)
{
    return mapping.PlaneToDevice(EPoint(x, y)).toPoint();
}

// A seeded document shown in a view of 800 x 600 client pixels, driven with
// real events.
class ViewFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc.OnNewDocument();
        view = std::make_unique<CountingView>(&doc);
        view->resize(800, 600);
        view->show();
        QApplication::processEvents();
    }
    void TearDown() override { view.reset(); }

    // The fixtures build their constructions on the list itself, outside the
    // history, as an opened file would have left them.
    EList& List() { return const_cast<EList&>(*doc.GetList()); }
    QPointF At(double x, double y) const { return view->Mapping().PlaneToDevice(EPoint(x, y)); }

    void Mouse(QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, pos, view->mapToGlobal(pos), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &event);
    }
    void Move(QPointF pos, Qt::MouseButtons buttons = Qt::NoButton)
    {
        Mouse(QEvent::MouseMove, pos, Qt::NoButton, buttons);
    }
    void Press(QPointF pos, Qt::MouseButton button = Qt::LeftButton)
    {
        Mouse(QEvent::MouseButtonPress, pos, button, button);
    }
    void Release(QPointF pos, Qt::MouseButton button = Qt::LeftButton)
    {
        Mouse(QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
    }
    // What a user's click is: move there, press, release.
    void Click(QPointF pos, Qt::MouseButton button = Qt::LeftButton)
    {
        Move(pos);
        Press(pos, button);
        Release(pos, button);
    }
    // The platform delivers a double click as press, release, double click,
    // release.
    void DoubleClick(QPointF pos)
    {
        Move(pos);
        Press(pos);
        Release(pos);
        Mouse(QEvent::MouseButtonDblClick, pos, Qt::LeftButton, Qt::LeftButton);
        Release(pos);
    }
    void Wheel(int delta) { Wheel(QPoint(0, delta)); }
    // Both axes: x from a tilted wheel or a sideways swipe.
    void Wheel(QPoint angle)
    {
        const QPointF pos(400, 300);
        QWheelEvent event(pos, view->mapToGlobal(pos), QPoint(), angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(view.get(), &event);
    }
    // Delivers the pending paints and tells how many there were.
    int Paints()
    {
        QApplication::processEvents();
        const int n = view->paints;
        view->paints = 0;
        return n;
    }
    QImage Grab() { return view->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    CTesmarDoc doc;
    std::unique_ptr<CountingView> view;
};

}  // namespace viewtest
