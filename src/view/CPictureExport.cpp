#include "CPictureExport.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <cstdio>

#include "EList.h"
#include "ETikz.h"
#include "WholeFile.h"

void PaintViewInto(QPainter& painter, const QRectF& target, const CViewMapping& mapping, const EList& list,
                   const CDrawOptions& options, const QColor& background)
{
    painter.save();
    painter.fillRect(target, background);
    // A target the size of the client area needs neither fit nor clip, and
    // without them the renderer can draw straight into an image's pixels.
    if (target != QRectF(0, 0, mapping.Width(), mapping.Height())) {
        painter.setTransform(mapping.FitTo(target), true);
        // Lines run on beyond the client area; on screen the window cuts them
        // off, elsewhere the clip does.
        painter.setClipRect(QRectF(0, 0, mapping.Width(), mapping.Height()), Qt::IntersectClip);
    }
    CTesmarRenderer::Draw(painter, mapping, list, options, PaletteFor(background == QColor(Qt::white)));
    painter.restore();
}

CDrawOptions PictureDrawOptions(const CPictureSpec& spec)
{
    CDrawOptions options;
    options.bShowPoints = spec.bShowPoints;
    options.bShowLines = spec.bShowLines;
    options.bShowCircles = spec.bShowCircles;
    options.nUpTo = spec.nUpTo;
    options.bShowHidden = spec.bShowHidden;
    options.pSegments = &spec.segments;
    return options;
}

namespace {

// The messages reach the window's user in the window's language; tesmar-cli
// loads no translation and stays in English.
QString Tr(const char* text)
{
    return QCoreApplication::translate("CPictureExport", text);
}

bool IsWhite(const CPictureSpec& spec, bool whiteByDefault)
{
    if (spec.eBackground == CPictureSpec::Background::kFormat)
        return whiteByDefault;
    return spec.eBackground == CPictureSpec::Background::kWhite;
}

QString PaintOnto(QPaintDevice& device, const QRectF& target, const EList& list, const CPictureSpec& spec, bool white)
{
    QPainter painter;
    if (!painter.begin(&device))
        return Tr(QT_TRANSLATE_NOOP("CPictureExport", "Cannot draw the picture."));
    const CViewMapping mapping(spec.nWidth, spec.nHeight, spec.nZoom, spec.ptPan);
    PaintViewInto(painter, target, mapping, list, PictureDrawOptions(spec), white ? Qt::white : Qt::black);
    return painter.end() ? QString() : Tr(QT_TRANSLATE_NOOP("CPictureExport", "Cannot draw the picture."));
}

bool WritePng(QByteArray& bytes, const EList& list, const CPictureSpec& spec, QString& error)
{
    QImage image(spec.nWidth, spec.nHeight, QImage::Format_RGB32);
    error = PaintOnto(image, QRectF(0, 0, spec.nWidth, spec.nHeight), list, spec, IsWhite(spec, false));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (error.isEmpty() && !image.save(&buffer, "PNG"))
        error = Tr(QT_TRANSLATE_NOOP("CPictureExport", "Cannot draw the picture."));
    return error.isEmpty();
}

bool WriteSvg(QByteArray& bytes, const EList& list, const CPictureSpec& spec, QString& error)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QRectF target(0, 0, spec.nWidth, spec.nHeight);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(spec.nWidth, spec.nHeight));
    svg.setViewBox(target);
    svg.setTitle(QStringLiteral("Tesmar construction"));
    error = PaintOnto(svg, target, list, spec, IsWhite(spec, false));
    return error.isEmpty();
}

bool WritePdf(QByteArray& bytes, const EList& list, const CPictureSpec& spec, QString& error)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(72);
        pdf.setPageSize(
            QPageSize(QSizeF(spec.nWidth, spec.nHeight), QPageSize::Point, QString(), QPageSize::ExactMatch));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setCreator(QStringLiteral("Tesmar"));
        error = PaintOnto(pdf, QRectF(0, 0, pdf.width(), pdf.height()), list, spec, IsWhite(spec, true));
    }
    return error.isEmpty();
}

// The part of the plane the view shows.
ETikzFrame FrameOf(const CPictureSpec& spec)
{
    const CViewMapping mapping(spec.nWidth, spec.nHeight, spec.nZoom, spec.ptPan);
    const QRectF r = mapping.VisibleLogicalRect();
    constexpr double k = CViewMapping::kUnitsPerPlaneUnit;
    return ETikzFrame{r.left() / k, r.top() / k, r.right() / k, r.bottom() / k};
}

// Needs no Qt application: the scene and the text are the core's.
bool WriteTikzText(QByteArray& bytes, const EList& list, const CPictureSpec& spec, QString&)
{
    EScene scene;
    BuildScene(list, PictureDrawOptions(spec), scene);
    ETikzOptions options;
    options.frame = FrameOf(spec);
    options.unitCm = spec.dUnitCm;
    options.standalone = spec.bStandalone;
    options.whiteBackground = IsWhite(spec, true);
    const std::string text = WriteTikz(list, scene, options);
    bytes = QByteArray(text.data(), static_cast<qsizetype>(text.size()));
    return true;
}

constexpr CPictureFormat kFormats[] = {
    {"png", QT_TRANSLATE_NOOP("CMainFrame", "PNG Image (*.png)"), WritePng, true, false},
    {"svg", QT_TRANSLATE_NOOP("CMainFrame", "SVG Image (*.svg)"), WriteSvg, true, false},
    {"pdf", QT_TRANSLATE_NOOP("CMainFrame", "PDF Document (*.pdf)"), WritePdf, true, true},
    {"tex", QT_TRANSLATE_NOOP("CMainFrame", "TikZ picture (*.tex)"), WriteTikzText, false, true},
};

}  // namespace

std::span<const CPictureFormat> PictureFormats()
{
    return kFormats;
}

const CPictureFormat* PictureFormatOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const CPictureFormat& format : kFormats)
        if (suffix == QLatin1String(format.suffix))
            return &format;
    return nullptr;
}

QString ExportPicture(const QString& path, const EList& list, const CPictureSpec& spec)
{
    if (spec.nWidth <= 0 || spec.nHeight <= 0)
        return Tr(QT_TRANSLATE_NOOP("CPictureExport", "The picture size must be positive."));
    if (spec.nZoom <= 0)
        return Tr(QT_TRANSLATE_NOOP("CPictureExport", "The zoom must be positive."));
    const CPictureFormat* format = PictureFormatOf(path);
    if (!format)
        return Tr(QT_TRANSLATE_NOOP("CPictureExport", "Unknown picture format \"%1\": use .png, .svg, .pdf or .tex."))
            .arg(QFileInfo(path).suffix().toLower());
    // Drawn into memory first and written in one checked piece: a failed
    // write (a full disk, a device that refuses) is an error and leaves no
    // half picture behind.
    QByteArray bytes;
    QString error;
    if (!format->write(bytes, list, spec, error))
        return error.isEmpty() ? Tr(QT_TRANSLATE_NOOP("CPictureExport", "Cannot draw the picture.")) : error;
    const QString why = WriteWholeFile(path, bytes);
    if (!why.isEmpty())
        return Tr(QT_TRANSLATE_NOOP("CPictureExport", "Cannot write %1: %2")).arg(path, why);
    return {};
}
