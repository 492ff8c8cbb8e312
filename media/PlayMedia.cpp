#include "media/PlayMedia.h"

#include "app/AppMessageBox.h"
#include "app/AppSettings.h"
#include "app/FileHelpers.h"
#include "app/LanguageTable.h"
#include "media/MediaPaths.h"
#include "platform/FileManager.h"
#include "platform/ProgramStart.h"
#include "platform/ShellOpen.h"
#include "vocabulary/OtherTables.h"

#include <QProcess>
#include <mutex>

namespace {

std::mutex gLaunchersMutex;
MediaLaunchers gLaunchers;

MediaLaunchers Launchers()
{
    MediaLaunchers launchers;
    {
        std::lock_guard lock(gLaunchersMutex);
        launchers = gLaunchers;
    }
    if (!launchers.openWithShell)
        launchers.openWithShell = [](const QString& target) { return OpenWithShell(target); };
    if (!launchers.startProgram)
        launchers.startProgram = [](const QString& program, const QStringList& arguments) {
            return StartProgram(program, arguments);
        };
    if (!launchers.showInFileManager)
        launchers.showInFileManager = [](const QString& path) { return ShowItemInFileManager(path); };
    return launchers;
}

// The address a web location opens: an http(s) address as it is, "www."
// with "http://" before it; empty for any other text.
QString BrowserAddress(const QString& text)
{
    if (text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return text;
    if (text.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return QStringLiteral("http://") + text;
    return QString();
}

int OpenWithDesktop(const QString& target)
{
    if (Launchers().openWithShell(target))
        return kPlayStarted;
    ShowAppMessageBox(QStringLiteral("ERROR: No application configured to play this type of file."), MessageStyleError);
    return kPlayNotStarted;
}

QStringList PlayerArguments(const QString& parameters, const QString& path)
{
    const QString marker = QStringLiteral("%FILEPATH%");
    QStringList arguments = QProcess::splitCommand(parameters.isEmpty() ? marker : parameters);
    for (QString& argument : arguments)
        argument.replace(marker, path);
    return arguments;
}

} // namespace

void SetMediaLaunchers(const MediaLaunchers& launchers)
{
    std::lock_guard lock(gLaunchersMutex);
    gLaunchers = launchers;
}

void ResetMediaLaunchers()
{
    SetMediaLaunchers(MediaLaunchers());
}

bool IsWebAddress(const QString& text)
{
    const QString lower = text.toLower();
    for (const char* mark : {"http://", "https://", "www.", "index.htm", "index.html"})
        if (lower.contains(QLatin1String(mark)))
            return true;
    return false;
}

int PlayMovieFile(const QString& path)
{
    if (IsWebAddress(path)) {
        const QString address = BrowserAddress(path);
        if (!address.isEmpty())
            return OpenWithDesktop(address);
    }
    const QString local = LocalMediaPath(path);
    if (local.isEmpty() || !FileExists(local)) {
        ShowAppMessageBox(GetText(4076), MessageStyleError);
        return kPlayFileMissing;
    }
    const AppSettings settings = SettingsSnapshot();
    if (settings.UseExternalPlayer != 0 && !settings.ExternalPlayerFilePath.isEmpty()) {
        const QStringList arguments = PlayerArguments(settings.ExternalPlayerParameters, local);
        return Launchers().startProgram(settings.ExternalPlayerFilePath, arguments) ? kPlayStarted : kPlayNotStarted;
    }
    if (!IsDirectory(local) && !IsVideoFile(local)) {
        ShowAppMessageBox(QStringLiteral("ERROR: This is no media file, folder or web address:|") + path,
                          MessageStyleError);
        return kPlayNotStarted;
    }
    return OpenWithDesktop(local);
}

void ShowInExplorer(const QString& path)
{
    QString shown = path;
    shown.replace(QLatin1String("&&"), QLatin1String("&"));
    const QString local = LocalMediaPath(shown);
    const MediaLaunchers launchers = Launchers();
    bool done = false;
    if (!local.isEmpty() && IsDirectory(local))
        done = launchers.openWithShell(local);
    else if (!local.isEmpty() && FileExists(local))
        done = launchers.showInFileManager(local) || launchers.openWithShell(GetFolderPart(local));
    if (!done)
        ShowAppMessageBox(QStringLiteral("ERROR: Unable to show this file:|") + shown, MessageStyleError);
}
