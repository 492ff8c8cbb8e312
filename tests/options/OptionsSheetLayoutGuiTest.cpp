// The options sheet on a 1024 x 720 screen, with the program's dialog
// font: one size whichever page it opens on and whichever pages follow,
// small enough for that screen, every tree item in sight, and on every page
// no text cut, no control on another or outside its page
// (tests/support/LayoutFit), the program's tab strips with whole captions.
// A screenshot of each page goes to screenshots/options-layout.
#include "options/COptionsSheet.h"

#include "app/LanguageTable.h"
#include "tests/options/support/OptionsSheetTest.h"
#include "tests/support/LayoutFit.h"
#include "tests/support/ScreenshotFolder.h"
#include "ui/CFancyTab.h"
#include "ui/CPropertyPage.h"

#include <QApplication>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTreeWidget>

namespace {

constexpr int ScreenWidth = 1024;
constexpr int ScreenHeight = 720;

void Settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
    }
}

class OptionsSheetLayoutGuiTest : public OptionsSheetTest
{
protected:
    void SetUp() override
    {
        OptionsSheetTest::SetUp();
        // A backup folder of a usual length (the test's own folder is long
        // and the page shows it whole only when it fits).
        Settings().Backups = QStringLiteral("/home/user/.local/share/KIVO/Backups");
    }

    // The sheet as the main window opens it: on the page, with the dialog
    // font of the settings.
    std::unique_ptr<COptionsSheet> Open(int page)
    {
        auto sheet = std::make_unique<COptionsSheet>(OptionsPageContext(), nullptr, page);
        sheet->PrepareToShow(Settings().ScreenFont, Settings().ScreenFontSize);
        sheet->show();
        Settle();
        return sheet;
    }

    // What is wrong with the sheet as it shows now.
    QStringList Look(COptionsSheet& sheet, const QString& name)
    {
        QStringList cases;
        const QSize frame = sheet.frameGeometry().size();
        if (frame.width() > ScreenWidth || frame.height() > ScreenHeight)
            cases << QStringLiteral("%1: the sheet's frame is %2x%3, more than the screen")
                         .arg(name)
                         .arg(frame.width())
                         .arg(frame.height());
        QTreeWidget* tree = sheet.PageTree();
        if (tree->verticalScrollBar()->isVisible())
            cases << QStringLiteral("%1: the page tree scrolls").arg(name);
        const QRect last = tree->visualItemRect(tree->topLevelItem(OptionsPageCount - 1));
        if (!tree->viewport()->rect().contains(last))
            cases << QStringLiteral("%1: the last tree item is out of sight").arg(name);
        CPropertyPage* page = sheet.GetPage(sheet.GetActiveIndex());
        if (page->width() < page->minimumWidth() || page->height() < page->minimumHeight())
            cases << QStringLiteral("%1: the page is squeezed below its least size").arg(name);
        for (const LayoutFitCase& one : CheckLayoutFit(sheet, name))
            cases << one.Line();
        for (const CFancyTab* strip : page->findChildren<CFancyTab*>()) {
            if (!strip->isVisibleTo(page))
                continue;
            for (int tab = 0; tab < strip->GetTabCount(); ++tab)
                if (strip->ShownTabText(tab) != strip->TabText(tab))
                    cases << QStringLiteral("%1: tab \"%2\" drawn as \"%3\"")
                                 .arg(name, strip->TabText(tab), strip->ShownTabText(tab));
        }
        return cases;
    }
};

TEST_F(OptionsSheetLayoutGuiTest, OneSizeThatFitsTheScreenOnEveryPageFirstAndAfterOthers)
{
    QStringList cases;
    QSize size;
    const QString shots = ScreenshotFolder(QStringLiteral("options-layout"));
    for (int first = 0; first < OptionsPageCount; ++first) {
        const auto sheet = Open(first);
        if (!size.isValid())
            size = sheet->size();
        if (sheet->size() != size)
            cases << QStringLiteral("opened on page %1: %2x%3, on page 0: %4x%5")
                         .arg(first)
                         .arg(sheet->width())
                         .arg(sheet->height())
                         .arg(size.width())
                         .arg(size.height());
        cases << Look(*sheet, QStringLiteral("page %1 first").arg(first));
        EXPECT_TRUE(sheet->grab().save(shots + QStringLiteral("/page-%1.png").arg(first, 2, 10, QLatin1Char('0'))));
        // Then each other page, as the user goes through the tree.
        for (int then = 0; then < OptionsPageCount; ++then) {
            if (then == first)
                continue;
            sheet->SetActivePage(then);
            Settle();
            if (sheet->size() != size)
                cases << QStringLiteral("page %1 after page %2: %3x%4").arg(then).arg(first).arg(sheet->width()).arg(sheet->height());
            // The pages' own checks are made once, after the first page.
            if (first == 0 || then == 0)
                cases << Look(*sheet, QStringLiteral("page %1 after page %2").arg(then).arg(first));
        }
        sheet->done(OptionsEndOk);
    }
    cases.removeDuplicates();
    EXPECT_TRUE(cases.isEmpty()) << cases.size() << " case(s):\n" << cases.join(u'\n').toStdString();
    EXPECT_LE(size.width(), ScreenWidth);
    EXPECT_LE(size.height(), ScreenHeight);
}

} // namespace
