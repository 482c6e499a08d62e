#pragma once

#include <QByteArray>
#include <QString>

// Writes `bytes` to `path` so that the file afterwards holds all of them or,
// when any write failed, is left as it was. A regular file (or a new one) is
// replaced atomically; a device or a pipe at `path` is written in place.
// Returns the empty text on success, else the system's reason.
//
// Debian 12's Qt 6.4 only fills a buffer in QSaveFile::write, and commit() may
// succeed although writing that buffer out failed (a full disk then leaves a
// 0-byte file). Everything is flushed and checked before the commit.
QString WriteWholeFile(const QString& path, const QByteArray& bytes);
