#include "CPictureExport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "EList.h"
#include "EPdf.h"
#include "ESvg.h"
#include "ETikz.h"
#include "WholeFile.h"

void PaintViewInto(QPainter& painter, const QRectF& target, const CViewMapping& mapping, const EList& list,
                   const CDrawOptions& options, const QColor& background)
{
    painter.save();
    // Filled before any transform is set, so target is still in the caller's coordinates and is
    // covered whole.
    painter.fillRect(target, background);
    // A target the size of the client area needs neither fit nor clip, and
    // without them the renderer can draw straight into an image's pixels.
    if (target != QRectF(0, 0, mapping.Width(), mapping.Height())) {
        // Combined with the transform the painter already has, not put in its place. The clip is
        // set afterwards and so is measured in client area units.
        painter.setTransform(mapping.FitTo(target), true);
        // Lines run on beyond the client area; on screen the window cuts them
        // off, elsewhere the clip does.
        painter.setClipRect(QRectF(0, 0, mapping.Width(), mapping.Height()), Qt::IntersectClip);
    }
    // Only pure white selects the palette for a light ground; any other background gets the other
    // one.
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

// kFormat leaves the choice to the writer's default: PNG and SVG come out black, PDF and TikZ
// white.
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

// Hands what a paint engine writes on to the file as it comes.
class CFileDevice final : public QIODevice {
public:
    explicit CFileDevice(CWholeFile& file) : m_file(file) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        m_file.Write(data, static_cast<std::size_t>(size));
        return size;
    }

private:
    CWholeFile& m_file;
};

// The scene of the picture, built anew for each walk of a writer.
ESceneSource SceneOf(const EList& list, const CDrawOptions& options)
{
    return [&list, options](ESceneSink& sink) { BuildScene(list, options, sink); };
}

bool WritePng(CWholeFile& file, const EList& list, const CPictureSpec& spec, QString& error)
{
    QImage image(spec.nWidth, spec.nHeight, QImage::Format_RGB32);
    error = PaintOnto(image, QRectF(0, 0, spec.nWidth, spec.nHeight), list, spec, IsWhite(spec, false));
    CFileDevice device(file);
    if (error.isEmpty() && !image.save(&device, "PNG"))
        error = Tr(QT_TRANSLATE_NOOP("CPictureExport", "Cannot draw the picture."));
    return error.isEmpty();
}

// Needs no Qt application: the scene and the text are the core's.
// The screen's letter font, embedded in the PDF; where it is not installed
// the PDF's own Helvetica stands in.
const QByteArray& LetterFontFile()
{
    static const QByteArray bytes = [] {
        QFile file(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    return bytes;
}

// The view's mapping as the core's writers take it.
ESvgOptions SvgOptionsOf(const CPictureSpec& spec, bool white)
{
    const CViewMapping mapping(spec.nWidth, spec.nHeight, spec.nZoom, spec.ptPan);
    const QTransform t = mapping.Transform();
    ESvgOptions options;
    options.width = spec.nWidth;
    options.height = spec.nHeight;
    options.scale = mapping.Scale();
    options.originX = t.dx();
    options.originY = t.dy();
    options.whiteBackground = white;
    return options;
}

// Needs no Qt application: the scene and the text are the core's.
bool WriteSvgText(CWholeFile& file, const EList& list, const CPictureSpec& spec, QString&)
{
    const CDrawOptions draw = PictureDrawOptions(spec);
    WriteSvg(SceneOf(list, draw), SvgOptionsOf(spec, IsWhite(spec, false)),
             [&file](std::string_view piece) { file.Write(piece.data(), piece.size()); });
    return true;
}

// Needs no Qt application either: a page of W x H points.
bool WritePdfText(CWholeFile& file, const EList& list, const CPictureSpec& spec, QString&)
{
    const QByteArray& font = LetterFontFile();
    const CDrawOptions draw = PictureDrawOptions(spec);
    WritePdf(SceneOf(list, draw), SvgOptionsOf(spec, IsWhite(spec, true)),
             std::string_view(font.constData(), static_cast<std::size_t>(font.size())),
             [&file](std::string_view piece) { file.Write(piece.data(), piece.size()); });
    return true;
}

// The part of the plane the view shows.
ETikzFrame FrameOf(const CPictureSpec& spec)
{
    const CViewMapping mapping(spec.nWidth, spec.nHeight, spec.nZoom, spec.ptPan);
    const QRectF r = mapping.VisibleLogicalRect();
    constexpr double k = CViewMapping::kUnitsPerPlaneUnit;
    // Logical units are divided by k to give plane units: a left edge at 3k becomes 3.
    return ETikzFrame{r.left() / k, r.top() / k, r.right() / k, r.bottom() / k};
}

// Needs no Qt application either.
bool WriteTikzText(CWholeFile& file, const EList& list, const CPictureSpec& spec, QString&)
{
    ETikzOptions options;
    options.frame = FrameOf(spec);
    options.unitCm = spec.dUnitCm;
    options.standalone = spec.bStandalone;
    options.whiteBackground = IsWhite(spec, true);
    const CDrawOptions draw = PictureDrawOptions(spec);
    WriteTikz(list, SceneOf(list, draw), options,
              [&file](std::string_view piece) { file.Write(piece.data(), piece.size()); });
    return true;
}

constexpr CPictureFormat kFormats[] = {
    {"png", QT_TRANSLATE_NOOP("CMainFrame", "PNG Image (*.png)"), WritePng, true, PictureWhiteByDefault("png")},
    {"svg", QT_TRANSLATE_NOOP("CMainFrame", "SVG Image (*.svg)"), WriteSvgText, false, PictureWhiteByDefault("svg")},
    {"pdf", QT_TRANSLATE_NOOP("CMainFrame", "PDF Document (*.pdf)"), WritePdfText, false, PictureWhiteByDefault("pdf")},
    {"tex", QT_TRANSLATE_NOOP("CMainFrame", "TikZ picture (*.tex)"), WriteTikzText, false,
     PictureWhiteByDefault("tex")},
};

}  // namespace

std::span<const CPictureFormat> PictureFormats()
{
    return kFormats;
}

const CPictureFormat* PictureFormatOf(const QString& path)
{
    // Only the part after the last dot counts, in any case: "a.b.PNG" finds the png row. A path
    // without a suffix finds none.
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
    // Written as it is drawn, into a copy that takes the file's place once
    // whole: a failed write (a full disk, a device that refuses) is an error
    // and leaves no half picture behind, and a picture of a million objects
    // is never held in memory.
    CWholeFile file(path);
    QString error;
    if (!format->write(file, list, spec, error))
        return error.isEmpty() ? Tr(QT_TRANSLATE_NOOP("CPictureExport", "Cannot draw the picture.")) : error;
    const QString why = file.Commit();
    if (!why.isEmpty())
        return Tr(QT_TRANSLATE_NOOP("CPictureExport", "Cannot write %1: %2")).arg(path, why);
    return {};
}
