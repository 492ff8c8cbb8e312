#include "platform/ReplacedFileHold.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

ReplacedFileHold::ReplacedFileHold(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return;
    }
    m_fd = fd;
}

ReplacedFileHold::~ReplacedFileHold()
{
    if (m_fd < 0)
        return;
    const int fd = m_fd;
    try {
        // Nothing waits for this close: at the program's end the system
        // makes it in any case.
        std::thread([fd] { ::close(fd); }).detach();
    } catch (...) {
        ::close(fd);
    }
}
