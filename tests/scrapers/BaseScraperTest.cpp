// The scraper frame: the bounded parse, the photo wait, the picker and the
// indexed getters, with a stalling loopback server.
#include "app/AppSettings.h"
#include "app/Folders.h"
#include "scrapers/core/CBaseScraper.h"
#include "scrapers/http/FetchUrlText.h"
#include "tests/scrapers/support/ImdbFixtureSite.h"
#include "tests/scrapers/support/WebTestEnvironment.h"
#include "tests/scrapers/support/ScriptedPicker.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace {

// A scraper whose parse fetches one address (with the parse's stop flag) and
// takes the answer as its title; its results and cast are set directly.
class FetchingScraper : public CBaseScraper
{
public:
    explicit FetchingScraper(QString address) : m_address(std::move(address)) {}
    void SetResults(const ScraperResults& results) { m_results = results; }
    void SetCast(const QStringList& names, const QStringList& ids, const QStringList& photos)
    {
        m_fields.castNames = names;
        m_fields.castIds = ids;
        m_fields.castPhotoUrls = photos;
        m_fields.characters = QStringList(names.size(), QString());
    }
    QStringList loaded;
    int LoadTitle(const QString& id) override
    {
        loaded << id;
        return 1;
    }

protected:
    ParseJob MakeParseJob() const override
    {
        return [address = m_address](ScraperFields& fields, const std::atomic<bool>& stop) {
            FetchTextOptions options;
            options.stop = &stop;
            const FetchedText page = FetchUrlText(address, options);
            if (!page.ok)
                return 0;
            fields.title = page.text;
            return 1;
        };
    }

private:
    QString m_address;
};

ScraperResults ThreeResults()
{
    ScraperResults r;
    r.titles = {"Alien", "Aliens", "Alien 3"};
    r.ids = {"movie/348", "movie/679", "movie/8077"};
    r.years = {"1979", "1986", "1992"};
    r.imageUrls = {"", "", ""};
    r.descriptions = {"a", "b", "c"};
    r.genres = {"Horror", "", ""};
    r.extras = {"", "", ""};
    r.seriesMarkers = {"", " TV Series", ""};
    return r;
}

void SetMaxParsing(int milliseconds)
{
    UpdateSettings([milliseconds](AppSettings& s) { s.MaxHTMLParsing = milliseconds; });
}

} // namespace

TEST(BaseScraper, ParseHandsOverFieldsOnlyWhenItEndsInTime)
{
    WebTestEnvironment env;
    env.server().reply("/fast", CannedReply::Text("Alien"));
    CannedReply stalled = CannedReply::Text(std::string(4000, 'x'));
    stalled.stallAfter = 10;
    env.server().reply("/stall", stalled);

    SetMaxParsing(30000);
    {
        FetchingScraper scraper(env.url("site.localhost", "/fast"));
        EXPECT_EQ(scraper.ParseTitle(1), 1);
        EXPECT_EQ(scraper.GetTitle(), QStringLiteral("Alien"));
    }
    // 0 starts the worker and stops it at once: the flag stays 0, no fields.
    SetMaxParsing(0);
    {
        FetchingScraper scraper(env.url("site.localhost", "/fast"));
        EXPECT_EQ(scraper.ParseTitle(0), 0);
        EXPECT_TRUE(scraper.GetTitle().isEmpty());
    }
    // A stalled answer: 0 within the bound, and the scraper goes at once,
    // its worker's transfer ended by the stop flag.
    SetMaxParsing(200);
    for (const int pump : {0, 1}) {
        QElapsedTimer timer;
        timer.start();
        auto scraper = std::make_unique<FetchingScraper>(env.url("site.localhost", "/stall"));
        EXPECT_EQ(scraper->ParseTitle(pump), 0) << pump;
        EXPECT_LT(timer.elapsed(), 500) << pump;
        EXPECT_TRUE(scraper->GetTitle().isEmpty());
        // A later parse while the abandoned one still winds down.
        EXPECT_EQ(scraper->ParseTitle(pump), 0) << pump;
        timer.restart();
        scraper.reset();
        EXPECT_LT(timer.elapsed(), 500) << pump;
    }
}

TEST(BaseScraper, IndexedGettersThrowOutsideTheirList)
{
    FetchingScraper scraper(QString{});
    scraper.SetCast({"Sigourney Weaver"}, {"tmdb-10205"}, {""});
    scraper.SetResults(ThreeResults());
    EXPECT_EQ(scraper.GetCastName(0), QStringLiteral("Sigourney Weaver"));
    EXPECT_THROW(scraper.GetCastName(scraper.GetCastCount()), std::out_of_range);
    EXPECT_THROW(scraper.GetCharacter(-1), std::out_of_range);
    EXPECT_THROW(scraper.GetDirector(0), std::out_of_range);
    EXPECT_THROW(scraper.GetResultId(3), std::out_of_range);
    // No current result before a choice.
    EXPECT_THROW(scraper.GetCurrentResultTitle(), std::out_of_range);
    EXPECT_EQ(scraper.GetResultYear(2), QStringLiteral("1992"));
}

TEST(BaseScraper, ChooseResultThroughThePicker)
{
    struct Case {
        int endCode;
        int row;
        const char* text;
        int current; // -2: the current result throws
        const char* newQuery;
    };
    const Case cases[] = {
        {1, 1, "", 1, ""},                 // chosen: row 1 is current
        {2, 0, "", -2, ""},                // cancelled: nothing changes
        {11, -1, "alien 3", -2, "alien 3"}, // skipped or search again: the edited text
        {3, -1, "aliens", -2, "aliens"},
        {1, 7, "", -2, ""},                // a row outside the results counts as cancelled
    };
    for (const Case& c : cases) {
        FetchingScraper scraper(QString{});
        scraper.SetResults(ThreeResults());
        auto picker = std::make_shared<ScriptedPicker>(
            PickerAnswer{c.endCode, c.row, QString::fromLatin1(c.text)});
        scraper.SetResultPicker(picker);
        const int expected = (c.endCode == 1 && c.row > 2) ? 2 : c.endCode;
        EXPECT_EQ(scraper.ChooseResult(QStringLiteral("alien"), 1, 42, 1, QStringLiteral("/m/Alien")), expected)
            << c.endCode;
        EXPECT_EQ(picker->shown, 1);
        EXPECT_EQ(scraper.GetNewQuery(), QString::fromLatin1(c.newQuery));
        if (c.current == -2) {
            EXPECT_THROW(scraper.GetCurrentResultId(), std::out_of_range) << c.endCode;
        } else {
            EXPECT_EQ(scraper.GetCurrentResult(), c.current);
            EXPECT_EQ(scraper.LoadCurrentResult(), 1);
            EXPECT_EQ(scraper.loaded, QStringList{QStringLiteral("movie/679")});
        }
        // What the picker was given.
        ASSERT_EQ(picker->last.rows.size(), 3u);
        EXPECT_EQ(picker->last.query, QStringLiteral("alien"));
        EXPECT_EQ(picker->last.fileName, QStringLiteral("/m/Alien"));
        EXPECT_TRUE(picker->last.withSkip);
        EXPECT_TRUE(picker->last.folder);
        EXPECT_EQ(picker->last.stored, 42);
        EXPECT_EQ(picker->last.rows[1].year, QStringLiteral("1986  TV Series"));
        EXPECT_EQ(picker->last.rows[0].subtitle, QStringLiteral("Horror"));
    }

    // One result: no picker, result 0 is current.
    FetchingScraper one(QString{});
    ScraperResults single = ThreeResults();
    for (QStringList* column : {&single.titles, &single.ids, &single.years, &single.imageUrls,
                                &single.descriptions, &single.genres, &single.extras, &single.seriesMarkers})
        column->resize(1);
    one.SetResults(single);
    auto picker = std::make_shared<ScriptedPicker>(PickerAnswer{2, -1, {}});
    one.SetResultPicker(picker);
    EXPECT_EQ(one.ChooseResult(QStringLiteral("alien"), 0, 0, 0, QString()), 1);
    EXPECT_EQ(picker->shown, 0);
    EXPECT_EQ(one.GetCurrentResultId(), QStringLiteral("movie/348"));
    EXPECT_EQ(one.LoadFirstResult(), 1);

    // Without a picker the choice counts as cancelled.
    FetchingScraper none(QString{});
    none.SetResults(ThreeResults());
    EXPECT_EQ(none.ChooseResult(QStringLiteral("alien"), 0, 0, 0, QString()), 2);
}

TEST(BaseScraper, PhotoDownloadsNamedByCheckedCastIds)
{
    WebTestEnvironment env;
    const std::string jpeg = imdbpages::JpegBytes(8, 8, 0xff808080);
    env.server().reply("/p/a.jpg", CannedReply::Text(jpeg, "image/jpeg"));
    env.server().reply("/p/notice.jpg", CannedReply::Text("<html>Moved</html>", "image/jpeg"));
    FetchingScraper scraper(QString{});
    const QString photo = env.url("pics.localhost", "/p/a.jpg");
    const QString notice = env.url("pics.localhost", "/p/notice.jpg");
    scraper.SetCast({"A", "B", "C", "D", "E"}, {"tmdb-1", "2", "../x", "tmdb-4", "tmdb-5"},
                    {photo, photo, photo, "", notice});
    const QString folder = GetActorsFolder();
    QDir().mkpath(folder);
    QFile old(folder + "/tmdb-5.jpg");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray::fromStdString(jpeg));
    old.close();
    EXPECT_EQ(scraper.DownloadActorPhoto(0, 0), 1);
    EXPECT_EQ(scraper.DownloadActorPhoto(1, 1), 1);
    EXPECT_EQ(scraper.DownloadActorPhoto(2, 0), 1); // a cast id that is no plain key gets no photo
    EXPECT_EQ(scraper.DownloadActorPhoto(3, 0), 1); // no photo address: nothing fetched
    EXPECT_EQ(scraper.DownloadActorPhoto(4, 1), 1); // an answer that is no picture: the old photo stays
    EXPECT_EQ(QFile(folder + "/tmdb-1.jpg").size(), qint64(jpeg.size()));
    EXPECT_EQ(QFile(folder + "/2.jpg").size(), qint64(jpeg.size()));
    EXPECT_EQ(QFile(folder + "/tmdb-5.jpg").size(), qint64(jpeg.size()));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 3);
    EXPECT_FALSE(QFile::exists(folder + "/../x.jpg"));
    EXPECT_FALSE(QFile::exists(folder + "/tmdb-4.jpg"));
    EXPECT_THROW(scraper.DownloadActorPhoto(5, 0), std::out_of_range);

    for (const char* id : {"tmdb-12", "12", "nm12", "tmdb-", "tmdb-1/2", "", "tmdb-12a"})
        EXPECT_EQ(CBaseScraper::IsPhotoCastId(QString::fromLatin1(id)),
                  std::string(id) == "tmdb-12" || std::string(id) == "12")
            << id;
}

TEST(BaseScraper, StalledPhotoGivesUpAfterTenSecondsWithoutAPartialFile)
{
    WebTestEnvironment env;
    CannedReply stalled = CannedReply::Text(std::string(5000, 'j'), "image/jpeg");
    stalled.stallAfter = 100;
    env.server().reply("/p/slow.jpg", stalled);
    auto scraper = std::make_unique<FetchingScraper>(QString{});
    scraper->SetCast({"A"}, {"tmdb-7"}, {env.url("pics.localhost", "/p/slow.jpg")});
    const QString folder = GetActorsFolder();
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(scraper->DownloadActorPhoto(0, 0), 0);
    EXPECT_GE(timer.elapsed(), 9900);
    EXPECT_LT(timer.elapsed(), 12000);
    timer.restart();
    scraper.reset();
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_FALSE(QFile::exists(folder + "/tmdb-7.jpg"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{});
}

TEST(BaseScraper, StopFlagEndsAnInlinePhotoDownload)
{
    WebTestEnvironment env;
    CannedReply stalled = CannedReply::Text(std::string(5000, 'j'), "image/jpeg");
    stalled.stallAfter = 100;
    env.server().reply("/p/slow.jpg", stalled);
    FetchingScraper scraper(QString{});
    std::atomic<bool> stop{false};
    scraper.SetStopFlag(&stop);
    scraper.SetCast({"A"}, {"tmdb-7"}, {env.url("pics.localhost", "/p/slow.jpg")});
    // The user stops while the server holds the photo back.
    std::thread user([&] {
        env.server().waitForRequest("/p/slow.jpg", 10000);
        stop = true;
    });
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(scraper.DownloadActorPhoto(0, 1), 1);
    EXPECT_LT(timer.elapsed(), 2000);
    user.join();
    EXPECT_EQ(QDir(GetActorsFolder()).entryList(QDir::Files), QStringList{});
}
