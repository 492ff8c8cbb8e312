#pragma once
// The "Statistics" page of the options sheet (dialog 12423): figures about
// the open collection and its genres by popularity, computed once when the
// page is first shown. The figures of the store are taken at once; the
// episode total, which reads every series file, is counted on a worker
// thread and shown when it arrives, so that a large collection does not
// hold up the sheet. The network traffic is the session's when the page is
// made. The page changes and stores nothing.
#include "ui/COptionsPage.h"

#include "options/CollectionStatistics.h"

#include <QVector>
#include <atomic>
#include <thread>

class QLabel;
class QTreeWidget;

class CStatisticsOptionsPage : public COptionsPage
{
    Q_OBJECT
public:
    enum ControlId : int
    {
        IdValueGroup = 1297,
        IdStatisticsGroup = 1298,
        IdGenresGroup = 1299,
        IdGenreList = 1002,
        IdValueLabel = 1335,
        IdValue = 1336,
        IdEpisodes = 1342,
        IdPicture = 1351,
    };

    explicit CStatisticsOptionsPage(QWidget* parent = nullptr);
    ~CStatisticsOptionsPage() override;

    void StoreSettings() override {}
    void TranslateControls() override;

    // True once the episode total is shown.
    bool EpisodesCounted() const { return m_episodesCounted; }
    const CollectionStatistics& Figures() const { return m_figures; }

signals:
    void episodesCounted();

protected:
    void OnInitPage() override;

private:
    void AddFigure(int labelId, const char* label, int valueId, int row);
    void SetValue(int id, const QString& text);
    void OnEpisodesCounted(int episodes);

    CollectionStatistics m_figures;
    QString m_networkTraffic;
    QVector<int> m_genreOfRow;
    std::thread m_episodeCounter;
    std::atomic<bool> m_stop{false};
    bool m_episodesCounted = false;
};
