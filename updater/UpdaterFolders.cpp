#include "updater/UpdaterFolders.h"

#include "platform/PrivateTempFolder.h"
#include "platform/ScriptSignature.h"
#include "platform/StandardFolders.h"

#include <QDir>
#include <QStandardPaths>

UpdaterSetup SystemUpdaterSetup()
{
    UpdaterSetup setup;
    setup.installFolder = StandardFolders::ProgramFolder();
    setup.assetsFolder = StandardFolders::IsPortableInstallation()
                             ? setup.installFolder + QStringLiteral("/assets")
                             : StandardFolders::AppDataFolder() + QStringLiteral("/KIVO/assets");
    QDir().mkpath(setup.assetsFolder);
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (!cache.isEmpty() && QDir().mkpath(cache))
        setup.cacheFolder = TakePrivateFolder(cache + QStringLiteral("/kivo-updater"));
    // The catalogue's instance lock is found where the catalogue keeps it.
    setup.instanceFolder.clear();
    setup.site.base = BuiltInUpdateSite();
    setup.publicKey = BuiltInUpdatePublicKey();
    return setup;
}
