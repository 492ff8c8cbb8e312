// The About page of the options sheet offscreen: what it shows (version,
// build time, locale, text size, data folder, the maker's links), Check for
// Updates against a loopback maker's site (a newer version started through
// a recording stand-in updater with the one argument the updater itself
// reads, the sheet ended and the main window asked to end; declined,
// current, unreadable and stalled checks that keep the sheet), the hidden
// language-file tool, text that fits, and screenshots.
#include "options/CAboutOptionsPage.h"

#include "app/AppSettings.h"
#include "app/AppSettingsWebSources.h"
#include "app/LanguageTable.h"
#include "app/ProcessGlobals.h"
#include "app/ProgramOwnTexts.h"
#include "app/TextFileHelpers.h"
#include "options/COptionsSheet.h"
#include "options/LanguageFileComments.h"
#include "options/OptionsChanges.h"
#include "platform/UpdaterArguments.h"
#include "scrapers/update/UpdateCheck.h"
#include "tests/options/support/AnsweredMessageBoxes.h"
#include "tests/options/support/PageLayoutFit.h"
#include "tests/options/support/PageRoundTripSupport.h"
#include "tests/scrapers/support/TestUpdateKey.h"
#include "tests/support/LoopbackServer.h"
#include "ui/CHyperLink.h"
#include "updater/UpdaterRun.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {

using Page = CAboutOptionsPage;

const char* const kScriptPath = "/autoupdate/autoupdate.script";

TEST(AboutPageTexts, VersionAndTextSize)
{
    EXPECT_EQ(Page::VersionText(540), QStringLiteral("5.40"));
    EXPECT_EQ(Page::VersionText(605), QStringLiteral("6.05"));
    EXPECT_EQ(Page::FontSizeText(96), QStringLiteral("100%"));
    EXPECT_EQ(Page::FontSizeText(120), QStringLiteral("125%"));
    EXPECT_EQ(Page::FontSizeText(144), QStringLiteral("150%"));
    EXPECT_EQ(Page::FontSizeText(72), QStringLiteral("75%"));
}

TEST(LanguageFileComments, CommentsAreTakenOutLineByLine)
{
    const QString text = QStringLiteral("## translator's note\r\n"
                                        "1001->Datei // the menu\r\n"
                                        ";1002->kept as it is\r\n"
                                        "  1003=Ende   // spaces go too  \r\n"
                                        "1004=http://x // a link is cut as well\r\n"
                                        "1005->Hilfe\r\n"
                                        "last line without an end");
    EXPECT_EQ(StripLanguageFileComments(text), QStringLiteral("1001Datei\r\n"
                                                              ";1002->kept as it is\r\n"
                                                              "1003=Ende\r\n"
                                                              "1004=http:\r\n"
                                                              "1005Hilfe\r\n"
                                                              "last line without an end\r\n"));
    EXPECT_EQ(LanguageFileBackupPath(QStringLiteral("/l/German.lng")), QStringLiteral("/l/German.bak"));
    EXPECT_EQ(LanguageFileBackupPath(QStringLiteral("/l.lng/German.txt")), QStringLiteral("/l.lng/German.txt.bak"));
}

class AboutOptionsPageGuiTest : public PageRoundTripTest
{
protected:
    void SetUp() override
    {
        PageRoundTripTest::SetUp();
        AllowPlainHttpWebSources(true);
        UpdateSettings([this](AppSettings& s) { s.MakerSite = site.url(""); });
        // The stand-in updater writes each argument it gets on a line of
        // its own.
        updater = tree->path(QStringLiteral("program/renova2"));
        record = tree->path(QStringLiteral("started.txt"));
        const QString script = QStringLiteral("#!/bin/sh\n"
                                              "for a in \"$@\"; do echo \"$a\"; done > '%1.part'\n"
                                              "mv '%1.part' '%1'\n");
        tree->writeFile(QStringLiteral("program/renova2"), script.arg(record).toUtf8());
        QFile::setPermissions(updater, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void TearDown() override
    {
        AllowPlainHttpWebSources(false);
        PendingOptionsChanges() = OptionsChanges();
        PageRoundTripTest::TearDown();
    }
    void Announce(const char* version)
    {
        const std::string script = std::string("#version \"") + version + "\"\r\n#whatsnew:\"More\"\r\n";
        updateKey.Serve(site, script);
    }
    Page* OpenInSheet(COptionsSheet& sheet)
    {
        sheet.show();
        EXPECT_TRUE(sheet.SetActivePage(AboutPage));
        auto* page = qobject_cast<Page*>(sheet.GetPage(AboutPage));
        page->SetUpdaterProgram(updater);
        return page;
    }
    // Presses Check for Updates and waits for the check to end.
    static void Check(Page& page)
    {
        QTest::mouseClick(Item<QPushButton>(page, Page::IdCheckForUpdates), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&page] { return !page.Checking(); }, 10000));
    }
    static QString Text(const Page& page, int id) { return Item<QLabel>(page, id)->text(); }

    LoopbackServer site;
    TestUpdateKey updateKey;
    QString updater;
    QString record;
};

TEST_F(AboutOptionsPageGuiTest, ShowsTheProgramAndTheMakersLinks)
{
    COptionsSheet sheet;
    Page* page = OpenInSheet(sheet);
    EXPECT_EQ(Text(*page, Page::IdVersion), QStringLiteral("5.40"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Z][a-z]{2} [ 1-3][0-9] [0-9]{4} - [0-9]{2}:[0-9]{2}:[0-9]{2}$"))
                    .match(Text(*page, Page::IdBuild))
                    .hasMatch())
        << Text(*page, Page::IdBuild).toStdString();
    EXPECT_EQ(Text(*page, Page::IdLocale), LocaleDisplayName);
    EXPECT_TRUE(Text(*page, Page::IdFontSize).endsWith(u'%'));
    EXPECT_EQ(Item<QLabel>(*page, Page::IdDataFolder)->toolTip(), DataFolder());
    const QString base = site.url("");
    EXPECT_EQ(Page::LinkAddresses(),
              (QStringList{base, base + QStringLiteral("/faq.html"), base + QStringLiteral("/online-help.html"),
                           base + QStringLiteral("/contact.html")}));
    auto* faq = Item<CHyperLink>(*page, Page::IdFaq);
    EXPECT_EQ(faq->text(), base + QStringLiteral("/faq.html"));
    EXPECT_EQ(faq->Target(), faq->text());
    // A link opens only http(s) addresses.
    for (const char* target : {"javascript:alert(1)", "mailto:someone@example.org", "file:///etc/passwd"}) {
        CHyperLink link;
        link.SetLink(QStringLiteral("x"), QString::fromLatin1(target));
        link.resize(40, 20);
        QSignalSpy activated(&link, &CHyperLink::activated);
        QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_EQ(activated.size(), 1) << target;
        EXPECT_FALSE(activated[0][0].toBool()) << target;
    }
    EXPECT_FALSE(page->GetDlgItem(Page::IdStripComments)->isVisible());
    QTest::mouseClick(sheet.OkButton(), Qt::LeftButton);
    EXPECT_FALSE(PendingOptionsChanges().Any());
}

TEST_F(AboutOptionsPageGuiTest, ANewerVersionStartsTheUpdaterWithTheArgumentItReads)
{
    Announce("541");
    COptionsSheet sheet;
    Page* page = OpenInSheet(sheet);
    AnsweredMessageBoxes answers(FancyResultYes);
    Check(*page);
    ASSERT_EQ(answers.texts.size(), 1);
    EXPECT_TRUE(answers.texts[0].contains(QStringLiteral("(V5.41)"))) << answers.texts[0].toStdString();

    ASSERT_TRUE(QTest::qWaitFor([this] { return QFile::exists(record); }, 10000));
    QString started;
    ASSERT_TRUE(ReadTextFileLines(record, started));
    // One argument, the one the updater reads as "install over 540".
    const QStringList arguments = started.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(arguments.size(), 1) << started.toStdString();
    EXPECT_EQ(arguments[0], UpdaterUpdateArgument(540));
    const UpdaterCommand command = ParseUpdaterArgument(arguments[0]);
    EXPECT_EQ(command.mode, UpdaterMode::Update);
    EXPECT_EQ(command.installedBuild, 540);
    // The sheet has ended and the main window is asked to end.
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_TRUE(PendingOptionsChanges().QuitForUpdate);
}

// An updater older than the one the home page announces first updates
// itself; only one updater may run at a time, so the install starts once
// that run has ended. The stand-in notes each start and whether the
// self-update was still running when the install began.
class AboutPageOldUpdaterTest : public AboutOptionsPageGuiTest
{
protected:
    void SetUp() override
    {
        AboutOptionsPageGuiTest::SetUp();
        SetAnnouncedUpdaterVersion(QStringLiteral("2.05"));
        busy = tree->path(QStringLiteral("self-update-running"));
    }
    void TearDown() override
    {
        SetAnnouncedUpdaterVersion(QString());
        AboutOptionsPageGuiTest::TearDown();
    }
    void WriteUpdater(int selfUpdateSeconds)
    {
        const QString script = QStringLiteral("#!/bin/sh\n"
                                              "# KIVO-FILE-VERSION:2.4.0.0\n"
                                              "if [ \"$1\" = /update-myself ]; then\n"
                                              "  : > '%2'\n"
                                              "  sleep %3 </dev/null >/dev/null 2>&1\n"
                                              "  echo \"$1\" >> '%1'\n"
                                              "  rm -f '%2'\n"
                                              "else\n"
                                              "  [ -e '%2' ] && echo overlap >> '%1'\n"
                                              "  echo \"$1\" >> '%1'\n"
                                              "fi\n")
                                   .arg(record, busy)
                                   .arg(selfUpdateSeconds);
        tree->writeFile(QStringLiteral("program/renova2"), script.toUtf8());
        QFile::setPermissions(updater, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QStringList Started() const
    {
        QString text;
        return ReadTextFileLines(record, text) ? text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)
                                               : QStringList();
    }
    // Announces 5.41, opens the page in the sheet and presses Check for
    // Updates; the user will agree to the update.
    Page* StartUpdate(COptionsSheet& sheet, int selfUpdateSeconds)
    {
        WriteUpdater(selfUpdateSeconds);
        Announce("541");
        Page* page = OpenInSheet(sheet);
        QTest::mouseClick(Item<QPushButton>(*page, Page::IdCheckForUpdates), Qt::LeftButton);
        return page;
    }
    QString busy;
    AnsweredMessageBoxes answers{FancyResultYes};
};

TEST_F(AboutPageOldUpdaterTest, TheInstallStartsAfterTheUpdaterHasUpdatedItself)
{
    COptionsSheet sheet;
    StartUpdate(sheet, 1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Started().size() >= 2; }, 15000)) << Started().join(u',').toStdString();
    EXPECT_EQ(Started(), (QStringList{kUpdaterArgumentUpdateMyself, UpdaterUpdateArgument(540)}));
    ASSERT_TRUE(QTest::qWaitFor([&sheet] { return !sheet.isVisible(); }, 5000));
    EXPECT_TRUE(PendingOptionsChanges().QuitForUpdate);
    EXPECT_EQ(answers.texts.size(), 1);
}

// The sheet closes while the updater still updates itself: no install is
// started and the catalogue is not asked to end for it.
TEST_F(AboutPageOldUpdaterTest, ClosingTheSheetDuringTheSelfUpdateStartsNoInstall)
{
    {
        COptionsSheet sheet;
        Page* page = StartUpdate(sheet, 30);
        ASSERT_TRUE(QTest::qWaitFor([this] { return QFile::exists(busy); }, 10000));
        EXPECT_TRUE(page->Checking());
        QTest::mouseClick(sheet.OkButton(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([page] { return !page->Checking(); }, 10000));
        EXPECT_EQ(answers.texts.size(), 1);
    }
    EXPECT_TRUE(Started().isEmpty()) << Started().join(u',').toStdString();
    EXPECT_FALSE(PendingOptionsChanges().QuitForUpdate);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(AboutOptionsPageGuiTest, OtherAnswersKeepTheSheetAndStartNothing)
{
    struct Case
    {
        const char* version; // null: no script on the site
        int answer;
        QString expected;
    };
    const Case cases[] = {
        {"541", FancyResultNo, QString()},
        {"540", FancyResultOk, GetText(6153)},
        {"539", FancyResultOk, GetText(6153)},
        {nullptr, FancyResultOk, GetText(ProgramText::UpdateCheckFailed)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version ? c.version : "no script");
        if (c.version)
            Announce(c.version);
        else
            site.reply(kScriptPath, CannedReply::Text("gone", "text/html", 404));
        COptionsSheet sheet;
        Page* page = OpenInSheet(sheet);
        AnsweredMessageBoxes answers(c.answer);
        Check(*page);
        ASSERT_EQ(answers.texts.size(), 1);
        if (!c.expected.isEmpty()) {
            EXPECT_EQ(answers.texts[0], c.expected);
        }
        EXPECT_TRUE(sheet.isVisible());
        EXPECT_TRUE(page->GetDlgItem(Page::IdCheckForUpdates)->isEnabled());
        EXPECT_FALSE(PendingOptionsChanges().QuitForUpdate);
        QTest::mouseClick(sheet.OkButton(), Qt::LeftButton);
    }
    EXPECT_FALSE(QFile::exists(record));
}

// The sheet closes while the check still waits: nothing is asked, and the
// busy cursor ends, also when the sheet is gone before the answer arrives
// (the answer then finds no page).
TEST_F(AboutOptionsPageGuiTest, AStalledCheckEndsWithTheSheetAndAsksNothing)
{
    CannedReply stalled = CannedReply::Text("#version \"541\"\r\n", "text/plain");
    stalled.stallAfter = 4;
    stalled.stallLimitMs = 30000;
    site.reply(kScriptPath, stalled);
    AnsweredMessageBoxes answers(FancyResultYes);
    for (const bool sheetWaitsForTheAnswer : {true, false}) {
        SCOPED_TRACE(sheetWaitsForTheAnswer ? "sheet kept" : "sheet gone");
        ASSERT_EQ(QApplication::overrideCursor(), nullptr);
        {
            COptionsSheet sheet;
            Page* page = OpenInSheet(sheet);
            QTest::mouseClick(Item<QPushButton>(*page, Page::IdCheckForUpdates), Qt::LeftButton);
            ASSERT_TRUE(site.waitForRequest(kScriptPath, 10000));
            EXPECT_TRUE(page->Checking());
            EXPECT_FALSE(page->GetDlgItem(Page::IdCheckForUpdates)->isEnabled());
            EXPECT_NE(QApplication::overrideCursor(), nullptr);
            QTest::mouseClick(sheet.OkButton(), Qt::LeftButton);
            if (sheetWaitsForTheAnswer) {
                ASSERT_TRUE(QTest::qWaitFor([page] { return !page->Checking(); }, 5000));
            }
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
    EXPECT_TRUE(answers.texts.isEmpty());
    EXPECT_FALSE(QFile::exists(record));
}

TEST_F(AboutOptionsPageGuiTest, TheLanguageFileToolKeepsTheFileAsABackup)
{
    const QString file = tree->path(QStringLiteral("German.lng"));
    ASSERT_TRUE(WriteTextFile(file, QStringLiteral("## note\r\n1001->Datei // menu\r\n")));
    const QByteArray before = tree->readFile(QStringLiteral("German.lng"));
    ASSERT_TRUE(StripLanguageFileCommentsInFile(file));
    EXPECT_EQ(tree->readFile(QStringLiteral("German.bak")), before);
    QString after;
    ASSERT_TRUE(ReadTextFile(file, after));
    EXPECT_EQ(after, QStringLiteral("1001Datei\r\n"));
    EXPECT_TRUE(tree->readFile(QStringLiteral("German.lng")).startsWith("\xFF\xFE"));
    // A file that cannot be read changes nothing.
    EXPECT_FALSE(StripLanguageFileCommentsInFile(tree->path(QStringLiteral("missing.lng"))));
    EXPECT_FALSE(QFile::exists(tree->path(QStringLiteral("missing.bak"))));
}

TEST_F(AboutOptionsPageGuiTest, TextsFitTheirControls)
{
    ExpectTextsFit(QStringLiteral("about"), [] { return std::make_unique<Page>(); });
    // The German file is still selected.
    ExpectLayoutFitsNowAndInEnglish(QStringLiteral("about"), [] { return std::make_unique<Page>(); });
}

} // namespace
