#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QCoreApplication;

// The program's texts in the user's language: Tesmar's own translations and
// Qt's for the standard dialogs, chosen by the system locale.

// The language to show, of the user's languages in order of preference (as
// QLocale::uiLanguages gives them): the first one a translation exists for
// among `available`, or empty for English, by the core's rule.
QString ChooseLanguage(const QStringList& preferred, const QStringList& available);

// A folder of the program's data: bin/../share/tesmar/name beside the
// program (installed, and as the build tree lays it out), or under
// $TESMAR_DATA when that is set.
QString InstalledDataDir(const QString& name);

// Where the program's .qm files are looked for, first match first: beside
// the installed program (bin/../share/tesmar/translations), then the build
// tree that made it.
QStringList TranslationDirs();

// Why the bytes of a translation file (.qm) would not load cleanly, or
// empty. Qt's translator trusts the lengths and offsets inside the file, so
// a damaged one can make it read past its end at the first lookup; this
// walks every block, hash entry and message as the translator will. A file
// that names other files to load with it is refused too: none of ours does.
QString TranslationFileProblem(const QByteArray& bytes);

// Installs the translators for the system locale on app; returns the language
// chosen, empty when the program stays in English.
QString InstallTranslations(QCoreApplication& app);
// The same for the languages `preferred` and the folders `dirs`. A
// translation that does not load cleanly is left out with a note on stderr:
// the window then speaks English, and so do Qt's dialogs.
QString InstallTranslations(QCoreApplication& app, const QStringList& preferred, const QStringList& dirs);

// The language InstallTranslations chose ("de", "pt_BR"), empty for English:
// the one the window runs in, for texts that come with their own translations.
QString RunningLanguage();
