#include "platform/SingleInstance.h"

#include "platform/PrivateTempFolder.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLockFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
const QByteArray kActivate = "activate\n";
constexpr int kConnectTries = 10;
constexpr int kConnectWaitMs = 300;
constexpr int kSendWaitMs = 1000;
// A caller that connects and sends nothing is dropped after this long.
constexpr int kRequestWaitMs = 2000;
// Connections taken at one wake-up; the rest wait for the next.
constexpr int kAcceptsPerWake = 16;
// How long the listener rests after a failure to take a connection.
constexpr int kListenerRestMs = 1000;

// The socket's address, false when the path does not fit one.
bool SocketAddress(const QString& path, sockaddr_un& address)
{
    const QByteArray name = QFile::encodeName(path);
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (name.isEmpty() || size_t(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    return true;
}

// The peer on the other end of a connection runs as this process's user.
bool PeerIsThisUser(int fd)
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 && credentials.uid == getuid();
}

// Writes all of data to a connected socket within waitMs.
bool SendAll(int fd, const QByteArray& data, int waitMs)
{
    qsizetype sent = 0;
    QDeadlineTimer deadline(waitMs);
    while (sent < data.size()) {
        const ssize_t n = send(fd, data.constData() + sent, size_t(data.size() - sent), MSG_NOSIGNAL);
        if (n > 0) {
            sent += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return false;
        pollfd ready{fd, POLLOUT, 0};
        const int left = int(std::max<qint64>(0, deadline.remainingTime()));
        if (left == 0 || poll(&ready, 1, left) <= 0)
            return false;
    }
    return true;
}
} // namespace

// One caller's connection: its line is read as it arrives, then the
// connection ends.
class SingleInstance::Request : public QObject
{
public:
    Request(int fd, SingleInstance* instance)
        : QObject(instance), m_fd(fd), m_instance(instance),
          m_notifier(std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read))
    {
        connect(m_notifier.get(), &QSocketNotifier::activated, this, &Request::Read);
        QTimer::singleShot(kRequestWaitMs, this, [this] { deleteLater(); });
        Read();
    }
    ~Request() override
    {
        m_notifier.reset();
        ::close(m_fd);
    }

private:
    void Read()
    {
        if (m_done)
            return;
        char buffer[64];
        for (;;) {
            const ssize_t n = recv(m_fd, buffer, sizeof buffer, 0);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return; // the rest comes later
            if (n <= 0)
                break; // closed, or broken
            m_line.append(buffer, n);
            const qsizetype end = m_line.indexOf('\n');
            if (end >= 0) {
                if (m_line.left(end + 1) == kActivate)
                    emit m_instance->activationRequested();
                break;
            }
            if (m_line.size() > kActivate.size())
                break; // no request of ours
        }
        m_done = true;
        m_notifier->setEnabled(false);
        deleteLater();
    }

    const int m_fd;
    SingleInstance* const m_instance;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QByteArray m_line;
    bool m_done = false;
};

SingleInstance::SingleInstance(const QString& folder, const QString& name, QObject* parent)
    : QObject(parent)
{
    QString base = folder;
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty())
        base = PrivateTempFolder();
    m_lockPath = base + QLatin1Char('/') + name + QStringLiteral(".lock");
    m_socketPath = base + QLatin1Char('/') + name + QStringLiteral(".socket");
}

SingleInstance::~SingleInstance()
{
    StopListening();
}

bool SingleInstance::Start()
{
    if (m_primary)
        return true;
    m_lock = std::make_unique<QLockFile>(m_lockPath);
    m_lock->setStaleLockTime(0); // stale only when its process is gone
    if (!m_lock->tryLock(0) && m_lock->error() == QLockFile::LockFailedError) {
        m_lock.reset();
        AskPrimaryToActivate();
        return false;
    }
    // Holding the lock (or unable to use one at all): this is the instance.
    m_primary = true;
    Listen();
    return true;
}

void SingleInstance::Listen()
{
    sockaddr_un address;
    if (!SocketAddress(m_socketPath, address))
        return;
    // A socket that an ended instance left behind.
    ::unlink(address.sun_path);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return;
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return;
    }
    // Only the user's own programs may ask (the folder is the user's too).
    ::chmod(address.sun_path, S_IRUSR | S_IWUSR);
    if (listen(fd, 8) != 0) {
        ::close(fd);
        ::unlink(address.sun_path);
        return;
    }
    m_listenFd = fd;
    m_listener = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(m_listener.get(), &QSocketNotifier::activated, this, &SingleInstance::AcceptConnection);
}

void SingleInstance::StopListening()
{
    if (m_listenFd < 0)
        return;
    m_listener.reset();
    ::close(m_listenFd);
    m_listenFd = -1;
    QFile::remove(m_socketPath);
}

SingleInstance::LockState SingleInstance::HoldLock(int waitMs)
{
    if (m_lock && m_lock->isLocked())
        return LockState::Held;
    m_lock = std::make_unique<QLockFile>(m_lockPath);
    m_lock->setStaleLockTime(0); // stale only when its process is gone
    if (m_lock->tryLock(std::max(0, waitMs)))
        return LockState::Held;
    const bool running = m_lock->error() == QLockFile::LockFailedError;
    m_lock.reset();
    return running ? LockState::Running : LockState::Unusable;
}

void SingleInstance::ReleaseLock()
{
    m_lock.reset();
}

void SingleInstance::AcceptConnection()
{
    for (int taken = 0; taken < kAcceptsPerWake; ++taken) {
        const int fd = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return; // none waiting
            // Out of descriptors or memory: the listener rests a second
            // rather than wake again at once for the same caller.
            m_listener->setEnabled(false);
            QTimer::singleShot(kListenerRestMs, this, [this] {
                if (m_listener)
                    m_listener->setEnabled(true);
            });
            return;
        }
        if (!PeerIsThisUser(fd)) {
            ::close(fd);
            continue;
        }
        new Request(fd, this);
    }
}

bool SingleInstance::AskPrimaryToActivate()
{
    sockaddr_un address;
    if (!SocketAddress(m_socketPath, address))
        return false;
    // The first instance may still be starting its listener: try a few times.
    for (int attempt = 0; attempt < kConnectTries; ++attempt) {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0)
            return false;
        // A local connection is made or refused at once; a full queue
        // (EAGAIN) is tried again like a listener not there yet.
        int result;
        do
            result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        while (result != 0 && errno == EINTR);
        if (result == 0) {
            const bool sent = SendAll(fd, kActivate, kSendWaitMs);
            ::close(fd);
            return sent;
        }
        ::close(fd);
        QThread::msleep(kConnectWaitMs);
    }
    return false;
}
