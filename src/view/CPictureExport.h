#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

#include "CTesmarRenderer.h"
#include "CViewMapping.h"

class EList;
class QPainter;

// Draws what a view with this mapping shows into `target`: the client area
// fitted into it with the aspect ratio kept and centred, on `background`, the
// drawing clipped to the client area as on screen. Printing and picture export
// share it.
void PaintViewInto(QPainter& painter, const QRectF& target, const CViewMapping& mapping, EList& list,
                   const CDrawOptions& options, const QColor& background);

// What a picture export shows: a view of this client size with this zoom, pan
// and switches.
struct CPictureSpec {
    int nWidth = 800;
    int nHeight = 600;
    int nZoom = 1000;
    QPoint ptPan;
    bool bShowPoints = false;
    bool bShowLines = false;
    bool bShowCircles = false;
    // Steps 1..nUpTo only (0: all); hidden steps drawn faintly.
    int nUpTo = 0;
    bool bShowHidden = false;
};

// Writes the picture to `path` as PNG, SVG or PDF, chosen by the extension
// (case-insensitive). The picture is W x H pixels (points for PDF) on the
// screen's black canvas. Returns the empty text on success, else why it failed.
QString ExportPicture(const QString& path, EList& list, const CPictureSpec& spec);
