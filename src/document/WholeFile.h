#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>

// Writes `bytes` to `path` so that the file afterwards holds all of them or,
// when any write failed, is left as it was. A regular file (or a new one) is
// replaced atomically: the bytes go to a hidden copy beside it, are synced,
// and the copy is renamed over the file, which keeps its permissions (through
// a link, the file it names is replaced). A copy that a killed save left
// behind is removed by the next save of that file. A device or a pipe at
// `path` is written in place. Returns the empty text on success, else the
// system's reason.
QString WriteWholeFile(const QString& path, const QByteArray& bytes);

// The same for bytes that come in pieces (a picture written as it is drawn):
// Write each piece, then Commit, which returns the empty text on success,
// else the reason of the first write that failed. Left without Commit, the
// file stays as it was.
class CWholeFile {
public:
    explicit CWholeFile(const QString& path);
    ~CWholeFile();
    CWholeFile(const CWholeFile&) = delete;
    CWholeFile& operator=(const CWholeFile&) = delete;

    void Write(const char* data, std::size_t size);
    QString Commit();

private:
    int m_fd = -1;
    int m_error = 0;
    // The hidden copy and the file it replaces; none when written in place.
    QByteArray m_copy;
    QByteArray m_target;
};
