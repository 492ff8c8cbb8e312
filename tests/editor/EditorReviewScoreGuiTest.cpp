// The movie editor's review scores: the badge, the Metascore box and the
// edit button beside them. The button opens the review-site page dialog on
// the record's page (the review site of the settings, a loopback server
// here, serving pages the test writes and a title page as the site served
// it) and scores; after OK the record takes the page's path and the review
// scores and keeps its Metascore; Cancel - also one that ends a fetch that
// is still running - leaves the record as it was. A locked record offers no
// edit.
#include "editor/CAddDialog.h"
#include "editor/model/EditorControlIds.h"

#include "app/AppSettings.h"
#include "collection/MovieStore.h"
#include "scraperviews/CRottenTomatoesMovieDialog.h"
#include "scraperviews/CTomatoMeterControl.h"
#include "tests/collection/support/DatabaseTestSupport.h"
#include "tests/editor/EditorWindowSupport.h"
#include "tests/scrapers/support/RecordedPages.h"
#include "tests/scrapers/support/ReviewSitePages.h"
#include "tests/support/LoopbackServer.h"
#include "ui/CMetaScoreControl.h"
#include "ui/FancyMessageBox.h"
#include "tests/support/ScreenshotFolder.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

constexpr int kReviewScoreButton = 1554, kBadge = 137, kBadgeLabel = 1161, kMetascore = 131;
// The small store's first movie: audience 85, critics 72, Metascore 81.
constexpr quint32 kStoredScores = 85072081;

class EditorReviewScoreTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        BuildSmallStore();
        Store().tomatoesLink[0] = QStringLiteral("/m/toy_story_3");
        savedSite = Settings().RottenTomatoesSite;
        savedShown = Settings().ShowTomatoMeterScore;
        Settings().RottenTomatoesSite = server.url("", "reviews.localhost");
        Settings().ShowTomatoMeterScore = 1;
        SetFancyMessageBoxHook([this](const FancyMessageRequest& request) {
            shown << request.text;
            return int(FancyResultOk);
        });
    }
    void TearDown() override
    {
        SetFancyMessageBoxHook({});
        Settings().RottenTomatoesSite = savedSite;
        Settings().ShowTomatoMeterScore = savedShown;
        DatabaseTest::TearDown();
    }

    QString Site() const { return Settings().RottenTomatoesSite; }
    static QPushButton* EditButton(CAddDialog& dialog)
    {
        return static_cast<QPushButton*>(dialog.GetDlgItem(kReviewScoreButton));
    }
    // Runs the page dialog through the button with the given answer.
    static void RunReviewDialog(CAddDialog& dialog, const std::function<int(CRottenTomatoesMovieDialog&)>& answer)
    {
        int runs = 0;
        dialog.SetDialogRunner([&](QDialog& opened) {
            ++runs;
            auto* page = qobject_cast<CRottenTomatoesMovieDialog*>(&opened);
            EXPECT_NE(page, nullptr);
            return page ? answer(*page) : int(QDialog::Rejected);
        });
        EditButton(dialog)->click();
        EXPECT_EQ(runs, 1);
        dialog.SetDialogRunner({});
    }

    LoopbackServer server;
    QStringList shown;
    QString savedSite;
    int savedShown = 1;
};

TEST_F(EditorReviewScoreTest, ButtonOpensThePageDialogAndOkTakesPathAndReviewScores)
{
    server.reply("/m/toy_story_3", CannedReply::Text(ReviewScorePage("87%", true, "92%", false)));
    CAddDialog dialog;
    PrepareEditing(dialog, 0);
    dialog.show();
    auto* badge = static_cast<CTomatoMeterControl*>(dialog.GetDlgItem(kBadge));
    auto* metascore = static_cast<CMetaScoreControl*>(dialog.GetDlgItem(kMetascore));
    ASSERT_NE(badge, nullptr);
    ASSERT_NE(metascore, nullptr);
    EXPECT_EQ(badge->GetScore(), 85072);
    EXPECT_EQ(metascore->GetScore(), 81);
    EXPECT_TRUE(EditButton(dialog)->isVisibleTo(&dialog));
    EXPECT_TRUE(EditButton(dialog)->isEnabled());

    // The dialog opens on the record's page and scores; Update reads the
    // page from the review site; OK.
    RunReviewDialog(dialog, [&](CRottenTomatoesMovieDialog& page) {
        EXPECT_EQ(page.GetPageUrl(), Site() + QStringLiteral("/m/toy_story_3"));
        EXPECT_EQ(page.CriticsField()->text(), QStringLiteral("72"));
        EXPECT_EQ(page.AudienceField()->text(), QStringLiteral("85"));
        page.OnUpdate();
        EXPECT_EQ(page.CriticsField()->text(), QStringLiteral("87"));
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
    EXPECT_EQ(dialog.Model().GetTomatoesLink(), QStringLiteral("/m/toy_story_3"));
    EXPECT_EQ(dialog.Model().GetScores(), 92187u * 1000 + 81) << "the Metascore stays";
    EXPECT_EQ(badge->GetScore(), 92187);
    EXPECT_EQ(metascore->GetScore(), 81);
    const QString screenshots = ScreenshotFolder();
    EXPECT_TRUE(dialog.grab().save(screenshots + QStringLiteral("/editor-review-scores.png")));

    // The address the user gives becomes the path on the review site: a
    // movie page, a series page (without its query and fragment), or no
    // page at all when the address names neither.
    const struct
    {
        QString address;
        const char* link;
    } cases[] = {
        {Site() + QStringLiteral("/m/alien"), "/m/alien"},
        {QStringLiteral("https://www.rottentomatoes.com/tv/the_wire/s01?utm=x#top"), "/tv/the_wire/s01"},
        {QStringLiteral("https://www.rottentomatoes.com/celebrity/someone"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        RunReviewDialog(dialog, [&](CRottenTomatoesMovieDialog& page) {
            page.AddressField()->setText(c.address);
            page.CriticsDownArrow()->click(); // 87 -> 86: a manual change
            return int(QDialog::Accepted);
        });
        EXPECT_EQ(dialog.Model().GetTomatoesLink(), QString::fromLatin1(c.link));
        EXPECT_EQ(dialog.Model().GetScores() % 1000, 81u);
    }
    EXPECT_EQ(dialog.Model().GetScores() / 1000, 92184u) << "three arrow steps down from 87";

    // A title page as the site served it: its scores come in through Update.
    server.reply("/m/happy_gilmore",
                 CannedReply::Text(RecordedPage("reviews", "title-happy-gilmore-2022-07.html").toStdString()));
    RunReviewDialog(dialog, [&](CRottenTomatoesMovieDialog& page) {
        EXPECT_EQ(page.GetPageUrl(), Site()) << "no link: the site alone";
        page.AddressField()->setText(Site() + QStringLiteral("/m/happy_gilmore"));
        page.OnUpdate();
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
    EXPECT_EQ(dialog.Model().GetTomatoesLink(), QStringLiteral("/m/happy_gilmore"));
    EXPECT_EQ(dialog.Model().GetScores(), 85061u * 1000 + 81) << "critics 61, audience 85, neither certified";

    // The record keeps what the editor took when it is stored.
    dialog.Model().ControlsToRecord(0);
    EXPECT_EQ(Store().scores[0], 85061u * 1000 + 81);
    EXPECT_EQ(Store().tomatoesLink[0], QStringLiteral("/m/happy_gilmore"));
}

TEST_F(EditorReviewScoreTest, CancelLeavesTheRecordEvenWhileAFetchRuns)
{
    // The page drips for seconds: the first Cancel ends the fetch, the
    // second the dialog.
    CannedReply drip = CannedReply::Text(ReviewScorePage("87%", true, "92%", false));
    drip.pieceSize = 40;
    drip.pauseMs = 500;
    server.reply("/m/toy_story_3", drip);
    CAddDialog dialog;
    PrepareEditing(dialog, 0);
    dialog.show();

    RunReviewDialog(dialog, [](CRottenTomatoesMovieDialog& page) {
        page.AddressField()->setText(QStringLiteral("https://www.rottentomatoes.com/m/other"));
        page.CriticsUpArrow()->click();
        page.AudienceCertifiedBox()->click();
        page.CancelButton()->click();
        return page.result();
    });
    EXPECT_EQ(dialog.Model().GetTomatoesLink(), QStringLiteral("/m/toy_story_3"));
    EXPECT_EQ(dialog.Model().GetScores(), kStoredScores);

    bool cancelled = false;
    QElapsedTimer clock;
    clock.start();
    RunReviewDialog(dialog, [&](CRottenTomatoesMovieDialog& page) {
        page.show();
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, &page, [&] {
            if (!cancelled && !server.requests().empty()) {
                cancelled = true;
                page.CancelButton()->click();
            }
        });
        poll.start();
        page.OnUpdate();
        poll.stop();
        EXPECT_TRUE(page.isVisible()) << "the first Cancel ends the fetch only";
        page.CancelButton()->click();
        return page.result();
    });
    EXPECT_TRUE(cancelled);
    EXPECT_LT(clock.elapsed(), 2500) << "Cancel ends the transfer at once";
    EXPECT_TRUE(shown.isEmpty()) << "a cancelled fetch is no failure";
    EXPECT_EQ(dialog.Model().GetTomatoesLink(), QStringLiteral("/m/toy_story_3"));
    EXPECT_EQ(dialog.Model().GetScores(), kStoredScores);
    EXPECT_EQ(static_cast<CTomatoMeterControl*>(dialog.GetDlgItem(kBadge))->GetScore(), 85072);
}

TEST_F(EditorReviewScoreTest, LockedRecordAndHiddenScoresOfferNoEdit)
{
    CAddDialog dialog;
    PrepareEditing(dialog, 0);
    dialog.show();
    auto* lock = static_cast<QCheckBox*>(dialog.GetDlgItem(EditorId::Locked));
    lock->click();
    EXPECT_FALSE(EditButton(dialog)->isEnabled());
    lock->click();
    EXPECT_TRUE(EditButton(dialog)->isEnabled());

    Settings().ShowTomatoMeterScore = 0;
    CAddDialog hidden;
    PrepareEditing(hidden, 0);
    hidden.show();
    for (int id : {kReviewScoreButton, kBadge, kBadgeLabel})
        EXPECT_FALSE(hidden.GetDlgItem(id)->isVisible()) << id;
}

} // namespace
