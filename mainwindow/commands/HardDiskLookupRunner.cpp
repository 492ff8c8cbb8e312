#include "mainwindow/commands/HardDiskLookupRunner.h"

#include "batch/BatchLog.h"
#include "batch/HardDiskLookup.h"
#include "media/harddisk/ScanLog.h"
#include "scraperviews/HardDiskLookupWindows.h"

namespace {

// The lookup's lines go into the scan dialog's log; the dialog shows its
// own busy bar, so positions are not shown.
class ScanLogSink : public BatchLog
{
public:
    explicit ScanLogSink(ScanLog& log) : m_log(log) {}
    void SetTotal(int) override {}
    void SetPosition(int) override {}
    void AddLine(const QString& text) override { m_log.AddLogLine(text); }
    void ReplaceLastLine(const QString& text) override { m_log.ReplaceLastLogLine(text); }

private:
    ScanLog& m_log;
};

} // namespace

void LookUpNewTitles(const HardDiskLookupRequest& request)
{
    if (request.log == nullptr || request.abortRequested == nullptr)
        return;
    ScanLogSink sink(*request.log);
    const HardDiskLookupOptions options{request.mode, request.singleMatchFirst, request.useFirstEntry,
                                        request.createNfo, request.useMediaInfo};
    RunHardDiskLookup(request.movies, options, HardDiskLookupWindows(), *request.abortRequested, sink);
}
