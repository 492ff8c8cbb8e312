#pragma once
// The maker's update site of the tests that run the real catalogue and
// updater together: a loopback HTTPS server with its own authority, scripts
// signed with a test key, and the environment that points the test builds
// of both programs (kivo-scripted, renova2-scripted) at them.
#include "platform/ScriptSignature.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempTree.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QProcessEnvironment>

#include <string>

struct UpdateTestSite {
    LoopbackServer server{LoopbackServer::Tls};
    UpdateKeyPair keys = MakeUpdateKeyPair();

    bool isValid() const { return server.isValid() && !keys.publicKey.isEmpty(); }

    // The slot of a script line that downloads the bytes.
    static QByteArray Facts(const QByteArray& bytes)
    {
        return " sha256=" + QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()
               + " size=" + QByteArray::number(bytes.size()) + " ";
    }

    void serveFile(const std::string& path, const QByteArray& bytes)
    {
        server.reply(path, CannedReply::Text(bytes.toStdString(), "application/octet-stream"));
    }

    // The script at the path and its signature beside it.
    void serveScript(const std::string& path, const QByteArray& script)
    {
        server.reply(path, CannedReply::Text(script.toStdString(), "text/plain"));
        server.reply(path + ".sig",
                     CannedReply::Text(SignScript(script, keys.privateKeyPem).toStdString(), "text/plain"));
    }

    // The home page with the meta elements (and a splash that waits for
    // nothing).
    void serveHomePage(const std::string& metas)
    {
        server.reply("/", CannedReply::Text("<!DOCTYPE html><html><head>\n" + Meta("splash-min-duration", "0") + metas
                                            + "</head><body></body></html>"));
    }

    static std::string Meta(const char* name, const char* content)
    {
        return std::string("<meta name=\"") + name + "\" content=\"" + content + "\">\n";
    }

    // Points both test builds at the site: its authority (copied into the
    // tree, where the programs' user can read it) and the key; the updater
    // the catalogue starts is the one of programFolder.
    void pointAtSite(QProcessEnvironment& env, const TempTree& tree, const QString& programFolder) const
    {
        QFile ca(server.caFile());
        tree.writeFile(QStringLiteral("update-site-ca.pem"), ca.open(QIODevice::ReadOnly) ? ca.readAll() : QByteArray());
        const QString caFile = tree.path(QStringLiteral("update-site-ca.pem"));
        env.insert(QStringLiteral("KIVO_TEST_UPDATE_SITE"), server.url(""));
        env.insert(QStringLiteral("KIVO_TEST_UPDATE_CA_FILE"), caFile);
        env.insert(QStringLiteral("KIVO_TEST_TRUSTED_CA_FILE"), caFile);
        env.insert(QStringLiteral("KIVO_TEST_UPDATE_PUBLIC_KEY"), QString::fromLatin1(keys.publicKey.toBase64()));
        env.insert(QStringLiteral("KIVO_TEST_PROGRAM_FOLDER"), programFolder);
    }
};
