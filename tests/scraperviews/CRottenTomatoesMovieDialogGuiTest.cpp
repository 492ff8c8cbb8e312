// The review-score page dialog: decoding packed scores into the fields,
// typing, arrows, certified boxes, Update against a loopback page (fetched
// off the user-interface thread), Clear, and the site button, with a
// screenshot in the build folder.
#include "scraperviews/CRottenTomatoesMovieDialog.h"
#include "tests/support/ScreenshotFolder.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "scraperviews/CTomatoMeterControl.h"
#include "scrapers/reviews/PackedScores.h"
#include "tests/scrapers/support/ReviewSitePages.h"
#include "tests/support/LoopbackServer.h"
#include "ui/CFancyImage.h"
#include "ui/FancyMessageBox.h"
#include "ui/WebLinks.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The review site's address points at the loopback server; message boxes
// are answered and recorded; the browser is replaced.
class DialogEnvironment
{
public:
    // The hooks capture this, so a test declares its environment before the dialog: locals are
    // destroyed in reverse order, and the dialog is gone before the hooks and the server are.
    DialogEnvironment()
    {
        LanguageTable::Instance().LoadBuiltInTexts();
        // Read before the next line overwrites it, since the destructor puts this value back for
        // the tests that run later in the same process.
        m_savedSite = Settings().RottenTomatoesSite;
        Settings().RottenTomatoesSite = m_server.url("", "reviews.localhost");
        // Answering OK at once keeps a test from stopping at a box nobody can click. The setter
        // hands back the hook it replaces, which is kept for the destructor.
        m_savedHook = SetFancyMessageBoxHook([this](const FancyMessageRequest& request) {
            messages << request.text;
            return int(FancyResultOk);
        });
        m_savedOpener = SetWebOpener([this](const QUrl& url) {
            opened << url.toString();
            return true;
        });
    }
    ~DialogEnvironment()
    {
        // Runs before the members are destroyed, so the setting and both hooks stop referring to
        // this object while its server and lists still exist.
        Settings().RottenTomatoesSite = m_savedSite;
        SetFancyMessageBoxHook(m_savedHook);
        SetWebOpener(m_savedOpener);
    }
    LoopbackServer& server() { return m_server; }
    QString url(const std::string& path) const { return m_server.url(path, "reviews.localhost"); }

    QStringList messages;
    QStringList opened;

private:
    LoopbackServer m_server;
    QString m_savedSite;
    FancyMessageBoxHook m_savedHook;
    WebOpener m_savedOpener;
};

} // namespace

TEST(CRottenTomatoesMovieDialog, DecodesPackedScoresIntoTheFields)
{
    DialogEnvironment env;
    struct Case { int packed; const char* critics; bool fresh; const char* audience; bool hot; };
    // A packed value is audience * 1000 + critics. In each part 0 to 100 is a plain score, a
    // certified one has 100 added, and 999 means no score. So 92187 splits into audience 92 and
    // critics 187, a certified 87, while 155100 is a certified audience 55 and a plain critics
    // 100. The last case, 999, has audience part 0, which is a real score of 0 and not a missing
    // one.
    const Case cases[] = {
        {999999, "", false, "", false},
        {999100, "100", false, "", false},
        {999187, "87", true, "", false},
        {92187, "87", true, "92", false},
        {155100, "100", false, "55", true},
        {999, "", false, "0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.packed);
        // A new dialog for each value, so a box or text left by the case before cannot make this
        // one pass.
        CRottenTomatoesMovieDialog dialog;
        dialog.SetScore(c.packed);
        EXPECT_EQ(dialog.CriticsField()->text(), QLatin1String(c.critics));
        EXPECT_EQ(dialog.CriticsCertifiedBox()->isChecked(), c.fresh);
        EXPECT_EQ(dialog.AudienceField()->text(), QLatin1String(c.audience));
        EXPECT_EQ(dialog.AudienceCertifiedBox()->isChecked(), c.hot);
        EXPECT_EQ(dialog.Badge()->GetScore(), c.packed);
        // The value must survive the round trip through the fields unchanged.
        EXPECT_EQ(dialog.GetScore(), c.packed);
    }
}

TEST(CRottenTomatoesMovieDialog, ManualChangesPackTheScores)
{
    DialogEnvironment env;
    CRottenTomatoesMovieDialog dialog;
    dialog.SetScore(92187);

    // Emptying the critics field leaves no critics score.
    dialog.CriticsField()->selectAll();
    QTest::keyClick(dialog.CriticsField(), Qt::Key_Backspace);
    EXPECT_EQ(dialog.GetScore(), 92999);
    // A certified box without a score is not stored: nothing spills into
    // the audience part.
    EXPECT_TRUE(dialog.CriticsCertifiedBox()->isChecked());
    // Adding the certified 100 to an absent score would give 92000 + 999 + 100 = 93099, which
    // reads back as audience 93.
    EXPECT_EQ(DecodePackedScores(dialog.GetScore()).audience, 92);

    // The certified box is still checked from 92187, so typing 64 packs as 164.
    QTest::keyClicks(dialog.CriticsField(), QStringLiteral("64"));
    EXPECT_EQ(dialog.GetScore(), 92164);
    dialog.CriticsCertifiedBox()->click();
    EXPECT_EQ(dialog.GetScore(), 92064);
    // This click checks the box: the audience part goes from 92 to 192.
    dialog.AudienceCertifiedBox()->click();
    EXPECT_EQ(dialog.GetScore(), 192064);

    // The arrows keep 0..100; an empty field counts as 0.
    dialog.CriticsField()->setText(QStringLiteral("100"));
    dialog.CriticsUpArrow()->click();
    EXPECT_EQ(dialog.CriticsField()->text(), QStringLiteral("100"));
    EXPECT_EQ(dialog.GetScore(), 192100);
    dialog.CriticsField()->clear();
    // The empty field counts as 0 and the arrow cannot go below it, so the field shows 0 instead
    // of staying empty.
    dialog.CriticsDownArrow()->click();
    EXPECT_EQ(dialog.CriticsField()->text(), QStringLiteral("0"));
    dialog.CriticsUpArrow()->click();
    EXPECT_EQ(dialog.CriticsField()->text(), QStringLiteral("1"));
    EXPECT_EQ(dialog.GetScore(), 192001);

    // A score above 100 is refused: the field takes no such text, and one
    // put there anyway packs as no score.
    dialog.AudienceField()->selectAll();
    QTest::keyClicks(dialog.AudienceField(), QStringLiteral("187"));
    EXPECT_NE(dialog.AudienceField()->text(), QStringLiteral("187"));
    // setText does not pass through a line edit's validator, so this puts in the text that typing
    // could not.
    dialog.AudienceField()->setText(QStringLiteral("187"));
    // The click unchecks the box. Packed as it stands, 187 would give 187001 and read back as a
    // certified 87; the audience part has to become 999 instead.
    dialog.AudienceCertifiedBox()->click();
    EXPECT_EQ(dialog.GetScore(), 999001);
}

TEST(CRottenTomatoesMovieDialog, AddressRuleClearAndSiteButton)
{
    DialogEnvironment env;
    CRottenTomatoesMovieDialog dialog;
    // Needed for the isVisible checks: a child of a window that is not shown reports false
    // whatever its own state.
    dialog.show();
    EXPECT_FALSE(dialog.UpdateButton()->isEnabled());
    EXPECT_FALSE(dialog.SiteButton()->isVisible());

    // Another host: Update allowed, no site button.
    dialog.AddressField()->setText(QStringLiteral("https://elsewhere.example/m/x"));
    EXPECT_TRUE(dialog.UpdateButton()->isEnabled());
    EXPECT_FALSE(dialog.SiteButton()->isVisible());

    dialog.SetPageUrl(QStringLiteral("https://reviews.localhost/m/toy_story_3"));
    EXPECT_TRUE(dialog.SiteButton()->isVisible());
    dialog.SiteButton()->click();
    EXPECT_EQ(env.opened, QStringList{QStringLiteral("https://reviews.localhost/m/toy_story_3")});

    // Only web addresses reach the browser.
    dialog.SetPageUrl(QStringLiteral("file:///reviews.localhost/etc/passwd"));
    // Calls the handler directly, so the address check is tested there and not just through the
    // button's visibility. With three slashes the host is empty and the site's name is merely part
    // of the path.
    dialog.OnSiteButton();
    EXPECT_EQ(env.opened.size(), 1);

    dialog.SetScore(192064);
    dialog.ClearButton()->click();
    // Qt treats a null and an empty string as equal, so either passes.
    EXPECT_EQ(dialog.GetPageUrl(), QString());
    EXPECT_EQ(dialog.GetScore(), 999999);
    EXPECT_EQ(dialog.CriticsField()->text(), QString());
    EXPECT_FALSE(dialog.CriticsCertifiedBox()->isChecked());
    EXPECT_FALSE(dialog.AudienceCertifiedBox()->isChecked());
    EXPECT_FALSE(dialog.UpdateButton()->isEnabled());
    EXPECT_FALSE(dialog.SiteButton()->isVisible());
}

TEST(CRottenTomatoesMovieDialog, UpdateFetchesTheScoresOffTheUserInterfaceThread)
{
    DialogEnvironment env;
    // Answers each path without a reply of its own, which is how /m/gone below becomes the error
    // page.
    env.server().fallback([&](const RecordedRequest&) { return CannedReply::Text("Page not found", "text/html", 404); });
    // The page comes slowly: the window handles events meanwhile, with its
    // buttons disabled.
    CannedReply slow = CannedReply::Text(ReviewScorePage("87%", true, "92%", false));
    slow.pieceSize = 64;
    slow.pauseMs = 60;
    env.server().reply("/m/toy_story_3", slow);
    env.server().reply("/m/empty", CannedReply::Text(ReviewScorePage("", false, " ", false)));

    CRottenTomatoesMovieDialog dialog;
    dialog.show();
    // Audience 45 and critics 59, both uncertified, differ in every field from the page's 92187,
    // so old values cannot pass for fetched ones.
    dialog.SetScore(45059);
    dialog.SetPageUrl(env.url("/m/toy_story_3"));
    // Both flags start at the value that fails, so a timer that never fires is noticed.
    bool handledWhileFetching = false;
    bool okEnabledWhileFetching = true;
    // Handled by the wait on the slow page.
    QTimer::singleShot(0, &dialog, [&] {
        handledWhileFetching = true;
        okEnabledWhileFetching = dialog.OkButton()->isEnabled();
    });
    // Returns when the fetch is over. Nothing handles events between setting the timer and this
    // call, so the timer can only have fired inside it.
    dialog.OnUpdate();
    EXPECT_TRUE(handledWhileFetching);
    EXPECT_FALSE(okEnabledWhileFetching);
    EXPECT_EQ(dialog.GetScore(), 92187);
    EXPECT_EQ(dialog.CriticsField()->text(), QStringLiteral("87"));
    EXPECT_TRUE(dialog.CriticsCertifiedBox()->isChecked());
    EXPECT_EQ(dialog.AudienceField()->text(), QStringLiteral("92"));
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    EXPECT_TRUE(dialog.UpdateButton()->isEnabled());
    EXPECT_TRUE(env.messages.isEmpty());
    ASSERT_TRUE(dialog.grab().save(ScreenshotFolder() + QStringLiteral("/review-score-dialog.png")));

    // A page without scores and an error page: the message, and the scores
    // the user had stay in the fields and in the result.
    for (const char* path : {"/m/empty", "/m/gone"}) {
        SCOPED_TRACE(path);
        // The comparison below expects exactly one message, so the one from the previous path must
        // go.
        env.messages.clear();
        dialog.SetScore(45059);
        dialog.SetPageUrl(env.url(path));
        dialog.OnUpdate();
        EXPECT_EQ(env.messages, QStringList{QStringLiteral("Could not find the rating on the specified url...")});
        EXPECT_EQ(dialog.GetScore(), 45059);
        EXPECT_EQ(dialog.CriticsField()->text(), QStringLiteral("59"));
        EXPECT_TRUE(dialog.OkButton()->isEnabled());
    }
}

TEST(CRottenTomatoesMovieDialog, CancelEndsAnUpdateThatDripsAndKeepsTheWindow)
{
    DialogEnvironment env;
    // The page comes a piece every half second, for seconds.
    CannedReply drip = CannedReply::Text(ReviewScorePage("87%", true, "92%", false));
    drip.pieceSize = 40;
    drip.pauseMs = 500;
    env.server().reply("/m/drip", drip);

    CRottenTomatoesMovieDialog dialog;
    dialog.show();
    dialog.SetScore(45059);
    dialog.SetPageUrl(env.url("/m/drip"));
    bool clicked = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
        // Waiting until the server has seen a request makes Cancel hit a running transfer. The
        // flag limits the timer to one click, as a second could close the window.
        if (!clicked && !env.server().requests().empty()) {
            clicked = true;
            dialog.CancelButton()->click();
        }
    });
    poll.start();
    QElapsedTimer clock;
    clock.start();
    dialog.OnUpdate();
    poll.stop();
    EXPECT_TRUE(clicked);
    EXPECT_LT(clock.elapsed(), 2500) << "Cancel ends the transfer at once";
    EXPECT_TRUE(dialog.isVisible()) << "the first Cancel ends the fetch, not the window";
    EXPECT_TRUE(env.messages.isEmpty()) << "a cancelled fetch is no failure to report";
    EXPECT_EQ(dialog.GetScore(), 45059);
    EXPECT_EQ(dialog.CriticsField()->text(), QStringLiteral("59"));
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    EXPECT_TRUE(dialog.UpdateButton()->isEnabled());
    // With no fetch running, the same button now closes the window.
    dialog.CancelButton()->click();
    EXPECT_FALSE(dialog.isVisible());
}
