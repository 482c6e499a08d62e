/*
 * Picks the screen whose free area overlaps the rectangle most, then shrinks and shifts the
 * rectangle into it; without any screen it stays as given.
 */
#include "ScreenPlace.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

QRect OntoScreen(QRect rect)
{
    const QScreen* best = nullptr;
    qint64 most = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect common = screen->availableGeometry().intersected(rect);
        const qint64 area = common.isEmpty() ? 0 : qint64(common.width()) * common.height();
        if (area > most) {
            most = area;
            best = screen;
        }
    }
    if (!best)
        best = QGuiApplication::primaryScreen();
    if (!best)
        return rect;
    const QRect area = best->availableGeometry();
    rect.setSize(rect.size().boundedTo(area.size()));
    // Shrinking first keeps the upper bound from falling below the lower. With a free area from 0
    // to 1919, a width of 760 allows a left edge up to 1160.
    rect.moveLeft(std::clamp(rect.left(), area.left(), area.right() - rect.width() + 1));
    rect.moveTop(std::clamp(rect.top(), area.top(), area.bottom() - rect.height() + 1));
    return rect;
}
