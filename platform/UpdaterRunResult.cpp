#include "platform/UpdaterRunResult.h"

#include "platform/RegularFileAccess.h"

#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

constexpr qint64 kMaxResultBytes = 16 * 1024;

QString ResultFile(const QString& cacheFolder)
{
    return cacheFolder + QStringLiteral("/last-run.result");
}

QString OneLine(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

} // namespace

QString UpdaterCacheFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return cache.isEmpty() ? QString() : cache + QStringLiteral("/kivo-updater");
}

bool WriteUpdaterRunResult(const QString& cacheFolder, const UpdaterRunResult& result)
{
    QSaveFile file(ResultFile(cacheFolder));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QString text = QStringLiteral("job=%1\nresult=%2\nmessage=%3\n")
                             .arg(OneLine(result.job), OneLine(result.result), OneLine(result.message));
    file.write(text.toUtf8());
    return file.commit();
}

bool TakeUpdaterRunResult(const QString& cacheFolder, UpdaterRunResult& result)
{
    if (cacheFolder.isEmpty())
        return false;
    QByteArray bytes;
    if (!ReadRegularFile(ResultFile(cacheFolder), kMaxResultBytes, bytes))
        return false;
    QFile::remove(ResultFile(cacheFolder));
    result = UpdaterRunResult();
    for (const QString& line : QString::fromUtf8(bytes).split(QLatin1Char('\n'))) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const QStringView key = QStringView(line).left(equals);
        const QString value = line.mid(equals + 1);
        if (key == QLatin1String("job"))
            result.job = value;
        else if (key == QLatin1String("result"))
            result.result = value;
        else if (key == QLatin1String("message"))
            result.message = value;
    }
    return !result.job.isEmpty() && !result.result.isEmpty();
}
