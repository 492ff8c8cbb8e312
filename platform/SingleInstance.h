#pragma once
// The single-instance check: the first instance of the user holds a lock
// file and listens on a local socket beside it (both in the user's private
// runtime folder); a later start finds the lock, asks the first instance to
// come to the front and reports that another instance runs, touching no file
// of the program.
#include <QObject>
#include <QString>
#include <memory>

class QLockFile;
class QSocketNotifier;

class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // folder: where the lock and socket live; empty means the user's runtime
    // folder (or the private temporary folder when there is none).
    explicit SingleInstance(const QString& folder = QString(), const QString& name = QStringLiteral("kivo"),
                            QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this process is the first instance (it now holds the lock and
    // listens); false when another instance runs, which has been asked to
    // come to the front.
    bool Start();
    bool IsPrimary() const { return m_primary; }

    // For another program of the user (the updater): takes the instance's
    // lock without listening, so that no instance starts while it is held,
    // trying for at most waitMs. Running while an instance holds it;
    // Unusable when no lock can be made there at all (then nobody can tell
    // whether an instance runs).
    enum class LockState { Held, Running, Unusable };
    LockState HoldLock(int waitMs);
    void ReleaseLock();

signals:
    // Another start asked this instance to come to the front.
    void activationRequested();

private:
    class Request;

    void Listen();
    void StopListening();
    void AcceptConnection();
    bool AskPrimaryToActivate();

    QString m_lockPath;
    QString m_socketPath;
    std::unique_ptr<QLockFile> m_lock;
    int m_listenFd = -1;
    std::unique_ptr<QSocketNotifier> m_listener;
    bool m_primary = false;
};
