// Printing: one page showing what the view shows, fitted to the printable area
// on white paper, through the same renderer as the screen.

#include <QDir>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "CPictureExport.h"
#include "CTesmarDoc.h"
#include "CTesmarView.h"

QPrinter* CTesmarView::Printer()
{
    // Made on first use: a printer looks for the system's print service.
    if (!m_pPrinter)
        m_pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return m_pPrinter.get();
}

int CTesmarView::ExecDialog(QDialog& dialog)
{
    return dialog.exec();
}

namespace {
// A printer that would not start, or would not finish, in words: with no
// printer installed Qt falls back to a PDF file it has no name for.
QString CannotPrint(const QPrinter& printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        if (printer.outputFileName().isEmpty())
            return CTesmarView::tr("Cannot print: no printer is set up.");
        return CTesmarView::tr("Cannot print to %1: the file cannot be written.")
            .arg(QDir::toNativeSeparators(printer.outputFileName()));
    }
    return CTesmarView::tr("Cannot print on %1.").arg(printer.printerName());
}
}  // namespace

QString CTesmarView::PaintPage(QPrinter* printer)
{
    EList* list = List();
    if (!list || !printer)
        return CTesmarView::tr("Nothing to print.");
    QPainter painter;
    if (!painter.begin(printer))
        return CannotPrint(*printer);
    // The painter's origin is the top-left corner of the printable area and
    // the device size is that area. The page itself stays white.
    const QRectF area(0, 0, printer->width(), printer->height());
    PaintViewInto(painter, area, Mapping(), *list, DrawOptions(), Qt::white);
    return painter.end() ? QString() : CannotPrint(*printer);
}

void CTesmarView::OnFilePrint()
{
    if (!List())
        return;
    QPrintDialog dialog(Printer(), this);
    if (ExecDialog(dialog) != QDialog::Accepted)
        return;
    const QString failure = PaintPage(Printer());
    if (!failure.isEmpty())
        emit PrintFailed(failure);
}

void CTesmarView::OnFilePrintPreview()
{
    if (!List())
        return;
    QPrintPreviewDialog dialog(Printer(), this);
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) { PaintPage(printer); });
    ExecDialog(dialog);
}

bool CTesmarView::PrintDirect(const QString& printerName)
{
    if (!List())
        return false;
    QPrinter* printer = Printer();
    // An empty name keeps the printer as set up (the default printer, or a
    // file); a name picks that printer.
    // Qt takes an unknown name for a PDF file without a name, which would only
    // say that no printer is set up.
    if (!printerName.isEmpty() && !QPrinterInfo::availablePrinterNames().contains(printerName)) {
        emit PrintFailed(CTesmarView::tr("Cannot print: there is no printer named \"%1\".").arg(printerName));
        return false;
    }
    if (!printerName.isEmpty())
        printer->setPrinterName(printerName);
    const QString failure = printer->isValid() ? PaintPage(printer) : CannotPrint(*printer);
    if (failure.isEmpty())
        return true;
    emit PrintFailed(failure);
    return false;
}
