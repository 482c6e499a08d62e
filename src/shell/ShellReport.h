#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

class QFileDialog;
class QSettings;
class QWidget;

// Every message box of the shell goes through Report: the failed-operation
// warnings, the file errors, the save prompt and the mouse help. A test puts
// its own function in place to read the texts and answer without a modal loop.
// The text is plain: what it quotes from a file is shown as it is.
using ReportFunction = std::function<QMessageBox::StandardButton(
    QWidget* parent, QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons)>;

QMessageBox::StandardButton Report(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                   QMessageBox::StandardButtons buttons = QMessageBox::Ok);

// Installs a replacement and returns the one it replaces; an empty function
// brings back the real message box.
ReportFunction SetReportFunction(ReportFunction function);

// The file chosen in `dialog`, run through ExecModal; empty when cancelled.
QString ChooseFile(QFileDialog& dialog);
// An existing file to open, chosen in a file dialog.
QString ChooseFileToOpen(QWidget* parent, const QString& caption, const QString& folder, const QString& filter);

// A window title that shows `text` as it is: "[*]" in a title is where the
// modified mark goes.
QString LiteralTitle(QString text);

// A tooltip that shows `text` as it is: Qt takes a tooltip that starts with a
// tag for rich text.
QString PlainToolTip(const QString& text);

// Writes `settings` out now and checks that it worked. The first failure of
// a run is told the user ("Progress could not be saved: ..."), later ones
// are not: the next write would only fail again. False when it failed.
bool SettingsWritten(QSettings& settings);
// A new run tells of a failure again.
void ResetSettingsWarning();
