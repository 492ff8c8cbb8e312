#pragma once
// The "About" page of the options sheet (dialog 12430): the program's
// version (the version mark of the running program) and build time, the
// user's locale, the screen's text size and the data folder, links to the
// maker's web site, FAQ, online help and contact page (http(s) only), the
// donation plea and button, and Check for Updates. The check compares the
// version the maker's home page announced as the program started with the
// running one: a newer version is offered in the new-version dialog, a
// hotfix of the running version in the program's message box. When the
// user agrees, it starts the updater (never elevated) with the matching
// argument both programs share, ends the sheet and has the main window end
// so that the updater can replace the program. An updater older than the
// announced one first updates itself; the install or hotfix waits for that
// run to end, as only one updater runs at a time. The page stores nothing.
#include "ui/COptionsPage.h"

#include <QString>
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
    // True from the click until the check has ended (while it asks, and
    // while the updater updates itself).
    bool Checking() const { return m_checking; }

signals:
    // The check has ended (after its message, or once the updater started).
    void updateCheckDone();

protected:
    void OnInitPage() override;

private:
    void CheckForUpdates();
    // Runs the updater's self-update on a worker, then starts the updater
    // with the argument unless the sheet closed meanwhile.
    void UpdateUpdaterThenStart(const QString& argument);
    // Starts the updater; says so when it cannot be started.
    bool StartUpdaterOrTell(const QString& argument);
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
    int m_hotfix = 0; // the hotfix being deployed, else 0
    bool m_checking = false;
    bool m_watchingSheet = false;
    bool m_busyCursor = false;
};
