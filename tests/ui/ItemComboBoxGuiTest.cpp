// The combo box whose items carry a picture and an integer: the keys that
// stay with sorted items, the records, and texts that line up with or
// without a picture.
#include "ui/CComboBoxBold.h"
#include "tests/ui/support/ControlHarness.h"
#include "tests/ui/support/UiTestEnvironment.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// The item of that row as the drop-down list paints it.
QImage PaintListItem(CComboBoxBold& combo, int row, const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = QRect(QPoint(0, 0), size);
    option.font = combo.font();
    option.palette = combo.palette();
    option.state = QStyle::State_Enabled;
    combo.itemDelegate()->paint(&painter, option, combo.model()->index(row, 0));
    return image;
}

// The first column, from `from` on, holding a pixel darker than mid-grey.
int FirstDarkColumn(const QImage& image, int from)
{
    for (int x = from; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 128)
                return x;
    return -1;
}

} // namespace

TEST(ItemComboBox, KeysStayWithSortedItems)
{
    CComboBoxBold combo;
    combo.SetSorted(true);
    EXPECT_EQ(combo.AddItem("B"), 0);
    EXPECT_EQ(combo.AddItem("A"), 0);
    EXPECT_EQ(combo.itemText(0), QString("A"));
    EXPECT_EQ(combo.GetItemKey(0), 1);
    EXPECT_EQ(combo.GetItemKey(1), 0);
    EXPECT_EQ(combo.GetItemExtra(0), 0) << "never set";
    EXPECT_TRUE(combo.SetItemExtra(0, 5));
    EXPECT_EQ(combo.GetItemExtra(0), 5);
    EXPECT_EQ(combo.GetItemExtra(1), 0);
    EXPECT_EQ(combo.AddItem("AA"), 1);
    EXPECT_EQ(combo.GetItemExtra(0), 5) << "the extra stays with \"A\"";
    EXPECT_EQ(combo.GetItemExtra(2), 0);

    // Items that did not come through AddItem have no record.
    combo.addItem("Z");
    EXPECT_FALSE(combo.SetItemExtra(3, 9));
    EXPECT_FALSE(combo.SetItemIcon(3, "IDP_FAVORITE"));
    EXPECT_EQ(combo.GetItemExtra(3), 0);
    EXPECT_EQ(combo.GetItemExtra(42), 0);

    combo.ClearItems();
    EXPECT_EQ(combo.count(), 0);
    combo.AddItem("C");
    EXPECT_EQ(combo.GetItemExtra(0), 0) << "records go with the items";
}

TEST(ItemComboBox, PngPicturesOnlyAndTextsLineUp)
{
    CComboBoxBold combo;
    combo.resize(200, 24);
    combo.AddItem("Alpha");
    combo.AddItem("Alpha");
    EXPECT_TRUE(combo.SetItemIcon(0, "IDP_GOLDSTAR"));
    EXPECT_TRUE(combo.GetItemIcon(0).IsValid());
    EXPECT_TRUE(combo.SetItemIcon(1, "IDG_STEELBOOK"));
    EXPECT_FALSE(combo.GetItemIcon(1).IsValid()) << "GIF pictures are not taken";

    const QImage withIcon = PaintListItem(combo, 0, {200, 22});
    const QImage without = PaintListItem(combo, 1, {200, 22});
    // Both texts start 17 pixels into the item (1 pixel margin), the
    // picture sits left of them.
    const int textStart = FirstDarkColumn(without, 0);
    EXPECT_GE(textStart, 18);
    EXPECT_EQ(FirstDarkColumn(withIcon, 18), textStart);
    EXPECT_NE(withIcon.copy(1, 0, 17, 22), without.copy(1, 0, 17, 22));
    EXPECT_EQ(withIcon.copy(18, 0, 182, 22), without.copy(18, 0, 182, 22));

    // The owner hears the combo box's own notifications.
    QSignalSpy changes(&combo, &QComboBox::currentIndexChanged);
    combo.setCurrentIndex(1);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_FALSE(ui_test::Grab(&combo).isNull());
}
