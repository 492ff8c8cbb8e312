#pragma once
// Where the window tests save their screenshots: "screenshots" in the build
// folder (KIVO_BUILD_DIR, else the current folder), made when missing.
#include <QDir>
#include <QString>

inline QString ScreenshotFolder()
{
    const QString folder = qEnvironmentVariable("KIVO_BUILD_DIR", QDir::currentPath()) + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    return folder;
}
