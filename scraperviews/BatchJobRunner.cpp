#include "scraperviews/BatchJobRunner.h"

#include "app/AppSettings.h"
#include "collection/MovieStore.h"
#include "scraperviews/CIMDBLogging.h"
#include "ui/MessagePump.h"
#include "ui/ModalWindows.h"

#include <atomic>
#include <exception>
#include <thread>

namespace {

class RunningMark
{
public:
    explicit RunningMark(BatchJobState& state) : m_state(state) { m_state.SetRunning(true); }
    ~RunningMark() { m_state.SetRunning(false); }
    RunningMark(const RunningMark&) = delete;
    RunningMark& operator=(const RunningMark&) = delete;

private:
    BatchJobState& m_state;
};

} // namespace

void RunBatchJob(QWidget* page, CIMDBLogging& window, BatchJobState& state, const BatchJob& job)
{
    if (state.IsRunning())
        return;
    const RunningMark running(state);
    window.SetStatus(job.title);
    window.Create(page);
    if (job.logFile)
        window.StartLogFile();
    window.SetShowDownloaded(job.showDownloaded);
    window.SetTotal(job.total);

    state.Reset();
    std::atomic<bool> ended{false};
    std::exception_ptr failure;
    PublishSettings(); // the worker reads the settings as they are now
    std::thread worker([&] {
        try {
            if (job.work)
                job.work(state, window);
        } catch (...) {
            failure = std::current_exception();
        }
        ended = true;
    });

    // The log window is modeless: once the page's own window has closed (as
    // the program ends, closing every modal window), nobody can answer the
    // log any more, so its waits end.
    const OwnerWindowWatch owner(page);
    PumpUntil([&] { return ended.load() || window.IsAborted() || owner.HasClosed(); }, 10);
    const bool abortedEarly = !ended.load() && !state.IsFinished();
    if (abortedEarly)
        state.RequestStop();
    PumpUntil([&] { return ended.load(); }, 10);
    worker.join();

    if (!failure) {
        if (abortedEarly && job.abortLines)
            job.abortLines(window);
        if (job.closingLines)
            job.closingLines(window, abortedEarly);
    }
    window.Finish();
    if (!failure)
        PumpUntil([&] { return window.IsClosed() || owner.HasClosed(); }, 10);
    if (job.logFile)
        window.StopLogFile();
    window.hide();
    DatabaseModified = 1;
    if (failure)
        std::rethrow_exception(failure);
}
