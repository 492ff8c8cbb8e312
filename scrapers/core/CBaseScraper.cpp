/*
 * Gives scrapers their common flow: picking a search result, loading it, and running parsing and
 * photo downloads on worker threads with a time limit. ChooseResult settles the current result
 * that LoadCurrentResult then loads, while Search and LoadTitle find nothing unless a subclass
 * replaces them. A worker that misses its limit is parked in m_workers, joined by a later
 * ReapFinishedWorkers once it ends, or at the latest by the destructor. That list has no lock, so
 * these calls belong on one thread.
 */
#include "scrapers/core/CBaseScraper.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "collection/PersonRenumbering.h"
#include "scrapers/http/FileDownloads.h"

#include <QCoreApplication>
#include <QDir>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>

// One worker of the scraper and what it shares with the waiting caller. The
// worker writes only into this state (and its photo file), which it owns
// together with the scraper.
struct CBaseScraper::Worker {
    // The mutex guards done and result; stop is atomic, so the work can poll it without locking.
    struct State {
        std::atomic<bool> stop{false};
        std::mutex mutex;
        std::condition_variable ended;
        bool done = false;
        int result = 0;
    };
    std::shared_ptr<State> state = std::make_shared<State>();
    // Must be joined before the Worker is destroyed, because destroying a joinable std::thread
    // terminates the program.
    std::thread thread;

    void Start(std::function<int(State&)> work)
    {
        PublishSettings(); // the worker reads the settings as they are now
        // The thread holds its own reference to the state. The work must not let an exception
        // escape, which would end the program.
        thread = std::thread([s = state, work = std::move(work)] {
            const int result = work(*s);
            const std::lock_guard lock(s->mutex);
            s->result = result;
            s->done = true;
            s->ended.notify_all();
        });
    }

    bool Done() const
    {
        const std::lock_guard lock(state->mutex);
        return state->done;
    }

    // Waits until the worker ended or the milliseconds passed; with pump,
    // the calling thread's events are handled every 10 ms meanwhile.
    bool WaitFor(int milliseconds, bool pump) const
    {
        // Fixed once, so early wake-ups do not lengthen the wait. The loop tests done before the
        // time, so work that ends while events are handled still counts as ended, even slightly
        // past the deadline.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        std::unique_lock lock(state->mutex);
        while (!state->done) {
            const auto now = std::chrono::steady_clock::now();
            if (now >= deadline)
                return false;
            if (!pump) {
                state->ended.wait_until(lock, deadline);
                continue;
            }
            state->ended.wait_until(lock, std::min(deadline, now + std::chrono::milliseconds(10)));
            if (state->done)
                break;
            // The lock is released while events run, so the worker can store its result and a
            // handler that asks Done() does not deadlock.
            lock.unlock();
            if (QCoreApplication::instance() != nullptr)
                QCoreApplication::processEvents();
            lock.lock();
        }
        return true;
    }
};

CBaseScraper::CBaseScraper() = default;

CBaseScraper::~CBaseScraper()
{
    // All the flags are set before the first join, so the workers wind down side by side and the
    // wait is for the slowest, not for the sum.
    for (const auto& worker : m_workers)
        worker->state->stop = true;
    for (const auto& worker : m_workers)
        if (worker->thread.joinable())
            worker->thread.join();
}

int CBaseScraper::Search(const QString&, int)
{
    return 0;
}

int CBaseScraper::LoadTitle(const QString&)
{
    return 0;
}

int CBaseScraper::LoadFirstResult()
{
    // With no results At throws std::out_of_range instead of returning 0.
    return LoadTitle(At(m_results.ids, 0));
}

int CBaseScraper::LoadCurrentResult()
{
    return LoadTitle(At(m_results.ids, m_currentResult));
}

QString CBaseScraper::At(const QStringList& list, int i)
{
    if (i < 0 || i >= list.size())
        throw std::out_of_range("scraper list index out of range");
    return list.at(i);
}

// Accepts 1 to 12 ASCII digits, optionally after "tmdb-": "287" and "tmdb-287" pass, "tmdb-" and
// "nm287" do not. The id goes into a file name, and this keeps path separators out of it.
bool CBaseScraper::IsPhotoCastId(const QString& castId)
{
    QStringView digits(castId);
    if (digits.startsWith(QLatin1String("tmdb-")))
        digits = digits.mid(5);
    if (digits.isEmpty() || digits.size() > 12)
        return false;
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

PickerRequest CBaseScraper::MakePickerRequest(const QString& query, int withSkip, int stored, int folderFlag,
                                              const QString& fileName) const
{
    PickerRequest request;
    request.query = query;
    request.fileName = fileName;
    request.withSkip = withSkip != 0;
    request.stored = stored;
    request.folder = folderFlag != 0;
    // value() yields an empty entry where one of the lists is shorter, so a row with missing
    // details still appears.
    for (int i = 0; i < m_results.count(); ++i) {
        PickerRow row;
        row.title = m_results.titles.value(i);
        row.imageUrl = m_results.imageUrls.value(i);
        row.year = m_results.years.value(i);
        const QString marker = m_results.seriesMarkers.value(i);
        if (!marker.isEmpty())
            row.year += QLatin1Char(' ') + marker;
        row.description = m_results.descriptions.value(i);
        row.footer = m_results.extras.value(i);
        row.subtitle = m_results.genres.value(i);
        request.rows.push_back(row);
    }
    return request;
}

int CBaseScraper::ChooseResult(const QString& query, int withSkip, int stored, int folderFlag,
                               const QString& fileName)
{
    // A single result is taken without asking. An empty list still goes to the picker, where the
    // user can enter another search text.
    if (m_results.count() == 1) {
        m_currentResult = 0;
        return PickerChosen;
    }
    const PickerRequest request = MakePickerRequest(query, withSkip, stored, folderFlag, fileName);
    // Forgets the earlier choice, so that after a cancelled pick LoadCurrentResult throws instead
    // of loading an old row.
    m_currentResult = -1;
    const PickerAnswer answer = m_picker ? m_picker->Pick(request) : PickerAnswer{};
    if (answer.endCode == PickerChosen) {
        if (answer.selectedRow >= 0 && answer.selectedRow < m_results.count())
            TakeChosenRow(answer.selectedRow);
        else
            return PickerCancelled; // nothing was picked: nothing changes
    } else if (answer.endCode != PickerCancelled) {
        // The remaining end codes carry the text for a new search, which the caller recognises by
        // the returned code.
        m_newQuery = answer.searchText;
    }
    return answer.endCode;
}

void CBaseScraper::ReapFinishedWorkers()
{
    for (auto it = m_workers.begin(); it != m_workers.end();) {
        if ((*it)->Done()) {
            (*it)->thread.join();
            // erase() returns the next element, so the iterator advances by itself in the other
            // branch alone.
            it = m_workers.erase(it);
        } else {
            ++it;
        }
    }
}

// Returns true if the work ended in time. A late worker is told to stop and is then either joined,
// which can block past the limit, or parked; the work must therefore own whatever it uses. During
// the wait the worker is not yet in m_workers, so a nested call from pumped events cannot reap it.
bool CBaseScraper::RunBounded(Work work, int milliseconds, bool pump, bool joinWhenLate)
{
    ReapFinishedWorkers();
    auto worker = std::make_unique<Worker>();
    worker->Start([work = std::move(work)](Worker::State& s) {
        work(s.stop);
        return 0;
    });
    // A limit of zero or less means no waiting at all: the work is flagged to stop at once and
    // counts as late.
    const bool ended = milliseconds > 0 && worker->WaitFor(milliseconds, pump);
    if (!ended)
        worker->state->stop = true;
    if (ended || joinWhenLate)
        worker->thread.join();
    else
        m_workers.push_back(std::move(worker));
    return ended;
}

int CBaseScraper::ParseTitle(int pump)
{
    ParseJob job = MakeParseJob();
    if (!job)
        return 0;
    struct Outcome {
        int success = 0;
        ScraperFields fields;
    };
    // Shared with the worker, which may outlive this call when it is late.
    auto outcome = std::make_shared<Outcome>();
    const int limit = SettingsSnapshot().MaxHTMLParsing;
    const bool ended = RunBounded(
        [job = std::move(job), outcome](const std::atomic<bool>& stop) {
            outcome->success = job(outcome->fields, stop);
        },
        limit, pump != 0, false);
    // The late worker may still be writing to the outcome, so it is not read and m_fields keeps
    // its old values.
    if (!ended)
        return 0;
    // The worker has been joined, so no lock is needed. The fields are replaced even if the job
    // reports no success.
    m_fields = std::move(outcome->fields);
    return outcome->success;
}

// The result tells whether the attempt is over, not whether a photo was saved: a missing address,
// an unsuitable id and a failed download also give 1. Zero means the transfer is still running.
int CBaseScraper::DownloadActorPhoto(int index, int synchronous)
{
    ReapFinishedWorkers();
    const QString castId = GetCastId(index);
    const QString address = ActorPhotoAddress(index);
    if (address.isEmpty() || !IsPhotoCastId(castId))
        return 1;
    const QString folder = GetActorsFolder();
    QDir().mkpath(folder);
    const QString fileName = ActorPhotoPath(castId, folder);
    const PhotoFinish finish = MakePhotoFinish();
    // Captured by value, since the download may outlive this call.
    auto download = [address, fileName, finish](const std::atomic<bool>* stop) {
        const int ok = DownloadPictureToFile(address, fileName, stop, MaxDownloadedPhotoBytes);
        if (ok != 0 && finish && !(stop != nullptr && stop->load()))
            finish(fileName);
        return 1;
    };
    if (synchronous != 0) {
        // Inline, the scraper's stop flag ends the transfer.
        download(m_stop);
        return 1;
    }
    auto worker = std::make_unique<Worker>();
    worker->Start([download](Worker::State& s) { return download(&s.stop); });
    const bool ended = worker->WaitFor(PhotoWaitMilliseconds, true);
    if (ended)
        worker->thread.join();
    else
        m_workers.push_back(std::move(worker));
    return ended ? 1 : 0;
}
