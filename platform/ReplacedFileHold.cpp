#include "platform/ReplacedFileHold.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

ReplacedFileHold::ReplacedFileHold(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    // Held by its path alone where the system can: nothing of the file is
    // opened, so no device or pipe behind the name is touched.
#ifdef O_PATH
    constexpr int kHoldOnly = O_PATH;
#else
    constexpr int kHoldOnly = O_RDONLY | O_NONBLOCK | O_NOCTTY;
#endif
    const int fd = ::open(name.constData(), kHoldOnly | O_NOFOLLOW | O_CLOEXEC);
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
