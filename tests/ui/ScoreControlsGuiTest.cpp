// The star rating bar and the Metascore box: values from presses and
// drags, the partly filled star, the star styles, painting into another
// picture, the score colours and the web address a press opens.
#include "app/SettingsStore.h"
#include "ui/CMetaScoreControl.h"
#include "ui/CRatingBar.h"
#include "ui/ControlIds.h"
#include "ui/WebLinks.h"
#include "tests/ui/support/ControlHarness.h"
#include "tests/ui/support/UiTestEnvironment.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using ui_test::AnyPixelOtherThan;
using ui_test::Hosted;
using ui_test::RgbAt;

namespace {

// Counts the mouse presses that reach it (presses a child passed on).
class PressCountingParent : public QWidget
{
public:
    int presses = 0;

protected:
    // Qt hands a press to the parent when the child ignores it, so a child that accepts its
    // presses leaves the count at 0.
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

// A strip of full height, so two pictures can be compared star by star.
QImage Columns(const QImage& image, int left, int width)
{
    return image.copy(left, 0, width, image.height());
}

} // namespace

// Stars of 16 columns stand 17 apart. Position 40 is six columns into the third star, between 20
// and 30: it gives 24, or 25 when snapped to fives. Positions left of the bar give 0, and those
// past its end give 100.
TEST(RatingBar, ValueOfAPressPosition)
{
    struct Row { int x, starWidth; bool snap; int value; };
    for (const Row row : {Row{40, 16, false, 24}, Row{40, 16, true, 25}, Row{0, 16, false, 0}, Row{0, 16, true, 0},
                          Row{169, 16, false, 100}, Row{400, 16, false, 100}, Row{-30, 16, false, 0},
                          Row{160, 16, true, 95}, Row{21, 16, true, 10}})
        EXPECT_EQ(CRatingBar::ValueAt(row.x, row.starWidth, row.snap), row.value)
            << "x " << row.x << (row.snap ? " snapped" : "");
    // The part of a star is rounded down to whole columns: 73 leaves 3 of 10, and 3 * 16 / 10 =
    // 4.8 becomes 4. A multiple of ten leaves no partial star.
    EXPECT_EQ(CRatingBar::PartialColumns(73, 16), 4);
    EXPECT_EQ(CRatingBar::PartialColumns(70, 16), 0);
    EXPECT_EQ(CRatingBar::PartialColumns(5, 16), 8);
}

TEST(RatingBar, SeventyThreeShowsSevenStarsAndFourColumnsOfTheEighth)
{
    // Ten stars of 17 columns each fill the width of 170. The full and the empty bar serve as
    // patterns for the parts of the third.
    Hosted<CRatingBar> full({170, 20}), empty({170, 20}), bar({170, 20});
    full->SetValue(100);
    bar->SetValue(73);
    // The column numbers below are built on this width, so they mean nothing if it differs.
    ASSERT_EQ(bar->StarWidth(), 16);
    const QImage all = full.Image(), none = empty.Image(), image = bar.Image();
    // If full and empty stars looked alike, the comparisons below would prove nothing.
    EXPECT_NE(all, none);
    EXPECT_EQ(Columns(image, 0, 7 * 17), Columns(all, 0, 7 * 17));
    // The eighth star starts at column 7 * 17 = 119: columns 119 to 122 are lit, and the other
    // twelve, 123 to 134, are not.
    EXPECT_EQ(Columns(image, 7 * 17, 4), Columns(all, 7 * 17, 4));
    EXPECT_EQ(Columns(image, 7 * 17 + 4, 12), Columns(none, 7 * 17 + 4, 12));
    // The last two stars, columns 136 to 169, stay empty.
    EXPECT_EQ(Columns(image, 8 * 17, 170 - 8 * 17), Columns(none, 8 * 17, 170 - 8 * 17));
}

TEST(RatingBar, PressesAndDragsSetAnEditableBarAndAlwaysReport)
{
    Hosted<CRatingBar> bar({170, 20});
    SetControlId(bar.get(), 4242);
    // Both spies are connected before the first press, so their counts cover the read-only phase
    // too.
    QSignalSpy pressed(bar.get(), &CRatingBar::ratingPressed);
    QSignalSpy clicks(bar.get(), &QAbstractButton::clicked);

    // Read-only: the value stays, the press is still reported and clicks.
    bar->SetValue(50);
    QTest::mouseClick(bar.get(), Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_EQ(bar->GetValue(), 50);
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed.last().at(0).toInt(), 4242);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_FALSE(bar->testAttribute(Qt::WA_SetCursor));

    bar->SetEditable(true);
    EXPECT_EQ(bar->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(bar.get(), Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_EQ(bar->GetValue(), 25) << "snapped to five by default";
    // Pressed without a release, so the moves that follow count as a drag.
    QTest::mousePress(bar.get(), Qt::LeftButton, {}, QPoint(0, 10));
    EXPECT_EQ(bar->GetValue(), 0);
    ui_test::SendMove(bar.get(), QPoint(160, 10), Qt::LeftButton);
    EXPECT_EQ(bar->GetValue(), 95);
    // The pointer may leave the bar during a drag; past the right end the value stops at 100.
    ui_test::SendMove(bar.get(), QPoint(300, 10), Qt::LeftButton);
    EXPECT_EQ(bar->GetValue(), 100);
    QTest::mouseRelease(bar.get(), Qt::LeftButton, {}, QPoint(300, 10));
    // The count is taken after the release, so any later report must come from the move without a
    // button.
    const qsizetype reports = pressed.count();
    ui_test::SendMove(bar.get(), QPoint(20, 10));
    EXPECT_EQ(bar->GetValue(), 100) << "moves without the button change nothing";
    EXPECT_EQ(pressed.count(), reports);

    // Takes effect on the existing bar: position 40, which gave 25 above, now gives 24.
    bar->SetSnapToFive(false);
    QTest::mouseClick(bar.get(), Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_EQ(bar->GetValue(), 24);
}

TEST(RatingBar, SnappingFollowsTheSettingAndStylesChangeTheStars)
{
    SetSettingInt("Settings", "RoundPersonalRatings", 0);
    Hosted<CRatingBar> bar({170, 20});
    // Changed after the bar was created and before the press. The value stays unsnapped at 24, so
    // a bar takes the setting when it is made and does not follow later changes.
    SetSettingInt("Settings", "RoundPersonalRatings", 1);
    bar->SetEditable(true);
    QTest::mouseClick(bar.get(), Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_EQ(bar->GetValue(), 24);

    bar->SetValue(100);
    const QImage gold = bar.Image();
    bar->SetGreenStyle(true);
    const QImage green = bar.Image();
    // Set while the green style is still on; orange must take over.
    bar->SetOrangeStyle(true);
    const QImage orange = bar.Image();
    EXPECT_NE(gold, green);
    EXPECT_NE(green, orange);
    EXPECT_NE(gold, orange);
    // Clearing orange leads to gold and not back to green, so the styles do not stack.
    bar->SetOrangeStyle(false);
    EXPECT_EQ(bar.Image(), gold) << "clearing the style brings the gold stars back";
    bar->SetValue(0);
    bar->SetGreenStyle(true);
    // Column 169 lies behind the last star, whose columns end at 168, so it shows plain
    // background.
    EXPECT_EQ(RgbAt(bar.Image(), 169, 0), DarkBackgroundRgb);
    bar->SetBackgroundColor(0x102030);
    EXPECT_EQ(RgbAt(bar.Image(), 169, 0), 0x102030u);
}

TEST(RatingBar, PaintsIntoAnotherPictureWithTheWindowsBackground)
{
    Hosted<CRatingBar> bar({170, 20});
    bar->SetValue(100);
    const QImage own = bar.Image();

    // Drawn for a window on the same background it looks as on its own.
    QWidget darkPanel, otherPanel;
    // The colour is set on the panels, and the windows handed to Draw are their children, because
    // Draw looks at the parent.
    SetDialogBackground(&darkPanel, ColorFromRgb(DarkBackgroundRgb));
    SetDialogBackground(&otherPanel, ColorFromRgb(0x406080));
    QWidget onDark(&darkPanel), onOther(&otherPanel);
    QImage target(300, 60, QImage::Format_ARGB32);
    target.fill(Qt::black);
    {
        // The painter lives in its own block so that it has finished before the picture is read.
        QPainter painter(&target);
        bar->Draw(painter, 20, 30, 170, 20, &onDark);
    }
    EXPECT_EQ(target.copy(20, 30, 170, 20), own.copy(0, 0, 170, 20));
    // Columns 19 and 190 are the direct neighbours of the drawn range 20 to 189 and must stay
    // black.
    EXPECT_EQ(RgbAt(target, 19, 30), 0x000000u);
    EXPECT_EQ(RgbAt(target, 190, 30), 0x000000u);

    // The background is that of the given window's parent; width 0 takes
    // the control's own size.
    target.fill(Qt::black);
    {
        QPainter painter(&target);
        bar->Draw(painter, 5, 5, 0, 0, &onOther);
    }
    // From position 5 the bar's own 170 x 20 reach to column 174 and row 24; column 175 is already
    // outside.
    EXPECT_EQ(RgbAt(target, 5 + 169, 5), 0x406080u);
    EXPECT_EQ(RgbAt(target, 5 + 169, 5 + 19), 0x406080u);
    EXPECT_EQ(RgbAt(target, 5 + 170, 5), 0x000000u);
    // Only the background follows the other window; the star itself keeps its colour.
    EXPECT_EQ(RgbAt(target, 5 + 8, 5 + 10), RgbAt(own, 8, 10)) << "the middle of the first star";
}

TEST(MetaScoreBox, ColoursByScoreAndNoBoxForZero)
{
    struct Row { int score; unsigned int rgb; };
    // Both ends of each colour band: 1 to 39, 40 to 60, and 61 to 100.
    for (const Row row : {Row{1, 0xF40000}, Row{39, 0xF40000}, Row{40, 0xFACB14}, Row{60, 0xFACB14},
                          Row{61, 0x73CC20}, Row{100, 0x73CC20}})
        EXPECT_EQ(CMetaScoreControl::BoxColor(row.score), row.rgb) << row.score;

    Hosted<CMetaScoreControl> box({40, 30}, 0x333333);
    // No score has been set yet, so the control must show nothing but its host's background.
    EXPECT_FALSE(AnyPixelOtherThan(box.Image(), QRect(0, 0, 40, 30), 0x333333));
    box->SetScore(39);
    QImage image = box.Image();
    // A pixel near the corner, away from the digits, gives the box colour.
    EXPECT_EQ(RgbAt(image, 1, 1), 0xF40000u);
    // The search stops at the first pure white pixel; the exact shape of the digits depends on the
    // font.
    bool white = false;
    for (int y = 0; y < 30 && !white; ++y)
        for (int x = 0; x < 40 && !white; ++x)
            white = RgbAt(image, x, y) == 0xFFFFFFu;
    EXPECT_TRUE(white) << "the number in white";
    box->SetScore(61);
    EXPECT_EQ(RgbAt(box.Image(), 1, 1), 0x73CC20u);

    QImage target(100, 100, QImage::Format_ARGB32);
    target.fill(Qt::black);
    {
        QPainter painter(&target);
        box->Draw(painter, 50, 50, 40, 30);
    }
    EXPECT_EQ(RgbAt(target, 50, 50), 0x73CC20u);
    // The box fills its rectangle to the corners: columns 50 to 89, rows 50 to 79. Column 90 and
    // row 80 are the first ones outside.
    EXPECT_EQ(RgbAt(target, 89, 79), 0x73CC20u);
    EXPECT_EQ(RgbAt(target, 90, 79), 0x000000u);
    EXPECT_EQ(RgbAt(target, 50, 80), 0x000000u);
    EXPECT_EQ(box->toolTip().contains("Metascore"), true);
    EXPECT_FALSE(box->toolTip().contains("Metascore:"));
}

TEST(MetaScoreBox, APressOpensOnlyWebAddressesAndGoesNoFurther)
{
    QStringList opened;
    // Addresses are collected here and not passed to a browser. The earlier opener is kept so that
    // it can be put back.
    const WebOpener previous = SetWebOpener([&](const QUrl& url) {
        opened << url.toString();
        return true;
    });
    PressCountingParent parent;
    parent.resize(100, 100);
    // The parent owns the box and deletes it, so there is no delete here.
    auto* box = new CMetaScoreControl(&parent);
    box->setGeometry(10, 10, 40, 30);
    box->SetScore(80);
    parent.show();

    // The position is relative to the box, so this is the middle of its 40 x 30.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(20, 15));
    EXPECT_TRUE(opened.isEmpty()) << "no address: nothing opens";
    EXPECT_FALSE(box->testAttribute(Qt::WA_SetCursor));

    box->SetUrl("https://www.metacritic.com/movie/alien");
    EXPECT_EQ(box->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(20, 15));
    EXPECT_EQ(opened, QStringList{"https://www.metacritic.com/movie/alien"});
    // The count covers both presses so far, so the box keeps a press to itself even when it has no
    // address to open.
    EXPECT_EQ(parent.presses, 0) << "the owner gets no click";

    // A local file, a bare path, a script and another network protocol: each is set and pressed,
    // and the list must still hold just the one web address from before.
    for (const char* address : {"file:///etc/passwd", "/usr/bin/xterm", "javascript:alert(1)", "ftp://host/x"}) {
        box->SetUrl(address);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(20, 15));
    }
    EXPECT_EQ(opened.size(), 1) << "only http and https addresses are opened";
    // The opener above refers to a local list, so it must not stay installed once the test
    // returns.
    SetWebOpener(previous);
}
