#include "scraperviews/TvdbLanguageFetch.h"

#include "editor/tvseries/TVSeries.h"
#include "platform/UiThread.h"
#include "platform/WorkerExceptions.h"
#include "scrapers/tvdb/TVDbClient.h"

void TvdbLanguageFetch::Start(QObject* context, std::function<void()> done)
{
    Stop();
    const quint64 generation = ++m_generation;
    m_running = true;
    m_stop = std::make_shared<std::atomic<bool>>(false);
    m_thread = std::thread([this, stop = m_stop, context, done = std::move(done), generation]() mutable {
        // A failed fetch leaves the lists empty; the window shows them so.
        RunCatching([&stop] {
            TVSeries series;
            TVDbClient client(series);
            client.SetStopFlag(stop.get());
            client.FetchLanguages();
        });
        // The context is alive here: its owner joins this thread before it goes.
        PostCall(context, [this, done = std::move(done), generation] {
            if (generation != m_generation)
                return; // stopped or restarted after this fetch ended
            if (m_thread.joinable())
                m_thread.join();
            m_running = false;
            done();
        });
    });
}

void TvdbLanguageFetch::Cancel()
{
    if (m_stop)
        m_stop->store(true);
}

void TvdbLanguageFetch::Stop()
{
    Cancel();
    if (m_thread.joinable())
        m_thread.join();
    ++m_generation;
    m_running = false;
}
