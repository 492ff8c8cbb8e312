#include "platform/SafeDownload.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

DownloadResult DownloadToFile(const HttpRequest& request, const QString& target, const DownloadCheck& accept)
{
    DownloadResult result;
    const QFileInfo targetInfo(target);
    if (target.isEmpty() || targetInfo.isDir() || !QFileInfo(targetInfo.absolutePath()).isDir()) {
        result.error = QStringLiteral("the target folder does not exist");
        return result;
    }
    QTemporaryFile temporary(targetInfo.absolutePath() + QStringLiteral("/.") + targetInfo.fileName()
                             + QStringLiteral(".XXXXXX.part"));
    if (!temporary.open()) {
        result.error = QStringLiteral("cannot create a temporary file beside the target");
        return result;
    }

    HttpRequest toFile = request;
    toFile.bodySink = [&temporary](const char* data, qint64 size) { return temporary.write(data, size) == size; };
    const HttpReply reply = HttpPerform(toFile);
    result.status = reply.status;
    result.failure = reply.failure;
    if (!reply.ok()) {
        result.error = reply.error;
        return result;
    }
    if (!temporary.flush() || ::fsync(temporary.handle()) != 0) {
        result.error = QStringLiteral("cannot write the temporary file");
        return result;
    }
    if (accept && !accept(temporary.fileName())) {
        result.error = QStringLiteral("the downloaded file was refused");
        return result;
    }
    temporary.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    result.bytes = temporary.size();
    const QByteArray from = QFile::encodeName(temporary.fileName());
    const QByteArray to = QFile::encodeName(targetInfo.absoluteFilePath());
    if (std::rename(from.constData(), to.constData()) != 0) {
        result.error = QStringLiteral("cannot replace the target");
        return result;
    }
    temporary.setAutoRemove(false);
    result.ok = true;
    return result;
}
