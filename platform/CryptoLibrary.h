#pragma once
// OpenSSL's libcrypto, loaded when an update script's signature is first
// checked or made instead of when the program starts: the library costs
// every start a millisecond or more before main, though only the update
// check and the updater use it.
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

// The functions of libcrypto that the script signatures call, each with the
// type its header declares.
struct CryptoFunctions
{
    decltype(&::BIO_new) BIO_new = nullptr;
    decltype(&::BIO_new_mem_buf) BIO_new_mem_buf = nullptr;
    decltype(&::BIO_s_mem) BIO_s_mem = nullptr;
    decltype(&::BIO_ctrl) BIO_ctrl = nullptr;
    decltype(&::BIO_free) BIO_free = nullptr;
    decltype(&::PEM_read_bio_PrivateKey) PEM_read_bio_PrivateKey = nullptr;
    decltype(&::PEM_write_bio_PrivateKey) PEM_write_bio_PrivateKey = nullptr;
    decltype(&::EVP_PKEY_Q_keygen) EVP_PKEY_Q_keygen = nullptr;
    decltype(&::EVP_PKEY_new_raw_public_key) EVP_PKEY_new_raw_public_key = nullptr;
    decltype(&::EVP_PKEY_get_raw_public_key) EVP_PKEY_get_raw_public_key = nullptr;
    decltype(&::EVP_PKEY_get_id) EVP_PKEY_get_id = nullptr;
    decltype(&::EVP_PKEY_free) EVP_PKEY_free = nullptr;
    decltype(&::EVP_MD_CTX_new) EVP_MD_CTX_new = nullptr;
    decltype(&::EVP_MD_CTX_free) EVP_MD_CTX_free = nullptr;
    decltype(&::EVP_DigestSignInit) EVP_DigestSignInit = nullptr;
    decltype(&::EVP_DigestSign) EVP_DigestSign = nullptr;
    decltype(&::EVP_DigestVerifyInit) EVP_DigestVerifyInit = nullptr;
    decltype(&::EVP_DigestVerify) EVP_DigestVerify = nullptr;
};

// The functions, the library loaded on the first call (on any thread,
// once); null when the system's libcrypto of the version these headers
// describe cannot be loaded or lacks one of them.
const CryptoFunctions* LoadedCrypto();
