/*
 * Turns text into an address that may be opened, or an empty one, which OpenWithShell refuses
 * before the desktop is asked.
 */
#include "platform/ShellOpen.h"

#include <QDesktopServices>
#include <QFileInfo>

QUrl ShellOpenUrl(const QString& target)
{
    if (target.isEmpty() || target != target.trimmed())
        return QUrl();
    if (target.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || target.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        // Strict parsing makes a malformed address invalid instead of repairing it.
        const QUrl url(target, QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        if (url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
            return url;
        return QUrl();
    }
    const QFileInfo file(target);
    // A relative path is refused, as its meaning would depend on the working directory.
    if (file.isAbsolute() && file.exists())
        return QUrl::fromLocalFile(file.absoluteFilePath());
    return QUrl();
}

bool OpenWithShell(const QString& target)
{
    const QUrl url = ShellOpenUrl(target);
    return url.isValid() && !url.isEmpty() && QDesktopServices::openUrl(url);
}
