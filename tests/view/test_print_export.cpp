// Printing to a PDF file and exporting pictures: one page, the drawing fitted
// to the printable area, and pictures that show what the view shows.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include "CPictureExport.h"
#include "ViewTestSupport.h"

using namespace viewtest;

namespace {

class PrintExport : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        // Lines across the whole view, so that the printed drawing reaches the
        // edges of what the view shows: the x axis and the y axis.
        ASSERT_TRUE(List().AddStep(1, 2, kLine));
        List().AddGiven(EObject(EPoint(0.0, 1.0)));
        ASSERT_TRUE(List().AddStep(1, 4, kLine));
    }
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    static bool Have(const char* tool) { return !QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(); }
    static QString Run(const QString& program, const QStringList& args)
    {
        QProcess p;
        p.start(program, args);
        p.waitForFinished(30000);
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    }

    QTemporaryDir dir;
};

// The extent of everything that is not white paper.
QRect InkExtent(const QImage& image)
{
    QRect extent;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (qRed(c) < 230 || qGreen(c) < 230 || qBlue(c) < 230)
                extent |= QRect(x, y, 1, 1);
        }
    return extent;
}

TEST_F(PrintExport, PrintsOnePageFittedToThePrintableArea)
{
    if (!Have("pdfinfo") || !Have("pdftoppm"))
        GTEST_SKIP() << "poppler-utils are not installed";
    const QString pdf = Path("print.pdf");
    QPrinter* printer = view->Printer();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Portrait);
    printer->setPageMargins(QMarginsF(15, 20, 15, 20), QPageLayout::Millimeter);
    ASSERT_TRUE(view->PrintDirect());

    const QString info = Run("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();

    Run("pdftoppm", {"-png", "-r", "40", "-singlefile", pdf, Path("page")});
    const QImage page(Path("page.png"));
    ASSERT_FALSE(page.isNull());
    // The printable area at 40 dpi; the 800x600 view fills its width and is
    // centred vertically.
    const QRectF area = printer->pageLayout().paintRect(QPageLayout::Inch);
    const double dpi = 40.0;
    const QRectF expected(area.left() * dpi, area.center().y() * dpi - area.width() * dpi * 0.375, area.width() * dpi,
                          area.width() * dpi * 0.75);
    const QRect ink = InkExtent(page.convertToFormat(QImage::Format_RGB32));
    EXPECT_NEAR(ink.left(), expected.left(), 2.0);
    EXPECT_NEAR(ink.right() + 1, expected.right(), 2.0);
    EXPECT_NEAR(ink.top(), expected.top(), 2.0);
    EXPECT_NEAR(ink.bottom() + 1, expected.bottom(), 2.0);
    // White paper around the drawing, not the screen's black.
    EXPECT_EQ(page.pixel(2, 2), qRgb(255, 255, 255));
    EXPECT_EQ(page.pixel(page.width() / 3, int(expected.top()) + 8), qRgb(255, 255, 255));
}

TEST_F(PrintExport, ThePageTakesThePaletteOfItsBackground)
{
    // On white the paper's colours: a given point filled dark red, dark green
    // lines; on black the screen's yellow point and neon green.
    struct Row {
        QColor background;
        QRgb givenPoint;
        QRgb line;
    };
    const Row rows[] = {
        {Qt::white, qRgb(0xb4, 0, 0), qRgb(0, 0x6e, 0)},
        {Qt::black, qRgb(255, 255, 0), qRgb(0, 255, 0)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.background.name().toStdString());
        QImage page(1000, 1400, QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            PaintViewInto(painter, QRectF(100, 100, 800, 1200), view->Mapping(), List(), view->DrawOptions(),
                          row.background);
        }
        // The 800 px wide area takes the view at scale 1, its centre (the
        // given point A) at the area's centre.
        const QPoint centre(500, 700);
        EXPECT_EQ(page.pixel(centre), row.givenPoint);
        EXPECT_TRUE(HasColourNear(page, 150, 700, 1, row.line, 130));
        EXPECT_EQ(page.pixel(150, 690), row.background.rgb());
        if (row.background == Qt::white) {
            // Clipped to what the view shows: nothing above or below it.
            EXPECT_EQ(InkExtent(page).top(), 700 - 300);
            EXPECT_EQ(InkExtent(page).bottom() + 1, 700 + 300);
        }
    }
}

// Answers the print dialogs at once: accepted or cancelled, and for the
// preview it asks for the page as the preview window would.
class AnsweringView : public CTesmarView {
public:
    using CTesmarView::CTesmarView;
    int dialogs = 0;
    bool accept = true;

protected:
    int ExecDialog(QDialog& dialog) override
    {
        ++dialogs;
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(&dialog))
            emit preview->paintRequested(Printer());
        return accept ? QDialog::Accepted : QDialog::Rejected;
    }
};

TEST_F(PrintExport, PrintAndPreviewGoThroughTheirDialogs)
{
    AnsweringView answering(&doc);
    answering.resize(800, 600);
    auto printTo = [&](const QString& pdf) {
        answering.Printer()->setOutputFormat(QPrinter::PdfFormat);
        answering.Printer()->setOutputFileName(pdf);
    };
    printTo(Path("accepted.pdf"));
    answering.OnFilePrint();
    EXPECT_EQ(answering.dialogs, 1);
    EXPECT_GT(QFileInfo(Path("accepted.pdf")).size(), 0);

    answering.accept = false;
    printTo(Path("cancelled.pdf"));
    answering.OnFilePrint();
    EXPECT_EQ(answering.dialogs, 2);
    EXPECT_FALSE(QFile::exists(Path("cancelled.pdf")));

    printTo(Path("preview.pdf"));
    answering.OnFilePrintPreview();
    EXPECT_EQ(answering.dialogs, 3);
    EXPECT_GT(QFileInfo(Path("preview.pdf")).size(), 0);
}

TEST_F(PrintExport, ExportedPngMatchesTheView)
{
    view->OnViewCircles();
    view->OnZoomIn();
    view->SetTool(CTesmarView::kHand);
    Wheel(240);
    // The view's own description of what it shows.
    const CPictureSpec spec = view->PictureSpec();
    EXPECT_EQ(QSize(spec.nWidth, spec.nHeight), view->size());
    EXPECT_EQ(spec.nZoom, view->Zoom());
    EXPECT_EQ(spec.ptPan, view->Pan());
    EXPECT_TRUE(spec.bShowCircles && !spec.bShowLines && !spec.bShowPoints);
    const QString png = Path("view.png");
    ASSERT_EQ(ExportPicture(png, List(), spec), QString());
    const QImage exported = QImage(png).convertToFormat(QImage::Format_RGB32);
    const QImage screen = Grab();
    ASSERT_EQ(exported.size(), screen.size());
    int differing = 0;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            differing += !Near(exported.pixel(x, y), screen.pixel(x, y), 2);
    EXPECT_EQ(differing, 0);
}

// A PNG is a pixel drawing as the screen is: the axes, thin pens at whole
// coordinates, fill one row and one column at full colour.
TEST_F(PrintExport, ExportedPngHasCrispThinLines)
{
    const QString png = Path("axes.png");
    ASSERT_EQ(ExportPicture(png, List(), CPictureSpec()), QString());
    const QImage image = QImage(png).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image.size(), QSize(800, 600));
    for (int d = -2; d <= 2; ++d) {
        SCOPED_TRACE(d);
        const QRgb expected = d == 0 ? Rgb(0, 255, 0) : Rgb(0, 0, 0);
        EXPECT_EQ(image.pixel(50, 300 + d), expected) << Describe(image.pixel(50, 300 + d));
        EXPECT_EQ(image.pixel(400 + d, 550), expected) << Describe(image.pixel(400 + d, 550));
    }
}

TEST_F(PrintExport, ExportWritesReadableSvgAndPdf)
{
    CPictureSpec spec;
    const QString svg = Path("view.svg");
    ASSERT_EQ(ExportPicture(svg, List(), spec), QString());
    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.viewBoxF(), QRectF(0, 0, 800, 600));
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        renderer.render(&painter);
    }
    EXPECT_EQ(image.pixel(5, 5), qRgb(0, 0, 0));
    EXPECT_TRUE(HasColourNear(image, 400, 300, 1, qRgb(255, 255, 0), 30));

    const QString pdf = Path("VIEW.PDF");
    ASSERT_EQ(ExportPicture(pdf, List(), spec), QString());
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
    if (Have("pdfinfo")) {
        const QString info = Run("pdfinfo", {pdf});
        EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
        EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+800 x 600 pts"))) << info.toStdString();
    }
}

// The SVG is written from the scene without a painter; drawn, it shows what
// the painter's own SVG of the same view shows: marks, pens, radii, letters
// and colours, in both palettes, zoomed and panned.
TEST_F(PrintExport, TheSvgDrawsWhatThePaintersSvgDraws)
{
    ASSERT_TRUE(List().AddStep(1, 2, kCirc));
    ASSERT_TRUE(List().AddStep(2, 1, kCirc));
    ASSERT_TRUE(List().AddStep(6, 7, kPoint));
    List().Pending().Clear();
    const auto draw = [](const QString& path, QSize size) {
        QSvgRenderer renderer(path);
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::gray);
        QPainter painter(&image);
        renderer.render(&painter);
        return image;
    };
    struct Row {
        const char* name;
        CPictureSpec::Background background;
        int zoom;
        QPoint pan;
        bool prospective;
    };
    const Row rows[] = {
        {"screen", CPictureSpec::Background::kBlack, 1000, QPoint(0, 0), false},
        {"paper, prospective", CPictureSpec::Background::kWhite, 1000, QPoint(0, 0), true},
        {"zoomed in and panned", CPictureSpec::Background::kBlack, 300, QPoint(-60, 25), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CPictureSpec spec;
        spec.nWidth = 400;
        spec.nHeight = 300;
        spec.nZoom = row.zoom;
        spec.ptPan = row.pan;
        spec.eBackground = row.background;
        spec.bShowPoints = spec.bShowLines = spec.bShowCircles = row.prospective;
        const QString ours = Path("scene.svg");
        ASSERT_EQ(ExportPicture(ours, List(), spec), QString());

        const QString painted = Path("painted.svg");
        {
            QSvgGenerator svg;
            svg.setFileName(painted);
            svg.setSize(QSize(spec.nWidth, spec.nHeight));
            svg.setViewBox(QRectF(0, 0, spec.nWidth, spec.nHeight));
            QPainter painter(&svg);
            const bool white = row.background == CPictureSpec::Background::kWhite;
            PaintViewInto(painter, QRectF(0, 0, spec.nWidth, spec.nHeight),
                          CViewMapping(spec.nWidth, spec.nHeight, spec.nZoom, spec.ptPan), List(),
                          PictureDrawOptions(spec), white ? Qt::white : Qt::black);
        }
        const QImage a = draw(ours, QSize(spec.nWidth, spec.nHeight));
        const QImage b = draw(painted, QSize(spec.nWidth, spec.nHeight));
        const QRgb background = a.pixel(0, 0);
        int differ = 0, ink = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                if (p != background)
                    ++ink;
                if (std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))}) > 64)
                    ++differ;
            }
        EXPECT_EQ(background, b.pixel(0, 0));
        EXPECT_GT(ink, 2000);
        // Antialiased edges and the letters' glyphs placed a fraction apart.
        EXPECT_LT(differ, ink / 50) << differ << " of " << ink;
    }
}

TEST_F(PrintExport, ExportFailuresAreReported)
{
    CPictureSpec spec;
    EXPECT_NE(ExportPicture(Path("view.bmp"), List(), spec), QString());
    EXPECT_FALSE(QFile::exists(Path("view.bmp")));
    EXPECT_NE(ExportPicture(Path("missing/folder/view.png"), List(), spec), QString());
    spec.nWidth = 0;
    EXPECT_NE(ExportPicture(Path("empty.png"), List(), spec), QString());
    EXPECT_FALSE(QFile::exists(Path("empty.png")));
}

}  // namespace

// An exercise's segment is part of the drawing: on the screen, in the
// exported picture alike, and in SVG in its colour; without it the place is
// the background.
TEST_F(PrintExport, TheSegmentsAreDrawnOnTheScreenAndInEveryPicture)
{
    // B and a point above it, joined by the exercise's segment.
    static const std::string kSegment = R"({"version": 1, "title": "Segment", "statement": "The line AB.",
        "start": {"given": [[0, 0], [1, 0], [1, 0.5]], "steps": []}, "segments": [[2, 3]],
        "reference": [[1, 2, 2]], "goal": [4], "hints": ["Join A and B."]})";
    Paints();
    ASSERT_TRUE(doc.OpenExercise(std::span(reinterpret_cast<const unsigned char*>(kSegment.data()), kSegment.size()),
                                 QStringLiteral("segment.tsme"), QString())
                    .done);
    EXPECT_GT(Paints(), 0);
    const CPictureSpec spec = view->PictureSpec();
    ASSERT_EQ(spec.segments.size(), 1u);
    const QPoint middle =
        CViewMapping(spec.nWidth, spec.nHeight, spec.nZoom, spec.ptPan).PlaneToDevice(EPoint(1.0, 0.25)).toPoint();
    const QRgb segment = 0xff000000u | ScreenPalette().segment;
    const QImage screen = Grab();
    EXPECT_TRUE(Near(screen.pixel(middle), segment, 2));
    const QString png = Path("segment.png");
    ASSERT_EQ(ExportPicture(png, List(), spec), QString());
    const QImage exported = QImage(png).convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(Near(exported.pixel(middle), segment, 2));
    const QString svg = Path("segment.svg");
    ASSERT_EQ(ExportPicture(svg, List(), spec), QString());
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("stroke=\"#786428\""));

    // A hint shown is drawn at once; leaving the exercise takes its parts away.
    Paints();
    ASSERT_TRUE(doc.Hint().done);
    EXPECT_GT(Paints(), 0);
    ASSERT_TRUE(doc.LeaveExercise().done);
    EXPECT_GT(Paints(), 0);
    EXPECT_TRUE(Near(Grab().pixel(middle), 0xff000000u, 2));
    CPictureSpec none = view->PictureSpec();
    ASSERT_EQ(ExportPicture(png, List(), none), QString());
    EXPECT_TRUE(Near(QImage(png).convertToFormat(QImage::Format_RGB32).pixel(middle), 0xff000000u, 2));
}
