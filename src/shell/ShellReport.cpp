/*
 * Sends message boxes through one replaceable function, held in a static that is made on first use
 * and is never left empty.
 */
#include "ShellReport.h"

#include "CommandTable.h"

namespace {
QMessageBox::StandardButton ShowMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                           QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, AppName(), text, buttons, parent);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

ReportFunction& Current()
{
    static ReportFunction current = ShowMessageBox;
    return current;
}
}  // namespace

QMessageBox::StandardButton Report(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                   QMessageBox::StandardButtons buttons)
{
    return Current()(parent, icon, text, buttons);
}

ReportFunction SetReportFunction(ReportFunction function)
{
    // The old function is moved out before the new one is stored, so a caller can hand the result
    // back later to restore it.
    ReportFunction previous = std::move(Current());
    Current() = function ? std::move(function) : ReportFunction(ShowMessageBox);
    return previous;
}
