/*
 * Signs and checks scripts with Ed25519 through OpenSSL functions reached by a table from
 * LoadedCrypto. Each public function asks for that table first and gives false or an empty result
 * when it is null, so a library that cannot be loaded never counts as a valid signature.
 * SignScript and PublicKeyOf turn PEM text into a key through one helper that accepts no other key
 * type. SignScript's output is the text that VerifyScriptSignature takes as signatureFile.
 */
#include "platform/ScriptSignature.h"

#include "platform/CryptoLibrary.h"

#include <memory>

namespace {

constexpr int kPublicKeyBytes = 32;
constexpr int kSignatureBytes = 64;

// The objects are only made once the library is loaded.
struct KeyFree {
    // The table is not tested for null here: a key exists only if the table made it, and
    // unique_ptr skips the deleter for a null pointer.
    void operator()(EVP_PKEY* key) const { LoadedCrypto()->EVP_PKEY_free(key); }
};
struct ContextFree {
    void operator()(EVP_MD_CTX* context) const { LoadedCrypto()->EVP_MD_CTX_free(context); }
};
struct BioFree {
    void operator()(BIO* bio) const { LoadedCrypto()->BIO_free(bio); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Context = std::unique_ptr<EVP_MD_CTX, ContextFree>;

Key PrivateKeyFromPem(const CryptoFunctions& crypto, const QByteArray& pem)
{
    // The BIO reads pem's bytes in place without copying them, so pem must outlive it.
    std::unique_ptr<BIO, BioFree> bio(crypto.BIO_new_mem_buf(pem.constData(), int(pem.size())));
    if (!bio)
        return nullptr;
    Key key(crypto.PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
    // PEM can hold other key types, such as RSA; returning null here also frees the parsed key.
    if (key && crypto.EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519)
        return nullptr;
    return key;
}

QByteArray RawPublicKey(const CryptoFunctions& crypto, EVP_PKEY* key)
{
    QByteArray raw(kPublicKeyBytes, '\0');
    // Goes in as the buffer's room and comes back as the bytes written; anything but 32 gives an
    // empty result.
    size_t length = size_t(raw.size());
    if (crypto.EVP_PKEY_get_raw_public_key(key, reinterpret_cast<unsigned char*>(raw.data()), &length) != 1
        || length != size_t(kPublicKeyBytes))
        return QByteArray();
    return raw;
}

} // namespace

bool VerifyScriptSignature(const QByteArray& script, const QByteArray& signatureFile, const QByteArray& publicKey)
{
    // A signature is 88 base64 characters and a line end, so 1024 leaves ample room while bounding
    // what is decoded.
    if (publicKey.size() != kPublicKeyBytes || signatureFile.size() > 1024)
        return false;
    // Trimming drops the line end that SignScript adds, which the strict decoding would otherwise
    // reject.
    const auto decoded = QByteArray::fromBase64Encoding(signatureFile.trimmed(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != kSignatureBytes)
        return false;
    const CryptoFunctions* crypto = LoadedCrypto();
    if (!crypto)
        return false;
    Key key(crypto->EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                                reinterpret_cast<const unsigned char*>(publicKey.constData()),
                                                size_t(publicKey.size())));
    Context context(crypto->EVP_MD_CTX_new());
    // The digest stays null because Ed25519 does its own hashing; the script must then be passed
    // whole in one call.
    if (!key || !context || crypto->EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    // Only 1 means valid; 0 and negative results are a mismatch or an error, so the result can't
    // be used as a bool.
    return crypto->EVP_DigestVerify(context.get(),
                                    reinterpret_cast<const unsigned char*>(decoded.decoded.constData()),
                                    size_t(decoded.decoded.size()),
                                    reinterpret_cast<const unsigned char*>(script.constData()), size_t(script.size()))
           == 1;
}

UpdateKeyPair MakeUpdateKeyPair()
{
    UpdateKeyPair pair;
    const CryptoFunctions* crypto = LoadedCrypto();
    if (!crypto)
        return pair;
    Key key(crypto->EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"));
    if (!key)
        return pair;
    std::unique_ptr<BIO, BioFree> bio(crypto->BIO_new(crypto->BIO_s_mem()));
    if (!bio || crypto->PEM_write_bio_PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        return pair;
    // BIO_get_mem_data, which is this control call.
    char* data = nullptr;
    // data points into the BIO's own memory, so the bytes are copied out before the BIO is freed
    // on return.
    const long length = crypto->BIO_ctrl(bio.get(), BIO_CTRL_INFO, 0, &data);
    pair.privateKeyPem = QByteArray(data, length);
    pair.publicKey = RawPublicKey(*crypto, key.get());
    // Keeps the pair whole: without its public half the private key is dropped too.
    if (pair.publicKey.isEmpty())
        pair.privateKeyPem.clear();
    return pair;
}

QByteArray PublicKeyOf(const QByteArray& privateKeyPem)
{
    const CryptoFunctions* crypto = LoadedCrypto();
    if (!crypto)
        return QByteArray();
    const Key key = PrivateKeyFromPem(*crypto, privateKeyPem);
    return key ? RawPublicKey(*crypto, key.get()) : QByteArray();
}

QByteArray SignScript(const QByteArray& script, const QByteArray& privateKeyPem)
{
    const CryptoFunctions* crypto = LoadedCrypto();
    if (!crypto)
        return QByteArray();
    const Key key = PrivateKeyFromPem(*crypto, privateKeyPem);
    Context context(crypto->EVP_MD_CTX_new());
    if (!key || !context || crypto->EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return QByteArray();
    QByteArray signature(kSignatureBytes, '\0');
    size_t length = size_t(signature.size());
    if (crypto->EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                               reinterpret_cast<const unsigned char*>(script.constData()), size_t(script.size()))
            != 1
        || length != size_t(kSignatureBytes))
        return QByteArray();
    // 64 bytes become 88 base64 characters, 89 with the line end.
    return signature.toBase64() + '\n';
}
