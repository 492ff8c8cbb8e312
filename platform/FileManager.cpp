/*
 * Sends one blocking D-Bus call with the item's file URI and takes an ordinary reply as success.
 * An empty path, no session bus, no valid interface, an error reply or a timeout gives false.
 */
#include "platform/FileManager.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QFileInfo>
#include <QUrl>

bool ShowItemInFileManager(const QString& path)
{
    if (path.isEmpty())
        return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusInterface fileManager(QStringLiteral("org.freedesktop.FileManager1"),
                               QStringLiteral("/org/freedesktop/FileManager1"),
                               QStringLiteral("org.freedesktop.FileManager1"), bus);
    if (!fileManager.isValid())
        return false;
    // In milliseconds: a file manager that hangs holds up the calling thread in ShowItems for
    // about five seconds.
    fileManager.setTimeout(5000);
    const QString uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded);
    const QDBusMessage reply = fileManager.call(QStringLiteral("ShowItems"), QStringList{uri}, QString());
    return reply.type() == QDBusMessage::ReplyMessage;
}
