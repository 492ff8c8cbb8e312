// The start-up update check of the real main window against a loopback
// HTTPS site of the maker (home page, signed update script) with a stub
// updater in the program folder that records the argument of every start.
#include "tests/mainwindow/support/MainWindowFixture.h"

#include "app/Folders.h"
#include "app/ProcessGlobals.h"
#include "app/SettingsStore.h"
#include "mainwindow/dialog/MainDialog.h"
#include "platform/ScriptSignature.h"
#include "platform/StandardFolders.h"
#include "scrapers/http/WebRequests.h"
#include "scrapers/update/HomePageAnnouncements.h"
#include "scrapers/update/UpdateCheck.h"
#include "scraperviews/CNewVersionDialog.h"
#include "scraperviews/NewVersionOffer.h"
#include "platform/UpdaterRunResult.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ScopedEnvironment.h"

#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

std::string Meta(const char* name, const char* content)
{
    return std::string("<meta name=\"") + name + "\" content=\"" + content + "\">\n";
}

const char* const kScript = "#version \"541\"\r\n"
                            "#whatsnew: \"Faster search\"\r\n"
                            "#whatsnew: \"Signed updates\"\r\n";

class UpdateCheckTest : public FixtureWindowTest
{
protected:
    void SetUp() override
    {
        FixtureWindowTest::SetUp();
        ASSERT_TRUE(site.isValid());
        ASSERT_FALSE(keys.publicKey.isEmpty());
        SetWebTrustedCaFile(site.caFile());
        SetUpdateCheckPublicKey(keys.publicKey);
        SetCurrentAnnouncements(HomePageAnnouncements());
        SetSettingString(QStringLiteral("WebSources"), QStringLiteral("MakerSite"), site.url(""));
        setSetting(QStringLiteral("LastRanVersion"), ProgramVersion);
        setSetting(QStringLiteral("CheckForUpdates"), 1);
        record = tree.path(QStringLiteral("starts.txt"));
        qputenv("KIVO_STUB_RECORD", QFile::encodeName(record));
        // The updater's result file lies in the test's own cache folder.
        environment.Set("XDG_CACHE_HOME", QFile::encodeName(tree.path(QStringLiteral("cache"))));
        QDir().mkpath(UpdaterCacheFolder());
        // The stub updater: a script started directly, as the real one is;
        // its self-update takes a second and notes its end.
        tree.writeFile(QStringLiteral("program/renova2"),
                       "#!/bin/sh\nprintf '%s\\n' \"$*\" >> \"$KIVO_STUB_RECORD\"\n"
                       "if [ \"$1\" = /update-myself ]; then sleep 1; echo 'ended /update-myself' >> \"$KIVO_STUB_RECORD\"; fi\n");
        QFile::setPermissions(tree.path(QStringLiteral("program/renova2")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        StandardFolders::SetProgramFolderOverride(tree.path(QStringLiteral("program")));
        ResetAllFolderCaches();
        SetNewVersionDialogRunner([this](CNewVersionDialog& dialog) {
            ++offers;
            offeredText = dialog.Text()->text();
            whatsNewLabel = dialog.WhatsNewLabel()->text();
            whatsNew.clear();
            for (int i = 0; i < dialog.WhatsNewList()->count(); ++i)
                whatsNew << dialog.WhatsNewList()->item(i)->text();
            return chooserAnswer;
        });
    }

    void TearDown() override
    {
        SetNewVersionDialogRunner({});
        SetWebTrustedCaFile(QString());
        SetUpdateCheckPublicKey(QByteArray());
        SetCurrentAnnouncements(HomePageAnnouncements());
        SetAnnouncedUpdaterVersion(QString());
        StandardFolders::SetProgramFolderOverride(QString());
        qunsetenv("KIVO_STUB_RECORD");
        FixtureWindowTest::TearDown();
    }

    void ServeHomePage(const std::string& metas)
    {
        // The page keeps the splash up no longer than the tests need.
        site.reply("/", CannedReply::Text("<!DOCTYPE html><html><head>\n" + Meta("splash-min-duration", "0") + metas
                                          + "</head><body></body></html>"));
    }

    void ServeScript(bool signedScript)
    {
        site.reply("/autoupdate/autoupdate.script", CannedReply::Text(kScript, "text/plain"));
        const QByteArray signature = signedScript ? SignScript(kScript, keys.privateKeyPem) : QByteArray("forged\n");
        site.reply("/autoupdate/autoupdate.script.sig", CannedReply::Text(signature.toStdString(), "text/plain"));
    }

    QStringList Starts() const
    {
        QFile file(record);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Runs the window until the check has decided: the updater started as
    // many times as awaited, or (awaited 0) the media-folder scan's turn.
    void RunCheck(int awaitedStarts, bool* closedByCheck = nullptr)
    {
        // A run of the test ends without the application's exit.
        setSetting(QStringLiteral("SuccessfullyEnded"), 1);
        startUp();
        runUntilShown([&](MainDialog& dialog) {
            if (awaitedStarts > 0) {
                EXPECT_TRUE(QTest::qWaitFor([&] { return Starts().size() >= awaitedStarts; }, 10000));
                // The check ends the program for the updater.
                const bool closed = QTest::qWaitFor([&] { return !dialog.isVisible(); }, 5000);
                if (closedByCheck)
                    *closedByCheck = closed;
            } else {
                EXPECT_TRUE(QTest::qWaitFor([&] { return site.received("/") && checked(dialog); }, 10000));
            }
        });
    }

    static bool checked(MainDialog& dialog) { return dialog.IsUpdateCheckDone(); }

    ScopedEnvironment environment;
    LoopbackServer site{LoopbackServer::Tls};
    UpdateKeyPair keys = MakeUpdateKeyPair();
    QString record;
    int chooserAnswer = CNewVersionDialog::InstallId;
    int offers = 0;
    QString offeredText;
    QString whatsNewLabel;
    QStringList whatsNew;
};

} // namespace

TEST_F(UpdateCheckTest, ANewVersionIsOfferedAndTheUpdaterStartedWithTheSharedArgument)
{
    ServeHomePage(Meta("version", "5.41") + Meta("renova", "2.05"));
    ServeScript(true);
    bool closed = false;
    RunCheck(3, &closed);
    EXPECT_EQ(offers, 1);
    EXPECT_TRUE(offeredText.contains(QStringLiteral("(V5.41)"))) << offeredText.toStdString();
    EXPECT_EQ(whatsNewLabel, QStringLiteral("WHAT'S NEW IN VERSION V5.41:"));
    EXPECT_EQ(whatsNew, (QStringList{QStringLiteral(" \u2022 Faster search"), QStringLiteral(" \u2022 Signed updates")}));
    // The stub carries no version mark, so it is older than the announced
    // 2.05: it replaces itself once, and the install starts only after that
    // has ended (the updater allows one run at a time).
    EXPECT_EQ(Starts(), (QStringList{QStringLiteral("/update-myself"), QStringLiteral("ended /update-myself"),
                                     QStringLiteral("/ku-zugp-hwtdd#540")}));
    EXPECT_TRUE(closed);
}

TEST_F(UpdateCheckTest, AForgedScriptShowsNothingOfItsOwnAndNotNowKeepsTheCatalogueRunning)
{
    ServeHomePage(Meta("version", "5.41"));
    ServeScript(false);
    chooserAnswer = CNewVersionDialog::NotNowId;
    RunCheck(0);
    EXPECT_EQ(offers, 1);
    EXPECT_TRUE(whatsNew.isEmpty());
    // Without a script's version the list is named after the version offered.
    EXPECT_EQ(whatsNewLabel, QStringLiteral("WHAT'S NEW IN VERSION V5.41:"));
    EXPECT_TRUE(Starts().isEmpty());
}

TEST_F(UpdateCheckTest, ADeployedHotfixIsNotOfferedAgain)
{
    ServeHomePage(Meta("version", "5.40") + Meta("hotfix", "1") + Meta("hotfix-message", "Mends the import"));
    messageAnswer = 6; // Deploy
    RunCheck(1);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("5.40"))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("Mends the import")));
    EXPECT_EQ(Starts(), QStringList{QStringLiteral("/hotfix")});

    // The next start: the same hotfix is not asked for again.
    messages.clear();
    QFile::remove(record);
    RunCheck(0);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_TRUE(Starts().isEmpty());
}

TEST_F(UpdateCheckTest, AnUpdaterThatCannotStartIsReportedAndTheCatalogueGoesOn)
{
    ServeHomePage(Meta("version", "5.41"));
    ServeScript(true);
    QFile::remove(tree.path(QStringLiteral("program/renova2")));
    RunCheck(0);
    EXPECT_EQ(offers, 1);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("could not be started"))) << messages[0].toStdString();
}

// Nothing is asked over another window of the program: the check waits
// until the main window is in front again.
TEST_F(UpdateCheckTest, TheCheckWaitsWhileAnotherWindowIsInFront)
{
    ServeHomePage(Meta("version", "5.41"));
    ServeScript(true);
    chooserAnswer = CNewVersionDialog::NotNowId;
    setSetting(QStringLiteral("SuccessfullyEnded"), 1);
    startUp();
    runUntilShown([&](MainDialog& dialog) {
        QDialog other(&dialog);
        other.setModal(true);
        other.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return site.received("/"); }, 10000));
        // Several turns of the wait, each for the window in front.
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.UpdateCheckWindowWaits() >= 3; }, 10000));
        EXPECT_EQ(offers, 0);
        EXPECT_FALSE(dialog.IsUpdateCheckDone());
        other.hide();
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.IsUpdateCheckDone(); }, 10000));
        EXPECT_EQ(offers, 1);
    });
}

// The next start tells what the updater's last run did, as its result file
// says: a restore that found nothing or never ran is not reported as done,
// and a refused update says why.
TEST_F(UpdateCheckTest, TheUpdatersLastRunIsToldAtTheNextStart)
{
    ServeHomePage(Meta("version", "5.40"));
    const struct {
        const char* name;
        bool restoreAsked;
        std::optional<UpdaterRunResult> run;
        QString told;
    } cases[] = {
        {"restored", true, UpdaterRunResult{QStringLiteral("restore"), QStringLiteral("done"), QString()},
         QStringLiteral("A previous version of KIVO was restored successfully.")},
        {"nothing to restore", true,
         UpdaterRunResult{QStringLiteral("restore"), QStringLiteral("nothing-to-do"),
                          QStringLiteral("there is no previous version to restore")},
         QStringLiteral("No previous version of KIVO was found, so nothing was restored.")},
        {"updater never ran", true, std::nullopt,
         QStringLiteral("The previous version of KIVO could not be restored (the updater did not run). KIVO was left "
                        "as it was.")},
        {"update refused", false,
         UpdaterRunResult{QStringLiteral("update"), QStringLiteral("refused"),
                          QStringLiteral("the update script's signature is not valid")},
         QStringLiteral("The update could not be installed (the update script's signature is not valid). KIVO was "
                        "left as it was.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        setSetting(QStringLiteral("RestoredPreviousVersion"), c.restoreAsked ? 1 : 0);
        if (c.run) {
            ASSERT_TRUE(WriteUpdaterRunResult(UpdaterCacheFolder(), *c.run));
        }
        RunCheck(0);
        EXPECT_EQ(messages, QStringList{c.told});
        // Told once: the result file is taken.
        UpdaterRunResult left;
        EXPECT_FALSE(TakeUpdaterRunResult(UpdaterCacheFolder(), left));
    }
    EXPECT_TRUE(Starts().isEmpty());
}

TEST_F(UpdateCheckTest, ABroadcastIsShownOnceForItsVersions)
{
    ServeHomePage(Meta("version", "5.40") + Meta("broadcast", "#0012@0545~0530[Line one\\nLine two]"));
    RunCheck(0);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Line one\nLine two")});
    EXPECT_EQ(GetSettingInt(QStringLiteral("Settings"), QStringLiteral("LastShownBroadcast"), -1), 12);
    messages.clear();
    RunCheck(0);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(offers, 0);
    EXPECT_TRUE(Starts().isEmpty());
}

// The page is read beside the start. One that arrives only after the load
// began still sets the splash's minimum: here it ends a minimum of 8 s that
// the window had before, and the list shows long before that.
TEST_F(UpdateCheckTest, AHomePageArrivingDuringTheStartSetsTheSplashMinimum)
{
    CannedReply page = CannedReply::Text("<!DOCTYPE html><html><head>\n" + Meta("splash-min-duration", "0")
                                         + "</head><body></body></html>");
    page.pieceSize = 16;
    page.pauseMs = 60;
    site.reply("/", page);
    setSetting(QStringLiteral("SuccessfullyEnded"), 1);
    startUp();
    QElapsedTimer clock;
    qint64 shownAfter = -1;
    runUntilShown([&](MainDialog&) { shownAfter = clock.elapsed(); },
                  [&](MainDialog& dialog) {
                      dialog.SetSplashMinimumDuration(8000);
                      clock.start();
                  });
    EXPECT_TRUE(site.received("/"));
    EXPECT_GE(shownAfter, 0);
    EXPECT_LT(shownAfter, 6000) << "the splash kept the minimum it had before the page came";
}
