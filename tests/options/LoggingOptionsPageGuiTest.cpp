// The Logging page of the options sheet offscreen: "No logging available..."
// without log files, each tab showing its own log, Export writing the log
// as it was loaded (and saying so when it cannot), the logging switch into
// the settings and "kivo.cfg" when the page is left and when the sheet
// closes, the page-saving switch for the session only, text that fits, and
// screenshots.
#include "options/CDebugOptionsPage.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "app/ProgramOwnTexts.h"
#include "app/TextFileHelpers.h"
#include "scrapers/http/PageDumps.h"
#include "tests/options/support/PageInSheet.h"
#include "tests/options/support/PageLayoutFit.h"
#include "tests/options/support/PageRoundTripSupport.h"
#include "tests/ui/support/AnsweredMessageBoxes.h"
#include "ui/CFancyTab.h"

#include <QCheckBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

using Page = CDebugOptionsPage;

class LoggingOptionsPageGuiTest : public PageRoundTripTest
{
protected:
    void TearDown() override
    {
        SetWritePagesToDisk(false);
        PageRoundTripTest::TearDown();
    }
    void Open()
    {
        shown.Make()->SetExportFileChooser([this](QWidget*) { return exportFile; });
        page = shown.Show();
        ASSERT_TRUE(page->IsInitialized());
        page->OnSetActive();
        // The log is read once the page has been drawn.
        ASSERT_TRUE(QTest::qWaitFor([this] { return page->LogLoaded(); }, 5000));
    }
    QString Shown() const { return Item<QPlainTextEdit>(*page, Page::IdLog)->toPlainText(); }
    void ClickTab(int tab)
    {
        auto* strip = Item<CFancyTab>(*page, Page::IdTabs);
        const auto spans = strip->TabSpans();
        ASSERT_LT(tab, spans.size());
        QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(spans[tab].first + spans[tab].second / 2, 8));
        ASSERT_EQ(strip->GetCurSel(), tab);
    }
    void Export() { QTest::mouseClick(Item<QPushButton>(*page, Page::IdExport), Qt::LeftButton); }

    PageInSheet<Page> shown;
    Page* page = nullptr;
    QString exportFile;
};

TEST_F(LoggingOptionsPageGuiTest, EachTabShowsItsLogOrSaysThereIsNone)
{
    Open();
    auto* strip = Item<CFancyTab>(*page, Page::IdTabs);
    ASSERT_EQ(strip->GetTabCount(), 2);
    EXPECT_EQ(strip->TabText(0), QStringLiteral("Batch update logging"));
    EXPECT_EQ(strip->TabText(1), QStringLiteral("Add from hard disk logging"));
    EXPECT_EQ(Shown(), QStringLiteral("No logging available..."));
    ClickTab(1);
    EXPECT_EQ(Shown(), QStringLiteral("No logging available..."));

    // Logs written meanwhile are read each time their tab is chosen; an
    // empty file counts as none.
    ASSERT_TRUE(WriteLinesFile(GetDataFolder() + QStringLiteral("/kivo-harddisk.log"),
                               QStringLiteral("scan /media|one\r\nadded: Heat (1995)")));
    ASSERT_TRUE(CreateEmptyFile(Page::LogFileOfTab(0)));
    ClickTab(0);
    EXPECT_EQ(Shown(), QStringLiteral("No logging available..."));
    ClickTab(1);
    EXPECT_EQ(Shown(), QStringLiteral("scan /media|one\nadded: Heat (1995)"));
    Screenshot(*page, QStringLiteral("options-logging-harddisk"));
}

TEST_F(LoggingOptionsPageGuiTest, ExportWritesTheLogAsLoaded)
{
    ASSERT_TRUE(WriteLinesFile(Page::LogFileOfTab(0), QStringLiteral("Heat: updated\r\nRan: not found")));
    Open();
    EXPECT_EQ(Shown(), QStringLiteral("Heat: updated\nRan: not found"));
    // What the user types into the box is not what is exported.
    Item<QPlainTextEdit>(*page, Page::IdLog)->setPlainText(QStringLiteral("typed"));
    exportFile = tree->path(QStringLiteral("export.log"));
    Export();
    EXPECT_EQ(tree->readFile(QStringLiteral("export.log")), "Heat: updated\r\nRan: not found");

    // Cancel writes nothing; the notice without logs is exported as it is.
    ClickTab(1);
    exportFile.clear();
    Export();
    exportFile = tree->path(QStringLiteral("none.log"));
    Export();
    EXPECT_EQ(tree->readFile(QStringLiteral("none.log")), "No logging available...");

    // A file that cannot be written is reported.
    AnsweredMessageBoxes answers;
    exportFile = tree->path(QStringLiteral("no/such/folder/x.log"));
    Export();
    ASSERT_EQ(answers.texts.size(), 1);
    EXPECT_EQ(answers.texts[0], FormatText(ProgramText::LogNotExported, QStringLiteral("%s"), exportFile));
}

TEST_F(LoggingOptionsPageGuiTest, SwitchesReachTheSettingsAndThePageDumps)
{
    ExpectNeverShownPageStoresNothing([] { return std::make_unique<Page>(); });
    Open();
    EXPECT_FALSE(Item<QCheckBox>(*page, Page::IdEnableLogging)->isChecked());
    EXPECT_FALSE(Item<QCheckBox>(*page, Page::IdWritePages)->isChecked());
    Click(*page, Page::IdEnableLogging);
    Click(*page, Page::IdWritePages);
    EXPECT_EQ(Settings().EnableLogging, 0) << "not before the page is left";
    EXPECT_TRUE(page->OnKillActive());
    EXPECT_EQ(Settings().EnableLogging, 1);
    EXPECT_TRUE(WritePagesToDisk());
    EXPECT_EQ(SavedSetting(QStringLiteral("EnableLogging")), "1");

    // Off again when the sheet closes.
    Click(*page, Page::IdEnableLogging);
    Click(*page, Page::IdWritePages);
    page->StoreSettings();
    EXPECT_EQ(Settings().EnableLogging, 0);
    EXPECT_FALSE(WritePagesToDisk());
    EXPECT_EQ(SavedSetting(QStringLiteral("EnableLogging")), "0");
}

TEST_F(LoggingOptionsPageGuiTest, TextsFitTheirControls)
{
    ExpectTextsFit(QStringLiteral("logging"), [] { return std::make_unique<Page>(); });
    // The German file is still selected.
    ExpectLayoutFitsNowAndInEnglish(QStringLiteral("logging"), [] { return std::make_unique<Page>(); });
}

} // namespace
