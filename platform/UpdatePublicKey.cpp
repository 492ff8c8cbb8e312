// The public key the build gives both programs (see platform/CMakeLists.txt).
#include "platform/ScriptSignature.h"

QByteArray BuiltInUpdatePublicKey()
{
    const QByteArray key = QByteArray::fromBase64(QByteArray(KIVO_UPDATE_PUBLIC_KEY));
    return key.size() == 32 ? key : QByteArray();
}
