#include "Manual.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QTextBrowser>

#include "ShellReport.h"
#include "Translations.h"

namespace {
QString PageName(const QString& language)
{
    return language.isEmpty() ? QStringLiteral("manual.html") : QStringLiteral("manual_%1.html").arg(language);
}
}  // namespace

QStringList ManualLanguages()
{
    return {QStringLiteral("de"), QStringLiteral("fr")};
}

QStringList ManualDirs()
{
    return {InstalledDataDir(QStringLiteral("manual"))};
}

QString ManualPath(const QString& language)
{
    for (const QString& dir : ManualDirs()) {
        const QFileInfo page(QDir(dir), PageName(language));
        if (page.isFile())
            return page.absoluteFilePath();
    }
    return {};
}

QString UserManualPath()
{
    const QString language = ChooseLanguage(QLocale::system().uiLanguages(), ManualLanguages());
    const QString page = ManualPath(language);
    return page.isEmpty() ? ManualPath(QString()) : page;
}

void OpenManual(QWidget* parent)
{
    const QString page = UserManualPath();
    if (page.isEmpty()) {
        Report(parent, QMessageBox::Warning, QCoreApplication::translate("Manual", "The manual is not installed."));
        return;
    }
    // A window of the program's own rather than the desktop's browser: it
    // is there on every desktop (a launcher may report success and find no
    // browser), and its links to the web still go to the browser.
    ShowManualWindow(QUrl::fromLocalFile(page), parent);
}

QTextBrowser* ShowManualWindow(const QUrl& page, QWidget* parent)
{
    // One window, kept while it is open; it closes with the main window.
    static QPointer<QTextBrowser> window;
    if (!window) {
        window = new QTextBrowser(parent);
        window->setWindowFlag(Qt::Window);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setObjectName(QStringLiteral("ManualWindow"));
        window->setOpenExternalLinks(true);
        window->resize(760, 640);
    }
    window->setSource(page);
    window->setWindowTitle(window->documentTitle());
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}
