#include "platform/SingleInstance.h"

#include "platform/PrivateTempFolder.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>

namespace {
const QByteArray kActivate = "activate\n";
constexpr int kConnectTries = 10;
constexpr int kConnectWaitMs = 300;
}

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
    if (m_server)
        m_server->close();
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
    QLocalServer::removeServer(m_socketPath);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::AcceptConnection);
    m_server->listen(m_socketPath);
    return true;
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
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        auto handled = std::make_shared<bool>(false);
        auto readRequest = [this, socket, handled] {
            if (*handled || !socket->canReadLine())
                return;
            *handled = true;
            if (socket->readLine() == kActivate)
                emit activationRequested();
            socket->disconnectFromServer();
        };
        connect(socket, &QLocalSocket::readyRead, this, readRequest);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        readRequest();
    }
}

bool SingleInstance::AskPrimaryToActivate()
{
    // The first instance may still be starting its listener: try a few times.
    for (int attempt = 0; attempt < kConnectTries; ++attempt) {
        QLocalSocket socket;
        socket.connectToServer(m_socketPath);
        if (socket.waitForConnected(kConnectWaitMs)) {
            socket.write(kActivate);
            const bool sent = socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            return sent;
        }
        QThread::msleep(kConnectWaitMs);
    }
    return false;
}
