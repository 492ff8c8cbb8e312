// The values the build gives the updater (see updater/CMakeLists.txt).
#include "updater/UpdaterFolders.h"

#include <QString>

QString BuiltInUpdateSite()
{
    return QStringLiteral(KIVO_UPDATE_SITE);
}
