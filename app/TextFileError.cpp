/*
 * Builds a readable message from a kind of failure, a file name and a system error code, and keeps
 * it in a string of the calling thread. The message must therefore be fetched on the thread where
 * the failure happened, and before that thread's next one.
 */
#include "app/TextFileError.h"

#include "platform/RawFile.h"

#include <cerrno>

namespace {
thread_local QString lastError;
}

void SetTextFileError(TextFileErrorText text, const QString& fileName, int errorCode)
{
    // Looking up the system text and building strings may change errno, so the caller's value is
    // put back at the end.
    const int savedErrno = errno;
    const QString code = QString::number(errorCode);
    const QString system = RawFile::SystemErrorText(errorCode);
    switch (text) {
    case TextFileReadError:
        lastError = QStringLiteral("Error ") + code + QStringLiteral(" reading file:\n\n") + fileName
                    + QStringLiteral("\n\n(") + system + QLatin1Char(')');
        break;
    case TextFileWriteError:
        lastError = QStringLiteral("Error ") + code + QStringLiteral(" writing to file:\n\n") + fileName
                    + QStringLiteral("\n\n(") + system + QLatin1Char(')');
        break;
    case TextFileOpenError:
        lastError = QStringLiteral("Cannot open file:\n\n") + fileName + QStringLiteral("\n\nerror ") + code
                    + QStringLiteral(" (") + system + QLatin1Char(')');
        break;
    case TextFileOpenWriteError:
        lastError = QStringLiteral("Cannot open file for writing:\n\n") + fileName + QStringLiteral("\n\nerror ")
                    + code + QStringLiteral(" (") + system + QLatin1Char(')');
        break;
    }
    errno = savedErrno;
}

QString TextFileLastError()
{
    return lastError;
}
