// The anchored layout of the resizable dialog, the tabbed dialog bases and
// the property sheet with a chosen font.
#include "ui/CCBPropertySheet.h"
#include "ui/CPropertyPage.h"
#include "ui/CResizableDialog.h"
#include "ui/CTabbedDialog.h"
#include "ui/CTabbedPropertyPage.h"
#include "ui/LayoutItem.h"
#include "tests/ui/support/UiTestEnvironment.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Checks layout results as exact pixel geometry, so a change in rounding or in the order of
// placement shows up as a wrong number. PlaceLayoutItem is tried alone first, on entries built
// here, with a client size, the control's present rectangle and an optional reference. The dialog
// tests then register labels under ids, add entries for those ids and read the geometry back after
// a resize, a tab change or a move. The property sheet runs its own modal loop, so its checks sit
// in timers queued before the blocking call.
LayoutItem Item(int x, int y, int w, int h, int referenceId = LayoutDialog, bool stacked = true)
{
    LayoutItem item;
    item.x = x;
    item.y = y;
    item.w = w;
    item.h = h;
    item.referenceId = referenceId;
    item.stacked = stacked ? 1 : 0;
    return item;
}

} // namespace

TEST(AnchoredLayout, PlacementRules)
{
    const QSize client(400, 300);
    const QRect control(7, 9, 60, 20); // where the control stands now
    const QRect reference(50, 10, 100, 25);
    struct Case
    {
        const char* name;
        LayoutItem item;
        bool useReference;
        QRect expected;
    };
    // Values just below 99999 count back from the right edge to the control's left edge: 99899 is
    // 100 less, so x is 400 - 100 = 300. A small negative x also takes off the control's width: -4
    // gives 400 - 60 - 4 = 336. A negative width leaves a margin: x 50 with -10 gives 400 - 50 -
    // 10 = 340. Against a reference, x starts at its right edge, 50 + 100 + 2 = 152, and centring
    // rounds down: 10 + (25 - 20) / 2 = 12.
    const Case cases[] = {
        {"plain values", Item(5, 6, 70, 22), false, {5, 6, 70, 22}},
        {"left edge at 0", Item(99999, 0, 10, 10), false, {0, 0, 10, 10}},
        {"100 from the right edge", Item(99899, 0, 10, 10), false, {300, 0, 10, 10}},
        {"negative x from the right", Item(-4, 0, LayoutKeepSize, 10), false, {400 - 60 - 4, 0, 60, 10}},
        {"negative y from the bottom", Item(0, -6, 10, LayoutKeepSize), false, {0, 300 - 20 - 6, 10, 20}},
        {"stretch short of the right", Item(50, 0, -10, 10), false, {50, 0, 340, 10}},
        {"stretch short of the bottom", Item(0, 100, 10, -20), false, {0, 100, 10, 180}},
        {"centred in the dialog", Item(LayoutCentreInDialog, 0, LayoutKeepSize, 5), false, {170, 0, 60, 5}},
        {"keep position and size", Item(LayoutKeepPosition, LayoutKeepPosition, LayoutKeepSize, LayoutKeepSize), false, control},
        {"client width", Item(0, 0, LayoutClientWidth, 4), false, {0, 0, 400, 4}},
        {"right of the reference, top-aligned", Item(2, LayoutTopOfReference, 30, 30), true, {152, 10, 30, 30}},
        {"centred on the reference", Item(2, LayoutCentreOnReference, 30, LayoutKeepSize), true, {152, 12, 30, 20}},
        {"below the reference, its height", Item(-150, 4, 30, LayoutReferenceHeight), true, {0, 39, 30, 25}},
        {"relative offset", Item(5, -3, LayoutKeepSize, LayoutKeepSize, 1, false), true, {55, 7, 60, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a reference the entry is placed against the client area alone. The last case is
        // not stacked, so its offsets count from the reference's top left corner: 50 + 5 = 55 and
        // 10 - 3 = 7.
        EXPECT_EQ(PlaceLayoutItem(c.item, control, c.useReference ? &reference : nullptr, client), c.expected);
    }
}

TEST(AnchoredLayout, DialogPassesGroupsAndOrder)
{
    CResizableDialog dialog;
    QLabel* first = new QLabel(&dialog);
    QLabel* second = new QLabel(&dialog);
    QLabel* search = new QLabel(&dialog);
    dialog.RegisterControl(10, first);
    dialog.RegisterControl(11, second);
    dialog.RegisterControl(CResizableDialog::RaisedControlId, search);
    // This entry keeps its size, so the 40 by 12 set here must be in place before the layout runs.
    second->setGeometry(0, 0, 40, 12);
    dialog.AddItem(1, 10, LayoutDialog, 8, 8, -8, 30);            // stretches with the width
    // Control 10 is the reference, so x starts at its right edge, 8 + 484 = 492. Taking off the
    // width of 40 and a margin of 8 gives 444, and y is 8 + 30 + 4 = 42.
    dialog.AddItem(1, 11, 10, -40 - 8, 4, LayoutKeepSize, LayoutKeepSize); // under it, right-aligned
    dialog.AddItem(2, CResizableDialog::RaisedControlId, LayoutDialog, 99899, 0, 90, 20);
    dialog.AddItem(2, 77, LayoutDialog, 0, 0, 10, 10);            // no such control
    dialog.resize(500, 300);
    dialog.show();
    EXPECT_EQ(first->geometry(), QRect(8, 8, 484, 30));
    EXPECT_EQ(second->geometry(), QRect(8 + 484 - 48, 42, 40, 12));
    EXPECT_EQ(search->geometry(), QRect(400, 0, 90, 20));
    EXPECT_EQ(dialog.children().last(), search) << "the quick-search box is raised";

    dialog.resize(600, 300);
    EXPECT_EQ(first->width(), 584);

    dialog.HideGroup(1, true);
    // The resize happens while the group is hidden, which shows that hiding does not take entries
    // out of the layout: 700 - 8 - 8 = 684.
    dialog.resize(700, 300);
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(first->width(), 684) << "hidden entries are still placed";
    dialog.HideGroup(1, false);
    dialog.ArrangeLayout();
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(dialog.IsItemVisible(11));

    // The entry's flag rules: a control hidden directly comes back.
    second->hide();
    dialog.ArrangeItem(11);
    EXPECT_TRUE(second->isVisible());

    // The width is computed from the entry's x of 8, giving 108, and replaces the stretching width
    // of -8.
    dialog.SetItemWidthFromX(10, 100); // w = 100 + x
    dialog.ArrangeItem(10);
    EXPECT_EQ(first->width(), 108);
    // FindItem returns the zero-based position in the order of the AddItem calls. The entry for 77
    // counts as the fourth although no control is registered under that id.
    EXPECT_EQ(dialog.FindItem(77), 3);
    EXPECT_EQ(dialog.FindItem(78), -1);
    // An id without an entry is an error for these calls, whereas FindItem reports it as -1.
    EXPECT_THROW(dialog.SetItemX(78, 1), std::invalid_argument);
    EXPECT_THROW(dialog.IsItemVisible(78), std::invalid_argument);
    EXPECT_THROW(dialog.ArrangeItem(78), std::invalid_argument);
}

TEST(TabbedDialog, TabsShowTheirControlsAndParkTheOthers)
{
    CTabbedDialog dialog;
    dialog.resize(400, 300);
    QLabel* always = new QLabel(&dialog);
    QLabel* tabOne = new QLabel(&dialog);
    QLabel* tabTwo = new QLabel(&dialog);
    QLabel* bottom = new QLabel(&dialog);
    QLabel* additional = new QLabel(&dialog);
    always->setGeometry(10, 10, 50, 20);
    tabOne->setGeometry(10, 40, 50, 20);
    tabTwo->setGeometry(10, 70, 50, 20);
    bottom->setGeometry(10, 10, 50, 20);
    additional->setGeometry(0, 0, 50, 20);
    dialog.RegisterControl(1, always);
    dialog.RegisterControl(2, tabOne);
    dialog.RegisterControl(3, tabTwo);
    dialog.RegisterControl(4, bottom);
    dialog.RegisterControl(1118, additional);
    // The arguments are the id, the tab (-1 puts the control on every tab) and the offset added to
    // the registered position.
    dialog.AddTabControl(1, -1, 5, 0);
    dialog.AddTabControl(2, 1, 0, 0);
    dialog.AddTabControl(3, 2, 0, -30);
    dialog.AddTabControl(4, 2, 0, -30); // y 10 - 30 < 0: measured from the bottom
    dialog.AddTabControl(1118, 2, 3, 0);
    dialog.show();

    dialog.ShowTab(2);
    EXPECT_EQ(always->pos(), QPoint(15, 10));
    EXPECT_TRUE(always->isVisible());
    // A control of another tab is parked 1000 pixels lower, 40 + 1000 = 1040, as well as hidden.
    EXPECT_EQ(tabOne->pos(), QPoint(10, 1040));
    EXPECT_FALSE(tabOne->isVisible());
    EXPECT_EQ(tabTwo->pos(), QPoint(10, 40));
    // The sum 10 - 30 = -20 is negative, so it is taken from the bottom: dialog height 300, less
    // the control's height of 20, less 20, is 260.
    EXPECT_EQ(bottom->pos(), QPoint(10, 300 - 20 - 20));
    EXPECT_FALSE(additional->isVisible()) << "1118 with an offset stays hidden";

    dialog.ShowTab(1);
    // The place is worked out from the registered position and not from the parked one, so y
    // returns to 40 and offsets do not add up over tab changes.
    EXPECT_EQ(tabOne->pos(), QPoint(10, 40));
    EXPECT_TRUE(tabOne->isVisible());
    EXPECT_FALSE(tabTwo->isVisible());

    dialog.MoveAll(3, 4);
    EXPECT_EQ(tabOne->pos(), QPoint(13, 44));
    EXPECT_EQ(tabOne->size(), QSize(50, 20));
    dialog.ShowTab(1); // registered places are unchanged
    EXPECT_EQ(tabOne->pos(), QPoint(10, 40));
}

namespace {

class CountingPage : public CTabbedPropertyPage
{
public:
    explicit CountingPage(const QString& caption) { SetCaption(caption); }
    int applied = 0;
    bool mayLeave = true;
    // A false result keeps the sheet on this page, which is how the test makes SetActivePage fail.
    bool OnKillActive() override { return mayLeave; }
    bool OnApply() override
    {
        ++applied;
        return true;
    }
};

} // namespace

TEST(PropertySheet, PagesFontsAndApply)
{
    CCBPropertySheet sheet(QStringLiteral("Options"));
    auto* general = new CountingPage(QStringLiteral("General"));
    auto* skins = new CountingPage(QStringLiteral("Skins"));
    sheet.AddPage(general);
    sheet.AddPage(skins);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(general->GetSheet(), &sheet);
    general->mayLeave = false;
    EXPECT_FALSE(sheet.SetActivePage(1));
    general->mayLeave = true;
    EXPECT_TRUE(sheet.SetActivePage(1));

    // DoModalWithFont blocks until the sheet closes, so the checks and the accept are queued first
    // and run inside its event loop.
    QTimer::singleShot(0, &sheet, [&] {
        EXPECT_EQ(general->font().family(), QStringLiteral("Tahoma"));
        EXPECT_EQ(skins->font().pointSize(), 8);
        sheet.accept();
    });
    EXPECT_EQ(sheet.DoModalWithFont(QStringLiteral("Tahoma"), 8), QDialog::Accepted);
    // Accepting applies each page once, including General, which is not the active one.
    EXPECT_EQ(general->applied, 1);
    EXPECT_EQ(skins->applied, 1);

    QTimer::singleShot(0, &sheet, [&] {
        // The chosen font lasted for one run only: a plain DoModal shows the pages in the
        // application's font again.
        EXPECT_EQ(skins->font(), QApplication::font());
        sheet.reject();
    });
    EXPECT_EQ(sheet.DoModal(), QDialog::Rejected);
    // The count is still 1 from the accepted run, since rejecting applies nothing.
    EXPECT_EQ(general->applied, 1);
}
