#include "scraperviews/TvdbLanguageFetch.h"

#include "app/AppSettings.h"
#include "collection/tvseries/TVSeries.h"
#include "platform/UiThread.h"
#include "platform/WorkerExceptions.h"
#include "scrapers/tvdb/TVDbClient.h"
#include "scrapers/tvdb/TvdbLanguages.h"

#include <QComboBox>

#include <algorithm>

void TvdbLanguageFetch::Start(QObject* context, std::function<void()> done)
{
    Stop();
    const quint64 generation = ++m_generation;
    m_running = true;
    m_stop = std::make_shared<std::atomic<bool>>(false);
    PublishSettings(); // the worker reads the settings as they are now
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

void ShowTvdbLanguages(QComboBox& combo)
{
    combo.clear();
    combo.addItems(TVDbLanguageNames());
    const auto at = TVDbLanguageIds().indexOf(Settings().TVDBLanguageId);
    combo.setCurrentIndex(combo.count() > 0 ? static_cast<int>(std::max<qsizetype>(0, at)) : -1);
}
