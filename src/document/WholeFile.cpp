/*
 * Puts bytes at a path by one of two routes: a temporary file that replaces the target on commit,
 * or a direct write for a target that cannot be replaced.
 */
#include "WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QString WriteInPlace(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    // The reason is read before close(), which may reset the error.
    QString why = written ? QString() : file.errorString();
    // The last flush happens in close(): its failure shows only afterwards.
    file.close();
    if (why.isEmpty() && file.error() != QFileDevice::NoError)
        why = file.errorString();
    return why;
}

}  // namespace

QString WriteWholeFile(const QString& path, const QByteArray& bytes)
{
    const QFileInfo info(path);
    // A directory is left to QSaveFile, whose open() refuses it with a reason.
    if (info.exists() && !info.isFile() && !info.isDir())
        return WriteInPlace(path, bytes);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError) {
        const QString why = file.errorString();
        // Drops the temporary file, so the target keeps its old content.
        file.cancelWriting();
        return why;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}
