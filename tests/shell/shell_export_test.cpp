// File > Export Picture: the file dialog by picture type, the suffix that
// follows the type, pictures that show what the view shows, and a failure
// reported through the shell's reporting function.
#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>

#include "CommandTable.h"
#include "ShellFixture.h"

namespace {
// How the user answers the file dialog.
struct DialogAnswer {
    const char* filter;                // picked in the type box
    const char* name;                  // typed into the name box, inside the test's folder
    bool save = true;                  // false: Cancel
    const char* background = nullptr;  // picked in the background box; null: left alone
};

class ShellExportTest : public ShellTest {
protected:
    // A construction with lines, a circle and a pending pair, seen with every
    // switch on, zoomed in and panned.
    void StartWithAPicture()
    {
        ASSERT_TRUE(Start());
        for (const auto& step : std::vector<std::function<bool(EList&)>>{
                 [](EList& l) { return l.AddStep(1, 2, kLine); }, [](EList& l) { return l.AddStep(2, 1, kCirc); },
                 [](EList& l) { return l.AddStep(3, 4, kPoint); }, [](EList& l) { return l.Pending().Select(1); },
                 [](EList& l) { return l.Pending().Select(5); }})
            ASSERT_TRUE(Apply(step));
        for (int id : {Cmd::kViewPoints, Cmd::kViewLines, Cmd::kViewCircles, Cmd::kZoomIn, Cmd::kToolHand})
            Action(id)->trigger();
        QWheelEvent wheel(QPointF(50, 50), View()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -360),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(View(), &wheel);
        ASSERT_NE(View()->Pan(), QPoint());
        Paint();
    }

    // Runs the command with the dialog answered as the user would: the type
    // picked with the arrow keys, the name typed, Save clicked.
    void ExportThroughTheDialog(const DialogAnswer& answer)
    {
        bool answered = false;
        dialogs.Answer<QFileDialog>([this, answer, &answered](QFileDialog& dialog) {
            answered = true;
            ShowDialog(dialog);
            Answer(answer, &dialog);
            return dialog.result();
        });
        Action(Cmd::kFileExportPicture)->trigger();
        EXPECT_TRUE(answered);
    }

    QString Path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    QString dialogTitle;
    QStringList dialogFilters;
    // The background box as the type was picked, and as Save was clicked.
    QString backgroundForType;
    QString backgroundAtSave;
    QTemporaryDir m_dir;

private:
    void Answer(const DialogAnswer& answer, QFileDialog* dialog)
    {
        dialogTitle = dialog->windowTitle();
        dialogFilters = dialog->nameFilters();
        if (!answer.save) {
            dialog->reject();
            return;
        }
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(types, nullptr);
        ASSERT_NE(name, nullptr);
        types->setFocus();
        for (int i = 0; i < types->count() && types->currentText() != QLatin1String(answer.filter); ++i)
            QTest::keyClick(types, Qt::Key_Down);
        EXPECT_EQ(types->currentText(), QLatin1String(answer.filter));
        auto* background = dialog->findChild<QComboBox*>(QStringLiteral("backgroundCombo"));
        ASSERT_NE(background, nullptr);
        ASSERT_TRUE(background->isVisible());
        backgroundForType = background->currentText();
        // The user goes to the folder, then types the name.
        dialog->setDirectory(m_dir.path());
        name->setFocus();
        name->clear();
        QTest::keyClicks(name, QString::fromLatin1(answer.name));
        if (answer.background) {
            // Picked with the keys, as the type was; the box's first item is
            // Black, so Up and Down reach either.
            background->setFocus();
            QTest::keyClick(background, QLatin1String(answer.background) == "Black" ? Qt::Key_Up : Qt::Key_Down);
            EXPECT_EQ(background->currentText(), QLatin1String(answer.background));
            // Another type afterwards keeps the pick.
            const bool last = types->currentIndex() == types->count() - 1;
            QTest::keyClick(types, last ? Qt::Key_Up : Qt::Key_Down);
            QTest::keyClick(types, last ? Qt::Key_Down : Qt::Key_Up);
            EXPECT_EQ(types->currentText(), QLatin1String(answer.filter));
        }
        backgroundAtSave = background->currentText();
        QAbstractButton* save = nullptr;
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            if (button->isVisible() && button->text().remove(QLatin1Char('&')) == QLatin1String("Save"))
                save = button;
        ASSERT_NE(save, nullptr);
        QTest::mouseClick(save, Qt::LeftButton);
        EXPECT_FALSE(dialog->isVisible()) << "the dialog did not take the answer";
    }
};

QImage Grab(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}
}  // namespace

TEST_F(ShellExportTest, ThePngShowsExactlyWhatTheViewShows)
{
    StartWithAPicture();
    ExportThroughTheDialog({"PNG Image (*.png)", "picture"});
    EXPECT_EQ(dialogTitle, QStringLiteral("Export Picture"));
    EXPECT_EQ(dialogFilters,
              (QStringList{"PNG Image (*.png)", "SVG Image (*.svg)", "PDF Document (*.pdf)", "TikZ picture (*.tex)"}));
    EXPECT_TRUE(messages.empty());

    const QImage exported = QImage(Path("picture.png")).convertToFormat(QImage::Format_RGB32);
    const QImage screen = Grab(View());
    ASSERT_FALSE(exported.isNull());
    ASSERT_EQ(exported.size(), screen.size());
    int differing = 0;
    int drawn = 0;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x) {
            differing += exported.pixel(x, y) != screen.pixel(x, y);
            drawn += screen.pixel(x, y) != qRgb(0, 0, 0);
        }
    EXPECT_EQ(differing, 0);
    // Not a blank picture that happens to match a blank view.
    EXPECT_GT(drawn, 1000);
}

TEST_F(ShellExportTest, TheTypeFollowsTheChosenFilterWhenTheNameHasNone)
{
    struct Row {
        DialogAnswer answer;
        const char* written;
        const char* format;  // "png", "svg", "pdf" or "tex"
    };
    const Row rows[] = {
        {{"SVG Image (*.svg)", "picture"}, "picture.svg", "svg"},
        {{"PDF Document (*.pdf)", "picture"}, "picture.pdf", "pdf"},
        {{"TikZ picture (*.tex)", "picture"}, "picture.tex", "tex"},
        // The name's own type wins over the filter.
        {{"PNG Image (*.png)", "named.svg"}, "named.svg", "svg"},
        // An ending that names no picture type is part of the name.
        {{"PDF Document (*.pdf)", "plan.v2"}, "plan.v2.pdf", "pdf"},
    };
    StartWithAPicture();
    const QSize size = View()->size();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.written);
        ExportThroughTheDialog(row.answer);
        EXPECT_TRUE(messages.empty());
        QFile file(Path(row.written));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        if (QByteArray(row.format) == "svg") {
            QSvgRenderer svg(bytes);
            ASSERT_TRUE(svg.isValid());
            EXPECT_EQ(svg.viewBoxF(), QRectF(QPointF(0, 0), QSizeF(size)));
        } else if (QByteArray(row.format) == "tex") {
            EXPECT_TRUE(bytes.contains("\\begin{tikzpicture}")) << bytes.toStdString();
            EXPECT_TRUE(bytes.contains("\\coordinate (pA) at (0,0);")) << bytes.toStdString();
        } else {
            EXPECT_TRUE(bytes.startsWith("%PDF-"));
            const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
            if (!pdfinfo.isEmpty()) {
                QProcess info;
                info.start(pdfinfo, {file.fileName()});
                ASSERT_TRUE(info.waitForFinished(30000));
                const QString out = QString::fromLocal8Bit(info.readAllStandardOutput());
                EXPECT_TRUE(out.contains(QRegularExpression(
                    QStringLiteral("Page size:\\s+%1 x %2 pts").arg(size.width()).arg(size.height()))))
                    << out.toStdString();
            }
        }
    }
    // Exactly the files named above, nothing else.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{"named.svg", "picture.pdf", "picture.svg", "picture.tex", "plan.v2.pdf"}));
}

// Whether most of a picture is white (else black), read from its file.
bool MostlyWhite(const QString& path, const char* format)
{
    QImage image;
    if (QByteArray(format) == "svg") {
        QSvgRenderer svg(path);
        image = QImage(svg.defaultSize(), QImage::Format_RGB32);
        image.fill(Qt::gray);
        QPainter painter(&image);
        svg.render(&painter);
    } else {
        image.load(path);
    }
    image = image.convertToFormat(QImage::Format_RGB32);
    int white = 0, black = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            white += image.pixel(x, y) == qRgb(255, 255, 255);
            black += image.pixel(x, y) == qRgb(0, 0, 0);
        }
    EXPECT_GT(white + black, image.width() * image.height() / 2) << path.toStdString();
    return white > black;
}

TEST_F(ShellExportTest, TheBackgroundIsTheFormatsUntilOneIsPicked)
{
    struct Row {
        DialogAnswer answer;
        const char* written;
        const char* format;
        const char* shownForType;  // what the box showed as the type was picked
        bool white;
    };
    const Row rows[] = {
        // The screen's black for the screen's formats, paper's white for
        // paper's.
        {{"PNG Image (*.png)", "screen"}, "screen.png", "png", "Black", false},
        {{"SVG Image (*.svg)", "screen"}, "screen.svg", "svg", "Black", false},
        {{"PDF Document (*.pdf)", "paper"}, "paper.pdf", "pdf", "White", true},
        {{"TikZ picture (*.tex)", "paper"}, "paper.tex", "tex", "White", true},
        // A typed suffix names the format, and its background with it.
        {{"PNG Image (*.png)", "typed.pdf"}, "typed.pdf", "pdf", "Black", true},
        // Picked by the user, whatever the format.
        {{"PNG Image (*.png)", "white", true, "White"}, "white.png", "png", "Black", true},
        {{"SVG Image (*.svg)", "white", true, "White"}, "white.svg", "svg", "Black", true},
        {{"PDF Document (*.pdf)", "black", true, "Black"}, "black.pdf", "pdf", "White", false},
        {{"TikZ picture (*.tex)", "black", true, "Black"}, "black.tex", "tex", "White", false},
    };
    StartWithAPicture();
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.written);
        ExportThroughTheDialog(row.answer);
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(backgroundForType, QLatin1String(row.shownForType));
        EXPECT_EQ(backgroundAtSave, QLatin1String(row.white ? "White" : "Black"));
        const QString path = Path(row.written);
        ASSERT_TRUE(QFile::exists(path));
        if (QByteArray(row.format) == "tex") {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray text = file.readAll();
            // Black paper is filled; white is the page's own.
            EXPECT_EQ(text.contains("\\fill[tesmar background]"), !row.white);
            EXPECT_TRUE(
                text.contains(row.white ? "{tesmar background}{HTML}{FFFFFF}" : "{tesmar background}{HTML}{000000}"));
        } else if (QByteArray(row.format) == "pdf") {
            if (pdftoppm.isEmpty())
                continue;
            QProcess raster;
            raster.start(pdftoppm, {"-png", "-singlefile", "-r", "20", path, path});
            ASSERT_TRUE(raster.waitForFinished(30000));
            EXPECT_EQ(MostlyWhite(path + ".png", "png"), row.white);
        } else {
            EXPECT_EQ(MostlyWhite(path, row.format), row.white);
        }
    }
}

TEST_F(ShellExportTest, CancelWritesNothingAndAFailureIsReported)
{
    StartWithAPicture();
    ExportThroughTheDialog({"PNG Image (*.png)", "picture", false});
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(messages.empty());

    // A folder that is a regular file cannot hold the picture.
    QFile blocker(Path("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(Frame()->ExportPictureTo(Path("blocker") + QStringLiteral("/picture.png")));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("picture.png"))) << messages[0].text.toStdString();
    EXPECT_EQ(messages[0].buttons, QMessageBox::Ok);

    // A write that fails only when the bytes go out (a device that refuses
    // them, as a full disk does) is a failure too.
    messages.clear();
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), Path("full.pdf")));
    EXPECT_FALSE(Frame()->ExportPictureTo(Path("full.pdf")));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("Cannot write %1: ").arg(Path("full.pdf"))))
        << messages[0].text.toStdString();
}
