#pragma once

#include <QByteArray>
#include <QString>

// Writes `bytes` to `path` so that the file afterwards holds all of them or,
// when any write failed, is left as it was. A regular file (or a new one) is
// replaced atomically: the bytes go to a hidden copy beside it, are synced,
// and the copy is renamed over the file, which keeps its permissions (through
// a link, the file it names is replaced). A copy that a killed save left
// behind is removed by the next save of that file. A device or a pipe at
// `path` is written in place. Returns the empty text on success, else the
// system's reason.
QString WriteWholeFile(const QString& path, const QByteArray& bytes);
