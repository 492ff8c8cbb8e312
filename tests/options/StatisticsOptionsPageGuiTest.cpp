// The Statistics page of the options sheet offscreen: the figures of a
// small collection (counts, sums, averages, the genres by popularity), the
// value and averages in two locales' decimal marks, an empty collection,
// the episode total read from the series files off the user-interface
// thread, the genre names following the language, text that fits, and
// screenshots.
#include "options/CStatisticsOptionsPage.h"

#include "app/LocaleConventions.h"
#include "app/ProcessGlobals.h"
#include "collection/FieldTexts.h"
#include "collection/MovieStore.h"
#include "collection/NameLookups.h"
#include "collection/tvseries/TVSeries.h"
#include "platform/HttpService.h"
#include "platform/SystemLocale.h"
#include "tests/options/support/PageInSheet.h"
#include "tests/options/support/PageLayoutFit.h"
#include "tests/options/support/PageRoundTripSupport.h"
#include "ui/CFancyImage.h"
#include "vocabulary/GenreTables.h"

#include <QLabel>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

namespace {

using Page = CStatisticsOptionsPage;

constexpr int Action = 0;
constexpr int Drama = 3;
constexpr int Comedy = 6;

class StatisticsOptionsPageGuiTest : public PageRoundTripTest
{
protected:
    void SetUp() override
    {
        PageRoundTripTest::SetUp();
        savedCurrency = CurrencySymbol;
        savedDecimal = MonetaryDecimalPoint;
        CurrencySymbol = QStringLiteral("$");
        MonetaryDecimalPoint = QStringLiteral(".");
    }
    void TearDown() override
    {
        CurrencySymbol = savedCurrency;
        MonetaryDecimalPoint = savedDecimal;
        PageRoundTripTest::TearDown();
    }

    struct Slot
    {
        const char* title;
        const char* genres;
        quint32 discs = 1;
        quint32 minutes = 0;
        quint32 megabytes = 0;
        quint32 cents = 0;
        quint32 imdb = 0;
        quint32 user = 0;
        bool seen = false;
        bool threeD = false;
        const char* loan = "";
    };
    int Add(const Slot& slot)
    {
        const int movie = AddMovie(QString::fromUtf8(slot.title));
        MovieStore& s = Store();
        s.genres[movie] = QString::fromUtf8(slot.genres);
        s.discCount[movie] = slot.discs;
        s.runningTime[movie] = slot.minutes;
        s.fileSize[movie] = slot.megabytes;
        s.price[movie] = slot.cents;
        s.imdbRating[movie] = slot.imdb;
        s.userRating[movie] = slot.user;
        s.flags[movie] = slot.seen ? 256 + 2 : 2;
        s.features[movie] = slot.threeD ? 0x08 : 0;
        s.loan[movie] = QString::fromUtf8(slot.loan);
        return movie;
    }
    // Five titles, one reserved slot and two series with files of 3 and 2
    // episodes.
    void BuildCollection()
    {
        Add({"Alien", "AD", 1, 117, 700, 999, 1085, 90, true, false, "Bob/20240101"});
        Add({"Brazil", "K", 2, 132, 1400, 1250, 79, 0, false, true, "|Ann/20230101\\20230201"});
        Add({"Casablanca", "DDK", 1, 102, 0, 0, 0, 70});
        Add({"Dune", "AS", 1, 155, 0, 0, 80, 0, true});
        Add({"", "A", 3, 10, 100, 5});
        const int lost = Add({"Lost", "#D", 6, 0, 0, 0, 0, 0, true});
        const int fargo = Add({"Fargo", "#K"});
        WriteSeries(Store().movieId[lost], {2, 1});
        WriteSeries(Store().movieId[fargo], {2});
        Store().directorNames = {QStringLiteral("Ridley Scott"), QStringLiteral("Terry Gilliam")};
        Store().actorNames = {QStringLiteral("Sigourney Weaver"), QStringLiteral("Jonathan Pryce"),
                              QStringLiteral("Humphrey Bogart")};
    }
    static void WriteSeries(int movieNumber, const QVector<int>& episodesPerSeason)
    {
        TVSeries series;
        series.movieNumber = movieNumber;
        series.title = QStringLiteral("Series");
        for (const int episodes : episodesPerSeason) {
            TVSeason* season = series.GetSeason(series.AddSeason());
            for (int e = 0; e < episodes; ++e)
                season->AddEpisode();
        }
        ASSERT_TRUE(series.Save(movieNumber)) << series.LastError().toStdString();
    }

    // A page in a dialog, shown, with its episode total counted.
    void Open()
    {
        page = shown.Show();
        ASSERT_TRUE(page->IsInitialized());
        ASSERT_TRUE(QTest::qWaitFor([this] { return page->EpisodesCounted(); }, 5000));
    }
    QString Value(int id) const { return Item<QLabel>(*page, id)->text(); }
    QStringList GenreRows(int rows) const
    {
        auto* list = Item<QTreeWidget>(*page, Page::IdGenreList);
        QStringList texts;
        for (int row = 0; row < rows && row < list->topLevelItemCount(); ++row)
            texts << list->topLevelItem(row)->text(0) + u'=' + list->topLevelItem(row)->text(1);
        return texts;
    }

    PageInSheet<Page> shown;
    Page* page = nullptr;
    QString savedCurrency;
    QString savedDecimal;
};

TEST_F(StatisticsOptionsPageGuiTest, FiguresOfASmallCollection)
{
    BuildCollection();
    const CollectionStatistics f = ComputeCollectionStatistics();
    EXPECT_EQ(f.slotCount, 7);
    EXPECT_EQ(f.movies, 4);
    EXPECT_EQ(f.series, 2);
    EXPECT_EQ(f.reserved, 1);
    EXPECT_EQ(f.movies3D, 1);
    EXPECT_EQ(f.loans, 1); // a loan text with history only is not lent out
    EXPECT_EQ(f.seenMovies, 2);
    EXPECT_EQ(f.seenSeries, 1);
    EXPECT_EQ(f.directors, 2);
    EXPECT_EQ(f.actors, 3);
    // The reserved slot's discs, time, size and price count too.
    EXPECT_EQ(f.discs, 1 + 2 + 1 + 1 + 3 + 6 + 1);
    EXPECT_EQ(f.playingMinutes, 117 + 132 + 102 + 155 + 10);
    EXPECT_EQ(f.sizeMegabytes, 2200);
    EXPECT_EQ(f.priceCents, 999 + 1250 + 5);
    // 1085 is 8.5 with the leading 100 taken off.
    EXPECT_EQ(f.imdbRatingSum, 85 + 79 + 80);
    EXPECT_EQ(f.imdbRatings, 3);
    EXPECT_EQ(f.userRatingSum, 160);
    EXPECT_EQ(f.userRatings, 2);
    // A genre code twice in one title counts once.
    EXPECT_EQ(f.genreCounts[Action], 3);
    EXPECT_EQ(f.genreCounts[Drama], 3);
    EXPECT_EQ(f.genreCounts[Comedy], 3);
    EXPECT_EQ(f.genreCounts[TVSeriesGenreIndex], 2);
    EXPECT_EQ(f.genreCounts.size(), BuiltInGenreCount);
    EXPECT_EQ(CountSeriesEpisodes(f.seriesMovieNumbers), 5);
    // A series without its file has no episodes.
    EXPECT_EQ(CountSeriesEpisodes({987654}), 0);

    const StatisticsTexts t = FormatStatistics(f, QStringLiteral("$"), QStringLiteral("."));
    EXPECT_EQ(t.movies, "4");
    EXPECT_EQ(t.seenMovies, "2  (50%)");
    EXPECT_EQ(t.seenSeries, "1  (50%)");
    EXPECT_EQ(t.imdbAverage, "8.1/10");
    EXPECT_EQ(t.userAverage, "8.0/10");
    EXPECT_EQ(t.value, "$ 22.54");
    EXPECT_EQ(t.size, FormatFileSize(2200));
    EXPECT_EQ(t.playingTime, FormatDuration(516, true));
}

TEST_F(StatisticsOptionsPageGuiTest, GenresRankedByCountTiesHigherIndexFirst)
{
    EXPECT_EQ(GenresByPopularity({2, 5, 2, 0, 5}), (QVector<int>{4, 1, 2, 0, 3}));
    EXPECT_EQ(GenresByPopularity({}), QVector<int>{});

    BuildCollection();
    const StatisticsTexts t = FormatStatistics(ComputeCollectionStatistics(), QStringLiteral("$"), QStringLiteral("."));
    ASSERT_EQ(t.genres.size(), BuiltInGenreCount);
    // 3 of 7 slots: 42.86 % rounds to 43.
    EXPECT_EQ(t.genres[0], (QPair<int, QString>{Comedy, "3   (43%)"}));
    EXPECT_EQ(t.genres[1], (QPair<int, QString>{Drama, "3   (43%)"}));
    EXPECT_EQ(t.genres[2], (QPair<int, QString>{Action, "3   (43%)"}));
    EXPECT_EQ(t.genres[3], (QPair<int, QString>{TVSeriesGenreIndex, "2   (29%)"}));
    EXPECT_EQ(t.genres.last().second, "0   (0%)");

    // Custom genres with a name join the list, up to the first without one.
    Store().customGenres[0] = QStringLiteral("Anime");
    Store().customGenres[2] = QStringLiteral("After a gap");
    Store().genres[0] += u'1';
    const CollectionStatistics custom = ComputeCollectionStatistics();
    ASSERT_EQ(custom.genreCounts.size(), BuiltInGenreCount + 1);
    EXPECT_EQ(custom.genreCounts[FirstCustomGenre], 1);
}

TEST_F(StatisticsOptionsPageGuiTest, AmountsInTheLocalesDecimalMark)
{
    CollectionStatistics f;
    f.priceCents = 1234;
    f.imdbRatingSum = 151;
    f.imdbRatings = 2;
    struct Case
    {
        const char* locale;
        const char* value;
        const char* average;
    };
    for (const Case& c : {Case{"en_US", "$ 12.34", "7.5/10"}, Case{"de_DE", "\u20AC 12,34", "7,5/10"}}) {
        SCOPED_TRACE(c.locale);
        ApplyLocaleConventions(ReadLocaleFacts(QLocale(QString::fromLatin1(c.locale))));
        const StatisticsTexts t = FormatStatistics(f, CurrencySymbol, MonetaryDecimalPoint);
        EXPECT_EQ(t.value, QString::fromUtf8(c.value));
        EXPECT_EQ(t.imdbAverage, QString::fromUtf8(c.average));
    }
}

TEST_F(StatisticsOptionsPageGuiTest, AnEmptyCollection)
{
    Open();
    for (const int id : {1338, 1370, 1340, 1342, 1350, 1344, 1346, 1348, 1361})
        EXPECT_EQ(Value(id), "0") << id;
    EXPECT_EQ(Value(1355), "0  (0%)");
    EXPECT_EQ(Value(1367), "0  (0%)");
    EXPECT_EQ(Value(1357), "0.0/10");
    EXPECT_EQ(Value(1359), "0.0/10");
    EXPECT_EQ(Value(Page::IdValue), "$ 0.00");
    auto* list = Item<QTreeWidget>(*page, Page::IdGenreList);
    ASSERT_EQ(list->topLevelItemCount(), BuiltInGenreCount);
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        EXPECT_EQ(list->topLevelItem(row)->text(1), "0   (0%)");
}

TEST(NetworkTraffic, TheSessionsBytesAsASizeNeverBlank)
{
    const struct
    {
        qint64 bytes;
        const char* text;
    } cases[] = {
        {0, "0 bytes"}, {512, "512 bytes"}, {1536, "1.50 KB"}, {700LL * 1048576, "700 MB"}, {4300LL * 1048576, "4.20 GB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNetworkTraffic(c.bytes), QString::fromLatin1(c.text)) << c.bytes;
}

TEST_F(StatisticsOptionsPageGuiTest, TheNetworkTrafficFigureIsShown)
{
    Open();
    EXPECT_EQ(Value(1365), FormatNetworkTraffic(SessionDownloadBytes()));
    EXPECT_FALSE(Value(1365).isEmpty());
}

TEST_F(StatisticsOptionsPageGuiTest, PageShowsTheFiguresOnceAndFollowsTheLanguage)
{
    BuildCollection();
    Open();
    EXPECT_EQ(Value(1338), "4");
    EXPECT_EQ(Value(Page::IdEpisodes), "5");
    EXPECT_EQ(Value(Page::IdValue), "$ 22.54");
    EXPECT_EQ(GenreRows(2), (QStringList{GetGenreName(Comedy) + "=3   (43%)", GetGenreName(Drama) + "=3   (43%)"}));
    // Colours alternate from the least popular genre at the bottom, green.
    auto* list = Item<QTreeWidget>(*page, Page::IdGenreList);
    EXPECT_EQ(list->topLevelItem(BuiltInGenreCount - 1)->background(0).color(), QColor(240, 255, 240));
    EXPECT_EQ(list->topLevelItem(BuiltInGenreCount - 2)->background(1).color(), QColor(Qt::white));
    EXPECT_EQ(list->topLevelItem(0)->background(0).color(), QColor(240, 255, 240));

    // The figures are not taken again; the names and headers follow the
    // language at the next activation.
    AddMovie(QStringLiteral("Eraserhead"));
    SelectTranslation(3, QStringLiteral("German"),
                      {{2100 + Comedy, QStringLiteral("Kom\u00F6die")}, {5920, QStringLiteral("Genres:")},
                       {5921, QStringLiteral("Anzahl:")}, {5905, QStringLiteral("Anzahl Filme:")}});
    page->OnSetActive();
    EXPECT_EQ(Value(1338), "4");
    EXPECT_EQ(GenreRows(1), QStringList{QStringLiteral("Kom\u00F6die=3   (43%)")});
    EXPECT_EQ(list->headerItem()->text(1), "Anzahl:");
    EXPECT_EQ(Item<QLabel>(*page, 1337)->text(), "Anzahl Filme:");
}

TEST_F(StatisticsOptionsPageGuiTest, APageClosedWhileCountingEpisodesWaitsForItsWorker)
{
    BuildCollection();
    for (int i = 0; i < 200; ++i)
        Store().genres[AddMovie(QStringLiteral("Series %1").arg(i))] = QStringLiteral("#");
    auto closing = std::make_unique<Page>();
    closing->InitPage();
    EXPECT_EQ(Item<QLabel>(*closing, Page::IdEpisodes)->text(), "...");
    closing.reset();
    // Nothing arrives for the page that is gone.
    QCoreApplication::processEvents();
}

TEST_F(StatisticsOptionsPageGuiTest, NeverShownStoresNothing)
{
    ExpectNeverShownPageStoresNothing([] { return std::make_unique<Page>(); });
}

TEST_F(StatisticsOptionsPageGuiTest, TextsFitTheirControls)
{
    BuildCollection();
    ExpectTextsFit(QStringLiteral("statistics"), [] {
        auto page = std::make_unique<Page>();
        page->InitPage();
        EXPECT_TRUE(QTest::qWaitFor([&page] { return page->EpisodesCounted(); }, 5000));
        return page;
    });
    // The decorative pie chart stands beside the figures without covering one.
    ExpectLayoutFitsNowAndInEnglish(QStringLiteral("statistics"), [] {
        auto page = std::make_unique<Page>();
        page->InitPage();
        EXPECT_TRUE(QTest::qWaitFor([&page] { return page->EpisodesCounted(); }, 5000));
        EXPECT_FALSE(Item<CFancyImage>(*page, Page::IdPicture)->GetImage().GetImage().isNull());
        return page;
    });
}

} // namespace
