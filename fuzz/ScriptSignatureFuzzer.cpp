// Fuzz target: the signature check of an update script, as the updater
// makes it before it reads a script, and the parser behind it. The target
// makes a key pair once and signs the seed script (SignedScriptSeed.h) with
// it. The input's first byte says what is changed beside the script (the
// rest of the input): bit 0 replaces the signature file's byte at the
// position of the second byte with the third byte, bit 1 inserts that byte
// there instead, bit 2 checks with a second key of the target's.
// Promises checked beside "no crash, no hang, no leak, no UB":
// - any change to the signed script is refused: a script that verifies is
//   the seed script byte for byte, its signature the one made for it, and
//   its key the signing one;
// - a signature the key makes for the input verifies, and a script that
//   verifies parses.
#include "fuzz/FuzzSupport.h"
#include "fuzz/SignedScriptSeed.h"
#include "platform/ScriptSignature.h"
#include "updater/UpdateScript.h"

#include <cstddef>
#include <cstdint>

namespace {

UpdateKeyPair g_key;
UpdateKeyPair g_otherKey;
QByteArray g_signed;    // the seed script
QByteArray g_signature; // its signature file

QByteArray DecodedSignature(const QByteArray& signatureFile)
{
    const auto decoded = QByteArray::fromBase64Encoding(signatureFile.trimmed(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? decoded.decoded : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzProcess();
    g_key = MakeUpdateKeyPair();
    g_otherKey = MakeUpdateKeyPair();
    g_signed = QByteArray(kSignedScriptSeed);
    g_signature = SignScript(g_signed, g_key.privateKeyPem);
    FuzzCheck(!g_key.publicKey.isEmpty() && !g_otherKey.publicKey.isEmpty(), "the target can make its keys");
    FuzzCheck(VerifyScriptSignature(g_signed, g_signature, g_key.publicKey), "the seed script's signature verifies");
    FuzzCheck(ParseUpdateScript(g_signed).ok(), "the seed script parses");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const uint8_t flags = data[0];
    const QByteArray script(reinterpret_cast<const char*>(data + 3), qsizetype(size - 3));
    QByteArray signature = g_signature;
    const qsizetype at = qsizetype(data[1]) % (signature.size() + 1);
    if (flags & 2)
        signature.insert(at, char(data[2]));
    else if ((flags & 1) && at < signature.size())
        signature[at] = char(data[2]);
    const bool otherKey = (flags & 4) != 0;
    const QByteArray& publicKey = otherKey ? g_otherKey.publicKey : g_key.publicKey;

    if (VerifyScriptSignature(script, signature, publicKey)) {
        FuzzCheck(script == g_signed, "a changed script is refused");
        FuzzCheck(!otherKey, "a script signed by another key is refused");
        FuzzCheck(DecodedSignature(signature) == DecodedSignature(g_signature), "a changed signature is refused");
        FuzzCheck(ParseUpdateScript(script).ok(), "a script that verifies parses");
    }

    const QByteArray own = SignScript(script, g_key.privateKeyPem);
    FuzzCheck(VerifyScriptSignature(script, own, g_key.publicKey), "the key's signature of any script verifies");
    FuzzCheck(script == g_signed || !VerifyScriptSignature(g_signed, own, g_key.publicKey),
              "another script's signature does not verify the seed script");
    ParseUpdateScript(script);
    return 0;
}
