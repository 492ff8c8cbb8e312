#pragma once
// The catalogue's side of the update machinery: the version and what's-new
// lines of the update script, and starting a newer updater that replaces
// itself. The catalogue never writes a program file.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>

// Reads the script's "#version" value as the updater reads it
// (platform/ScriptVersion.h: "541" for 5.41) into version (untouched without
// a usable one) and
// appends one entry per "#whatsnew" text: "|" starts a new line indented by
// four blanks, "``" is a double quote, a leading ">" makes an indented item
// without a bullet, other non-empty texts get " • " in front. The script
// comes from the web: at most kMaxWhatsNewItems entries are taken, and no
// more once their texts reach kMaxWhatsNewCharacters (a log line says so).
constexpr int kMaxWhatsNewItems = 500;
constexpr qsizetype kMaxWhatsNewCharacters = 100000;
void ReadUpdateScript(const QString& script, QStringList& whatsNew, int& version);

// Downloads "/autoupdate/autoupdate.script" of the maker's site and its
// detached signature "autoupdate.script.sig" into the private temporary
// folder and reads the script only when the signature is valid for the
// update key (as the updater checks it before it installs anything). 1 when
// a signed script arrived, else 0 (nothing is read from an unsigned or
// forged script).
// A set stop flag ends the download as failed.
int CheckForUpdate(QStringList& whatsNew, int& version, const std::atomic<bool>* stop = nullptr);

// The key the update check takes scripts from: the build's, unless a test
// put its own (an empty key puts the build's back).
QByteArray UpdateCheckPublicKey();
void SetUpdateCheckPublicKey(const QByteArray& publicKey);

// The updater version the maker's home page announces ("2.05"); empty until
// the home page was read.
QString AnnouncedUpdaterVersion();
void SetAnnouncedUpdaterVersion(const QString& version);

// The updater program of the program folder.
QString UpdaterProgramPath();

// Starts the updater program with its one argument (platform/UpdaterArguments.h):
// never elevated, never through a shell, not waited for. True when it
// started; a failed start is for the caller to ignore or report.
bool StartUpdater(const QString& argument, const QString& updaterPath);
bool StartUpdater(const QString& argument);

// Starts the updater to install the announced update over the installed
// version (times 100, 540 for 5.40).
bool StartUpdateInstall(int installedVersion, const QString& updaterPath);

// True when the updater's file version is below the announced one (an
// announced version that is no usable number asks for nothing).
bool UpdaterNeedsUpdate(const QString& announced, const QString& updaterPath);

// Starts the updater with "/update-myself" (never elevated, not waited for)
// when it needs an update. True when it started.
bool UpdateUpdaterIfNeeded(const QString& announced, const QString& updaterPath);
void UpdateUpdaterIfNeeded();

// The way every caller lets an outdated updater replace itself before it
// starts a job: "/update-myself" is run and waited for (at most
// kSelfUpdateWaitMs, or until stop is set), so the job started next never
// meets a self-update that still holds the one-updater lock. True when the
// updater needed nothing or the self-update ended (whatever its result: the
// old updater then does the job); false when stopped or it did not end.
constexpr int kSelfUpdateWaitMs = 5 * 60 * 1000;
bool UpdateUpdaterAndWait(const QString& announced, const QString& updaterPath,
                          const std::atomic<bool>* stop = nullptr);
