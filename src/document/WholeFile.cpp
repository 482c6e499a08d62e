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
int WriteAll(int fd, const char* data, std::size_t size)
{
    for (std::size_t done = 0; done < size;) {
        const ssize_t wrote = ::write(fd, data + done, size - done);
        if (wrote < 0 && errno != EINTR)
            return errno;
        if (wrote > 0)
            done += static_cast<std::size_t>(wrote);
    }
    return 0;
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

CWholeFile::CWholeFile(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists() && !info.isFile() && !info.isDir()) {
        // A device or a pipe is written where it is. A pipe nobody reads
        // would block the open until a reader comes: it is opened without
        // waiting (and refused with ENXIO when no one reads), then written as
        // any other file.
        m_fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_CLOEXEC);
        if (m_fd < 0) {
            m_error = errno;
            return;
        }
        const int flags = ::fcntl(m_fd, F_GETFL);
        if (flags < 0 || ::fcntl(m_fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
            m_error = errno;
        return;
    }
    // Through a link to a file, the file is replaced and the link stays.
    const QString target = info.isSymLink() && info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    m_target = QFile::encodeName(target);
    const QByteArray name = QFile::encodeName(QFileInfo(target).fileName());
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    const QByteArray prefix = "." + name + kCopyMark;
    RemoveLeftCopies(folder, prefix);

    m_copy = folder + "/" + prefix + "XXXXXX";
    m_fd = ::mkstemp(m_copy.data());
    if (m_fd < 0) {
        m_error = errno;
        m_copy.clear();
        return;
    }
    // The file keeps its permissions; a new one gets what the umask allows.
    struct stat old {};
    mode_t mode = 0;
    if (::stat(m_target.constData(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(m_fd, mode) != 0)
        m_error = errno;
}

CWholeFile::~CWholeFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_copy.isEmpty())
        ::unlink(m_copy.constData());
}

void CWholeFile::Write(const char* data, std::size_t size)
{
    if (m_error == 0 && m_fd >= 0)
        m_error = WriteAll(m_fd, data, size);
}

QString CWholeFile::Commit()
{
    if (m_fd < 0)
        return ReasonOf(m_error != 0 ? m_error : EBADF);
    // A file system that delays its writes (NFS, a full disk on some) tells
    // at fsync or at close.
    if (m_error == 0 && !m_copy.isEmpty() && ::fsync(m_fd) != 0)
        m_error = errno;
    if (::close(m_fd) != 0 && m_error == 0)
        m_error = errno;
    m_fd = -1;
    if (m_error == 0 && !m_copy.isEmpty()) {
        if (::rename(m_copy.constData(), m_target.constData()) != 0)
            m_error = errno;
        else
            m_copy.clear();
    }
    return m_error == 0 ? QString() : ReasonOf(m_error);
}

QString WriteWholeFile(const QString& path, const QByteArray& bytes)
{
    CWholeFile file(path);
    file.Write(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return file.Commit();
}
