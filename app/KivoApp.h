#pragma once
// The catalogue's application object: start-up in its fixed order, the run
// of the main window, and the exit that leaves the crash marker at 1.
//
// The shell sits below the windows, so what lives above it (the main window,
// the database list, the toolkit's monitor list and progress window, the
// dialog font) reaches start-up through hooks that the program sets before
// InitInstance. An empty hook does nothing (or its documented default).
#include "app/PrivateFonts.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

class SingleInstance;

// The shared progress window as start-up uses it: opened as a busy bar by
// the hook that makes it, lines added, closed when destroyed.
class StartupProgressWindow
{
public:
    virtual ~StartupProgressWindow() = default;
    virtual void AddLine(const QString& line) = 0;
};

struct KivoAppHooks
{
    // Runs the main window modally: constructed, handed the start-up message
    // (with its display time) when there is one, run, destroyed.
    std::function<void(const QString& startupMessage, int displayMs)> runMainWindow;
    // Ends every modal loop that runs (the main window's included), as the
    // user closing the windows would.
    std::function<void()> closeWindows;
    // Another start of the program asked this one to come to the front.
    std::function<void()> activateMainWindow;
    // Fills the database list and the current database (default: the first
    // database only).
    std::function<void()> selectCurrentDatabase;
    // The toolkit's monitor list.
    std::function<void()> enumerateMonitors;
    std::function<void()> freeMonitors;
    // The font every dialog gets.
    std::function<void(const QString& family, int points)> setDialogFont;
    // Opens the shared progress window as a busy bar with the red clock.
    std::function<std::unique_ptr<StartupProgressWindow>()> openBusyProgress;
    // Keeps handling window events for that many milliseconds (default: this
    // thread's event loop, ended by a timer).
    std::function<void(int milliseconds)> pumpMessagesFor;
    // The local date and time (default: the system clock).
    std::function<QDateTime()> now;
    // Downloads the missing private fonts in the background (default: on,
    // through the platform's safe download).
    bool downloadFonts = true;
    PrivateFonts::Downloader fontDownloader;
    // Where the single-instance lock lives (default: the user's runtime folder).
    QString instanceFolder;
};

class CKivoApp
{
public:
    explicit CKivoApp(KivoAppHooks hooks);
    ~CKivoApp();
    CKivoApp(const CKivoApp&) = delete;
    CKivoApp& operator=(const CKivoApp&) = delete;

    // Start-up, then the main window's modal loop; always returns false once
    // that loop has ended (or at once for a second instance).
    bool InitInstance();
    // Writes the settings and "kivo.cfg" with the crash marker at 1 (not for
    // a second instance); returns the process exit code.
    int ExitInstance();

    // Ends the program as closing its window does: the windows' loops end,
    // and a main window that has not started yet is not run. Safe to call at
    // any time on the user-interface thread (termination signals).
    void RequestEnd();

    // 1 when another instance was found at start-up.
    int SecondInstance = 0;

private:
    void StartLocaleAndScreen();
    void ReadFirstSettings();
    void SelectDatabaseAndLanguage();
    void PrepareBackupFolder();
    void MoveDataFromDocuments();
    void MakePreUpgradeBackups();
    void InstallPrivateFonts();
    void MakeAutomaticBackup();
    void RunMainWindow();
    QDateTime Now() const;
    void PumpMessagesFor(int milliseconds);

    KivoAppHooks m_hooks;
    std::unique_ptr<SingleInstance> m_instance;
    std::unique_ptr<PrivateFonts> m_fonts;
    bool m_endRequested = false;
    int m_successfullyEnded = 1;
    int m_lastRanVersion = 0;
    int m_lastRanHotfix = 0;
    QString m_databasePath;
};
