// The About page of the options sheet offscreen: what it shows (version,
// build time, locale, text size, data folder, the maker's links), Check for
// Updates against the home page's announcements (a newer version offered in
// the new-version dialog, a hotfix of the running version in the message
// box, each started through a recording stand-in updater with the argument
// the updater itself reads, the sheet ended and the main window asked to
// end; declined, current, older and unread announcements that keep the
// sheet; an older updater that updates itself first), the hidden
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
#include "scrapers/update/HomePageAnnouncements.h"
#include "scrapers/update/UpdateCheck.h"
#include "scrapers/update/UpdateCheckPlan.h"
#include "scraperviews/CNewVersionDialog.h"
#include "scraperviews/NewVersionOffer.h"
#include "tests/options/support/PageLayoutFit.h"
#include "tests/options/support/PageRoundTripSupport.h"
#include "tests/scrapers/support/TestUpdateKey.h"
#include "tests/support/LoopbackServer.h"
#include "tests/ui/support/AnsweredMessageBoxes.h"
#include "ui/CHyperLink.h"
#include "updater/UpdaterRun.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {

using Page = CAboutOptionsPage;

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
        SetNewVersionDialogRunner([this](CNewVersionDialog& dialog) {
            offered << dialog.Text()->text();
            whatsNew.clear();
            for (int i = 0; i < dialog.WhatsNewList()->count(); ++i)
                whatsNew << dialog.WhatsNewList()->item(i)->text();
            return dialogAnswer;
        });
    }
    void TearDown() override
    {
        SetNewVersionDialogRunner({});
        SetCurrentAnnouncements(HomePageAnnouncements());
        AllowPlainHttpWebSources(false);
        PendingOptionsChanges() = OptionsChanges();
        PageRoundTripTest::TearDown();
    }
    // What the home page announced as the program started; the signed
    // script on the site holds what is new in the version.
    void Announce(const char* version, const char* hotfix = "", const char* hotfixMessage = "")
    {
        HomePageAnnouncements values;
        values.read = true;
        values.version = QString::fromUtf8(version);
        values.hotfix = QString::fromUtf8(hotfix);
        values.hotfixMessage = QString::fromUtf8(hotfixMessage);
        SetCurrentAnnouncements(values);
        const std::string script = std::string("#version \"") + std::to_string(VersionNumberOf(values.version))
                                 + "\"\r\n#whatsnew:\"More\"\r\n";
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
    // The arguments the stand-in updater was started with, once it ran.
    QStringList StartedArguments() const
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return QFile::exists(record); }, 10000));
        QString started;
        return ReadTextFileLines(record, started) ? started.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)
                                                  : QStringList();
    }

    LoopbackServer site;
    TestUpdateKey updateKey;
    QString updater;
    QString record;
    int dialogAnswer = CNewVersionDialog::NotNowId;
    QStringList offered; // the new-version dialog's text, once per offer
    QStringList whatsNew;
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

TEST_F(AboutOptionsPageGuiTest, ANewerVersionIsOfferedAndInstalledWithTheArgumentTheUpdaterReads)
{
    Announce("5.41");
    dialogAnswer = CNewVersionDialog::InstallId;
    COptionsSheet sheet;
    Page* page = OpenInSheet(sheet);
    AnsweredMessageBoxes answers(FancyResultYes);
    Check(*page);
    ASSERT_EQ(offered.size(), 1);
    EXPECT_TRUE(offered[0].contains(QStringLiteral("5.41"))) << offered[0].toStdString();
    EXPECT_EQ(whatsNew, QStringList{QStringLiteral(" \u2022 More")});
    EXPECT_TRUE(answers.texts.isEmpty()) << answers.texts.join(u',').toStdString();

    // One argument, the one the updater reads as "install over 540".
    const QStringList arguments = StartedArguments();
    ASSERT_EQ(arguments.size(), 1) << arguments.join(u',').toStdString();
    EXPECT_EQ(arguments[0], UpdaterUpdateArgument(540));
    const UpdaterCommand command = ParseUpdaterArgument(arguments[0]);
    EXPECT_EQ(command.mode, UpdaterMode::Update);
    EXPECT_EQ(command.installedBuild, 540);
    // The sheet has ended and the main window is asked to end.
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_TRUE(PendingOptionsChanges().QuitForUpdate);
}

// A hotfix announced for the running version: the question names the
// version and the home page's message, with the hotfix picture and the
// Deploy / Not Now buttons. Deploy starts the updater's hotfix run and ends
// the catalogue; Not Now, or an updater that cannot start (which is said),
// keeps the sheet.
TEST_F(AboutOptionsPageGuiTest, AHotfixOfTheRunningVersionIsDeployedOnlyWhenTheUserSaysSo)
{
    struct Case
    {
        const char* name;
        int answer;
        bool updaterThere;
        bool deployed;
    };
    const Case cases[] = {
        {"not now", FancyResultNo, true, false},
        {"no updater", FancyResultYes, false, false},
        {"deploy", FancyResultYes, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Announce("5.40", "2", "Fixes the cover download.");
        COptionsSheet sheet;
        Page* page = OpenInSheet(sheet);
        if (!c.updaterThere)
            page->SetUpdaterProgram(tree->path(QStringLiteral("program/missing")));
        AnsweredMessageBoxes answers(c.answer);
        Check(*page);
        EXPECT_TRUE(offered.isEmpty());
        ASSERT_GE(answers.requests.size(), 1);
        const FancyMessageRequest& asked = answers.requests[0];
        EXPECT_TRUE(asked.text.contains(QStringLiteral("5.40"))) << asked.text.toStdString();
        EXPECT_TRUE(asked.text.endsWith(QStringLiteral("||Fixes the cover download."))) << asked.text.toStdString();
        EXPECT_EQ(asked.iconName, QStringLiteral("IDP_HOTFIX"));
        EXPECT_EQ(asked.leftCaption, GetText(3247));
        EXPECT_EQ(asked.rightCaption, GetText(3248));
        if (c.deployed) {
            EXPECT_EQ(StartedArguments(), QStringList{kUpdaterArgumentHotfix});
            EXPECT_EQ(ParseUpdaterArgument(kUpdaterArgumentHotfix).mode, UpdaterMode::Hotfix);
            // The start-up check does not offer it again.
            EXPECT_EQ(DeployedHotfix(), DeployedHotfixMark(540, 2));
            EXPECT_FALSE(sheet.isVisible());
            EXPECT_TRUE(PendingOptionsChanges().QuitForUpdate);
            EXPECT_EQ(answers.texts.size(), 1);
        } else {
            EXPECT_TRUE(sheet.isVisible());
            EXPECT_FALSE(PendingOptionsChanges().QuitForUpdate);
            EXPECT_TRUE(page->GetDlgItem(Page::IdCheckForUpdates)->isEnabled());
            EXPECT_EQ(DeployedHotfix(), 0);
            // A failed start is said, not passed over.
            EXPECT_EQ(answers.texts.size(), c.updaterThere ? 1 : 2);
            if (!c.updaterThere && answers.texts.size() == 2) {
                EXPECT_TRUE(answers.texts[1].contains(tree->path(QStringLiteral("program/missing"))));
            }
            QTest::mouseClick(sheet.OkButton(), Qt::LeftButton);
        }
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        QFile::remove(record);
        PendingOptionsChanges() = OptionsChanges();
    }
}

// Everything else keeps the sheet, starts nothing and asks the maker's
// site nothing: the announcements are those read as the program started.
TEST_F(AboutOptionsPageGuiTest, OtherAnnouncementsKeepTheSheetAndStartNothing)
{
    struct Case
    {
        const char* version; // null: the home page was not read
        const char* hotfix;
        QString expected;    // the one message; empty: the new-version dialog, declined
    };
    const Case cases[] = {
        {"5.41", "", QString()},
        {"5.40", "0", GetText(6153)},
        {"5.40", "", GetText(6153)},
        {"5.40", "none", GetText(6153)},
        {"5.39", "3", GetText(6153)},
        {"", "", GetText(6153)},
        {nullptr, "", GetText(ProgramText::UpdateCheckFailed)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version ? std::string(c.version) + " hotfix " + c.hotfix : std::string("not read"));
        if (c.version)
            Announce(c.version, c.hotfix, "A message");
        else
            SetCurrentAnnouncements(HomePageAnnouncements());
        offered.clear();
        site.clearRequests();
        COptionsSheet sheet;
        Page* page = OpenInSheet(sheet);
        AnsweredMessageBoxes answers(FancyResultOk);
        Check(*page);
        if (c.expected.isEmpty()) {
            EXPECT_EQ(offered.size(), 1);
            EXPECT_TRUE(answers.texts.isEmpty());
        } else {
            EXPECT_TRUE(offered.isEmpty());
            EXPECT_EQ(answers.texts, QStringList{c.expected});
            EXPECT_TRUE(site.requests().empty());
        }
        EXPECT_TRUE(sheet.isVisible());
        EXPECT_TRUE(page->GetDlgItem(Page::IdCheckForUpdates)->isEnabled());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_FALSE(PendingOptionsChanges().QuitForUpdate);
        QTest::mouseClick(sheet.OkButton(), Qt::LeftButton);
    }
    EXPECT_FALSE(QFile::exists(record));
}

// An updater older than the one the home page announces first updates
// itself; only one updater may run at a time, so the install or hotfix
// starts once that run has ended. The stand-in notes each start and whether
// the self-update was still running when the next run began.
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
        Announce("5.41");
        dialogAnswer = CNewVersionDialog::InstallId;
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
    EXPECT_EQ(offered.size(), 1);
    EXPECT_TRUE(answers.texts.isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(AboutPageOldUpdaterTest, TheHotfixStartsAfterTheUpdaterHasUpdatedItself)
{
    WriteUpdater(1);
    Announce("5.40", "2", "Fixes the cover download.");
    COptionsSheet sheet;
    Page* page = OpenInSheet(sheet);
    QTest::mouseClick(Item<QPushButton>(*page, Page::IdCheckForUpdates), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Started().size() >= 2; }, 15000)) << Started().join(u',').toStdString();
    EXPECT_EQ(Started(), (QStringList{kUpdaterArgumentUpdateMyself, kUpdaterArgumentHotfix}));
    ASSERT_TRUE(QTest::qWaitFor([&sheet] { return !sheet.isVisible(); }, 5000));
    EXPECT_TRUE(PendingOptionsChanges().QuitForUpdate);
    EXPECT_EQ(answers.texts.size(), 1);
}

// The sheet closes while the updater still updates itself: no install is
// started, the catalogue is not asked to end for it, and the wait cursor
// ends, also when the sheet is gone before the self-update has ended (its
// answer then finds no page).
TEST_F(AboutPageOldUpdaterTest, ClosingTheSheetDuringTheSelfUpdateStartsNoInstall)
{
    for (const bool sheetWaitsForTheAnswer : {true, false}) {
        SCOPED_TRACE(sheetWaitsForTheAnswer ? "sheet kept" : "sheet gone");
        {
            COptionsSheet sheet;
            Page* page = StartUpdate(sheet, 30);
            ASSERT_TRUE(QTest::qWaitFor([this] { return QFile::exists(busy); }, 10000));
            EXPECT_TRUE(page->Checking());
            EXPECT_FALSE(page->GetDlgItem(Page::IdCheckForUpdates)->isEnabled());
            EXPECT_NE(QApplication::overrideCursor(), nullptr);
            QTest::mouseClick(sheet.OkButton(), Qt::LeftButton);
            if (sheetWaitsForTheAnswer) {
                ASSERT_TRUE(QTest::qWaitFor([page] { return !page->Checking(); }, 10000));
            }
        }
        QCoreApplication::processEvents();
        EXPECT_TRUE(answers.texts.isEmpty());
        EXPECT_TRUE(Started().isEmpty()) << Started().join(u',').toStdString();
        EXPECT_FALSE(PendingOptionsChanges().QuitForUpdate);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        QFile::remove(busy);
    }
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
