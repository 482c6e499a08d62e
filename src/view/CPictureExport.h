#pragma once

#include <QColor>
#include <QPoint>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "CTesmarRenderer.h"
#include "CViewMapping.h"

class CWholeFile;
class EList;
class QPainter;

// Draws what a view with this mapping shows into `target`: the client area
// fitted into it with the aspect ratio kept and centred, on `background`, the
// drawing clipped to the client area as on screen, in the palette that goes
// with the background (paper's on white). Printing and the PNG share it; SVG,
// PDF and TikZ are written from the scene by the core's writers.
void PaintViewInto(QPainter& painter, const QRectF& target, const CViewMapping& mapping, const EList& list,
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
    // An exercise's segments, between two point steps each.
    std::vector<std::pair<int32_t, int32_t>> segments;
    // The background: the format's own (black for the screen's formats,
    // white for paper's), or white or black as asked.
    enum class Background { kFormat, kBlack, kWhite };
    Background eBackground = Background::kFormat;
    // TikZ only: centimetres per plane unit (0: fit a page's width), and a
    // whole document rather than the picture alone.
    double dUnitCm = 0.0;
    bool bStandalone = false;
};

// The switches, limits and segments of the picture as the scene takes them;
// they point into `spec`.
CDrawOptions PictureDrawOptions(const CPictureSpec& spec);

// Draws the picture into `file`, piece by piece. True on success; otherwise
// `error` says why. Committing the file is the caller's.
using CPictureWriter = bool (*)(CWholeFile& file, const EList& list, const CPictureSpec& spec, QString& error);

// One picture format: the file suffix (lower case), the file dialog's filter
// (untranslated, context "CMainFrame"), the writer, whether the writer needs
// a running Qt application (fonts, paint engine), and whether it is on white
// unless asked otherwise.
struct CPictureFormat {
    const char* suffix;
    const char* filter;
    CPictureWriter write;
    bool needsQt;
    bool whiteByDefault;
};

// Every format pictures are written in; the first is the default.
std::span<const CPictureFormat> PictureFormats();
// The format of a file name's suffix (case-insensitive), or null.
const CPictureFormat* PictureFormatOf(const QString& path);

// Writes the picture to `path` in the format its suffix names. The picture is
// W x H pixels (points for PDF; the view's frame for TikZ). Returns the empty
// text on success, else why it failed.
QString ExportPicture(const QString& path, const EList& list, const CPictureSpec& spec);
