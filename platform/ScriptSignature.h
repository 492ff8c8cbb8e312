#pragma once
// The detached signature of an update script: Ed25519 over the script's
// bytes exactly as served, kept beside it in "<script>.sig" as one line of
// base64. Public keys are the raw 32 bytes of the key. The catalogue and
// the updater both check scripts with these.
#include <QByteArray>
#include <QString>

// True when signatureFile holds a valid signature of script by the holder
// of publicKey. An empty or malformed key or signature is never valid.
bool VerifyScriptSignature(const QByteArray& script, const QByteArray& signatureFile, const QByteArray& publicKey);

struct UpdateKeyPair {
    QByteArray privateKeyPem; // PKCS#8 PEM; a secret: never logged
    QByteArray publicKey;     // raw 32 bytes
};

// A fresh key pair; both empty when none could be made.
UpdateKeyPair MakeUpdateKeyPair();

// The public key of a private key in PEM form; empty when it is not an
// Ed25519 key.
QByteArray PublicKeyOf(const QByteArray& privateKeyPem);

// The signature file's text (base64 and a line end) for script; empty when
// the key cannot sign.
QByteArray SignScript(const QByteArray& script, const QByteArray& privateKeyPem);

// The public key this build checks update scripts with (the catalogue's
// update check and the updater alike); empty when the build was given none
// (every script is then refused).
QByteArray BuiltInUpdatePublicKey();
