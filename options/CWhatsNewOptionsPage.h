#pragma once
// The "What's New?" page of the options sheet (dialog 12441): the
// what's-new lines of the update script on the maker's site, under a header
// naming the announced version (the running one until a script was read),
// and the donation button. The script is fetched once per sheet, when the
// page is first shown, on a worker thread: the page says it is waiting and
// the sheet stays usable; closing the sheet stops a transfer that hangs. The
// page stores nothing.
#include "ui/COptionsPage.h"

#include <QStringList>
#include <atomic>
#include <thread>

class CWhatsNewOptionsPage : public COptionsPage
{
    Q_OBJECT
public:
    enum ControlId : int
    {
        IdHeader = 1231,
        IdList = 1444,
        IdDonate = 1042,
    };

    explicit CWhatsNewOptionsPage(QWidget* parent = nullptr);
    ~CWhatsNewOptionsPage() override;

    void StoreSettings() override {}
    void TranslateControls() override;

    // True from the first showing until the fetch has ended.
    bool Fetching() const { return m_fetching; }
    // The version the script announced (times 100); 0 until one was read.
    int AnnouncedVersion() const { return m_announced; }
    // The header's text for an announced version (0: the running version).
    static QString HeaderText(int announcedVersion);

signals:
    // The fetch has ended, with or without a script.
    void scriptRead();

protected:
    void OnInitPage() override;

private:
    void OnScriptRead(bool read, const QStringList& lines, int version);

    std::thread m_fetch;
    std::atomic<bool> m_stop{false};
    bool m_fetching = false;
    int m_announced = 0;
};
