// The heading, the clickable static and the tag pills: fonts and colours,
// texts cut with an ellipsis, clicks, and the pills' wrapping.
#include "app/SettingsStore.h"
#include "collection/MovieStore.h"
#include "ui/CHeaderControl.h"
#include "ui/CMyStatic.h"
#include "ui/CTagList.h"
#include "tests/ui/support/ControlHarness.h"
#include "tests/ui/support/UiTestEnvironment.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using ui_test::AnyPixelOtherThan;
using ui_test::Hosted;
using ui_test::RgbAt;

namespace {

// The rightmost column holding a pixel other than the background.
int LastPaintedColumn(const QImage& image, unsigned int backgroundRgb)
{
    for (int x = image.width() - 1; x >= 0; --x)
        if (AnyPixelOtherThan(image, QRect(x, 0, 1, image.height()), backgroundRgb))
            return x;
    return -1;
}

CTagList::TagTable ThreeTags()
{
    // Colours are system colour values: red in the low byte.
    return {{11, 22, 33}, {"Watch & Wait", "Ama", "Zed"}, {0x0000FF, 0x00FF00, 0xFF0000}};
}

} // namespace

TEST(Heading, FontColoursAndAnEllipsisForLongTexts)
{
    SetSettingString("Settings", "ScreenFont", "Liberation Sans");
    Hosted<CHeaderControl> heading({300, 40}, 0xF0F0F0);
    SetSettingString("Settings", "ScreenFont", QString());
    EXPECT_EQ(heading->font().family(), QString("Liberation Sans"));
    EXPECT_EQ(heading->font().pointSize(), 16);

    heading->setText("Short");
    EXPECT_EQ(heading->GetTextWidth(), QFontMetrics(heading->font()).horizontalAdvance("Short"));
    QImage image = heading.Image();
    EXPECT_EQ(RgbAt(image, 299, 0), 0xF0F0F0u);
    EXPECT_LT(LastPaintedColumn(image, 0xF0F0F0), 150);
    bool textColour = false;
    for (int y = 0; y < 40 && !textColour; ++y)
        for (int x = 0; x < 150 && !textColour; ++x)
            textColour = RgbAt(image, x, y) == 0x3833ABu;
    EXPECT_TRUE(textColour);

    heading->setText(QString("A heading far too long for its control ").repeated(3));
    EXPECT_GT(heading->GetTextWidth(), 300);
    image = heading.Image();
    EXPECT_GT(LastPaintedColumn(image, 0xF0F0F0), 250);
    EXPECT_LT(LastPaintedColumn(image, 0xF0F0F0), 300);

    heading->SetBackgroundColor(0x000000);
    heading->SetTextColor(0xFFFFFF);
    image = heading.Image();
    EXPECT_EQ(RgbAt(image, 0, 0), 0x000000u);
    EXPECT_TRUE(AnyPixelOtherThan(image, image.rect(), 0x000000));
}

TEST(ClickableStatic, ClicksReachTheOwnerAndTheTextIsPlain)
{
    Hosted<CMyStatic> link({200, 20});
    link->setText("<b>Director</b>");
    EXPECT_EQ(link->textFormat(), Qt::PlainText);
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    QSignalSpy clicks(link.get(), &CMyStatic::clicked);
    QTest::mouseClick(link.get(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks.count(), 1);
    QTest::mouseClick(link.get(), Qt::RightButton, {}, QPoint(10, 10));
    QTest::mousePress(link.get(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(link.get(), Qt::LeftButton, {}, QPoint(250, 10));
    EXPECT_EQ(clicks.count(), 1) << "a release outside is no click";
}

TEST(TagPills, PillsWrapOntoLinesAndStopAtTheBottom)
{
    // Texts 48, 58 and 68 wide make pills of 60, 70 and 80 in 200 pixels.
    const QVector<QSize> texts{{48, 12}, {58, 12}, {68, 12}};
    EXPECT_EQ(CTagList::LayoutPills(texts, 200, 100),
              (QVector<QRect>{{0, 0, 60, 17}, {64, 0, 70, 17}, {0, 22, 80, 17}}));
    EXPECT_EQ(CTagList::LayoutPills(texts, 200, 30), (QVector<QRect>{{0, 0, 60, 17}, {64, 0, 70, 17}}))
        << "the third pill would end below the control";
    // A name wider than the control gets a pill as wide as the control.
    EXPECT_EQ(CTagList::LayoutPills({{300, 12}, {20, 12}}, 200, 100),
              (QVector<QRect>{{0, 0, 200, 17}, {0, 22, 32, 17}}));
    EXPECT_TRUE(CTagList::LayoutPills(texts, 200, 10).isEmpty());
}

TEST(TagPills, ShowsKnownTagsSortedByNameInTheirColours)
{
    CTagList::SetTagTableProvider(ThreeTags);
    Hosted<CTagList> tags({300, 60}, 0x2B2B2B);
    tags->SetTags({33, 99, 11, 22});
    EXPECT_EQ(tags->ShownPositions(), (QVector<int>{1, 0, 2})) << "Ama, Watch & Wait, Zed; 99 is unknown";
    const QImage image = tags.Image();
    EXPECT_EQ(RgbAt(image, 0, 0), 0x2B2B2Bu) << "corner of the first pill";
    EXPECT_EQ(RgbAt(image, 1, 0), 0x00FF00u) << "Ama is green";
    EXPECT_EQ(RgbAt(image, 0, 1), 0x00FF00u);
    bool red = false;
    for (int x = 0; x < 300 && !red; ++x)
        red = RgbAt(image, x, 1) == 0xFF0000u;
    EXPECT_TRUE(red) << "Watch & Wait: 0x0000FF with red in the low byte";
    CTagList::SetTagTableProvider({});
}

TEST(TagPills, WithoutAProviderTheCollectionsTagTableIsUsed)
{
    MovieStore& store = Store();
    store.tagIds.clear();
    store.tagNames.clear();
    store.tagColors.clear();
    const CTagList::TagTable table = ThreeTags();
    for (int i = 0; i < 3; ++i) {
        store.tagIds.append(table.ids[i]);
        store.tagNames.append(table.names[i]);
        store.tagColors.append(table.colors[i]);
    }
    CTagList tags;
    tags.SetTags({22, 33});
    EXPECT_EQ(tags.ShownPositions(), (QVector<int>{1, 2}));
    store.tagIds.clear();
    store.tagNames.clear();
    store.tagColors.clear();
}
