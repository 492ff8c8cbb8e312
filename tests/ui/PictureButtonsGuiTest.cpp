// The picture buttons (picture button with its tooltip popup, web-source
// logo, link picture, template choice, arrow and up/down toggle) and the
// tooltip popup itself.
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "ui/CFancyImage.h"
#include "ui/CFancyToolTip.h"
#include "ui/CHyperBitmap.h"
#include "ui/CIMDbButton.h"
#include "ui/CLeftRightControl.h"
#include "ui/CTemplateButton.h"
#include "ui/CToggleButton.h"
#include "ui/NamedPictures.h"
#include "tests/ui/support/ControlHarness.h"
#include "tests/ui/support/UiTestEnvironment.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using ui_test::AnyPixelOtherThan;
using ui_test::Hosted;
using ui_test::RgbAt;

namespace {

// The named picture as it looks painted 1:1 on a background.
QImage OnBackground(const QString& name, unsigned int backgroundRgb)
{
    // Filling with an opaque colour first lets the picture's transparent parts blend as they would
    // in a control. The format is the one Part() returns, because QImage treats images of
    // different formats as unequal.
    const QImage picture = NamedPictureImage(name);
    QImage image(picture.size(), QImage::Format_ARGB32);
    image.fill(ColorFromRgb(backgroundRgb));
    QPainter painter(&image);
    painter.drawImage(0, 0, picture);
    return image;
}

// The part of the image at the rectangle.
QImage Part(const QImage& image, const QRect& rect)
{
    // A grabbed image may come in another format, so the cut piece is converted before it is
    // compared with OnBackground().
    return image.copy(rect).convertToFormat(QImage::Format_ARGB32);
}

} // namespace

TEST(FancyImage, PicturesLoadByTheirExactPrefix)
{
    CFancyImage image;
    image.LoadResourceImages("IDP_IMDB");
    EXPECT_TRUE(image.GetImage().IsValid());

    struct Row { const char* normal; const char* hover; bool normalLoads; };
    // The prefix is matched with its case, and an unknown prefix or name loads nothing. The first
    // row follows a successful load, so a failed one must also drop the earlier picture instead of
    // leaving it in place.
    for (const Row row : {Row{"idp_IMDB", "", false}, Row{"XYZ_IMDB", "", false}, Row{"IDP_NO_SUCH", "", false},
                          Row{"IDG_STEELBOOK", "", true}}) {
        image.LoadResourceImages(row.normal, row.hover);
        EXPECT_EQ(image.GetImage().IsValid(), row.normalLoads) << row.normal;
    }

    // The hover picture shows only while the mouse is over the control, and
    // only when there is one.
    Hosted<CFancyImage> button({64, 32});
    // Natural mode paints the 64 x 32 picture unscaled, so it fills the control and can be
    // compared pixel by pixel.
    button->SetScaleMode(CFancyImage::NaturalMode);
    button->LoadResourceImages("IDP_IMDB", "IDP_TMDB_BUTTON");
    const QImage normal = button.Image();
    ui_test::SendEnter(button.get());
    EXPECT_TRUE(button->IsHovered());
    const QImage hovered = button.Image();
    EXPECT_EQ(Part(hovered, {0, 0, 64, 32}), OnBackground("IDP_TMDB_BUTTON", DarkBackgroundRgb));
    ui_test::SendLeave(button.get());
    EXPECT_FALSE(button->IsHovered());
    EXPECT_EQ(button.Image(), normal);

    // A JPEG name is taken for the normal picture only.
    button->LoadResourceImages("IDP_IMDB", "IDJ_ANYTHING");
    // The earlier hover picture must be gone as well: if the second load kept it, entering would
    // still show that one instead of the normal picture.
    ui_test::SendEnter(button.get());
    EXPECT_EQ(button.Image(), normal);
}

TEST(FancyImage, ScaleModesAndAlignments)
{
    struct Row { int mode, alignment, percentage; QSize picture, control; QRect drawn; };
    // Fit mode takes the smaller of the two scales and starts at the top left: 100 x 50 in 40 x 40
    // gives min(0.4, 0.8), so 40 x 20. Natural mode keeps the size and only places it: 1 centres,
    // 2 is top centre, 4 is left centre, 8 is top right, and the value 3 falls back to the top
    // left. Height percentage scales to a share of the control's height: 50 % of 40 is 20, the
    // width follows as 40, and the result is centred at (30, 10).
    const Row rows[] = {
        {CFancyImage::FitMode, 1, 100, {100, 50}, {40, 40}, {0, 0, 40, 20}},
        {CFancyImage::FitMode, 1, 100, {50, 100}, {40, 40}, {0, 0, 20, 40}},
        {CFancyImage::NaturalMode, 1, 100, {20, 10}, {40, 40}, {10, 15, 20, 10}},
        {CFancyImage::NaturalMode, 2, 100, {20, 10}, {40, 40}, {10, 0, 20, 10}},
        {CFancyImage::NaturalMode, 4, 100, {20, 10}, {40, 40}, {0, 15, 20, 10}},
        {CFancyImage::NaturalMode, 8, 100, {20, 10}, {40, 40}, {20, 0, 20, 10}},
        {CFancyImage::NaturalMode, 3, 100, {20, 10}, {40, 40}, {0, 0, 20, 10}}, // only exact values count
        {CFancyImage::HeightPercentageMode, 1, 50, {100, 50}, {100, 40}, {30, 10, 40, 20}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CFancyImage::PictureRect(row.mode, row.alignment, row.percentage, row.picture, row.control),
                  row.drawn)
            << "mode " << row.mode << " alignment " << row.alignment;

    Hosted<CFancyImage> button({100, 60}, 0x101010);
    button->LoadResourceImages("IDP_IMDB");
    button->SetScaleMode(CFancyImage::NaturalMode);
    button->SetAlignment(8);
    // Alignment 8 puts the picture against the right edge at the top: 100 - 64 = 36.
    EXPECT_EQ(Part(button.Image(), {36, 0, 64, 32}), OnBackground("IDP_IMDB", 0x101010));
    button->SetBackgroundColor(0x0000FF);
    // The bottom left corner lies outside the picture, so it shows the new background.
    EXPECT_EQ(RgbAt(button.Image(), 2, 58), 0x0000FFu);
}

TEST(FancyImage, TooltipComesAfterTheRestDelayHidesItselfAndReturnsAfterLeaving)
{
    Hosted<CFancyImage> button({64, 32});
    button->LoadResourceImages("IDP_IMDB");
    // The tooltip waits 40 ms of rest before it appears and hides itself after 200 ms.
    button->SetTooltip("Open the page", 40, 200);
    ui_test::SendEnter(button.get(), {10, 10});
    ui_test::SendMove(button.get(), {12, 10});
    // Nothing has run the event loop since the mouse came in, so the delay cannot have ended yet.
    EXPECT_FALSE(button->IsTooltipShown());
    // Waiting on a condition keeps the test independent of exact timer moments; the 1000 ms are
    // only an upper limit. The test stops on failure because the popup pointer is used below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->IsTooltipShown(); }, 1000));
    ASSERT_NE(button->ToolTipPopup(), nullptr);
    EXPECT_TRUE(button->ToolTipPopup()->isVisible());
    EXPECT_EQ(button->ToolTipPopup()->ShownText(), QString("Open the page"));

    // Auto-hidden, it stays away while the mouse stays.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !button->IsTooltipShown(); }, 2000));
    EXPECT_EQ(button->ToolTipPopup(), nullptr);
    ui_test::SendMove(button.get(), {14, 10});
    // 150 ms is well past the 40 ms delay, so a restarted timer would have shown the tooltip by
    // now.
    QTest::qWait(150);
    EXPECT_FALSE(button->IsTooltipShown());

    // Leaving and coming back shows it again after the delay.
    ui_test::SendLeave(button.get());
    // This pause outlasts the 100 ms that leaving takes to act, so the control is back in its
    // initial state before the mouse returns.
    QTest::qWait(120);
    ui_test::SendEnter(button.get(), {10, 10});
    EXPECT_TRUE(QTest::qWaitFor([&] { return button->IsTooltipShown(); }, 1000));

    // Leaving takes it away 100 ms later.
    ui_test::SendLeave(button.get());
    // Leaving only starts the delayed hiding, so the popup must still be there directly
    // afterwards.
    EXPECT_TRUE(button->IsTooltipShown());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !button->IsTooltipShown(); }, 1000));
}

TEST(FancyImage, BalloonTooltipPointsAtTheControlsCentreAndEmptyTextShowsNothing)
{
    Hosted<CFancyImage> button({64, 32});
    button->SetTooltip("Balloon", 10, -1);
    button->SetBalloonTooltip(true);
    // The mouse enters near the corner on purpose: the position checked below must come from the
    // control's centre, not from the mouse.
    ui_test::SendEnter(button.get(), {3, 3});
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->IsTooltipShown(); }, 1000));
    const QRect popup = button->ToolTipPopup()->geometry();
    const QPoint centre = button->mapToGlobal(button->rect().center());
    // The pointer is in the middle of the balloon's width, so half the width is taken off.
    // Vertically the balloon starts 20 pixels below the anchor, 4 less than the 24 of a plain
    // tooltip.
    EXPECT_EQ(popup.x(), centre.x() - popup.width() / 2);
    EXPECT_EQ(popup.y(), centre.y() - 4 + 24);
    QTest::qWait(300);
    EXPECT_TRUE(button->IsTooltipShown()) << "auto-hide -1 keeps it until the mouse leaves";
    ui_test::SendLeave(button.get());

    Hosted<CFancyImage> silent({64, 32});
    silent->SetTooltip(QString(), 10, -1);
    ui_test::SendEnter(silent.get());
    // Eight times the delay passes, so the popup is missing because of the empty text and not
    // because it is still waiting.
    QTest::qWait(80);
    EXPECT_FALSE(silent->IsTooltipShown());
}

TEST(ImdbButton, ShowsTheSourcesLogoAtNaturalSizeWithTheHandCursor)
{
    Hosted<CIMDbButton> button({80, 40});
    // Without any call to SetSource() the button starts with the same logo as source 0.
    EXPECT_TRUE(button->IsImdbShown());
    button->SetSource(1);
    EXPECT_FALSE(button->IsImdbShown());
    EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
    // The 64 x 32 logo is centred without scaling: (80 - 64) / 2 = 8 and (40 - 32) / 2 = 4.
    EXPECT_EQ(Part(button.Image(), {8, 4, 64, 32}), OnBackground("IDP_TMDB_BUTTON", DarkBackgroundRgb));
    button->SetSource(0);
    EXPECT_TRUE(button->IsImdbShown());
    EXPECT_EQ(Part(button.Image(), {8, 4, 64, 32}), OnBackground("IDP_IMDB", DarkBackgroundRgb));
    QSignalSpy clicks(button.get(), &QAbstractButton::clicked);
    QTest::mouseClick(button.get(), Qt::LeftButton, {}, QPoint(40, 20));
    EXPECT_EQ(clicks.count(), 1);
}

TEST(HyperBitmap, PictureAtTheTopLeftPlainTooltipAndCursor)
{
    Hosted<CHyperBitmap> link({100, 50}, 0x202020);
    // The link takes neither a JPEG name nor a prefix in the wrong case, and the return value
    // tells the caller so.
    EXPECT_FALSE(link->LoadResourceImage("IDJ_PICTURE"));
    EXPECT_FALSE(link->LoadResourceImage("idp_IMDB"));
    EXPECT_TRUE(link->LoadResourceImage("IDP_IMDB"));
    const QImage image = link.Image();
    EXPECT_EQ(Part(image, {0, 0, 64, 32}), OnBackground("IDP_IMDB", 0x202020));
    // The columns right of the picture stay plain, so it is neither stretched nor centred in the
    // wider control.
    EXPECT_FALSE(AnyPixelOtherThan(image, {64, 0, 36, 50}, 0x202020));
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    link->SetHandCursor(false);
    // Switching the hand off removes the widget's own cursor altogether instead of setting an
    // arrow, so the parent's cursor applies.
    EXPECT_FALSE(link->testAttribute(Qt::WA_SetCursor));
    link->SetTooltipText("<b>Fight & Club</b>");
    // Qt renders tooltip text that looks like HTML as rich text. Escaping makes the tags and the
    // ampersand appear as typed characters; the check uses contains() so that markup around the
    // text is allowed.
    EXPECT_TRUE(link->toolTip().contains("&lt;b&gt;Fight &amp; Club&lt;/b&gt;"));
}

TEST(TemplateButton, FaceAndBorderFollowHoverAndSelection)
{
    Hosted<CTemplateButton> button({60, 40});
    struct State { bool selected, hovered; unsigned int face, border; };
    // Selection and hover lead to the same look, so one of the two is enough to light the button
    // up.
    for (const State state : {State{false, false, 0xFFFFFF, 0xADADAD}, State{true, false, 0xE5F1FB, 0x0078D7},
                              State{false, true, 0xE5F1FB, 0x0078D7}}) {
        button->SetSelected(state.selected);
        if (state.hovered)
            ui_test::SendEnter(button.get());
        else
            ui_test::SendLeave(button.get());
        EXPECT_EQ(button->IsHovered(), state.hovered);
        const QImage image = button.Image();
        // No picture is loaded yet, so the centre pixel shows the face itself.
        EXPECT_EQ(RgbAt(image, 30, 20), state.face);
        // One point each on the corner, the right edge and the bottom edge; 59 and 39 are the last
        // column and row of 60 x 40, so the border must lie inside the control.
        for (const QPoint edge : {QPoint(0, 0), QPoint(59, 20), QPoint(30, 39)})
            EXPECT_EQ(RgbAt(image, edge.x(), edge.y()), state.border);
    }
    // The last state left the button hovered, so the mouse has to go before the picture is
    // compared on the white face.
    ui_test::SendLeave(button.get());
    ASSERT_TRUE(button->LoadResourceImage("IDP_FAVORITE"));
    // The 18 x 18 picture is centred: (60 - 18) / 2 = 21 and (40 - 18) / 2 = 11.
    EXPECT_EQ(Part(button.Image(), {21, 11, 18, 18}), OnBackground("IDP_FAVORITE", 0xFFFFFF));
    EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
}

TEST(LeftRightControl, ArrowLightsUpUnderTheMouseAndTurnsRight)
{
    Hosted<CLeftRightControl> arrow({30, 40}, 0x2B2B2B);
    // The 20 x 36 arrow is centred in 30 x 40: (30 - 20) / 2 = 5 and (40 - 36) / 2 = 2.
    const QRect centred(5, 2, 20, 36);
    EXPECT_EQ(Part(arrow.Image(), centred), OnBackground("IDP_ARROW_LEFT", 0x2B2B2B));
    ui_test::SendEnter(arrow.get());
    EXPECT_EQ(Part(arrow.Image(), centred), OnBackground("IDP_ARROW_LEFT_HILIGHTED", 0x2B2B2B));
    // The direction changes while the mouse is over the control. The arrow must stay lit without a
    // new enter event, so direction and hover are kept apart.
    arrow->SetRightArrow();
    EXPECT_EQ(Part(arrow.Image(), centred), OnBackground("IDP_ARROW_RIGHT_HILIGHTED", 0x2B2B2B));
    ui_test::SendLeave(arrow.get());
    EXPECT_EQ(Part(arrow.Image(), centred), OnBackground("IDP_ARROW_RIGHT", 0x2B2B2B));
}

TEST(ToggleButton, UpOrDownArrowOnWhiteOrOnTheParent)
{
    Hosted<CToggleButton> toggle({30, 30}, 0x2B2B2B);
    QSignalSpy clicks(toggle.get(), &QAbstractButton::clicked);
    QTest::mouseClick(toggle.get(), Qt::LeftButton, {}, QPoint(15, 15));
    EXPECT_EQ(clicks.count(), 1);
    // A click is only reported. An owner that does not call SetToggled() in response keeps seeing
    // the old arrow.
    EXPECT_EQ(toggle->IsToggled(), 0) << "the owner flips it";

    const QImage up = toggle.Image();
    EXPECT_EQ(RgbAt(up, 1, 1), 0xFFFFFFu);
    // Row 29 is the last of the 30 rows, so this reads the outline at the bottom edge.
    EXPECT_EQ(RgbAt(up, 15, 29), 0x696969u);
    toggle->SetToggled(1);
    const QImage down = toggle.Image();
    // The down arrow is the up arrow turned over: 20 x 20 at (5, 5).
    EXPECT_EQ(Part(down, {5, 5, 20, 20}), Part(up, {5, 5, 20, 20}).mirrored(true, true));
    // Without this check an arrow that looks the same turned over would pass the comparison above
    // even if toggling changed nothing.
    EXPECT_NE(Part(down, {5, 5, 20, 20}), Part(up, {5, 5, 20, 20}));

    toggle->SetTransparent(true);
    const QImage transparent = toggle.Image();
    EXPECT_EQ(RgbAt(transparent, 1, 1), 0x2B2B2Bu);
    // Transparent mode drops the outline as well as the white face.
    EXPECT_EQ(RgbAt(transparent, 15, 29), 0x2B2B2Bu);
}

TEST(FancyToolTip, PlacementInsideTheWorkArea)
{
    const QRect work(0, 0, 800, 600);
    struct Row { QSize text; QPoint anchor; bool balloon; QRect popup; };
    // A plain popup is the text plus 12 x 8 and starts 24 below the anchor. Row two: 800 - 8 - 212
    // = 580. Row three would end at 590 + 24 + 38 = 652, past 600, so it moves to 590 - 38 - 3 =
    // 549. Row four fits neither below nor above and lands at 27, ending at 595. A balloon is the
    // text plus 24 x 32, centred on the anchor: 300 - 124 / 2 = 238, or held at 800 - 8 - 124 =
    // 668 near the right edge.
    const Row rows[] = {
        {{200, 30}, {100, 100}, false, {100, 124, 212, 38}},
        {{200, 30}, {790, 100}, false, {580, 124, 212, 38}},  // right edge 8 pixels inside
        {{200, 30}, {100, 590}, false, {100, 549, 212, 38}},  // above the anchor
        {{200, 560}, {100, 20}, false, {100, 27, 212, 568}},  // never above y = 3
        {{100, 20}, {300, 100}, true, {238, 120, 124, 52}},   // balloon pointer on the anchor
        {{100, 20}, {790, 100}, true, {668, 120, 124, 52}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CFancyToolTip::PopupGeometry(row.text, row.anchor, work, row.balloon), row.popup)
            << row.anchor.x() << "," << row.anchor.y() << (row.balloon ? " balloon" : " plain");

    const QString longText = QString("word ").repeated(40);
    // The width limit of 200 makes the text wrap, and a height above two lines of the same font
    // shows that it really did.
    const QSize wrapped = CFancyToolTip::MeasureText(longText, CFancyToolTip::FontFor(false));
    EXPECT_LE(wrapped.width(), 200);
    EXPECT_GT(wrapped.height(), 2 * QFontMetrics(CFancyToolTip::FontFor(false)).height());
}

TEST(FancyToolTip, ShowsTheTextOrTheMoviesTitleAndClosesWhenTheProgramIsLeft)
{
    QWidget owner;
    owner.show();
    CFancyToolTip tip;
    // The provider is static and so shared by all tooltips. It knows one movie, number 3, and
    // returns an empty title for the others.
    CFancyToolTip::SetMovieTitleProvider([](int movie) { return movie == 3 ? QString("Tom & Jerry") : QString(); });
    EXPECT_TRUE(tip.Show(&owner, 3, 50, 50, false));
    EXPECT_EQ(tip.ShownText(), QString("Tom & Jerry"));
    EXPECT_TRUE(tip.isVisible());
    tip.SetText("Set text wins");
    // The same movie is passed again, so only the text set before can make the difference.
    tip.Show(&owner, 3, 50, 50, false);
    EXPECT_EQ(tip.ShownText(), QString("Set text wins"));
    // Reset for the tests that follow: WithoutAProviderTheMovieTitleComesFromTheCollection relies
    // on no provider being set.
    CFancyToolTip::SetMovieTitleProvider({});

    // The plain box: light face, grey outline.
    QImage image = ui_test::Grab(&tip);
    // The outline is on the outermost pixel and the face begins within two pixels of it.
    EXPECT_EQ(RgbAt(image, 0, 0), 0xC0C0C0u);
    EXPECT_EQ(RgbAt(image, 2, 2), 0xFFFAF0u);
    // The balloon: green, with the corners outside its shape left open.
    tip.Show(&owner, -1, 200, 200, true);
    image = ui_test::Grab(&tip);
    // This point is in the top middle, where a balloon below its anchor has its pointer.
    EXPECT_EQ(RgbAt(image, image.width() / 2, 4), 0x228B22u) << "the pointer";
    EXPECT_EQ(RgbAt(image, 2, image.height() / 2), 0x228B22u);
    EXPECT_EQ(qAlpha(image.pixel(1, 1)), 0) << "outside the balloon";

    // The signal is emitted by hand because the test cannot count on the desktop to deactivate the
    // program. The popup must be closed by the time the call returns.
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_FALSE(tip.isVisible());
}

TEST(FancyToolTip, WithoutAProviderTheMovieTitleComesFromTheCollection)
{
    // The record goes into the shared collection and is removed at the end. The checks in between
    // do not stop the test, so a failed one still reaches the removal.
    const int movie = AddMovieRecord();
    Store().title[movie] = "Tom & Jerry";
    QWidget owner;
    owner.show();
    CFancyToolTip tip;
    tip.Show(&owner, movie, 50, 50, false);
    EXPECT_EQ(tip.ShownText(), QString("Tom & Jerry"));
    // An index past the last slot must give an empty text, without keeping the title of the
    // previous Show().
    tip.Show(&owner, Store().SlotCount() + 5, 50, 50, false);
    EXPECT_EQ(tip.ShownText(), QString()) << "a movie the collection does not have";
    RemoveRecordColumns(movie);
}

TEST(NamedPictures, EveryPictureTheControlsDrawExistsWithItsType)
{
    struct Row { const char* name; QSize size; };
    // An empty size becomes QSize(), which is invalid, and the loop then checks only that the
    // picture loads.
    const Row rows[] = {
        {"IDP_CHECKED_DARK", {22, 22}}, {"IDP_UNCHECKED_DARK", {22, 22}}, {"IDP_BARBER_POLE", {}},
        {"IDP_BARBER_BLUE", {}}, {"IDP_BARBER_GRAY", {}}, {"IDP_IMDB", {}}, {"IDP_TMDB_BUTTON", {}},
        {"IDP_ARROW_LEFT", {}}, {"IDP_ARROW_LEFT_HILIGHTED", {}}, {"IDP_ARROW_RIGHT", {}},
        {"IDP_ARROW_RIGHT_HILIGHTED", {}}, {"IDP_ARROW_UP", {}}, {"IDP_GRAYSTAR", {}}, {"IDP_GOLDSTAR", {}},
        {"IDP_GREENSTAR", {}}, {"IDP_ORANGESTAR", {}},
    };
    for (const Row& row : rows) {
        // A fresh picture per row keeps an earlier success from hiding a failed load.
        Picture picture;
        EXPECT_TRUE(LoadNamedPicture(row.name, picture, NamedPng)) << row.name;
        if (row.size.isValid()) {
            EXPECT_EQ(picture.GetSize(), row.size) << row.name;
        }
    }
    // The progress tiles are 40 pixels wide; the stars share one size.
    EXPECT_EQ(NamedPictureImage("IDP_BARBER_BLUE").width(), 40);
    EXPECT_EQ(NamedPictureImage("IDP_BARBER_GRAY").width(), 40);
    for (const char* star : {"IDP_GOLDSTAR", "IDP_GREENSTAR", "IDP_ORANGESTAR"})
        EXPECT_EQ(NamedPictureImage(star).size(), NamedPictureImage("IDP_GRAYSTAR").size()) << star;

    // A GIF name does not load where only PNG pictures are taken.
    Picture picture;
    EXPECT_FALSE(LoadNamedPicture("IDG_STEELBOOK", picture, NamedPng));
    // The same name loads once GIF is asked for, so the refusal before was due to the type and not
    // to a missing picture.
    EXPECT_TRUE(LoadNamedPicture("IDG_STEELBOOK", picture, NamedGif));
}
