#pragma once
// The "About" page of the options sheet (dialog 12430): the program's
// version (the version mark of the running program) and build time, the
// user's locale, the screen's text size and the data folder, links to the
// maker's web site, FAQ, online help and contact page (http(s) only), the
// donation plea and button, and Check for Updates. The check reads the
// update script on a worker thread; when a newer version is announced and
// the user agrees, it starts the updater (never elevated) with the one
// argument both programs share, ends the sheet and has the main window end
// so that the updater can replace the program. An updater older than the
// announced one first updates itself; the install waits for that run to
// end, as only one updater runs at a time. The page stores nothing.
#include "ui/COptionsPage.h"

#include <QStringList>
#include <atomic>
#include <thread>

class CAboutOptionsPage : public COptionsPage
{
    Q_OBJECT
public:
    enum ControlId : int
    {
        IdLogo = 1351,
        IdWebsiteLabel = 1362,
        IdFaqLabel = 1363,
        IdHelpLabel = 1364,
        IdEmailLabel = 1365,
        IdWebsite = 1356,
        IdFaq = 1358,
        IdHelp = 1359,
        IdEmail = 1357,
        IdCheckForUpdates = 277,
        IdVersionLabel = 1040,
        IdVersion = 12347,
        IdBuildLabel = 1041,
        IdBuild = 12348,
        IdLocaleLabel = 1043,
        IdLocale = 12349,
        IdFontSizeLabel = 1044,
        IdFontSize = 1046,
        IdDataFolderLabel = 1045,
        IdDataFolder = 1048,
        IdDonationPlea = 1361,
        IdDonate = 1042,
        IdStripComments = 1419,
    };

    explicit CAboutOptionsPage(QWidget* parent = nullptr);
    ~CAboutOptionsPage() override;

    void StoreSettings() override {}
    void TranslateControls() override;

    // "5.40" for 540.
    static QString VersionText(int version);
    // The running program's version times 100: its version mark, else the
    // version it was built as.
    static int RunningVersion();
    // "125%" at 120 dots per inch.
    static QString FontSizeText(double logicalDotsPerInch);
    // The four links' addresses: web site, FAQ, online help, contact page.
    static QStringList LinkAddresses();

    // The updater the check starts (the program folder's by default).
    void SetUpdaterProgram(const QString& path) { m_updater = path; }
    // True while the check waits for the update script.
    bool Checking() const { return m_checking; }

signals:
    // The check has ended (after its message, or once the updater started).
    void updateCheckDone();

protected:
    void OnInitPage() override;

private:
    void CheckForUpdates();
    void OnScriptRead(bool read, int announced);
    // Runs the updater's self-update on a worker, then starts the install
    // unless the sheet closed meanwhile.
    void UpdateUpdaterThenInstall(int running);
    // Starts the install; says so when the updater cannot be started.
    bool StartInstall(int running);
    // The check is over; once the updater started the sheet and the main
    // window end.
    void EndCheck(bool updaterStarted);
    void StripCommentsOfAFile();
    // The wait cursor over the whole program while the check runs; set
    // once, ended once (also when the page goes first).
    void ShowBusyCursor(bool busy);

    QString m_fontSize;
    QString m_dataFolder;
    QString m_updater;
    std::thread m_check;
    std::atomic<bool> m_stop{false};
    bool m_checking = false;
    bool m_watchingSheet = false;
    bool m_busyCursor = false;
};
