#pragma once
// The "Logging" page of the options sheet (dialog 17461): the switch that
// writes the batch update's and the hard-disk scan's log files, each log
// shown on a tab of its own (loaded once the page is drawn) and exported to
// a file of the user's choice, and the session-only switch that saves every
// fetched web page to disk (keys and tokens masked). Controls carry their
// numbers (GetDlgItem).
#include "ui/COptionsPage.h"

#include <functional>

class CFancyTab;
class QPlainTextEdit;

class CDebugOptionsPage : public COptionsPage
{
    Q_OBJECT
public:
    enum ControlId : int
    {
        IdTabs = 1012,
        IdLog = 1566,
        IdEnableLogging = 1005,
        IdWritePages = 1006,
        IdExport = 1564,
    };
    enum Tab : int
    {
        BatchUpdateTab = 0,
        HardDiskTab = 1,
    };

    explicit CDebugOptionsPage(QWidget* parent = nullptr);

    void StoreSettings() override;
    void TranslateControls() override;
    bool OnKillActive() override;

    // The log file of a tab.
    static QString LogFileOfTab(int tab);

    // Where Export writes to; empty is Cancel. Tests put their own in place.
    using FileChooser = std::function<QString(QWidget* parent)>;
    void SetExportFileChooser(FileChooser chooser) { m_chooseExportFile = std::move(chooser); }

    // Shows the log of the tab ("Loading..." first) and selects the tab.
    void ShowLog(int tab);
    // The text shown for the log last loaded (what Export writes).
    const QString& LogText() const { return m_logText; }
    bool LogLoaded() const { return m_logLoaded; }

signals:
    void logShown();

protected:
    void OnInitPage() override;

private:
    void ReadControls();
    void Export();

    CFancyTab* m_tabs = nullptr;
    QPlainTextEdit* m_log = nullptr;
    FileChooser m_chooseExportFile;
    QString m_logText;
    bool m_logLoaded = false;
};
