#pragma once
// The first fetch of TheTVDB's language list for a window that shows it:
// on a worker of its own, so the window stays usable while the service is
// slow to answer or never does. The worker's requests carry a stop flag:
// Cancel sets it and the wait ends within a moment (the transfer looks at
// the flag at least every 100 ms); Stop, also on destruction, sets it and
// joins the worker, so after Stop no worker runs and no result arrives.
// The languages land in the process-wide lists (TvdbLanguages.h).
#include <QtGlobal>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class QComboBox;
class QObject;

class TvdbLanguageFetch
{
public:
    TvdbLanguageFetch() = default;
    TvdbLanguageFetch(const TvdbLanguageFetch&) = delete;
    TvdbLanguageFetch& operator=(const TvdbLanguageFetch&) = delete;
    ~TvdbLanguageFetch() { Stop(); }

    // Stops a running fetch, then starts one; done runs on context's
    // thread once the worker has ended, whether the lists were filled, the
    // fetch failed or it was cancelled (context must outlive this object
    // or be the object that owns it).
    void Start(QObject* context, std::function<void()> done);
    // Asks the running fetch to end; done still comes when it has.
    void Cancel();
    void Stop();
    // A fetch was started and its done has not run yet.
    bool IsRunning() const { return m_running; }

private:
    std::thread m_thread;
    std::shared_ptr<std::atomic<bool>> m_stop;
    quint64 m_generation = 0;
    bool m_running = false;
};

// The process-wide language names into combo, selecting the TVDBLanguageId
// setting's language (the first when it is not listed; none when empty).
void ShowTvdbLanguages(QComboBox& combo);
