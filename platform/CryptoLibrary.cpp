/*
 * Loads libcrypto at run time and fills one table of function pointers from it. LoadedCrypto runs
 * Load once for the whole process and hands its callers the same result, be it the table or null.
 * The table is all or nothing: a single function that cannot be resolved makes the result null.
 */
#include "platform/CryptoLibrary.h"

#include "platform/LibrarySymbols.h"

#include <openssl/opensslv.h>

#include <mutex>

namespace {

#define KIVO_STRINGIFY(value) #value
// Passes its argument on through a second macro so that OPENSSL_VERSION_MAJOR becomes its number
// before # turns it into text: a major of 3 gives "libcrypto.so.3".
#define KIVO_SONAME(major) "libcrypto.so." KIVO_STRINGIFY(major)
// The soname of the major version whose headers this file was built with.
constexpr const char* kLibraryName = KIVO_SONAME(OPENSSL_VERSION_MAJOR);
#undef KIVO_SONAME
#undef KIVO_STRINGIFY

// <name> into the member of that name.
#define KIVO_RESOLVE_CRYPTO(name) ResolveLibraryFunction<decltype(&::name)>(library, #name, functions.name)

const CryptoFunctions* Load()
{
    // The library stays loaded for the rest of the process.
    void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return nullptr;
    static CryptoFunctions functions;
    const bool resolved = KIVO_RESOLVE_CRYPTO(BIO_new) && KIVO_RESOLVE_CRYPTO(BIO_new_mem_buf)
        && KIVO_RESOLVE_CRYPTO(BIO_s_mem) && KIVO_RESOLVE_CRYPTO(BIO_ctrl) && KIVO_RESOLVE_CRYPTO(BIO_free)
        && KIVO_RESOLVE_CRYPTO(PEM_read_bio_PrivateKey) && KIVO_RESOLVE_CRYPTO(PEM_write_bio_PrivateKey)
        && KIVO_RESOLVE_CRYPTO(EVP_PKEY_Q_keygen) && KIVO_RESOLVE_CRYPTO(EVP_PKEY_new_raw_public_key)
        && KIVO_RESOLVE_CRYPTO(EVP_PKEY_get_raw_public_key) && KIVO_RESOLVE_CRYPTO(EVP_PKEY_get_id)
        && KIVO_RESOLVE_CRYPTO(EVP_PKEY_free) && KIVO_RESOLVE_CRYPTO(EVP_MD_CTX_new)
        && KIVO_RESOLVE_CRYPTO(EVP_MD_CTX_free) && KIVO_RESOLVE_CRYPTO(EVP_DigestSignInit)
        && KIVO_RESOLVE_CRYPTO(EVP_DigestSign) && KIVO_RESOLVE_CRYPTO(EVP_DigestVerifyInit)
        && KIVO_RESOLVE_CRYPTO(EVP_DigestVerify);
    return resolved ? &functions : nullptr;
}

#undef KIVO_RESOLVE_CRYPTO

} // namespace

const CryptoFunctions* LoadedCrypto()
{
    static std::once_flag once;
    static const CryptoFunctions* functions = nullptr;
    // A failed load is remembered as well: later calls return null without trying again.
    std::call_once(once, [] { functions = Load(); });
    return functions;
}
