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

bool SameFile(const QString& a, const QString& b)
{
#ifdef Q_OS_WIN
    return a.compare(b, Qt::CaseInsensitive) == 0;
#else
    return a == b;
#endif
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

void CRecentFileList::Remove(int index)
{
    if (index >= 0 && index < m_entries.size())
        m_entries.removeAt(index);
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
