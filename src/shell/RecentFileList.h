#pragma once

#include <QString>
#include <QStringList>

class QSettings;

// The recent-file list: full paths, most recent first, kept in the settings
// group "Recent File List" as "File1" to "FileN".
class CRecentFileList {
public:
    explicit CRecentFileList(int size) : m_nSize(size) {}

    void Read(QSettings& settings);
    void Write(QSettings& settings) const;

    // Puts the path first, dropping an older entry for the same file (links
    // followed) and the oldest entry when the list is full.
    void Add(const QString& path);
    // Drops the entry for this file, wherever it now stands.
    void Remove(const QString& path);

    const QStringList& Entries() const { return m_entries; }
    int Size() const { return m_nSize; }

    // The path as the menu shows it, at most maxLength characters: leading
    // folders give way to "..." first, the file name is kept whole while it
    // fits.
    static QString DisplayName(const QString& path, int maxLength = 30);

private:
    int m_nSize;
    QStringList m_entries;
};
