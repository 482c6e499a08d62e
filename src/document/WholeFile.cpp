#include "WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString ReasonOf(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Writes every byte to fd; 0 or the errno of the write that failed.
int WriteAll(int fd, const QByteArray& bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t wrote = ::write(fd, bytes.constData() + done, static_cast<std::size_t>(bytes.size() - done));
        if (wrote < 0 && errno != EINTR)
            return errno;
        if (wrote > 0)
            done += wrote;
    }
    return 0;
}

// A device or a pipe is written where it is. A pipe nobody reads would block
// the open until a reader comes: it is opened without waiting (and refused
// with ENXIO when no one reads), then written as any other file.
QString WriteInPlace(const QString& path, const QByteArray& bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return ReasonOf(errno);
    const int flags = ::fcntl(fd, F_GETFL);
    int error = flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 ? 0 : errno;
    if (error == 0)
        error = WriteAll(fd, bytes);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error == 0 ? QString() : ReasonOf(error);
}

// The copy a save writes beside the file before it takes the file's place:
// ".NAME.saving-XXXXXX". A kill before the rename leaves it behind; the next
// save of that file removes it, and nothing else bears the name.
constexpr const char* kCopyMark = ".saving-";

void RemoveLeftCopies(const QByteArray& folder, const QByteArray& prefix)
{
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.size() != static_cast<std::size_t>(prefix.size()) + 6 ||
            !name.starts_with(std::string_view(prefix.constData(), static_cast<std::size_t>(prefix.size()))))
            continue;
        struct stat info {};
        if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

}  // namespace

QString WriteWholeFile(const QString& path, const QByteArray& bytes)
{
    const QFileInfo info(path);
    if (info.exists() && !info.isFile() && !info.isDir())
        return WriteInPlace(path, bytes);
    // Through a link to a file, the file is replaced and the link stays.
    const QString target = info.isSymLink() && info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    const QByteArray name = QFile::encodeName(QFileInfo(target).fileName());
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    const QByteArray prefix = "." + name + kCopyMark;
    RemoveLeftCopies(folder, prefix);

    QByteArray copy = folder + "/" + prefix + "XXXXXX";
    const int fd = ::mkstemp(copy.data());
    if (fd < 0)
        return ReasonOf(errno);
    // The file keeps its permissions; a new one gets what the umask allows.
    struct stat old {};
    mode_t mode = 0;
    if (::stat(QFile::encodeName(target).constData(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    int error = ::fchmod(fd, mode) == 0 ? 0 : errno;
    if (error == 0)
        error = WriteAll(fd, bytes);
    // A file system that delays its writes (NFS, a full disk on some) tells
    // at fsync or at close.
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(copy.constData(), QFile::encodeName(target).constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(copy.constData());
        return ReasonOf(error);
    }
    return {};
}
