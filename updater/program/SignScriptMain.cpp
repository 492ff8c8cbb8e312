// renova2-sign: the maker's tool for the signed update script.
//   renova2-sign keygen <private key file>   makes a key pair; prints the public key
//                                             (the build setting KIVO_UPDATE_PUBLIC_KEY)
//   renova2-sign line <file>                 prints "sha256=<hex> size=<bytes>" for a script line
//   renova2-sign sign <private key file> <script>   writes <script>.sig
#include "platform/ScriptSignature.h"
#include "updater/UpdateDownloads.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace {

// Exit code 2 marks a wrong call, so a build script can tell it from 1, a job that failed.
int Usage()
{
    std::fputs("usage: renova2-sign keygen <private key file>\n"
               "       renova2-sign line <file>\n"
               "       renova2-sign sign <private key file> <script>\n",
               stderr);
    return 2;
}

// QSaveFile writes to a temporary file and puts it in place only on commit, so a failed or short
// write leaves no half-written key or signature under the final name.
bool WriteFile(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    // Set before commit, so a private key does not appear under its final name with wider
    // permissions.
    file.setPermissions(permissions);
    return file.commit();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && arguments[1] == QLatin1String("keygen")) {
        // A private key that is overwritten is lost, and with it the means to sign for its public
        // key, so an existing file ends the job.
        if (QFile::exists(arguments[2])) {
            std::fputs("renova2-sign: the key file exists already\n", stderr);
            return 1;
        }
        const UpdateKeyPair pair = MakeUpdateKeyPair();
        // The public key is printed only once the private key is stored.
        if (pair.publicKey.isEmpty() || !WriteFile(arguments[2], pair.privateKeyPem, QFile::ReadOwner | QFile::WriteOwner))
            return 1;
        std::printf("%s\n", pair.publicKey.toBase64().constData());
        return 0;
    }
    if (arguments.size() == 3 && arguments[1] == QLatin1String("line")) {
        const QByteArray digest = FileSha256(arguments[2]);
        if (digest.isEmpty())
            return 1;
        // Only the result goes to stdout, so it can be pasted or piped into a script line.
        std::printf("sha256=%s size=%lld\n", digest.constData(), static_cast<long long>(QFile(arguments[2]).size()));
        return 0;
    }
    if (arguments.size() == 4 && arguments[1] == QLatin1String("sign")) {
        QFile key(arguments[2]);
        QFile script(arguments[3]);
        if (!key.open(QIODevice::ReadOnly) || !script.open(QIODevice::ReadOnly))
            return 1;
        // The script is read without text translation: the signature covers its exact bytes, line
        // endings included, and any later edit needs a new one.
        const QByteArray signature = SignScript(script.readAll(), key.readAll());
        if (signature.isEmpty()) {
            std::fputs("renova2-sign: the key cannot sign (not an Ed25519 private key)\n", stderr);
            return 1;
        }
        return WriteFile(arguments[3] + QStringLiteral(".sig"), signature,
                         QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther)
                   ? 0
                   : 1;
    }
    return Usage();
}
