#include "updater/UpdaterFolders.h"

#include "platform/PrivateTempFolder.h"
#include "platform/ScriptSignature.h"
#include "platform/StandardFolders.h"
#include "platform/UpdaterRunResult.h"

#include <QDir>
#include <QFileInfo>

UpdaterSetup SystemUpdaterSetup()
{
    UpdaterSetup setup;
    setup.installFolder = StandardFolders::ProgramFolder();
    setup.assetsFolder = StandardFolders::IsPortableInstallation()
                             ? setup.installFolder + QStringLiteral("/assets")
                             : StandardFolders::AppDataFolder() + QStringLiteral("/KIVO/assets");
    QDir().mkpath(setup.assetsFolder);
    const QString cache = UpdaterCacheFolder();
    if (!cache.isEmpty() && QDir().mkpath(QFileInfo(cache).absolutePath()))
        setup.cacheFolder = TakePrivateFolder(cache);
    // The catalogue's instance lock is found where the catalogue keeps it.
    setup.instanceFolder.clear();
    setup.site.base = BuiltInUpdateSite();
    setup.publicKey = BuiltInUpdatePublicKey();
    return setup;
}
