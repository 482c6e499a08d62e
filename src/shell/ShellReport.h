#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

// Every message box of the shell goes through Report: the failed-operation
// warnings, the file errors, the save prompt and the mouse help. A test puts
// its own function in place to read the texts and answer without a modal loop.
using ReportFunction = std::function<QMessageBox::StandardButton(
    QWidget* parent, QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons)>;

QMessageBox::StandardButton Report(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                   QMessageBox::StandardButtons buttons = QMessageBox::Ok);

// Installs a replacement and returns the one it replaces; an empty function
// brings back the real message box.
ReportFunction SetReportFunction(ReportFunction function);
