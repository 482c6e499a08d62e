#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

class QTextBrowser;
class QWidget;

// The manual that comes with Tesmar: one HTML page per language, shown in a
// help window.

// The languages the manual is written in besides English ("de", "fr").
QStringList ManualLanguages();

// Where the manual is looked for, first match first: beside the installed
// program (bin/../share/tesmar/manual), then the source tree that built it.
QStringList ManualDirs();

// The manual's page in `language` (empty for English), or empty when no
// folder holds it.
QString ManualPath(const QString& language);

// The page in the user's language, as the window's texts are chosen, else
// the English one; empty when the manual is missing.
QString UserManualPath();

// Opens the manual in the program's help window; says so in a message box
// when it is missing.
void OpenManual(QWidget* parent);

// The help window showing `page`: a window of the main window's, so that it
// closes with it. It loads no file from outside the folder of `page`.
QTextBrowser* ShowManualWindow(const QUrl& page, QWidget* parent);
