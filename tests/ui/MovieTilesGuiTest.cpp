// The result tile and the checked row: the poster's portrait cut, the
// places of the texts, hover and selection colours, and the row's check
// that a press flips and reports.
#include "ui/CCheckedMovieItemButton.h"
#include "ui/CMovieItemButton.h"
#include "tests/ui/support/ControlHarness.h"
#include "tests/ui/support/UiTestEnvironment.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using ui_test::AnyPixelOtherThan;
using ui_test::Hosted;
using ui_test::RgbAt;

namespace {

// A landscape poster in three bands: red, a green middle of 340 columns
// (the portrait part of a 1000 x 500 picture) and blue.
Picture BandedPoster()
{
    // The three fills add up to 330 + 340 + 330 = 1000 columns over the full height, so no pixel
    // of the uninitialised image stays unpainted.
    QImage image(1000, 500, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, 330, 500, QColor(255, 0, 0));
    painter.fillRect(330, 0, 340, 500, QColor(0, 255, 0));
    painter.fillRect(670, 0, 330, 500, QColor(0, 0, 255));
    return Picture(image);
}

} // namespace

TEST(MovieTile, PosterIsTheCentredPortraitPartAndTheCallersPictureStays)
{
    // The expected cut keeps the full height and a width of 0.68 times that: 500 gives 340, and
    // the 660 columns left over split into 330 on either side. A height of 450 would allow 306
    // columns, so a picture 300 wide passes whole.
    EXPECT_EQ(CMovieItemButton::PosterCrop({1000, 500}), QRect(330, 0, 340, 500));
    EXPECT_EQ(CMovieItemButton::PosterCrop({300, 450}), QRect(0, 0, 300, 450)) << "narrow pictures are not cut";
    // A tile 100 high leaves 5 pixels above and below the poster, hence 90, and 90 x 0.68 = 61.2
    // gives 61.
    EXPECT_EQ(CMovieItemButton::PosterSize(100), QSize(61, 90));

    const Picture poster = BandedPoster();
    Hosted<CMovieItemButton> tile({400, 100});
    tile->SetPicture(&poster);
    const QImage image = tile.Image();
    // Red or blue blended in at the sides would fail this, so the cut-off bands must not take part
    // in the scaling.
    EXPECT_FALSE(AnyPixelOtherThan(image, QRect(10, 5, 61, 90), 0x00FF00)) << "only the green middle, 61 x 90";
    // The poster covers x 10 to 70 and y 5 to 94; these three probes are the first pixels to its
    // left, to its right and below it.
    EXPECT_EQ(RgbAt(image, 9, 50), 0xFBFBFBu);
    EXPECT_EQ(RgbAt(image, 71, 50), 0xFBFBFBu);
    EXPECT_EQ(RgbAt(image, 40, 95), 0xFBFBFBu);
    EXPECT_EQ(poster.GetSize(), QSize(1000, 500));
}

TEST(MovieTile, HoverAndSelectionColoursAndClicks)
{
    Hosted<CMovieItemButton> tile({400, 100});
    // This spot near the bottom right corner is clear of poster and texts, so it reads the bare
    // background.
    EXPECT_EQ(RgbAt(tile.Image(), 398, 98), 0xFBFBFBu);
    ui_test::SendEnter(tile.get());
    EXPECT_TRUE(tile->IsHovered());
    EXPECT_EQ(RgbAt(tile.Image(), 398, 98), 0x323232u);
    // The mouse is still over the tile, so the selection colour has to win over the hover colour.
    tile->SetSelected(true);
    EXPECT_EQ(RgbAt(tile.Image(), 398, 98), 0x505050u);
    ui_test::SendLeave(tile.get());
    EXPECT_EQ(RgbAt(tile.Image(), 398, 98), 0x505050u) << "selected without hover";
    // With hover and selection both ended the tile falls back to its base colour, which the setter
    // replaces.
    tile->SetSelected(false);
    tile->SetBackgroundColor(0x202020);
    EXPECT_EQ(RgbAt(tile.Image(), 398, 98), 0x202020u);

    QSignalSpy clicks(tile.get(), &QAbstractButton::clicked);
    QTest::mouseClick(tile.get(), Qt::LeftButton, {}, QPoint(200, 50));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(tile->cursor().shape(), Qt::PointingHandCursor);
}

TEST(MovieTile, ALongTitleIsCutAndTheSuffixFollowsItsBox)
{
    Hosted<CMovieItemButton> tile({400, 100});
    tile->SetBackgroundColor(0x000000);
    // About 100 characters cannot fit in 230 pixels, so the title fills its box and the cut is put
    // to the test.
    tile->SetTitle(QString("A very long title that never fits ").repeated(3));
    tile->SetTitleSuffix("2024");
    const QImage image = tile.Image();
    // Title box from 95, 400 - 170 wide, ending at 325; suffix from 329.
    const int titleHeight = QFontMetrics(QFont("Verdana", 11, QFont::Bold)).height();
    // Limiting the checks to the title's rows keeps other lines out. On black, even a faint
    // antialiased edge of a letter counts as text.
    const QRect band(0, 6, 400, titleHeight);
    EXPECT_TRUE(AnyPixelOtherThan(image, band & QRect(95, 0, 230, 100), 0x000000));
    EXPECT_FALSE(AnyPixelOtherThan(image, band & QRect(325, 0, 4, 100), 0x000000)) << "4 pixels between";
    EXPECT_TRUE(AnyPixelOtherThan(image, band & QRect(329, 0, 40, 100), 0x000000));
}

TEST(MovieTile, EmptyLinesKeepTheOthersInPlace)
{
    Hosted<CMovieItemButton> with({400, 100});
    Hosted<CMovieItemButton> without({400, 100});
    // Both tiles get the same content, so any difference between the images comes from the
    // subtitle.
    for (CMovieItemButton* tile : {with.get(), without.get()}) {
        tile->SetBackgroundColor(0x000000);
        tile->SetTitle("Title");
        tile->SetDescription("A description of the movie.");
        tile->SetFooter("Footer");
    }
    with->SetSubtitle("Original title");
    const QImage a = with.Image(), b = without.Image();
    const int titleHeight = QFontMetrics(QFont("Verdana", 11, QFont::Bold)).height();
    // The subtitle's rows start 10 pixels below the title height and are one line of its small
    // italic font high.
    const int subtitleBottom = titleHeight + 10 + QFontMetrics(QFont("Verdana", 8, QFont::Normal, true)).height();
    EXPECT_NE(a.copy(0, titleHeight + 10, 400, subtitleBottom - titleHeight - 10),
              b.copy(0, titleHeight + 10, 400, subtitleBottom - titleHeight - 10));
    // Description and footer must match pixel for pixel: a missing subtitle keeps its space and
    // nothing moves up.
    EXPECT_EQ(a.copy(0, subtitleBottom, 400, 100 - subtitleBottom), b.copy(0, subtitleBottom, 400, 100 - subtitleBottom));
}

TEST(CheckedRow, APressFlipsTheCheckAndReportsTheItem)
{
    Hosted<CCheckedMovieItemButton> row({300, 60});
    row->SetItemId(17);
    row->SetTitle("Alien");
    row->SetFileText("/films/alien.mkv");
    QSignalSpy toggles(row.get(), &CCheckedMovieItemButton::checkToggled);
    const QImage unchecked = row.Image();
    QTest::mouseClick(row.get(), Qt::LeftButton, {}, QPoint(150, 30));
    EXPECT_TRUE(row->IsChecked());
    // An assertion that stops the test, because last() on an empty list is not allowed.
    ASSERT_EQ(toggles.count(), 1);
    EXPECT_EQ(toggles.last().at(0).toInt(), 17);
    EXPECT_EQ(toggles.last().at(1).toInt(), 1);
    EXPECT_NE(row.Image().copy(14, 15, 22, 22), unchecked.copy(14, 15, 22, 22)) << "the check box shows it";

    QTest::mouseClick(row.get(), Qt::LeftButton, {}, QPoint(150, 30));
    EXPECT_EQ(toggles.last().at(1).toInt(), 0);
    // Comparing the whole row also shows that a press leaves no other trace behind.
    EXPECT_EQ(row.Image(), unchecked);
    QTest::mouseClick(row.get(), Qt::RightButton, {}, QPoint(150, 30));
    // The count is still 2 from the left presses, so the right button neither flips nor reports.
    EXPECT_EQ(toggles.count(), 2);

    EXPECT_EQ(RgbAt(unchecked, 298, 58), 0x2B2B2Bu);
    ui_test::SendEnter(row.get());
    EXPECT_EQ(RgbAt(row.Image(), 298, 58), 0x383838u);
    EXPECT_EQ(row->cursor().shape(), Qt::PointingHandCursor);
}

TEST(CheckedRow, AnEmptySlotShowsOnlyItsBackground)
{
    Hosted<CCheckedMovieItemButton> row({300, 60});
    // The title is set first to show that the empty state hides content the row already has.
    row->SetTitle("Alien");
    row->SetEmpty(true);
    ui_test::SendEnter(row.get());
    EXPECT_FALSE(AnyPixelOtherThan(row.Image(), QRect(0, 0, 300, 60), 0x2B2B2B));
    // Qt sets this attribute while a widget has a cursor of its own; cleared, the row shows no
    // hand although the mouse is over it.
    EXPECT_FALSE(row->testAttribute(Qt::WA_SetCursor));
    QSignalSpy toggles(row.get(), &CCheckedMovieItemButton::checkToggled);
    QTest::mouseClick(row.get(), Qt::LeftButton, {}, QPoint(150, 30));
    EXPECT_TRUE(toggles.isEmpty());
    EXPECT_FALSE(row->IsChecked());
}
