// Printing: one page showing what the view shows, fitted to the printable area
// on white paper, through the same renderer as the screen.

#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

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

bool CTesmarView::PaintPage(QPrinter* printer)
{
    EList* list = List();
    if (!list || !printer)
        return false;
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    // The painter's origin is the top-left corner of the printable area and
    // the device size is that area. The page itself stays white.
    const QRectF area(0, 0, printer->width(), printer->height());
    PaintViewInto(painter, area, Mapping(), *list, DrawOptions(), Qt::white);
    return painter.end();
}

void CTesmarView::OnFilePrint()
{
    if (!List())
        return;
    QPrintDialog dialog(Printer(), this);
    if (ExecDialog(dialog) == QDialog::Accepted)
        PaintPage(Printer());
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
    if (!printerName.isEmpty())
        printer->setPrinterName(printerName);
    if (!printer->isValid())
        return false;
    return PaintPage(printer);
}
