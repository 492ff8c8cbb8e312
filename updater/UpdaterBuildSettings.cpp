// The values the build gives the updater (see updater/CMakeLists.txt).
#include "updater/ScriptSignature.h"

#include <QString>

QByteArray BuiltInUpdatePublicKey()
{
    const QByteArray key = QByteArray::fromBase64(QByteArray(KIVO_UPDATE_PUBLIC_KEY));
    return key.size() == 32 ? key : QByteArray();
}

QString BuiltInUpdateSite()
{
    return QStringLiteral(KIVO_UPDATE_SITE);
}
