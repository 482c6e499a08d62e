#include "ShellReport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QSettings>
#include <QTextDocument>

#include "CommandTable.h"
#include "ModalDialog.h"

namespace {
QMessageBox::StandardButton ShowMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                           QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, AppName(), text, buttons, parent);
    // Texts quote file names, tool names and exercise titles: a tag among
    // them is shown as typed, never loaded as an image or a link.
    box.setTextFormat(Qt::PlainText);
    return static_cast<QMessageBox::StandardButton>(ExecModal(box));
}

bool& SettingsWarned()
{
    static bool warned = false;
    return warned;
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

QString ChooseFile(QFileDialog& dialog)
{
    if (ExecModal(dialog) != QDialog::Accepted)
        return QString();
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

QString ChooseFileToOpen(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
{
    QFileDialog dialog(parent, caption, folder, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return ChooseFile(dialog);
}

QString PlainToolTip(const QString& text)
{
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}

bool SettingsWritten(QSettings& settings)
{
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return true;
    if (SettingsWarned())
        return false;
    SettingsWarned() = true;
    // QSettings keeps no reason; opening the file as it would tells one
    // (a folder that is a file, no right to write), without changing it.
    const QString path = settings.fileName();
    QFile probe(path);
    QString reason = QCoreApplication::translate("ShellReport", "the file cannot be written");
    if (settings.status() == QSettings::FormatError)
        reason = QCoreApplication::translate("ShellReport", "the file is not in the settings format");
    else if (!probe.open(QIODevice::Append))
        reason = probe.errorString();
    Report(QApplication::activeWindow(), QMessageBox::Warning,
           QCoreApplication::translate("ShellReport", "Progress could not be saved: %1: %2")
               .arg(QDir::toNativeSeparators(path), reason));
    return false;
}

void ResetSettingsWarning()
{
    SettingsWarned() = false;
}

QString LiteralTitle(QString text)
{
    // Qt shows a doubled placeholder as one.
    return text.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}
