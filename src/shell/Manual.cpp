#include "Manual.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QTextBrowser>

#include "ScreenPlace.h"
#include "ShellReport.h"
#include "Translations.h"

namespace {
// The help window reads only regular files in the manual's own folder: a
// page names its pictures, and one named /dev/zero or ~/.ssh/... would be
// read without end or shown.
class ManualBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    void SetFolder(const QString& folder) { m_folder = QFileInfo(folder).canonicalFilePath(); }

    QVariant loadResource(int type, const QUrl& name) override
    {
        const QUrl url = name.isRelative() ? source().resolved(name) : name;
        if (!url.isLocalFile() || m_folder.isEmpty())
            return {};
        const QFileInfo file(url.toLocalFile());
        const QString path = file.canonicalFilePath();
        if (!file.isFile() || !path.startsWith(m_folder + QLatin1Char('/')))
            return {};
        return QTextBrowser::loadResource(type, QUrl::fromLocalFile(path));
    }

private:
    QString m_folder;
};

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
    static QPointer<ManualBrowser> window;
    if (!window) {
        window = new ManualBrowser(parent);
        window->setWindowFlag(Qt::Window);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setObjectName(QStringLiteral("ManualWindow"));
        window->setOpenExternalLinks(true);
        // Over the main window and whole on its screen, which may be smaller
        // than the size it asks for.
        QRect place(0, 0, 760, 640);
        place.moveCenter(parent ? parent->window()->geometry().center() : QPoint(380, 320));
        window->setGeometry(OntoScreen(place));
    }
    window->SetFolder(QFileInfo(page.toLocalFile()).absolutePath());
    window->setSource(page);
    window->setWindowTitle(LiteralTitle(window->documentTitle()));
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}
