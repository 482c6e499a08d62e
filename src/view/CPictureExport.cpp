#include "CPictureExport.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "EList.h"
#include "WholeFile.h"

void PaintViewInto(QPainter& painter, const QRectF& target, const CViewMapping& mapping, EList& list,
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
    CTesmarRenderer::Draw(painter, mapping, list, options);
    painter.restore();
}

namespace {

// The messages reach the window's user in the window's language; tesmar-cli
// loads no translation and stays in English.
QString Tr(const char* text)
{
    return QCoreApplication::translate("CPictureExport", text);
}

QString PaintOnto(QPaintDevice& device, const QRectF& target, EList& list, const CPictureSpec& spec)
{
    QPainter painter;
    if (!painter.begin(&device))
        return Tr(QT_TRANSLATE_NOOP("CPictureExport", "Cannot draw the picture."));
    const CViewMapping mapping(spec.nWidth, spec.nHeight, spec.nZoom, spec.ptPan);
    CDrawOptions options;
    options.bShowPoints = spec.bShowPoints;
    options.bShowLines = spec.bShowLines;
    options.bShowCircles = spec.bShowCircles;
    options.nUpTo = spec.nUpTo;
    options.bShowHidden = spec.bShowHidden;
    PaintViewInto(painter, target, mapping, list, options, Qt::black);
    return painter.end() ? QString() : Tr(QT_TRANSLATE_NOOP("CPictureExport", "Cannot draw the picture."));
}

}  // namespace

QString ExportPicture(const QString& path, EList& list, const CPictureSpec& spec)
{
    if (spec.nWidth <= 0 || spec.nHeight <= 0)
        return Tr(QT_TRANSLATE_NOOP("CPictureExport", "The picture size must be positive."));
    if (spec.nZoom <= 0)
        return Tr(QT_TRANSLATE_NOOP("CPictureExport", "The zoom must be positive."));
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("png") && suffix != QLatin1String("svg") && suffix != QLatin1String("pdf"))
        return Tr(QT_TRANSLATE_NOOP("CPictureExport", "Unknown picture format \"%1\": use .png, .svg or .pdf."))
            .arg(suffix);

    // Drawn into memory first and written in one checked piece: a failed
    // write (a full disk, a device that refuses) is an error and leaves no
    // half picture behind.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const QRectF target(0, 0, spec.nWidth, spec.nHeight);
    QString error;
    if (suffix == QLatin1String("png")) {
        QImage image(spec.nWidth, spec.nHeight, QImage::Format_RGB32);
        error = PaintOnto(image, target, list, spec);
        if (error.isEmpty() && !image.save(&buffer, "PNG"))
            error = Tr(QT_TRANSLATE_NOOP("CPictureExport", "Cannot write %1.")).arg(path);
    } else if (suffix == QLatin1String("svg")) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(QSize(spec.nWidth, spec.nHeight));
        svg.setViewBox(target);
        svg.setTitle(QStringLiteral("Tesmar construction"));
        error = PaintOnto(svg, target, list, spec);
    } else {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(72);
        pdf.setPageSize(
            QPageSize(QSizeF(spec.nWidth, spec.nHeight), QPageSize::Point, QString(), QPageSize::ExactMatch));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setCreator(QStringLiteral("Tesmar"));
        error = PaintOnto(pdf, QRectF(0, 0, pdf.width(), pdf.height()), list, spec);
    }
    if (!error.isEmpty())
        return error;
    const QString why = WriteWholeFile(path, buffer.data());
    if (!why.isEmpty())
        return Tr(QT_TRANSLATE_NOOP("CPictureExport", "Cannot write %1: %2")).arg(path, why);
    return {};
}
