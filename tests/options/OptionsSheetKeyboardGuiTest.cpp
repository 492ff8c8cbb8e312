// The options sheet worked from the keyboard alone: Tab goes round every
// page's controls and each control it reaches looks different while it has
// the focus; going round changes no setting; Ctrl+Tab and Ctrl+Shift+Tab
// choose the tabs inside a page (and the pages where a page has none), the
// arrows choose a tab of a focused strip and a page in the tree; Space on a
// list changes nothing; Enter is OK and Escape closes, both storing.
#include "options/COptionsSheet.h"

#include "app/LanguageTable.h"
#include "tests/options/support/OptionsSheetTest.h"
#include "tests/support/ScreenshotFolder.h"
#include "ui/CFancyTab.h"
#include "ui/CPropertyPage.h"
#include "ui/ControlIds.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Pages whose controls sit on tabs of a strip of their own.
constexpr int kPagesWithTabs[] = {GeneralPage,          BatchUpdatePage, DataSourcesPage,
                                  CustomPropertiesPage, CollectionsPage, LoggingPage};

QString Describe(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("nothing");
    return QStringLiteral("%1 [%2] \"%3\"")
        .arg(QString::fromLatin1(widget->metaObject()->className()))
        .arg(ControlIdOf(widget))
        .arg(widget->property("text").toString());
}

class OptionsSheetKeyboardGuiTest : public OptionsSheetTest
{
protected:
    std::unique_ptr<COptionsSheet> Open(int page)
    {
        auto sheet = std::make_unique<COptionsSheet>(OptionsPageContext(), nullptr, page);
        sheet->show();
        sheet->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(sheet.get()));
        return sheet;
    }

    static void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, Qt::Key(key), modifiers);
    }

    // The widget as drawn now.
    static QImage Look(QWidget* widget) { return widget->grab().toImage(); }

    // The settings after the sheet opened on the page closes by Escape,
    // with the walk done in between.
    AppSettings SettingsAfter(int pageIndex, const std::function<void(COptionsSheet&)>& walk)
    {
        const AppSettings before = Settings();
        {
            const auto sheet = Open(pageIndex);
            walk(*sheet);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            EXPECT_FALSE(sheet->isVisible());
        }
        const AppSettings after = Settings();
        Settings() = before;
        return after;
    }
};

TEST_F(OptionsSheetKeyboardGuiTest, TabGoesRoundEveryPageAndMarksEachControlItReaches)
{
    QStringList cases;
    for (int index = 0; index < OptionsPageCount; ++index) {
        QList<QWidget*> stops;
        const AppSettings untouched = SettingsAfter(index, [](COptionsSheet&) {});
        const AppSettings walked = SettingsAfter(index, [&](COptionsSheet& sheet) {
            sheet.PageTree()->setFocus();
            CPropertyPage* page = sheet.GetPage(index);
            for (int step = 0; step < 300; ++step) {
                Press(Qt::Key_Tab);
                QWidget* focused = QApplication::focusWidget();
                if (focused == sheet.PageTree())
                    break;
                if (!focused || stops.contains(focused)) {
                    cases << QStringLiteral("page %1: Tab stops at %2 again before the tree").arg(index).arg(Describe(focused));
                    break;
                }
                stops << focused;
                if (!focused->isVisible() || !focused->isEnabled())
                    cases << QStringLiteral("page %1: Tab reaches the hidden or disabled %2").arg(index).arg(Describe(focused));
                // The mark: the control looks different with and without the focus.
                const QImage marked = Look(focused);
                QWidget* elsewhere = focused == sheet.OkButton() ? static_cast<QWidget*>(sheet.PageTree())
                                                                 : sheet.OkButton();
                elsewhere->setFocus();
                const QImage plain = Look(focused);
                focused->setFocus(Qt::TabFocusReason);
                if (marked == plain)
                    cases << QStringLiteral("page %1: %2 shows no focus mark").arg(index).arg(Describe(focused));
            }
            if (QApplication::focusWidget() != sheet.PageTree())
                cases << QStringLiteral("page %1: Tab never comes back to the tree").arg(index);
            // From the tree into the page, through the page, then OK.
            if (stops.isEmpty() || !page->isAncestorOf(stops.first()))
                cases << QStringLiteral("page %1: Tab from the tree goes to %2, not into the page")
                             .arg(index)
                             .arg(Describe(stops.value(0)));
            if (stops.isEmpty() || stops.last() != sheet.OkButton())
                cases << QStringLiteral("page %1: the last stop before the tree is %2, not OK")
                             .arg(index)
                             .arg(Describe(stops.value(stops.size() - 1)));
            const bool reachesPage = std::any_of(stops.begin(), stops.end(),
                                                 [page](QWidget* stop) { return page->isAncestorOf(stop); });
            if (!reachesPage)
                cases << QStringLiteral("page %1: Tab reaches none of the page's controls").arg(index);
        });
        if (!(walked == untouched))
            cases << QStringLiteral("page %1: going round with Tab changed a setting").arg(index);
    }
    EXPECT_TRUE(cases.isEmpty()) << cases.size() << " case(s):\n" << cases.join(u'\n').toStdString();
}

// Pages made while the sheet shows join the round as the first one does:
// Tab from the tree goes into the page.
TEST_F(OptionsSheetKeyboardGuiTest, PagesMadeLaterAreInTheTabRoundToo)
{
    const auto sheet = Open(AboutPage);
    for (int index = 0; index < OptionsPageCount; ++index) {
        sheet->PageTree()->setFocus();
        Press(Qt::Key_Home);
        for (int step = 0; step < index; ++step)
            Press(Qt::Key_Down);
        ASSERT_EQ(sheet->GetActiveIndex(), index);
        Press(Qt::Key_Tab);
        EXPECT_TRUE(sheet->GetPage(index)->isAncestorOf(QApplication::focusWidget()))
            << index << " " << Describe(QApplication::focusWidget()).toStdString();
    }
}

TEST_F(OptionsSheetKeyboardGuiTest, CtrlTabChoosesThePagesTabsAndThePagesWithout)
{
    for (const int index : kPagesWithTabs) {
        SCOPED_TRACE(index);
        const auto sheet = Open(index);
        CPropertyPage* page = sheet->GetPage(index);
        CFancyTab* strip = page->findChild<CFancyTab*>();
        ASSERT_NE(strip, nullptr);
        ASSERT_GT(strip->GetTabCount(), 1);
        sheet->PageTree()->setFocus();
        const int count = strip->GetTabCount();
        for (int step = 1; step <= count; ++step) {
            Press(Qt::Key_Tab, Qt::ControlModifier);
            EXPECT_EQ(strip->GetCurSel(), step % count);
        }
        Press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(strip->GetCurSel(), count - 1);
        EXPECT_EQ(sheet->GetActiveIndex(), index);
        // The page shows the controls of the tab chosen: a tab's first
        // focusable control is reached by Tab from the strip.
        strip->setFocus(Qt::TabFocusReason);
        Press(Qt::Key_Home);
        EXPECT_EQ(strip->GetCurSel(), 0);
        Press(Qt::Key_Right);
        EXPECT_EQ(strip->GetCurSel(), 1);
        Press(Qt::Key_Left);
        Press(Qt::Key_Left);
        EXPECT_EQ(strip->GetCurSel(), 0);
        Press(Qt::Key_End);
        EXPECT_EQ(strip->GetCurSel(), count - 1);
        Press(Qt::Key_Space);
        EXPECT_EQ(strip->GetCurSel(), count - 1);
        Press(Qt::Key_Tab);
        QWidget* next = QApplication::focusWidget();
        EXPECT_TRUE(next == sheet->OkButton() || (page->isAncestorOf(next) && next->isVisible())) << Describe(next).toStdString();
        sheet->done(OptionsEndOk);
    }
    // A page without tabs: Ctrl+Tab is the next page, Ctrl+Shift+Tab the one
    // before, round the ends.
    const auto sheet = Open(StartupPage);
    sheet->PageTree()->setFocus();
    Press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(sheet->GetActiveIndex(), BookshelfPage);
    sheet->SetActivePage(AboutPage);
    Press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(sheet->GetActiveIndex(), GeneralPage);
    sheet->SetActivePage(StartupPage);
    Press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(sheet->GetActiveIndex(), GeneralPage);
}

TEST_F(OptionsSheetKeyboardGuiTest, ArrowsInTheTreeChooseThePageAndEnterAndEscapeCloseStoring)
{
    Settings().LastOptionsPage = 0;
    {
        const auto sheet = Open(GeneralPage);
        sheet->PageTree()->setFocus();
        Press(Qt::Key_Down);
        Press(Qt::Key_Down);
        EXPECT_EQ(sheet->GetActiveIndex(), BookshelfPage);
        Press(Qt::Key_End);
        EXPECT_EQ(sheet->GetActiveIndex(), AboutPage);
        Press(Qt::Key_Up);
        EXPECT_EQ(sheet->GetActiveIndex(), LoggingPage);
        Press(Qt::Key_Home);
        EXPECT_EQ(sheet->GetActiveIndex(), GeneralPage);
        for (int step = 0; step < StartupPage + 1; ++step)
            Press(Qt::Key_Down);
        EXPECT_EQ(sheet->GetActiveIndex(), BookshelfPage);
        Press(Qt::Key_Escape);
        EXPECT_FALSE(sheet->isVisible());
        EXPECT_EQ(sheet->result(), OptionsEndClosed);
    }
    EXPECT_EQ(Settings().LastOptionsPage, BookshelfPage);

    // Enter on a check box is OK; Space first ticks the box, and the
    // setting is stored.
    Settings().ScanForNewMedia = 0;
    const auto sheet = Open(StartupPage);
    auto* box = qobject_cast<QCheckBox*>(sheet->GetPage(StartupPage)->GetDlgItem(1170));
    ASSERT_NE(box, nullptr);
    box->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Space);
    EXPECT_TRUE(box->isChecked());
    Press(Qt::Key_Return);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(sheet->result(), OptionsEndOk);
    EXPECT_EQ(Settings().ScanForNewMedia, 1);
}

// Space and the arrows on the Columns page's lists move in the list and
// change no column; the shown columns change only by a button the focus
// mark shows.
TEST_F(OptionsSheetKeyboardGuiTest, SpaceOnTheColumnsListsRemovesNothing)
{
    Settings().MainColumns = {0, 1, 2, 3, 5, 6};
    Settings().MainColumnsWidths = {40, 300, 60, 80, 100, 60};
    const AppSettings before = Settings();
    {
        const auto sheet = Open(ColumnsPage);
        CPropertyPage* page = sheet->GetPage(ColumnsPage);
        for (const int list : {1138, 1140}) {
            auto* view = qobject_cast<QListWidget*>(page->GetDlgItem(list));
            ASSERT_NE(view, nullptr) << list;
            view->setFocus(Qt::TabFocusReason);
            for (const int key : {Qt::Key_Space, Qt::Key_Down, Qt::Key_Space, Qt::Key_Up, Qt::Key_Space})
                Press(key);
        }
        Press(Qt::Key_Escape);
    }
    EXPECT_EQ(Settings().MainColumns, before.MainColumns);
    EXPECT_EQ(Settings().MainColumnsWidths, before.MainColumnsWidths);
}

// What the keyboard walk looks like: a focused list, a focused strip.
TEST_F(OptionsSheetKeyboardGuiTest, Screenshots)
{
    const QString folder = ScreenshotFolder(QStringLiteral("options-keyboard"));
    const struct
    {
        int page;
        int control;
        const char* name;
    } shots[] = {{ColumnsPage, 1140, "columns-list"}, {ColumnsPage, 1177, "columns-remove"},
                 {CustomPropertiesPage, 1012, "custom-tabs"}, {DatabasePage, 0, "database-tree"}};
    for (const auto& shot : shots) {
        const auto sheet = Open(shot.page);
        QWidget* control = shot.control ? sheet->GetPage(shot.page)->GetDlgItem(shot.control) : sheet->PageTree();
        ASSERT_NE(control, nullptr) << shot.name;
        control->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(sheet->grab().save(folder + u'/' + QString::fromLatin1(shot.name) + QStringLiteral(".png")));
        sheet->done(OptionsEndOk);
    }
}

} // namespace
