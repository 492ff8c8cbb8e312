#include "app/StartupUpgrades.h"

#include "app/FileHelpers.h"
#include "app/Folders.h"
#include "platform/WorkerExceptions.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <memory>

int RenameFiveDigitSeriesFolders(const QString& tvSeriesFolder)
{
    const QDir parent(tvSeriesFolder);
    const QStringList folders = parent.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    int renamed = 0;
    for (const QString& name : folders) {
        if (name.size() != 5)
            continue;
        const QString longName = QLatin1Char('0') + name;
        // Never merge into (or replace) a folder that already has the long
        // name: the series would lose its data file.
        if (QFileInfo::exists(parent.filePath(longName)))
            continue;
        QDir folder(parent.filePath(name));
        if (folder.exists(name + QStringLiteral(".dat")))
            folder.rename(name + QStringLiteral(".dat"), longName + QStringLiteral(".dat"));
        if (QDir(tvSeriesFolder).rename(name, longName))
            ++renamed;
    }
    return renamed;
}

bool CopyDataToAppDataThread(const QString& documentsDataFolder, const QString& appDataFolder)
{
    CreatePrivateFolderTree(appDataFolder);
    if (!QFileInfo(documentsDataFolder).isDir())
        return false;
    const bool copied = CopyFolderTree(documentsDataFolder, appDataFolder, false);
    // The copied configuration holds the web keys and passwords.
    const QString config = appDataFolder + QStringLiteral("/kivo.cfg");
    if (QFileInfo::exists(config))
        QFile::setPermissions(config, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return copied;
}

void RunOnWorkerAndWait(const std::function<void()>& work)
{
    std::exception_ptr error;
    std::unique_ptr<QThread> worker(QThread::create([&work, &error] { error = RunCatching(work); }));
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    worker->start();
    // The worker may have ended before the loop starts: the queued quit is
    // delivered by the loop itself, so it cannot be lost.
    loop.exec();
    worker->wait();
    if (error)
        std::rethrow_exception(error);
}
