#include "scrapers/http/PageDumps.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "app/TextFileHelpers.h"
#include "scrapers/http/TvdbLogin.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <atomic>

namespace {

std::atomic<bool> writePages{false};
std::atomic<bool> readPages{false};

bool IsPlainName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._ -]*$"));
    return plain.match(name).hasMatch() && !name.contains(QLatin1String(".."));
}

QString MaskSecrets(QString page)
{
    const AppSettings settings = SettingsSnapshot();
    for (const QString& secret : {settings.TmdbApiKey, settings.TvdbApiKey, settings.TvdbPin, TvdbToken()}) {
        if (secret.size() >= 4)
            page.replace(secret, QStringLiteral("********"));
    }
    return page;
}

} // namespace

void SetWritePagesToDisk(bool on)
{
    writePages = on;
}

bool WritePagesToDisk()
{
    return writePages;
}

void SetReadPagesFromDisk(bool on)
{
    readPages = on;
}

bool ReadPagesFromDisk()
{
    return readPages;
}

void DumpOrReplayPage(const QString& site, const QString& fileName, QString& page)
{
    if (!IsPlainName(site) || !IsPlainName(fileName))
        return;
    if (readPages) {
        QString saved;
        if (ReadTextFile(GetProgramFolder() + QLatin1Char('/') + site + QLatin1Char('/') + fileName, saved))
            page = saved;
        return;
    }
    if (!writePages)
        return;
    const QString folder = GetMyDocumentsFolder() + QStringLiteral("/KIVO/") + site;
    if (!QDir().mkpath(folder))
        return;
    WriteTextFile(folder + QLatin1Char('/') + fileName, MaskSecrets(page));
}

FetchedText FetchScraperPage(const QString& url, const QString& site, const QString& fileName,
                             const std::atomic<bool>* stop)
{
    FetchTextOptions options;
    options.stop = stop;
    FetchedText fetched = FetchUrlText(url, options);
    if (fetched.ok)
        DumpOrReplayPage(site, fileName, fetched.text);
    return fetched;
}
