// The tab strip: measurement and overflow, the tabs' places, presses that
// select and still click, painting, and taking a dialog item's place.
#include "ui/CFancyTab.h"
#include "ui/ControlIds.h"
#include "tests/ui/support/ControlHarness.h"
#include "tests/ui/support/UiTestEnvironment.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using ui_test::Hosted;
using ui_test::RgbAt;

namespace {

class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

TEST(TabStrip, MeasurementAndOverflow)
{
    const QVector<int> sixties{60, 60, 60};
    CFancyTab::Measurement wide = CFancyTab::Measure(sixties, 0, 20, 600, -1);
    EXPECT_EQ(wide.storedWidths, (QVector<int>{104, 104, 104}));
    EXPECT_EQ(wide.total, 328);
    EXPECT_FALSE(wide.overflow);
    EXPECT_EQ(wide.selected, -1);

    // 28 pixels too many: the others give (328 - 300 + 16) / 2 each, and
    // with none selected the first tab becomes the selected one.
    CFancyTab::Measurement narrow = CFancyTab::Measure(sixties, 0, 20, 300, -1);
    EXPECT_TRUE(narrow.overflow);
    EXPECT_EQ(narrow.shrink, 22);
    EXPECT_EQ(narrow.selected, 0);
    EXPECT_EQ(CFancyTab::Measure(sixties, 0, 20, 300, 2).selected, 2);

    // The minimum width raises the stored width but not the total.
    CFancyTab::Measurement minimum = CFancyTab::Measure({10, 60}, 120, 20, 600, 0);
    EXPECT_EQ(minimum.storedWidths, (QVector<int>{120, 120}));
    EXPECT_EQ(minimum.total, 16 + 54 + 104);

    // A single tab too wide for the strip has no other tab to shrink.
    CFancyTab::Measurement single = CFancyTab::Measure({500}, 0, 20, 300, -1);
    EXPECT_TRUE(single.overflow);
    EXPECT_EQ(single.shrink, 0);
}

TEST(TabStrip, TabsFollowEachOtherAndPressesSelectWhatIsDrawn)
{
    Hosted<CFancyTab> strip({600, 30}, 0xF0F0F0);
    for (const char* text : {"Movies", "Series", "Pictures"})
        strip->AddTab(text);
    EXPECT_EQ(strip->GetTabCount(), 3);
    EXPECT_EQ(strip->GetCurSel(), -1);
    const auto spans = strip->TabSpans();
    ASSERT_EQ(spans.size(), 3);
    EXPECT_EQ(spans[0].first, 8);
    for (int i = 1; i < 3; ++i)
        EXPECT_EQ(spans[i].first, spans[i - 1].first + spans[i - 1].second + 4);

    QSignalSpy clicks(strip.get(), &QAbstractButton::clicked);
    for (int i : {1, 2, 0}) {
        QTest::mouseClick(strip.get(), Qt::LeftButton, {}, QPoint(spans[i].first + spans[i].second / 2, 15));
        EXPECT_EQ(strip->GetCurSel(), i);
    }
    EXPECT_EQ(clicks.count(), 3);

    // Presses in a gap, before the first tab or after the last one select
    // nothing but still click.
    const int afterLast = spans[2].first + spans[2].second + 10;
    for (int x : {spans[0].first + spans[0].second + 2, 5, afterLast}) {
        QTest::mouseClick(strip.get(), Qt::LeftButton, {}, QPoint(x, 15));
        EXPECT_EQ(strip->GetCurSel(), 0) << "press at " << x;
    }
    EXPECT_EQ(clicks.count(), 6);
    EXPECT_EQ(strip->HitTest(spans[1].first), 1);
    EXPECT_EQ(strip->HitTest(spans[1].first + spans[1].second), 1);
    EXPECT_EQ(strip->HitTest(spans[1].first - 1), -1);
    EXPECT_EQ(strip->cursor().shape(), Qt::PointingHandCursor);
}

TEST(TabStrip, OverflowNarrowsTheOtherTabsOnly)
{
    Hosted<CFancyTab> strip({200, 30});
    for (const char* text : {"Details of the movie", "Cast and crew", "Pictures and artwork"})
        strip->AddTab(text);
    strip->SetCurSel(1);
    const QFontMetrics metrics(strip->font());
    const int natural1 = metrics.horizontalAdvance("Cast and crew") + 44;
    const auto spans = strip->TabSpans();
    EXPECT_EQ(spans[1].second, natural1) << "the selected tab keeps its width";
    const int total = 16 + natural1 + metrics.horizontalAdvance("Details of the movie") + 44
        + metrics.horizontalAdvance("Pictures and artwork") + 44;
    const int shrink = (total - 200 + 16) / 2;
    EXPECT_EQ(spans[0].second, metrics.horizontalAdvance("Details of the movie") + 44 - shrink);
    // The texts as drawn: the selected tab's whole, the narrowed ones cut.
    EXPECT_EQ(strip->ShownTabText(1), QStringLiteral("Cast and crew"));
    EXPECT_LT(strip->ShownTabText(0).size(), strip->TabText(0).size());
    strip->resize(800, 30);
    for (int tab = 0; tab < 3; ++tab)
        EXPECT_EQ(strip->ShownTabText(tab), strip->TabText(tab)) << "room for every tab";
}

TEST(TabStrip, SettingTheSameSelectionDoesNotRepaint)
{
    Hosted<CFancyTab> strip({300, 30});
    strip->AddTab("One");
    strip->AddTab("Two");
    strip->SetCurSel(0);
    QCoreApplication::processEvents();
    PaintCounter counter;
    strip->installEventFilter(&counter);
    strip->SetCurSel(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    strip->SetCurSel(1);
    QCoreApplication::processEvents();
    EXPECT_GE(counter.paints, 1);
    EXPECT_EQ(strip->SetTabHeight(30), 40);
    EXPECT_EQ(strip->SetTabHeight(40), 30);
}

TEST(TabStrip, TabsAddedBeforeTheStripIsSizedAreMeasuredForItsSize)
{
    QWidget dialog;
    auto* strip = new CFancyTab(&dialog);
    strip->AddTab("General");
    strip->AddTab("Display");
    EXPECT_EQ(strip->GetCurSel(), -1) << "no overflow before the strip has a width";
    dialog.show();
    strip->setGeometry(0, 0, 400, 30);
    const auto spans = strip->TabSpans();
    EXPECT_EQ(spans[1].second, QFontMetrics(strip->font()).horizontalAdvance("Display") + 44);
    strip->resize(60, 30);
    EXPECT_EQ(strip->GetCurSel(), 0) << "overflowing selects the first tab";
}

TEST(TabStrip, PaintsTheStripLinesTabsAndCorners)
{
    Hosted<CFancyTab> strip({400, 30}, 0xF0F0F0);
    strip->AddTab("Selected");
    strip->AddTab("Other");
    strip->SetCurSel(0);
    const auto spans = strip->TabSpans();
    const QImage image = strip.Image();
    // The lines under the strip, outside every tab.
    EXPECT_EQ(RgbAt(image, 2, 28), 0xA5A2A5u);
    EXPECT_EQ(RgbAt(image, 2, 29), 0xFFFFFFu);
    EXPECT_EQ(RgbAt(image, 399, 28), 0xA5A2A5u);
    // The selected tab joins the area below; the other is grey above the lines.
    const int selected = spans[0].first + 3, other = spans[1].first + 3;
    EXPECT_EQ(RgbAt(image, selected, 29), 0xF0F0F0u);
    EXPECT_EQ(RgbAt(image, other, 27), 0xD2D2D2u);
    EXPECT_EQ(RgbAt(image, other, 28), 0xA5A2A5u);
    // Outlines and softened corners.
    const int x0 = spans[0].first, r0 = spans[0].first + spans[0].second;
    struct Pixel { int x, y; unsigned int rgb; };
    for (const Pixel pixel : {Pixel{x0, 0, 0xF0F0F0}, Pixel{x0 + 1, 0, 0xC1C9D0}, Pixel{x0, 2, 0xA3A9B2},
                              Pixel{x0 + 1, 1, 0x7DA4C1}, Pixel{x0, 10, 0xA5A2A5}, Pixel{x0 + 10, 0, 0xA5A2A5},
                              Pixel{r0, 10, 0xA5A2A5}, Pixel{r0 - 1, 1, 0x7DA4C1},
                              Pixel{spans[1].first + 1, 0, 0xCAC8CA}, Pixel{spans[1].first + 1, 1, 0xA5A2A5}})
        EXPECT_EQ(RgbAt(image, pixel.x, pixel.y), pixel.rgb) << pixel.x << "," << pixel.y;
}

TEST(TabStrip, TakesTheDialogItemsPlaceAndNumber)
{
    QWidget dialog;
    auto* placeholder = new QWidget(&dialog);
    placeholder->setGeometry(12, 34, 300, 28);
    SetControlId(placeholder, 1234);
    CFancyTab strip;
    strip.AttachToItem(1234, &dialog);
    EXPECT_EQ(strip.parentWidget(), &dialog);
    EXPECT_EQ(strip.geometry(), QRect(12, 34, 300, 28));
    EXPECT_EQ(FindControl(&dialog, 1234), &strip);
    EXPECT_TRUE(placeholder->isHidden());
    strip.setParent(nullptr);
}
