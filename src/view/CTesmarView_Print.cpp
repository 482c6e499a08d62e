// Printing: one page showing what the view shows, fitted to the printable area
// on white paper, through the same renderer as the screen.

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "CPictureExport.h"
#include "CTesmarDoc.h"
#include "CTesmarView.h"
#include "ModalDialog.h"
#include "WholeFile.h"

QPrinter* CTesmarView::Printer()
{
    // Made on first use: a printer looks for the system's print service.
    if (!m_pPrinter)
        m_pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return m_pPrinter.get();
}

int CTesmarView::ExecDialog(QDialog& dialog)
{
    return ExecModal(dialog);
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

// One page on white paper: the painter's origin is the top-left corner of the
// printable area and the device size is that area.
bool DrawPage(QPaintDevice& device, const CViewMapping& mapping, const EList& list, const CDrawOptions& options)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    PaintViewInto(painter, QRectF(0, 0, device.width(), device.height()), mapping, list, options, Qt::white);
    return painter.end();
}
}  // namespace

QString CTesmarView::PaintPage(QPrinter* printer)
{
    const EList* list = List();
    if (!list || !printer)
        return CTesmarView::tr("Nothing to print.");
    return DrawPage(*printer, Mapping(), *list, DrawOptions()) ? QString() : CannotPrint(*printer);
}

QString CTesmarView::PrintPage(QPrinter* printer)
{
    const EList* list = List();
    if (!list || !printer)
        return CTesmarView::tr("Nothing to print.");
    if (printer->outputFormat() != QPrinter::PdfFormat || printer->outputFileName().isEmpty())
        return PaintPage(printer);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setPageLayout(printer->pageLayout());
        pdf.setResolution(printer->resolution());
        pdf.setCreator(printer->creator());
        pdf.setTitle(printer->docName());
        if (!DrawPage(pdf, Mapping(), *list, DrawOptions()))
            return CannotPrint(*printer);
    }
    if (!WriteWholeFile(printer->outputFileName(), buffer.data()).isEmpty())
        return CannotPrint(*printer);
    return {};
}

void CTesmarView::OnFilePrint()
{
    if (!List())
        return;
    QPrintDialog dialog(Printer(), this);
    if (ExecDialog(dialog) != QDialog::Accepted)
        return;
    const QString failure = PrintPage(Printer());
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
    const QString failure = printer->isValid() ? PrintPage(printer) : CannotPrint(*printer);
    if (failure.isEmpty())
        return true;
    emit PrintFailed(failure);
    return false;
}
