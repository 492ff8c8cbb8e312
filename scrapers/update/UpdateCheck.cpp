#include "scrapers/update/UpdateCheck.h"

#include "app/AppSettings.h"
#include "app/AppSettingsWebSources.h"
#include "app/Folders.h"
#include "app/TextFileHelpers.h"
#include "platform/FileVersion.h"
#include "platform/PrivateTempFolder.h"
#include "platform/ProgramStart.h"
#include "platform/RegularFileAccess.h"
#include "platform/ScriptSignature.h"
#include "platform/ScriptVersion.h"
#include "platform/UpdaterArguments.h"
#include "scrapers/http/FileDownloads.h"

#include <QFile>
#include <QTemporaryFile>

#include <mutex>

namespace {

std::mutex announcedMutex;
QString announced;
QByteArray testPublicKey;

// The script and its signature are small: anything larger is no script.
constexpr qint64 kMaxScriptBytes = 1024 * 1024;
constexpr qint64 kMaxSignatureBytes = 4096;

// Downloads the address into a fresh file of the private temporary folder
// and reads it back (at most maxBytes); the file is removed again.
bool FetchSmallFile(const QString& url, qint64 maxBytes, QByteArray& bytes, const std::atomic<bool>* stop)
{
    QString file;
    {
        QTemporaryFile temporary(PrivateTempFolder() + QStringLiteral("/autoupdate-XXXXXX.part"));
        if (!temporary.open())
            return false;
        temporary.setAutoRemove(false);
        file = temporary.fileName();
    }
    const bool read = DownloadUrlToFile(url, file, stop) == 1 && ReadRegularFile(file, maxBytes, bytes);
    QFile::remove(file);
    return read;
}

// A version that is negative, not a number or too large for the hundredths
// to fit an int counts as 0, so it never asks for an update.
int VersionTimesHundred(double version)
{
    if (!(version >= 0 && version < 10000000.0))
        return 0;
    return int(version * 100 + 0.5);
}

} // namespace

void ReadUpdateScript(const QString& script, QStringList& whatsNew, int& version)
{
    // The updater reads the same value to refuse an older script.
    if (const int number = ReadScriptVersion(script); number >= 0)
        version = number;
    // Hits with no quote between them share the quoted text after them: the
    // pair is looked for again only once a hit lies past its opening quote,
    // so the script is read a bounded number of times whatever it holds.
    const QLatin1String marker("#whatsnew");
    qsizetype open = -1;
    qsizetype close = -1;
    qsizetype characters = 0;
    int items = 0;
    for (qsizetype at = script.indexOf(marker); at >= 0; at = script.indexOf(marker, at + 1)) {
        if (open < at) {
            open = script.indexOf(QLatin1Char('"'), at);
            close = open < 0 ? -1 : script.indexOf(QLatin1Char('"'), open + 1);
        }
        if (close < 0)
            break;
        characters += close - open - 1;
        if (++items > kMaxWhatsNewItems || characters > kMaxWhatsNewCharacters) {
            qWarning("update script: what's-new lines after the first %d left out", items - 1);
            break;
        }
        QString item = script.mid(open + 1, close - open - 1);
        item.replace(QLatin1Char('|'), QStringLiteral("\r\n    "));
        item.replace(QStringLiteral("``"), QStringLiteral("\""));
        if (item.startsWith(QLatin1Char('>')))
            item = QStringLiteral("    ") + item.mid(1);
        else if (!item.isEmpty())
            item = QStringLiteral(" \u2022 ") + item;
        whatsNew.append(item);
    }
}

int CheckForUpdate(QStringList& whatsNew, int& version, const std::atomic<bool>* stop)
{
    const AppSettings settings = SettingsSnapshot();
    if (settings.MakerSite.isEmpty())
        return 0;
    const QString address = MakerSiteAddress(settings, QStringLiteral("/autoupdate/autoupdate.script"));
    QByteArray script;
    QByteArray signature;
    if (!FetchSmallFile(address, kMaxScriptBytes, script, stop)
        || !FetchSmallFile(address + QStringLiteral(".sig"), kMaxSignatureBytes, signature, stop))
        return 0;
    if (!VerifyScriptSignature(script, signature, UpdateCheckPublicKey())) {
        qWarning("update script: the signature is not valid; the script is not read");
        return 0;
    }
    ReadUpdateScript(DecodeTextFileLines(script), whatsNew, version);
    return 1;
}

QByteArray UpdateCheckPublicKey()
{
    std::lock_guard lock(announcedMutex);
    return testPublicKey.isEmpty() ? BuiltInUpdatePublicKey() : testPublicKey;
}

void SetUpdateCheckPublicKey(const QByteArray& publicKey)
{
    std::lock_guard lock(announcedMutex);
    testPublicKey = publicKey;
}

QString AnnouncedUpdaterVersion()
{
    std::lock_guard lock(announcedMutex);
    return announced;
}

void SetAnnouncedUpdaterVersion(const QString& version)
{
    std::lock_guard lock(announcedMutex);
    announced = version;
}

QString UpdaterProgramPath()
{
    return GetProgramFolder() + QStringLiteral("/renova2");
}

bool StartUpdater(const QString& argument, const QString& updaterPath)
{
    return StartProgram(updaterPath, {argument});
}

bool StartUpdater(const QString& argument)
{
    return StartUpdater(argument, UpdaterProgramPath());
}

bool StartUpdateInstall(int installedVersion, const QString& updaterPath)
{
    return StartUpdater(UpdaterUpdateArgument(installedVersion), updaterPath);
}

bool UpdaterNeedsUpdate(const QString& announcedVersion, const QString& updaterPath)
{
    const int wanted = VersionTimesHundred(announcedVersion.trimmed().toDouble());
    const int installed = VersionTimesHundred(GetFileVersionNumber(updaterPath));
    return installed < wanted;
}

bool UpdateUpdaterIfNeeded(const QString& announcedVersion, const QString& updaterPath)
{
    if (!UpdaterNeedsUpdate(announcedVersion, updaterPath))
        return false;
    return StartUpdater(kUpdaterArgumentUpdateMyself, updaterPath);
}

void UpdateUpdaterIfNeeded()
{
    UpdateUpdaterIfNeeded(AnnouncedUpdaterVersion(), UpdaterProgramPath());
}

bool UpdateUpdaterAndWait(const QString& announcedVersion, const QString& updaterPath, const std::atomic<bool>* stop)
{
    if (!UpdaterNeedsUpdate(announcedVersion, updaterPath))
        return true;
    const ProgramRun run = RunProgram(updaterPath, {kUpdaterArgumentUpdateMyself}, kSelfUpdateWaitMs, stop);
    return !run.stopped && (run.finished || !run.started);
}
