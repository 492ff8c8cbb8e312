#pragma once
// Where window tests put their screenshots: "screenshots" (and the given
// sub-folder) in the build folder, made when missing. The build folder is
// KIVO_BUILD_DIR, as CTest sets it, else the folder above the test program
// (build/tests/..); never the current folder, which may be the repository.
#include <QCoreApplication>
#include <QDir>
#include <QString>

inline QString ScreenshotFolder(const QString& subFolder = QString())
{
    QString build = qEnvironmentVariable("KIVO_BUILD_DIR");
    if (build.isEmpty())
        build = QCoreApplication::applicationDirPath() + QStringLiteral("/..");
    QString folder = QDir::cleanPath(build + QStringLiteral("/screenshots"));
    if (!subFolder.isEmpty())
        folder += u'/' + subFolder;
    QDir().mkpath(folder);
    return folder;
}
