#include "RecentFileList.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {
const QString kGroup = QStringLiteral("Recent File List");

QString EntryName(int index)
{
    return QStringLiteral("File%1").arg(index + 1);
}

// The file a path reaches, links followed, so that a file opened through a
// link and by its own name is one entry; a file that is gone compares by its
// absolute path.
QString FileIdentity(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

bool SameFile(const QString& a, const QString& b)
{
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity kCase = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity kCase = Qt::CaseSensitive;
#endif
    return a.compare(b, kCase) == 0 || FileIdentity(a).compare(FileIdentity(b), kCase) == 0;
}
}  // namespace

void CRecentFileList::Read(QSettings& settings)
{
    m_entries.clear();
    settings.beginGroup(kGroup);
    for (int i = 0; i < m_nSize; ++i) {
        const QString path = settings.value(EntryName(i)).toString();
        if (!path.isEmpty())
            m_entries.append(path);
    }
    settings.endGroup();
}

void CRecentFileList::Write(QSettings& settings) const
{
    settings.beginGroup(kGroup);
    settings.remove(QString());
    for (int i = 0; i < m_entries.size(); ++i)
        settings.setValue(EntryName(i), m_entries.at(i));
    settings.endGroup();
}

void CRecentFileList::Add(const QString& path)
{
    const QString full = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    m_entries.removeIf([&](const QString& entry) { return SameFile(entry, full); });
    m_entries.prepend(full);
    while (m_entries.size() > m_nSize)
        m_entries.removeLast();
}

void CRecentFileList::Remove(const QString& path)
{
    m_entries.removeIf([&](const QString& entry) { return SameFile(entry, path); });
}

QString CRecentFileList::DisplayName(const QString& path, int maxLength)
{
    if (path.size() <= maxLength)
        return path;
    const QString native = QDir::toNativeSeparators(path);
    const QChar separator = QDir::separator();
    const QString name = QFileInfo(path).fileName();
    if (name.size() > maxLength)
        return name.left(maxLength);

    // Keep the root part ("/home" or "C:") and as many of the last folders
    // as fit, with "..." for the folders left out.
    QStringList parts = native.split(separator);
    const QString root = parts.takeFirst() + separator;
    const QString ellipsis = QStringLiteral("...") + separator;
    for (qsizetype drop = 1; drop < parts.size(); ++drop) {
        const QString candidate = root + ellipsis + parts.mid(drop).join(separator);
        if (candidate.size() <= maxLength)
            return candidate;
    }
    const QString shortest = ellipsis + name;
    return shortest.size() <= maxLength ? shortest : name;
}
