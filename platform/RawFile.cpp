#include "platform/RawFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

RawFile::~RawFile()
{
    Close();
}

bool RawFile::Open(const QString& path, OpenMode mode)
{
    Close();
    int flags = O_CLOEXEC;
    switch (mode) {
    case OpenMode::ReadExisting: flags |= O_RDONLY; break;
    case OpenMode::WriteTruncate: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
    case OpenMode::WriteOpenOrCreate: flags |= O_WRONLY | O_CREAT; break;
    }
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty()) {
        m_error = ENOENT;
        return false;
    }
    do {
        m_fd = ::open(name.constData(), flags, 0666);
    } while (m_fd < 0 && errno == EINTR);
    m_error = m_fd < 0 ? errno : 0;
    if (m_fd >= 0) {
        struct stat info {};
        if (::fstat(m_fd, &info) == 0 && S_ISDIR(info.st_mode)) {
            ::close(m_fd);
            m_fd = -1;
            m_error = EISDIR;
        }
    }
    return m_fd >= 0;
}

qint64 RawFile::Read(char* buffer, qint64 size)
{
    if (m_fd < 0) {
        m_error = EBADF;
        return -1;
    }
    ssize_t got;
    do {
        got = ::read(m_fd, buffer, size_t(size));
    } while (got < 0 && errno == EINTR);
    if (got < 0)
        m_error = errno;
    return got;
}

bool WriteAllBytes(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t done = ::write(fd, data, size_t(size));
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (done == 0) {
            errno = ENOSPC;
            return false;
        }
        data += done;
        size -= done;
    }
    return true;
}

bool RawFile::WriteAll(const char* data, qint64 size)
{
    if (m_fd < 0) {
        m_error = EBADF;
        return false;
    }
    if (!WriteAllBytes(m_fd, data, size)) {
        m_error = errno;
        return false;
    }
    return true;
}

qint64 RawFile::Size()
{
    struct stat info {};
    if (m_fd < 0 || ::fstat(m_fd, &info) != 0) {
        m_error = m_fd < 0 ? EBADF : errno;
        return -1;
    }
    return info.st_size;
}

bool RawFile::SeekTo(qint64 position)
{
    if (m_fd < 0 || ::lseek(m_fd, off_t(position), SEEK_SET) < 0) {
        m_error = m_fd < 0 ? EBADF : errno;
        return false;
    }
    return true;
}

bool RawFile::SeekToEnd()
{
    if (m_fd < 0 || ::lseek(m_fd, 0, SEEK_END) < 0) {
        m_error = m_fd < 0 ? EBADF : errno;
        return false;
    }
    return true;
}

bool RawFile::Close()
{
    if (m_fd < 0)
        return true;
    const int result = ::close(m_fd);
    m_fd = -1;
    if (result != 0) {
        m_error = errno;
        return false;
    }
    return true;
}

QString RawFile::SystemErrorText(int code)
{
    if (code == 0)
        return QString();
    char buffer[256] = {};
    // The GNU form returns the text, which may or may not be the buffer.
    const char* text = strerror_r(code, buffer, sizeof buffer);
    return text ? QString::fromLocal8Bit(text) : QString();
}
