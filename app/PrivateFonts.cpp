/*
 * Adds the usable font files of a folder to the application and fetches the others on one worker
 * thread. Start sorts the sources into present and missing, and the worker downloads the missing
 * ones in turn and queues each arrival back to the receiver's thread, where Add registers it. Stop
 * raises a shared flag and joins, and the destructor does the same. A failure leaves a marker file
 * whose age holds back the next attempt.
 */
#include "app/PrivateFonts.h"

#include "app/AppSettings.h"
#include "platform/SafeDownload.h"
#include "platform/WorkerExceptions.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QObject>

namespace {

constexpr qint64 kRetryAfterSeconds = 24 * 60 * 60;
// Short enough that the exit, which joins the worker, never waits long.
constexpr int kConnectTimeoutSeconds = 5;
constexpr int kStallTimeoutSeconds = 10;

QByteArray FirstBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A shorter file gives fewer bytes and an unopened one gives none, so both fail the signature
    // test.
    return file.read(4);
}

} // namespace

QStringList PrivateFonts::FileNames()
{
    return {QStringLiteral("BRITANIC.TTF"), QStringLiteral("teen-normal.ttf")};
}

bool PrivateFonts::IsUsableFontFile(const QString& path)
{
    const QFileInfo info(path);
    // The file is opened last, only when the cheaper tests have passed.
    return info.isFile() && !info.isSymLink() && info.size() <= MaxFontBytes && HasFontSignature(FirstBytes(path));
}

bool PrivateFonts::HasFontSignature(const QByteArray& firstBytes)
{
    const QByteArray head = firstBytes.left(4);
    // The length is given because the first byte is zero, which would otherwise end the string at
    // once.
    return head == QByteArray("\x00\x01\x00\x00", 4) || head == "OTTO" || head == "true" || head == "ttcf";
}

PrivateFonts::PrivateFonts(QString fontsFolder, QVector<Source> sources, Downloader downloader)
    : m_fontsFolder(std::move(fontsFolder))
    , m_sources(std::move(sources))
    , m_downloader(std::move(downloader))
    , m_receiver(std::make_unique<QObject>())
{
    if (!m_downloader) {
        m_downloader = [](const QString& address, const QString& target, const std::atomic<bool>& stop) {
            const AppSettings settings = SettingsSnapshot();
            HttpRequest request;
            request.url = address;
            request.proxy = ProxyFromOptions(settings.UseProxy, settings.ProxyServer);
            request.connectTimeoutSeconds = kConnectTimeoutSeconds;
            request.stallTimeoutSeconds = kStallTimeoutSeconds;
            request.maxBytes = MaxFontBytes;
            // The flag belongs to this object, which outlives the download because the destructor
            // joins the worker.
            request.stop = &stop;
            return DownloadToFile(request, target, &IsUsableFontFile).ok;
        };
    }
}

PrivateFonts::~PrivateFonts()
{
    // Destroying a thread that is still joinable would end the program.
    Stop();
}

void PrivateFonts::Start(bool download)
{
    QVector<Source> missing;
    for (const Source& source : m_sources) {
        const QString path = m_fontsFolder + QLatin1Char('/') + source.fileName;
        // A file that is no font (an error page saved by an older version)
        // counts as missing; a download replaces it only when a font arrived.
        if (IsUsableFontFile(path))
            Add(path);
        else
            missing.append(source);
    }
    // A finished worker stays joinable until Wait or Stop joins it, so a second Start before that
    // begins no download.
    if (!download || missing.isEmpty() || BackingOff() || m_worker.joinable())
        return;
    // Cleared before the thread starts, or a Start after Stop would end at once.
    m_stop = false;
    m_worker = std::thread([this, missing] {
        // Nobody waits for the downloads' outcome: what they throw only ends them.
        if (const std::exception_ptr error = RunCatching([&] { DownloadMissing(missing); }))
            qWarning("font downloads stopped: %s", qPrintable(ExceptionText(error)));
    });
}

void PrivateFonts::Stop()
{
    m_stop = true;
    Wait();
}

void PrivateFonts::Wait()
{
    if (m_worker.joinable())
        m_worker.join();
}

QStringList PrivateFonts::AddedFiles() const
{
    return m_added;
}

void PrivateFonts::DownloadMissing(QVector<Source> missing)
{
    bool failed = false;
    for (const Source& source : missing) {
        if (m_stop)
            return;
        if (DownloadOne(source)) {
            const QString path = m_fontsFolder + QLatin1Char('/') + source.fileName;
            // Fonts are added on the user-interface thread, which owns them.
            QMetaObject::invokeMethod(
                m_receiver.get(), [this, path] { Add(path); }, Qt::QueuedConnection);
        } else {
            failed = true;
        }
    }
    // A stop is no failure: it leaves no marker, so the next start may try again right away.
    if (failed && !m_stop) {
        QFile marker(AttemptMarker());
        if (marker.open(QIODevice::WriteOnly | QIODevice::Truncate))
            marker.close();
    }
}

bool PrivateFonts::DownloadOne(const Source& source)
{
    const QString target = m_fontsFolder + QLatin1Char('/') + source.fileName;
    if (!m_downloader(source.address, target, m_stop))
        return false;
    // Checked here too, since a downloader passed to the constructor may report success for
    // something that is no font.
    if (IsUsableFontFile(target))
        return true;
    QFile::remove(target);
    return false;
}

void PrivateFonts::Add(const QString& path)
{
    // Fonts need the graphical application object.
    if (m_added.contains(path) || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    if (QFontDatabase::addApplicationFont(path) >= 0)
        m_added.append(path);
}

bool PrivateFonts::BackingOff() const
{
    const QFileInfo marker(AttemptMarker());
    if (!marker.exists())
        return false;
    const qint64 age = marker.lastModified().secsTo(QDateTime::currentDateTime());
    // A marker from the future, as after the clock was set back, has a negative age and holds
    // nothing back. One 90000 seconds old is past the limit of 86400.
    return age >= 0 && age < kRetryAfterSeconds;
}

QString PrivateFonts::AttemptMarker() const
{
    return m_fontsFolder + QStringLiteral("/.download-failed");
}
