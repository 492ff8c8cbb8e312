#pragma once
// Playing a movie's media with the desktop's default application or the
// external player of the settings, and showing a media file in the file
// manager.
//
// Results keep the callers' rule "above 32 is started": 33 when started,
// 31 when nothing could start it, -1 when the file is missing.
#include <QString>
#include <QStringList>
#include <functional>

inline constexpr int kPlayStarted = 33;
inline constexpr int kPlayNotStarted = 31;
inline constexpr int kPlayFileMissing = -1;

// How playing reaches the desktop; tests install fakes.
struct MediaLaunchers
{
    std::function<bool(const QString& target)> openWithShell;                               // OpenWithShell
    std::function<bool(const QString& program, const QStringList& arguments)> startProgram;  // StartProgram
    std::function<bool(const QString& path)> showInFileManager;                              // ShowItemInFileManager
};
// Installs launchers; an empty member keeps the system's.
void SetMediaLaunchers(const MediaLaunchers& launchers);
void ResetMediaLaunchers();

// The text contains "http://", "https://", "www.", "index.htm" or
// "index.html" (any case).
bool IsWebAddress(const QString& text);

// Plays the media. A web address (http, https or "www.") opens in the
// desktop's browser. Otherwise a missing local file shows text 4076 and
// gives -1; with the external player set, the player starts with the
// parameters of the settings split into arguments, each "%FILEPATH%" replaced
// by the path within its argument (the whole parameter text "%FILEPATH%"
// when it is empty); else a folder, video or playlist file opens with its
// default application, and anything else is refused with a message.
int PlayMovieFile(const QString& path);

// Shows the file selected in the file manager ("&&" in the path read as
// "&"); a folder opens itself. A failure shows a message.
void ShowInExplorer(const QString& path);
