#include "updater/UpdaterFolders.h"

#include "platform/PrivateTempFolder.h"
#include "platform/StandardFolders.h"
#include "updater/ScriptSignature.h"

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
    setup.instanceFolder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (setup.instanceFolder.isEmpty())
        setup.instanceFolder = PrivateTempFolder();
    setup.site.base = BuiltInUpdateSite();
    setup.publicKey = BuiltInUpdatePublicKey();
    return setup;
}
