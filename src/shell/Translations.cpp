#include "Translations.h"

#include <filesystem>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "EExercise.h"

namespace {
QString g_running;  // the language InstallTranslations chose
const QString kPrefix = QStringLiteral("tesmar_");
const QString kSuffix = QStringLiteral(".qm");

// The languages a folder holds translations for ("de", "fr", "pt_BR").
QStringList LanguagesIn(const QString& dir)
{
    QStringList languages;
    for (const QString& file : QDir(dir).entryList({kPrefix + QLatin1Char('*') + kSuffix}, QDir::Files))
        languages.append(file.mid(kPrefix.size(), file.size() - kPrefix.size() - kSuffix.size()));
    return languages;
}

bool InstallTranslator(QCoreApplication& app, const QString& file, const QString& dir)
{
    auto* translator = new QTranslator(&app);
    if (translator->load(file, dir) && QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}
}  // namespace

QString ChooseLanguage(const QStringList& preferred, const QStringList& available)
{
    for (QString language : preferred) {
        // uiLanguages says "de-DE"; the files say "de_DE".
        language.replace(QLatin1Char('-'), QLatin1Char('_'));
        const QString base = language.section(QLatin1Char('_'), 0, 0);
        if (base == QLatin1String("en") || base == QLatin1String("C"))
            return {};
        if (available.contains(language))
            return language;
        if (available.contains(base))
            return base;
    }
    return {};
}

QString InstalledDataDir(const QString& name)
{
    const std::filesystem::path programDir = QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
    return QFile::decodeName((ShippedDataDir(programDir) / QFile::encodeName(name).toStdString()).string().c_str());
}

QStringList TranslationDirs()
{
    return {InstalledDataDir(QStringLiteral("translations"))};
}

QString InstallTranslations(QCoreApplication& app)
{
    const QStringList preferred = QLocale::system().uiLanguages();
    for (const QString& dir : TranslationDirs()) {
        const QString language = ChooseLanguage(preferred, LanguagesIn(dir));
        if (language.isEmpty())
            continue;
        if (!InstallTranslator(app, kPrefix + language, dir))
            continue;
        // Qt's own texts (the file dialogs' buttons, "Strg+N" in the menus)
        // come from Qt's translations, in the same language when it has them
        // (the loader falls back from "de_DE" to "de" itself).
        InstallTranslator(app, QStringLiteral("qtbase_") + language,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        g_running = language;
        return language;
    }
    return {};
}

QString RunningLanguage()
{
    return g_running;
}
