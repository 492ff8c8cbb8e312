// The Data sources page of the options sheet offscreen: the scraper settings
// round trip into the settings and "kivo.cfg", the choices stored at once,
// the data-source rule for the IMDb extras, the title rule, the bounded
// counts, a stored language the list does not offer, the keys shown masked
// and checked with one request against loopback services, text that fits on
// every tab, and screenshots.
#include "options/CDataSourcesOptionsPage.h"

#include "app/AppSettings.h"
#include "app/AppSettingsEnvironment.h"
#include "app/AppSettingsWebSources.h"
#include "scrapers/http/TvdbLogin.h"
#include "tests/options/support/GermanPageTexts.h"
#include "tests/options/support/OpenedPageTest.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackServer.h"
#include "ui/CComboBoxBold.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

namespace {

using Page = CDataSourcesOptionsPage;

class DataSourcesOptionsPageGuiTest : public OpenedPageTest<Page>
{
protected:
    QComboBox* Combo(int id) const { return Item<QComboBox>(*page, id); }
    QSpinBox* Count(int id) const { return Item<QSpinBox>(*page, id); }
    // The item of the list whose integer is the value; -1 when none.
    int ItemWithExtra(int id, int value) const
    {
        auto* combo = Item<CComboBoxBold>(*page, id);
        for (int item = 0; item < combo->count(); ++item) {
            if (combo->GetItemExtra(item) == value)
                return item;
        }
        return -1;
    }
    QString Saved(const char* key) { return SavedValue(QStringLiteral("ScraperOptions"), QString::fromLatin1(key)).value_or("<none>"); }

};

TEST_F(DataSourcesOptionsPageGuiTest, NeverShownStoresNothing)
{
    Settings().CurrentScraper = 1;
    Settings().TitleType = 2;
    Settings().AlternativeTitleType = 2;
    Settings().TmdbApiKey = QStringLiteral("0123456789abcdef0123456789abcdef");
    ExpectNeverShownPageStoresNothing([] { return std::make_unique<Page>(); });
}

TEST_F(DataSourcesOptionsPageGuiTest, SettingsRoundTripThroughTheControls)
{
    AppSettings& s = Settings();
    s.CurrentScraper = 0;
    s.TitleType = 1;
    s.AlternativeTitleType = 0;
    s.ScraperCountry = 37;
    s.ScraperLanguage = 0;
    s.NuberOfActorsToImport = 5;
    s.StoryLineType = 0;
    Open();
    EXPECT_EQ(Combo(Page::IdSource)->currentText(), "TheMovieDb");
    EXPECT_EQ(Combo(Page::IdTitle)->currentIndex(), 1);
    EXPECT_EQ(Combo(Page::IdTitle)->currentText(), "Use the English title");
    EXPECT_EQ(Combo(Page::IdAlternativeTitle)->itemText(3), "Do not import the alternative title");
    EXPECT_EQ(Combo(Page::IdCountry)->currentIndex(), ItemWithExtra(Page::IdCountry, 37));
    EXPECT_EQ(Combo(Page::IdCountry)->count(), 71);
    EXPECT_EQ(Combo(Page::IdLanguage)->count(), 36);
    EXPECT_EQ(Combo(Page::IdLanguage)->itemText(1), " Nederlands  (Dutch, nl-NL)");
    EXPECT_EQ(Count(Page::IdActors)->value(), 5);
    EXPECT_TRUE(Checked(Page::IdMainStoryline));

    // The data source and the language reach their settings when chosen.
    ChooseItem(Combo(Page::IdSource), 1);
    EXPECT_EQ(s.CurrentScraper, 1);
    ChooseItem(Combo(Page::IdLanguage), 2);
    EXPECT_EQ(s.ScraperLanguage, 2);

    ChooseItem(Combo(Page::IdTitle), 0);
    ChooseItem(Combo(Page::IdAlternativeTitle), 2);
    ChooseItem(Combo(Page::IdCountry), ItemWithExtra(Page::IdCountry, 12));
    Count(Page::IdActors)->setValue(12);
    Count(Page::IdDirectors)->setValue(2);
    Count(Page::IdWriters)->setValue(3);
    for (int id : {Page::IdSaveThumbnailToMedia, Page::IdImportPosters, Page::IdImportActorPhotos})
        Click(*page, id);
    page->ShowTabPage(Page::ImdbTab);
    Click(*page, Page::IdDetailedStoryline);
    Click(*page, Page::IdImportTags);
    page->ShowTabPage(Page::TmdbTab);
    Click(*page, Page::IdIncludeAdultResults);
    Type(*page, Page::IdTmdbKey, QStringLiteral(" 0123456789abcdef0123456789abcdef "));
    page->ShowTabPage(Page::TvdbTab);
    Click(*page, Page::IdTvdbPlotAsMain);
    Click(*page, Page::IdAutoRetrieveSeries);
    Type(*page, Page::IdTvdbKey, QStringLiteral("my-tvdb-key"));
    Type(*page, Page::IdTvdbPin, QStringLiteral("4321"));
    page->ShowTabPage(Page::RottenTomatoesTab);
    Click(*page, Page::IdImportTomatoMeter);
    // The rest waits for the page to be left or the sheet to close.
    EXPECT_EQ(s.NuberOfActorsToImport, 5);
    EXPECT_EQ(s.TmdbApiKey, QString());
    Close();

    const std::pair<const char*, const char*> scraperKeys[] = {
        {"CurrentScraper", "1"},          {"TitleType", "0"},
        {"AlternativeTitleType", "2"},    {"Country", "12"},
        {"Language", "2"},                {"NuberOfActorsToImport", "12"},
        {"NuberOfDirectorsToImport", "2"}, {"NuberOfWritersToImport", "3"},
        {"SaveThumbnailToMediaFolder", "0"}, {"ImportPosters", "0"},
        {"ImportBackdrops", "1"},         {"ImportActorPhotos", "0"},
        {"StoryLineType", "1"},           {"ImportTags", "0"},
        {"IncludeAdultResults", "1"},     {"ImportCollections", "1"},
        {"UseTVDbPlotAsMain", "1"},       {"UseTVDbThumbnailAsMain", "0"},
        {"ImportTomatoMeter", "0"},
    };
    for (const auto& [key, value] : scraperKeys)
        EXPECT_EQ(Saved(key), QString::fromLatin1(value)) << key;
    EXPECT_EQ(SavedSetting(QStringLiteral("AutoRetrieveTVSeries")), "0");
    EXPECT_EQ(s.TmdbApiKey, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(SavedValue(QStringLiteral("WebSources"), QStringLiteral("TmdbApiKey")),
              "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(SavedValue(QStringLiteral("WebSources"), QStringLiteral("TvdbApiKey")), "my-tvdb-key");
    EXPECT_EQ(SavedValue(QStringLiteral("WebSources"), QStringLiteral("TvdbPin")), "4321");
}

TEST_F(DataSourcesOptionsPageGuiTest, ChoiceRules)
{
    // IMDb as the source greys the IMDb extras; TheMovieDb brings them back.
    Open();
    EXPECT_TRUE(Enabled(Page::IdUseImdbRatings));
    ChooseItem(Combo(Page::IdSource), 1);
    EXPECT_FALSE(Enabled(Page::IdUseImdbRatings));
    EXPECT_FALSE(Enabled(Page::IdImportImdbExclusives));
    ChooseItem(Combo(Page::IdSource), 0);
    EXPECT_TRUE(Enabled(Page::IdUseImdbRatings));
    EXPECT_TRUE(Enabled(Page::IdImportImdbExclusives));

    // The same kind for both titles stores "Do not import the alternative title".
    ChooseItem(Combo(Page::IdTitle), 2);
    ChooseItem(Combo(Page::IdAlternativeTitle), 2);
    // The counts stay within 1 to 99.
    struct Step
    {
        int start;
        int steps;
        int expected;
    };
    for (const Step& step : {Step{99, 1, 99}, Step{1, -1, 1}, Step{50, 3, 53}}) {
        Count(Page::IdActors)->setValue(step.start);
        Count(Page::IdActors)->stepBy(step.steps);
        EXPECT_EQ(Count(Page::IdActors)->value(), step.expected) << step.start;
    }
    Close();
    EXPECT_EQ(Settings().TitleType, 2);
    EXPECT_EQ(Settings().AlternativeTitleType, 3);

    // A stored language the list does not offer shows no selection and is
    // kept until the user chooses one.
    Settings().ScraperLanguage = 5;
    Open();
    EXPECT_EQ(Combo(Page::IdLanguage)->currentIndex(), -1);
    Close();
    EXPECT_EQ(Settings().ScraperLanguage, 5);
}

TEST_F(DataSourcesOptionsPageGuiTest, AnotherLanguageShowsWhenThePageIsShownAgain)
{
    Settings().TitleType = 2;
    Open();
    ChooseItem(Combo(Page::IdAlternativeTitle), 1);
    SelectTranslation(3, QStringLiteral("German"),
                      {{5181, QStringLiteral("Den Originaltitel verwenden")},
                       {5202, QStringLiteral("Den englischen Titel verwenden")},
                       {5183, QStringLiteral("Den Titel für das angegebene Land verwenden")},
                       {5203, QStringLiteral("Den alternativen Titel nicht importieren")}});
    page->OnSetActive();
    EXPECT_EQ(Combo(Page::IdTitle)->currentText(), "Den Titel für das angegebene Land verwenden");
    EXPECT_EQ(Combo(Page::IdAlternativeTitle)->currentText(), "Den englischen Titel verwenden");
    EXPECT_EQ(Combo(Page::IdAlternativeTitle)->itemText(3), "Den alternativen Titel nicht importieren");
    // The country chosen stays chosen through the rebuilt list.
    ChooseItem(Combo(Page::IdCountry), ItemWithExtra(Page::IdCountry, 20));
    page->OnSetActive();
    EXPECT_EQ(Combo(Page::IdCountry)->currentIndex(), ItemWithExtra(Page::IdCountry, 20));
    Close();
    EXPECT_EQ(Settings().TitleType, 2);
    EXPECT_EQ(Settings().AlternativeTitleType, 1);
    EXPECT_EQ(Settings().ScraperCountry, 20);
}

TEST_F(DataSourcesOptionsPageGuiTest, KeysAreMaskedUnlessAskedFor)
{
    Settings().TmdbApiKey = QStringLiteral("0123456789abcdef0123456789abcdef");
    Open();
    auto* key = Item<QLineEdit>(*page, Page::IdTmdbKey);
    EXPECT_EQ(key->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Item<QLineEdit>(*page, Page::IdTvdbKey)->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Item<QLineEdit>(*page, Page::IdTvdbPin)->echoMode(), QLineEdit::Password);
    page->ShowTabPage(Page::TmdbTab);
    Click(*page, Page::IdTmdbKeyShown);
    EXPECT_EQ(key->echoMode(), QLineEdit::Normal);
    Click(*page, Page::IdTmdbKeyShown);
    EXPECT_EQ(key->echoMode(), QLineEdit::Password);
    page->ShowTabPage(Page::TvdbTab);
    Click(*page, Page::IdTvdbKeyShown);
    EXPECT_EQ(Item<QLineEdit>(*page, Page::IdTvdbKey)->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(Item<QLineEdit>(*page, Page::IdTvdbPin)->echoMode(), QLineEdit::Normal);
    Close();
}

// The TheTVDB field holds the user's own key: it can be cleared as the
// TheMovieDb key can, and then the program's own key stands (it is never
// shown), in the settings and in "kivo.cfg" alike.
TEST_F(DataSourcesOptionsPageGuiTest, TheTvdbKeyOfTheUsersOwnCanBeCleared)
{
    const QString programKey = DefaultAppSettings(SettingsEnvironment()).TvdbApiKey;
    ASSERT_FALSE(programKey.isEmpty());
    struct Case
    {
        const char* name;
        QString before;
        QString shown;
        QString typed; // null: left as opened
        QString after;
    };
    const Case cases[] = {
        {"own key cleared", QStringLiteral("my-tvdb-key"), QStringLiteral("my-tvdb-key"), QString(""), programKey},
        {"own key kept", QStringLiteral("my-tvdb-key"), QStringLiteral("my-tvdb-key"), QString(),
         QStringLiteral("my-tvdb-key")},
        {"own key replaced", QStringLiteral("my-tvdb-key"), QStringLiteral("my-tvdb-key"), QStringLiteral(" other "),
         QStringLiteral("other")},
        {"program's key left", programKey, QString(), QString(), programKey},
        {"program's key, own given", programKey, QString(), QStringLiteral("mine"), QStringLiteral("mine")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings().TvdbApiKey = c.before;
        Open();
        EXPECT_EQ(Item<QLineEdit>(*page, Page::IdTvdbKey)->text(), c.shown);
        if (!c.typed.isNull())
            Type(*page, Page::IdTvdbKey, c.typed);
        Close();
        EXPECT_EQ(Settings().TvdbApiKey, c.after);
        EXPECT_EQ(SavedValue(QStringLiteral("WebSources"), QStringLiteral("TvdbApiKey")).value_or(programKey),
                  c.after);
        Open();
        EXPECT_EQ(Item<QLineEdit>(*page, Page::IdTvdbKey)->text(), c.after == programKey ? QString() : c.after);
        Close();
    }
}

class KeyCheckGuiTest : public DataSourcesOptionsPageGuiTest
{
protected:
    void SetUp() override
    {
        DataSourcesOptionsPageGuiTest::SetUp();
        AllowPlainHttpWebSources(true);
        UpdateSettings([this](AppSettings& s) {
            s.TmdbApi = site.url("/tmdb");
            s.TvdbApi = site.url("/v4");
        });
    }
    void TearDown() override
    {
        page.reset();
        AllowPlainHttpWebSources(false);
        DataSourcesOptionsPageGuiTest::TearDown();
    }
    // Types the key (and PIN), presses Check and waits for the outcome.
    std::pair<WebKeyCheck, QString> Check(Page::KeyService service, const QString& key, const QString& pin = {})
    {
        const bool tmdb = service == Page::KeyService::TheMovieDb;
        page->ShowTabPage(tmdb ? Page::TmdbTab : Page::TvdbTab);
        Type(*page, tmdb ? Page::IdTmdbKey : Page::IdTvdbKey, key);
        if (!tmdb)
            Type(*page, Page::IdTvdbPin, pin);
        std::optional<WebKeyCheck> result;
        QObject::connect(page.get(), &Page::keyChecked, page.get(),
                         [&result](Page::KeyService, WebKeyCheck outcome) { result = outcome; });
        Click(*page, tmdb ? Page::IdTmdbKeyCheck : Page::IdTvdbKeyCheck);
        EXPECT_TRUE(QTest::qWaitFor([&result] { return result.has_value(); }, 20000));
        const QString shown = Item<QLabel>(*page, tmdb ? Page::IdTmdbKeyResult : Page::IdTvdbKeyResult)->text();
        return {result.value_or(WebKeyCheck::Empty), shown};
    }

    LoopbackServer site;
};

TEST_F(KeyCheckGuiTest, TheMovieDbKeyIsCheckedWithOneRequest)
{
    const std::string good = "0123456789abcdef0123456789abcdef";
    site.fallback([good](const RecordedRequest& request) {
        if (request.target == "/tmdb/3/configuration?api_key=" + good)
            return CannedReply::Text(R"({"images":{"base_url":"http://image.tmdb.org/t/p/"},"change_keys":[]})",
                                     "application/json");
        return CannedReply::Text(
            R"({"status_code":7,"status_message":"Invalid API key: You must be granted a valid key.","success":false})",
            "application/json", 401);
    });
    const LogCapture log;
    Open();
    EXPECT_EQ(Check(Page::KeyService::TheMovieDb, QString::fromStdString(good)),
              std::make_pair(WebKeyCheck::Accepted, QStringLiteral("The key works.")));
    ASSERT_EQ(site.requests().size(), 1u);
    EXPECT_EQ(Check(Page::KeyService::TheMovieDb, QStringLiteral("0000")),
              std::make_pair(WebKeyCheck::Refused, QStringLiteral("TheMovieDb refused this key.")));
    EXPECT_EQ(Check(Page::KeyService::TheMovieDb, QString()).first, WebKeyCheck::Empty);
    EXPECT_EQ(site.requests().size(), 2u);
    // A check stores nothing.
    EXPECT_EQ(Settings().TmdbApiKey, QString());

    // A page that is no API answer is no answer.
    site.fallback([](const RecordedRequest&) { return CannedReply::Text("<html>captive portal</html>"); });
    EXPECT_EQ(Check(Page::KeyService::TheMovieDb, QString::fromStdString(good)).first, WebKeyCheck::NoAnswer);
    // So is a service that cannot be reached.
    UpdateSettings([](AppSettings& s) { s.TmdbApi = QStringLiteral("http://127.0.0.1:1"); });
    EXPECT_EQ(Check(Page::KeyService::TheMovieDb, QString::fromStdString(good)).first, WebKeyCheck::NoAnswer);
    // The key never reaches the log.
    EXPECT_EQ(log.Count(QString::fromStdString(good)), 0) << log.Lines().join(u'\n').toStdString();
}

TEST_F(KeyCheckGuiTest, TheKeyControlsAndOutcomesFollowTheLanguage)
{
    site.fallback([](const RecordedRequest&) {
        return CannedReply::Text(R"({"status_code":7,"success":false})", "application/json", 401);
    });
    SelectTranslation(3, QStringLiteral("German"), GermanPageTexts());
    Open();
    EXPECT_EQ(Item<QPushButton>(*page, Page::IdTmdbKeyCheck)->text(), QStringLiteral("Prüfen"));
    EXPECT_EQ(Item<QCheckBox>(*page, Page::IdTvdbKeyShown)->text(), QStringLiteral("Anzeigen"));
    EXPECT_EQ(Item<QLabel>(*page, Page::IdTvdbPinLabel)->text(), QStringLiteral("PIN:"));
    EXPECT_TRUE(Item<QLabel>(*page, Page::IdTmdbKeyNote)->text().startsWith(QStringLiteral("Jeder Benutzer")));
    EXPECT_EQ(Check(Page::KeyService::TheMovieDb, QStringLiteral("0000")),
              std::make_pair(WebKeyCheck::Refused, QStringLiteral("TheMovieDb hat diesen Schlüssel abgelehnt.")));
    EXPECT_EQ(Check(Page::KeyService::TheMovieDb, QString()),
              std::make_pair(WebKeyCheck::Empty, QStringLiteral("Bitte zuerst einen Schlüssel eingeben.")));
}

TEST_F(KeyCheckGuiTest, TheTvdbKeyAndPinLogInOnceWithoutKeepingTheToken)
{
    SetTvdbToken(QStringLiteral("token-in-use"));
    site.fallback([](const RecordedRequest& request) {
        if (request.method == "POST" && request.target == "/v4/login"
            && request.body == R"({"apikey":"subscriber-key","pin":"1234"})")
            return CannedReply::Text(R"({"status":"success","data":{"token":"eyJhbGciOi"}})", "application/json");
        return CannedReply::Text(R"({"status":"failure","message":"Unauthorized","data":null})", "application/json",
                                 401);
    });
    Open();
    EXPECT_EQ(Check(Page::KeyService::TheTvdb, QStringLiteral("subscriber-key"), QStringLiteral("1234")).first,
              WebKeyCheck::Accepted);
    EXPECT_EQ(Check(Page::KeyService::TheTvdb, QStringLiteral("subscriber-key"), QStringLiteral("9999")),
              std::make_pair(WebKeyCheck::Refused, QStringLiteral("TheTVDB refused this key or PIN.")));
    EXPECT_EQ(site.requests().size(), 2u);
    EXPECT_EQ(TvdbToken(), "token-in-use");
    SetTvdbToken(QString());
}

TEST_F(DataSourcesOptionsPageGuiTest, TextsFitTheirControlsAndScreenshots)
{
    Settings().TmdbApiKey = QStringLiteral("0123456789abcdef0123456789abcdef");
    ExpectTextsFit(
        QStringLiteral("data-sources"),
        [] {
            auto page = std::make_unique<Page>();
            page->OnSetActive();
            return page;
        },
        Page::TabCount, [](CPropertyPage& page, int tab) { static_cast<Page&>(page).ShowTabPage(tab); });
}

} // namespace
