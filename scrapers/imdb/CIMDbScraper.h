#pragma once
// The IMDb source: its HTML pages read by the page readers of this folder.
// A title or people search, the title page of a result and its parse with
// the sub-pages, the cover from the JSON-LD block, the full credits and the
// cast photos, a person's page, and IMDb's numbers of a title (ratings,
// Metascore, Top 250 rank, awards) for callers that found it elsewhere.
//
// Ids are kept as their digits: a title id without "tt", a person id without
// "nm"; both forms are accepted wherever an id comes in. The Top 250 chart is
// fetched once per scraper and reused title after title.
#include "scrapers/core/CBaseScraper.h"

#include <QStringList>

#include <memory>

class ImdbChartPage;
struct ImdbRequester;

class CIMDbScraper : public CBaseScraper
{
public:
    CIMDbScraper();
    ~CIMDbScraper() override;

    void Initialise() override;
    // Kind 3 people, any other kind titles. A single title result is loaded
    // at once; a people search loads nothing.
    int Search(const QString& query, int kind) override;
    // id: digits with or without "tt". 1 loaded; 0 when the id is no title
    // id (nothing is asked), the site did not answer, or it answered with an
    // error or a "Page not found" page.
    int LoadTitle(const QString& id) override;
    // The series marker of each result row, then the picker.
    int ChooseResult(const QString& query, int withSkip, int stored, int folderFlag,
                     const QString& fileName) override;
    int DownloadActorPhoto(int index, int synchronous) override;
    // The cover from the loaded title page's JSON-LD block; unchanged without one.
    void GetImageUrls() override;

    // Rating, votes, Metascore, Top 250 rank and awards code of the loaded
    // title, looked up on a worker for at most RatingsWaitMilliseconds (pump:
    // the calling thread's events are handled meanwhile). A late worker is
    // stopped and joined; the fields get what it had found by then.
    void LoadRatings(int pump);
    // The loaded title's place in the Top 250 (0 when absent) into its field.
    int LoadTop250Rank();
    // The loaded title's awards code (English page; empty when not fetched).
    void LoadAwardsText();
    // The Top 250 ids by rank, for FindInTop250List. Returns 1.
    int LoadTop250List();
    // 1-based rank of an exactly equal id (digits) in the list, -1 when absent.
    int FindInTop250List(const QString& id) const;
    const QStringList& Top250List() const { return m_top250; }

    // The full-credits page of a title (digits with or without "tt") into
    // the page text: 1 loaded, 0 refused, failed or not found.
    int LoadFullCredits(const QString& id);
    // Every member of the older cast table of the page text: names, ids and
    // photo addresses (characters empty).
    void ParseCastList();
    // First cast member whose name equals name (case counts); -1 when none.
    int FindCastByName(const QString& name) const;
    bool HasCastPhoto(int index) const;
    // A person's page (key with or without "nm"): the result ids hold the
    // key's digits, the titles the name when found, the image addresses the
    // photo (or an empty entry). 1 when the name was found.
    int LoadActorPage(const QString& personId);

    bool IsPeopleSearch() const { return m_peopleSearch; }
    int IsPhotoWorker() const { return m_photoWorker; }

    // The longest wait of LoadRatings.
    static constexpr int DefaultRatingsWaitMilliseconds = 300000;
    void SetRatingsWaitMilliseconds(int milliseconds) { m_ratingsWait = milliseconds; }

protected:
    ParseJob MakeParseJob() const override;
    QString ActorPhotoAddress(int index) const override;
    PickerRequest MakePickerRequest(const QString& query, int withSkip, int stored, int folderFlag,
                                    const QString& fileName) const override;

private:
    ImdbRequester Requester(const std::atomic<bool>* stop = nullptr) const;

    QString m_page;           // the last page fetched by Search, LoadTitle or LoadFullCredits
    QString m_loadedTitleId;  // digits of the title whose page m_page holds; empty otherwise
    bool m_peopleSearch = false;
    int m_photoWorker = 0;
    int m_actorIndex = -1;
    int m_ratingsWait = DefaultRatingsWaitMilliseconds;
    QStringList m_top250;
    std::shared_ptr<ImdbChartPage> m_chart;
};
