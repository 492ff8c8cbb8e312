// The What's New page of the options sheet offscreen, against a loopback
// maker's site: the script's what's-new lines under the announced version,
// a missing script (the running version, no lines), one fetch per sheet
// however often the page is shown, a stalled site that neither holds up the
// sheet nor outlives it, text that fits, and screenshots.
#include "options/CWhatsNewOptionsPage.h"

#include "app/AppSettings.h"
#include "app/AppSettingsWebSources.h"
#include "app/ProcessGlobals.h"
#include "options/COptionsSheet.h"
#include "tests/options/support/PageLayoutFit.h"
#include "tests/options/support/PageRoundTripSupport.h"
#include "tests/scrapers/support/TestUpdateKey.h"
#include "tests/support/LoopbackServer.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

using Page = CWhatsNewOptionsPage;

const char* const kScriptPath = "/autoupdate/autoupdate.script";

class WhatsNewOptionsPageGuiTest : public PageRoundTripTest
{
protected:
    void SetUp() override
    {
        PageRoundTripTest::SetUp();
        AllowPlainHttpWebSources(true);
        UpdateSettings([this](AppSettings& s) { s.MakerSite = site.url(""); });
    }
    void TearDown() override
    {
        AllowPlainHttpWebSources(false);
        PageRoundTripTest::TearDown();
    }

    // The sheet opened on the page, as the Options command does.
    Page* OpenInSheet(COptionsSheet& sheet)
    {
        sheet.show();
        EXPECT_TRUE(sheet.SetActivePage(WhatsNewPage));
        return qobject_cast<Page*>(sheet.GetPage(WhatsNewPage));
    }
    static QStringList Lines(const Page& page)
    {
        QStringList lines;
        auto* list = Item<QListWidget>(page, Page::IdList);
        for (int row = 0; row < list->count(); ++row)
            lines << list->item(row)->text();
        return lines;
    }
    static QString Header(const Page& page) { return Item<QLabel>(page, Page::IdHeader)->text(); }

    LoopbackServer site;
    TestUpdateKey updateKey;
};

TEST_F(WhatsNewOptionsPageGuiTest, ListsTheScriptsLinesUnderTheAnnouncedVersion)
{
    updateKey.Serve(site, "#version \"541\"\r\n"
                          "#whatsnew:\"Faster search|and sorting\"\r\n"
                          "#replace:\"kivo\" \"kivo.new\" #541\r\n"
                          "#whatsnew:\">Details\"\r\n"
                          "#whatsnew:\"``Quoted`` words\"\r\n");
    COptionsSheet sheet;
    Page* page = OpenInSheet(sheet);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([page] { return !page->Fetching(); }, 10000));
    EXPECT_EQ(page->AnnouncedVersion(), 541);
    EXPECT_EQ(Header(*page), QStringLiteral("WHAT'S NEW IN VERSION V5.41:"));
    EXPECT_EQ(Lines(*page), (QStringList{QStringLiteral(" • Faster search\r\n    and sorting"),
                                         QStringLiteral("    Details"), QStringLiteral(" • \"Quoted\" words")}));
    Screenshot(*page, QStringLiteral("options-whats-new-lines"));

    // Shown again in the same sheet, the page fetches nothing more.
    sheet.SetActivePage(AboutPage);
    sheet.SetActivePage(WhatsNewPage);
    EXPECT_EQ(sheet.GetPage(WhatsNewPage), page);
    // One fetch of the script and its signature for the sheet.
    ASSERT_EQ(site.requests().size(), 2u);
    EXPECT_EQ(site.requests().at(0).target, kScriptPath);
    QTest::mouseClick(sheet.OkButton(), Qt::LeftButton);
}

TEST_F(WhatsNewOptionsPageGuiTest, AMissingScriptOrNoSiteLeavesTheListEmptyUnderTheRunningVersion)
{
    ASSERT_EQ(ProgramVersion, 540);
    site.reply(kScriptPath, CannedReply::Text("not here", "text/html", 404));
    for (const bool withSite : {true, false}) {
        if (!withSite)
            UpdateSettings([](AppSettings& s) { s.MakerSite = QStringLiteral("http://127.0.0.1:1"); });
        COptionsSheet sheet;
        Page* page = OpenInSheet(sheet);
        ASSERT_TRUE(QTest::qWaitFor([page] { return !page->Fetching(); }, 10000)) << withSite;
        EXPECT_EQ(page->AnnouncedVersion(), 0);
        EXPECT_TRUE(Lines(*page).isEmpty()) << Lines(*page).join(u'/').toStdString();
        EXPECT_EQ(Header(*page), QStringLiteral("WHAT'S NEW IN VERSION V5.40:"));
    }
}

TEST_F(WhatsNewOptionsPageGuiTest, AStalledSiteKeepsTheSheetUsableAndEndsWithIt)
{
    CannedReply stalled = CannedReply::Text("#version \"541\"\r\n#whatsnew:\"never seen\"\r\n", "text/plain");
    stalled.stallAfter = 10;
    stalled.stallLimitMs = 30000;
    site.reply(kScriptPath, stalled);
    {
        COptionsSheet sheet;
        Page* page = OpenInSheet(sheet);
        ASSERT_TRUE(site.waitForRequest(kScriptPath, 10000));
        // The page says it waits, and the sheet goes on working meanwhile.
        EXPECT_TRUE(page->Fetching());
        EXPECT_EQ(Lines(*page), QStringList{QStringLiteral("Loading...")});
        EXPECT_EQ(Header(*page), QStringLiteral("WHAT'S NEW IN VERSION V5.40:"));
        EXPECT_TRUE(sheet.SetActivePage(StatisticsPage));
        EXPECT_EQ(sheet.GetActiveIndex(), StatisticsPage);
        EXPECT_TRUE(sheet.SetActivePage(WhatsNewPage));
        QTest::mouseClick(sheet.OkButton(), Qt::LeftButton);
        EXPECT_FALSE(sheet.isVisible());
        // Closing stopped the transfer; the site would have held it for 30 s.
        ASSERT_TRUE(QTest::qWaitFor([page] { return !page->Fetching(); }, 5000));
        EXPECT_TRUE(Lines(*page).isEmpty());
    }
}

TEST_F(WhatsNewOptionsPageGuiTest, TextsFitTheirControls)
{
    site.reply(kScriptPath, CannedReply::Text("gone", "text/html", 404));
    ExpectTextsFit(QStringLiteral("whats-new"), [] { return std::make_unique<Page>(); });
    // The German file is still selected.
    ExpectLayoutFitsNowAndInEnglish(QStringLiteral("whats-new"), [] { return std::make_unique<Page>(); });
}

} // namespace
