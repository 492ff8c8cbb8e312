// The Internet page of the options sheet offscreen: the proxy settings round
// trip into the settings and "kivo.cfg", the format hint that is shown but
// never stored, the proxy reaching the scrapers' requests once it is set and
// leaving them once it is cleared, text that fits, and screenshots.
#include "options/CInternetOptionsPage.h"

#include "app/AppSettings.h"
#include "app/AppSettingsWebSources.h"
#include "app/LanguageTable.h"
#include "scrapers/http/FetchUrlText.h"
#include "scrapers/tmdb/TmdbRequests.h"
#include "tests/options/support/OpenedPageTest.h"
#include "tests/support/LoopbackServer.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

namespace {

using Page = CInternetOptionsPage;

class InternetOptionsPageGuiTest : public OpenedPageTest<Page>
{
protected:
    QString Server() const { return Item<QLineEdit>(*page, Page::IdServer)->text(); }
};

const QString kHint = QStringLiteral("Use the following format: server:port (proxy.example.org:8080)");

TEST_F(InternetOptionsPageGuiTest, NeverShownStoresNothing)
{
    Settings().UseProxy = 1;
    Settings().ProxyServer = QStringLiteral("cache.lan:3128");
    ExpectNeverShownPageStoresNothing([] { return std::make_unique<Page>(); });
}

TEST_F(InternetOptionsPageGuiTest, SettingsRoundTripThroughTheControls)
{
    Settings().UseProxy = 0;
    Settings().ProxyServer = QStringLiteral("old.lan:8080");
    Open();
    EXPECT_FALSE(Item<QCheckBox>(*page, Page::IdUseProxy)->isChecked());
    EXPECT_FALSE(page->GetDlgItem(Page::IdServer)->isEnabled());
    EXPECT_FALSE(page->GetDlgItem(Page::IdServerLabel)->isEnabled());
    EXPECT_EQ(Server(), "old.lan:8080");

    Click(*page, Page::IdUseProxy);
    EXPECT_TRUE(page->GetDlgItem(Page::IdServer)->isEnabled());
    EXPECT_TRUE(page->GetDlgItem(Page::IdServerLabel)->isEnabled());
    Type(*page, Page::IdServer, QStringLiteral("cache.lan:3128"));
    // Nothing reaches the settings before the sheet closes.
    EXPECT_EQ(Settings().UseProxy, 0);
    Close();
    EXPECT_EQ(Settings().UseProxy, 1);
    EXPECT_EQ(Settings().ProxyServer, "cache.lan:3128");
    EXPECT_EQ(SavedSetting(QStringLiteral("UseProxy")), "1");
    EXPECT_EQ(SavedSetting(QStringLiteral("ProxyServer")), "cache.lan:3128");

    // Unchecking greys the server but keeps it, and it is stored.
    Open();
    Click(*page, Page::IdUseProxy);
    EXPECT_FALSE(page->GetDlgItem(Page::IdServer)->isEnabled());
    EXPECT_EQ(Server(), "cache.lan:3128");
    Close();
    EXPECT_EQ(SavedSetting(QStringLiteral("UseProxy")), "0");
    EXPECT_EQ(SavedSetting(QStringLiteral("ProxyServer")), "cache.lan:3128");
}

// The format hint is the empty field's placeholder: what the user types
// after a click into the field is the server, as typed, and the hint is
// never a value.
TEST_F(InternetOptionsPageGuiTest, TheHintIsAPlaceholderNeverAValue)
{
    struct Case
    {
        const char* name;
        QString before;
        QString typed; // null: left as opened; typed after a click, nothing selected
        QString stored;
    };
    const Case cases[] = {
        {"left untouched", QString(), QString(), QString()},
        {"a server typed into the empty field", QString(), QStringLiteral("cache.lan:3128"),
         QStringLiteral("cache.lan:3128")},
        {"the hint's own text typed", QString(), kHint, QString()},
        {"the hint in other case", QString(), kHint.toLower(), kHint.toLower()},
        {"a configuration holding the hint", kHint, QString(), QString()},
        {"a configuration holding the hint, a server typed", kHint, QStringLiteral("cache.lan:3128"),
         QStringLiteral("cache.lan:3128")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpdateSettings([&c](AppSettings& s) {
            s.UseProxy = 1;
            s.ProxyServer = c.before;
        });
        Open();
        auto* edit = Item<QLineEdit>(*page, Page::IdServer);
        EXPECT_EQ(Server(), QString());
        EXPECT_EQ(edit->placeholderText(), kHint);
        if (!c.typed.isNull()) {
            QTest::mouseClick(edit, Qt::LeftButton);
            QTest::keyClicks(edit, c.typed);
        }
        // Leaving the page and coming back changes nothing.
        EXPECT_TRUE(page->OnKillActive());
        page->OnSetActive();
        EXPECT_EQ(Server(), c.typed.isNull() ? QString() : c.typed);
        Close();
        EXPECT_EQ(Settings().ProxyServer, c.stored);
        EXPECT_EQ(Settings().UseProxy, 1);
    }

    // In German the hint is German, and only its exact text counts as none.
    SelectTranslation(3, QStringLiteral("German"), {{1384, QStringLiteral("Format: server:port")}});
    Settings().ProxyServer.clear();
    Open();
    EXPECT_EQ(Server(), QString());
    EXPECT_EQ(Item<QLineEdit>(*page, Page::IdServer)->placeholderText(), "Format: server:port");
    Type(*page, Page::IdServer, kHint);
    Close();
    EXPECT_EQ(Settings().ProxyServer, kHint);
}

TEST_F(InternetOptionsPageGuiTest, TheProxyCarriesTheScrapersRequestsUntilItIsCleared)
{
    LoopbackServer site;
    LoopbackServer proxy;
    site.fallback([](const RecordedRequest&) { return CannedReply::Text("{\"from\":\"site\"}", "application/json"); });
    proxy.fallback([](const RecordedRequest&) { return CannedReply::Text("{\"from\":\"proxy\"}", "application/json"); });
    AllowPlainHttpWebSources(true);
    UpdateSettings([&site](AppSettings& s) {
        s.TmdbApi = site.url("/");
        s.TmdbApiKey = QStringLiteral("0123456789abcdef0123456789abcdef");
    });
    const auto fetchBoth = [&site] {
        QString answer;
        FetchTmdbAnswer(QStringLiteral("/3/configuration"), QString(), answer);
        return FetchUrlText(site.url("/title/tt0111161/")).text + u' ' + answer;
    };

    Open();
    Click(*page, Page::IdUseProxy);
    Type(*page, Page::IdServer, proxy.hostAndPort());
    Close();
    EXPECT_EQ(fetchBoth(), "{\"from\":\"proxy\"} {\"from\":\"proxy\"}");
    ASSERT_EQ(proxy.requests().size(), 2u);
    EXPECT_EQ(proxy.requests()[1].target, site.url("/title/tt0111161/").toStdString());
    EXPECT_EQ(proxy.requests()[0].target.rfind(site.url("/3/configuration?api_key=").toStdString(), 0), 0u);
    EXPECT_TRUE(site.requests().empty());

    // Unchecked: the requests go straight to the site again.
    proxy.clearRequests();
    Open();
    Click(*page, Page::IdUseProxy);
    Close();
    EXPECT_EQ(fetchBoth(), "{\"from\":\"site\"} {\"from\":\"site\"}");
    EXPECT_TRUE(proxy.requests().empty());
    EXPECT_EQ(site.requests().size(), 2u);

    // Set again, then the server emptied with the box left checked.
    Open();
    Click(*page, Page::IdUseProxy);
    Type(*page, Page::IdServer, proxy.hostAndPort());
    Close();
    fetchBoth();
    EXPECT_EQ(proxy.requests().size(), 2u);
    proxy.clearRequests();
    site.clearRequests();
    Open();
    Type(*page, Page::IdServer, QString());
    Close();
    EXPECT_EQ(Settings().UseProxy, 1);
    EXPECT_EQ(fetchBoth(), "{\"from\":\"site\"} {\"from\":\"site\"}");
    EXPECT_TRUE(proxy.requests().empty());
    AllowPlainHttpWebSources(false);
}

TEST_F(InternetOptionsPageGuiTest, TextsFitTheirControlsAndScreenshots)
{
    Settings().UseProxy = 1;
    ExpectTextsFit(QStringLiteral("internet"), [] {
        auto page = std::make_unique<Page>();
        page->OnSetActive();
        return page;
    });
}

} // namespace
