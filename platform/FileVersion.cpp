/*
 * Reads a program file whole into memory and searches its bytes for the version mark. A prefix
 * that is not followed by digits, a dot and digits is passed over and the search goes on behind
 * it.
 */
#include "platform/FileVersion.h"

#include <QFile>

namespace {

constexpr qint64 kMaxProgramBytes = 512 * 1024 * 1024;

// The mark's prefix, put together at run time so that this program's own
// file holds it only in its own mark.
QByteArray MarkPrefix()
{
    return QByteArray("KIVO-FILE-") + QByteArray("VERSION:");
}

// Takes at most five digits, so the number cannot overflow: "123456" gives 12345 and leaves at on
// the 6. False when there is no digit at the position.
bool ReadNumber(const QByteArray& bytes, qsizetype& at, int& number)
{
    const qsizetype start = at;
    number = 0;
    while (at < bytes.size() && at - start < 5 && bytes[at] >= '0' && bytes[at] <= '9')
        number = number * 10 + (bytes[at++] - '0');
    return at > start;
}

} // namespace

double GetFileVersionNumber(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxProgramBytes)
        return 0;
    const QByteArray bytes = file.readAll();
    const QByteArray prefix = MarkPrefix();
    for (qsizetype found = bytes.indexOf(prefix); found >= 0; found = bytes.indexOf(prefix, found + 1)) {
        qsizetype at = found + prefix.size();
        int major = 0;
        int minor = 0;
        if (ReadNumber(bytes, at, major) && at < bytes.size() && bytes[at++] == '.' && ReadNumber(bytes, at, minor))
            return major + minor / 100.0;
    }
    return 0;
}
