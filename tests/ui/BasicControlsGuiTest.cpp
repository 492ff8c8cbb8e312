// The dark push button, check box, static text, progress bar and scroll
// bar: built offscreen, driven with the mouse and their setters, checked by
// their state, their signals and the pixels they paint.
#include "ui/CFancyButton.h"
#include "ui/CFancyCheckBox.h"
#include "ui/CFancyProgressBar.h"
#include "ui/CFancyScrollBar.h"
#include "ui/CFancyText.h"
#include "ui/NamedPictures.h"
#include "tests/ui/support/ControlHarness.h"
#include "tests/ui/support/UiTestEnvironment.h"

#include <QEventLoop>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <atomic>
#include <functional>
#include <thread>

using ui_test::AnyPixelOtherThan;
using ui_test::Hosted;
using ui_test::RgbAt;

namespace {

bool ImageHasColour(const QImage& image, unsigned int rgb)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (RgbAt(image, x, y) == rgb)
                return true;
    return false;
}

} // namespace

TEST(FancyButton, FaceBorderCornersAndTextFollowFocusAndEnabledState)
{
    Hosted<CFancyButton> button({120, 36});
    button->setText("Search");
    button->clearFocus();
    QImage image = button.Image();
    EXPECT_EQ(RgbAt(image, 60, 3), 0x555555u);
    for (const QPoint corner : {QPoint(0, 0), QPoint(119, 0), QPoint(0, 35), QPoint(119, 35)})
        EXPECT_EQ(RgbAt(image, corner.x(), corner.y()), 0x2B2B2Bu) << corner.x() << "," << corner.y();
    for (const QPoint edge : {QPoint(1, 0), QPoint(118, 0), QPoint(0, 1), QPoint(119, 34), QPoint(60, 35)})
        EXPECT_EQ(RgbAt(image, edge.x(), edge.y()), 0x383838u) << edge.x() << "," << edge.y();
    EXPECT_TRUE(ImageHasColour(image, 0xF0F0F0));
    EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);

    button.host()->activateWindow();
    button->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->hasFocus(); }, 5000));
    EXPECT_EQ(RgbAt(button.Image(), 60, 3), 0x636363u);

    button->setEnabled(false);
    image = button.Image();
    EXPECT_TRUE(ImageHasColour(image, 0x8C8C8C));
    EXPECT_FALSE(ImageHasColour(image, 0xF0F0F0));
    EXPECT_FALSE(button->testAttribute(Qt::WA_SetCursor)) << "a disabled button leaves the cursor alone";
}

TEST(FancyButton, AClickReachesTheOwner)
{
    Hosted<CFancyButton> button({100, 30});
    QSignalSpy clicks(button.get(), &QAbstractButton::clicked);
    QTest::mouseClick(button.get(), Qt::LeftButton, {}, QPoint(50, 15));
    EXPECT_EQ(clicks.count(), 1);
}

TEST(FancyCheckBox, AClickIsReportedButOnlyTheOwnerChangesTheState)
{
    Hosted<CFancyCheckBox> box({30, 30});
    QSignalSpy clicks(box.get(), &QAbstractButton::clicked);
    const QImage unchecked = box.Image();
    QTest::mouseClick(box.get(), Qt::LeftButton, {}, QPoint(15, 15));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_FALSE(box->IsChecked());

    box->Toggle();
    EXPECT_TRUE(box->IsChecked());
    const QImage checked = box.Image();
    EXPECT_NE(checked, unchecked);
    box->SetChecked(false);
    EXPECT_FALSE(box->IsChecked());
    EXPECT_EQ(box.Image(), unchecked);

    // The 22 x 22 picture is centred on the dark background.
    EXPECT_EQ(RgbAt(checked, 0, 0), 0x2B2B2Bu);
    EXPECT_EQ(RgbAt(checked, 3, 29), 0x2B2B2Bu);
    const QImage picture = NamedPictureImage("IDP_CHECKED_DARK").convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(RgbAt(checked, 4 + 11, 4 + 11), picture.pixel(11, 11) & 0xFFFFFFu);
    EXPECT_EQ(box->cursor().shape(), Qt::PointingHandCursor);
}

TEST(FancyText, TheTextIsABlackBlockCentredVerticallyOnTheParentsBackground)
{
    Hosted<CFancyText> text({200, 100}, 0xF0F0F0);
    text->setText("One line");
    const QImage image = text.Image();
    EXPECT_EQ(RgbAt(image, 199, 0), 0xF0F0F0u);
    const int lineHeight = QFontMetrics(text->font()).height();
    const int top = (100 - lineHeight) / 2;
    EXPECT_FALSE(AnyPixelOtherThan(image, QRect(0, 0, 200, top), 0xF0F0F0)) << "nothing above the block";
    EXPECT_FALSE(AnyPixelOtherThan(image, QRect(0, top + lineHeight, 200, 100), 0xF0F0F0)) << "nothing below";
    EXPECT_TRUE(ImageHasColour(image, 0x000000));
}

TEST(FancyProgressBar, TileWidthsAndFillWidths)
{
    struct Tile { int barHeight, tileWidth; };
    for (const Tile row : {Tile{22, 44}, Tile{20, 40}, Tile{12, 24}})
        EXPECT_EQ(CFancyProgressBar::BusyTileWidth(row.barHeight), row.tileWidth) << row.barHeight;

    struct Fill { int position, minimum, maximum, width, filled; };
    for (const Fill row : {Fill{50, 0, 100, 300, 150}, Fill{0, 0, 100, 300, 0}, Fill{100, 0, 100, 300, 300},
                           Fill{1, 0, 3, 100, 33}, Fill{150, 0, 100, 300, 300}, Fill{-5, 0, 100, 300, 0},
                           Fill{5, 7, 7, 300, 0}})
        EXPECT_EQ(CFancyProgressBar::FillWidth(row.position, row.minimum, row.maximum, row.width), row.filled)
            << row.position << " of " << row.minimum << ".." << row.maximum;
}

TEST(FancyProgressBar, DeterminateBarDrawsItsFrameEdgeLineAndCorners)
{
    Hosted<CFancyProgressBar> bar({300, 16});
    bar->SetBusy(false);
    bar->SetPos(50);
    bar->SetCornerColor(0x123456);
    const QImage image = bar.Image();
    EXPECT_EQ(RgbAt(image, 5, 0), 0xB8B8B8u);
    EXPECT_EQ(RgbAt(image, 0, 5), 0xAEAEAEu);
    EXPECT_EQ(RgbAt(image, 299, 5), 0xAEAEAEu);
    EXPECT_EQ(RgbAt(image, 5, 15), 0xC2C2C2u);
    for (int y = 1; y <= 14; ++y)
        EXPECT_EQ(RgbAt(image, 150, y), 0xC2C2C2u) << "edge line at row " << y;
    for (const QPoint corner : {QPoint(0, 0), QPoint(299, 0), QPoint(0, 15), QPoint(299, 15)})
        EXPECT_EQ(RgbAt(image, corner.x(), corner.y()), 0x123456u);
    // Filled tiles left of the edge, empty tiles right of it.
    EXPECT_NE(RgbAt(image, 75, 8), RgbAt(image, 225, 8));
    EXPECT_EQ(RgbAt(image, 75, 8), RgbAt(image, 20, 8));
    EXPECT_EQ(RgbAt(image, 225, 8), RgbAt(image, 280, 8));

    // An empty range draws an empty bar instead of dividing by zero.
    bar->SetRange(0, 0);
    const QImage empty = bar.Image();
    EXPECT_EQ(RgbAt(empty, 150, 8), RgbAt(image, 225, 8));
}

TEST(FancyProgressBar, BusyBarMovesOnItsTimerUntilBusyModeEnds)
{
    Hosted<CFancyProgressBar> bar({200, 22});
    EXPECT_TRUE(bar->IsBusy());
    // Every paint moves the stripes one pixel and wraps after a tile.
    const int start = bar->AnimationOffset();
    bar->repaint();
    EXPECT_EQ(bar->AnimationOffset(), (start + 1) % 45);
    for (int i = 0; i < 60; ++i)
        bar->repaint();
    EXPECT_LE(bar->AnimationOffset(), 44);

    const int before = bar->AnimationOffset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->AnimationOffset() != before; }, 5000))
        << "the 25 ms timer repaints";

    bar->SetBusy(false);
    const int stopped = bar->AnimationOffset();
    QTest::qWait(100);
    EXPECT_EQ(bar->AnimationOffset(), stopped);
}

TEST(FancyProgressBar, AWorkerSetsPositionAndRangeWhileTheInterfaceWaits)
{
    Hosted<CFancyProgressBar> bar({200, 16});
    bar->SetBusy(false);
    QEventLoop loop;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        bar->SetRange(0, 1000);
        for (int i = 0; i <= 1000; i += 50)
            bar->SetPos(i);
        done = true;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    worker.join();
    EXPECT_TRUE(done);
    EXPECT_EQ(bar->GetPos(), 1000);
}

TEST(FancyScrollBar, ThumbPlacement)
{
    struct Row { int position, page, minimum, maximum, length, dragPixel, start, end; };
    const Row rows[] = {
        {0, 10, 0, 100, 200, -1, 6, 36},      // minimum start 6, minimum length 30
        {50, 10, 0, 100, 200, -1, 100, 130},
        {100, 10, 0, 100, 200, -1, 164, 194}, // shifted left to end at 194
        {0, 50, 0, 100, 200, -1, 6, 106},     // half the range: half the bar
        {0, 10, 0, 100, 200, 40, 40, 70},     // while dragging the pixel leads
        {0, 10, 0, 100, 200, 2, 6, 36},
    };
    for (const Row& row : rows) {
        const auto [start, end] = CFancyScrollBar::ThumbSpan(row.position, row.page, row.minimum, row.maximum,
                                                             row.length, row.dragPixel);
        EXPECT_EQ(start, row.start) << "position " << row.position << " drag " << row.dragPixel;
        EXPECT_EQ(end, row.end) << "position " << row.position << " drag " << row.dragPixel;
    }
}

TEST(FancyScrollBar, PressesPageOrHitTheThumbAndDragsTrack)
{
    Hosted<CFancyScrollBar> bar({200, 12});
    ASSERT_TRUE(bar->IsHorizontal());
    bar->SetPos(50);
    QSignalSpy scrolled(bar.get(), &CFancyScrollBar::scrolled);

    // Thumb from 100 (50 % of 200), 20 pixels long.
    struct Press { int x, position; };
    for (const Press press : {Press{50, 40}, Press{150, 50}, Press{110, 50}, Press{5, 40}}) {
        QTest::mousePress(bar.get(), Qt::LeftButton, {}, QPoint(press.x, 6));
        QTest::mouseRelease(bar.get(), Qt::LeftButton, {}, QPoint(press.x, 6));
        EXPECT_EQ(bar->GetPos(), press.position) << "press at " << press.x;
        ASSERT_FALSE(scrolled.isEmpty());
        EXPECT_EQ(scrolled.last().at(0).toInt(), CFancyScrollBar::ThumbPosition);
        EXPECT_EQ(scrolled.last().at(1).toInt(), press.position);
    }

    // Paging is clamped to the range (to the maximum, not maximum - page).
    bar->SetPos(5);
    QTest::mousePress(bar.get(), Qt::LeftButton, {}, QPoint(1, 6));
    QTest::mouseRelease(bar.get(), Qt::LeftButton, {}, QPoint(1, 6));
    EXPECT_EQ(bar->GetPos(), 0);
    // Near the end the thumb is drawn from 164 to 194: a press there is on
    // the thumb, one right of it pages forward.
    bar->SetPos(97);
    QTest::mousePress(bar.get(), Qt::LeftButton, {}, QPoint(170, 6));
    QTest::mouseRelease(bar.get(), Qt::LeftButton, {}, QPoint(170, 6));
    EXPECT_EQ(bar->GetPos(), 97);
    QTest::mousePress(bar.get(), Qt::LeftButton, {}, QPoint(199, 6));
    QTest::mouseRelease(bar.get(), Qt::LeftButton, {}, QPoint(199, 6));
    EXPECT_EQ(bar->GetPos(), 100);

    // A drag centres the thumb on the pointer: (160 - 10) / 200 of the range.
    scrolled.clear();
    bar->SetPos(0);
    QTest::mousePress(bar.get(), Qt::LeftButton, {}, QPoint(10, 6));
    ui_test::SendMove(bar.get(), QPoint(160, 6), Qt::LeftButton);
    EXPECT_EQ(bar->GetPos(), 75);
    EXPECT_EQ(scrolled.last().at(0).toInt(), CFancyScrollBar::ThumbTrack);
    EXPECT_EQ(scrolled.last().at(1).toInt(), 75);
    ui_test::SendMove(bar.get(), QPoint(500, 6), Qt::LeftButton);
    EXPECT_EQ(bar->GetPos(), 100);
    QTest::mouseRelease(bar.get(), Qt::LeftButton, {}, QPoint(500, 6));
    const qsizetype afterRelease = scrolled.count();
    ui_test::SendMove(bar.get(), QPoint(20, 6));
    EXPECT_EQ(scrolled.count(), afterRelease) << "no tracking after the release, and no end notice";
}

// With step actions on, track presses, the wheel and the keys tell the owner
// a line or page move and leave the position to it; the thumb still drags,
// and the bar looks the same. Off (the default) none of that happens.
TEST(FancyScrollBar, StepActionsLeaveLineAndPageMovesToTheOwner)
{
    Hosted<CFancyScrollBar> stepping({200, 12});
    Hosted<CFancyScrollBar> plain({200, 12});
    for (CFancyScrollBar* bar : {stepping.get(), plain.get()})
        bar->SetPos(50);
    stepping->SetStepActions(true);
    EXPECT_EQ(stepping.Image(), plain.Image());

    auto press = [](CFancyScrollBar* bar, int x) {
        return [bar, x] {
            QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(x, 6));
            QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(x, 6));
        };
    };
    auto wheel = [](CFancyScrollBar* bar, QPoint delta) {
        return [bar, delta] {
            const QPointF at(100, 6);
            QWheelEvent event(at, bar->mapToGlobal(at), QPoint(), delta, Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(bar, &event);
        };
    };
    auto key = [](CFancyScrollBar* bar, Qt::Key k) { return [bar, k] { QTest::keyClick(bar, k); }; };
    using Codes = std::vector<int>;
    constexpr int Up = CFancyScrollBar::LineUp, Down = CFancyScrollBar::LineDown, PgUp = CFancyScrollBar::PageUp,
                  PgDn = CFancyScrollBar::PageDown, Thumb = CFancyScrollBar::ThumbPosition;
    struct Row
    {
        const char* what;
        std::function<void()> run;
        Codes codes;
    };
    // The thumb runs from 100 to 130 (50 % of 200, at least 30 long).
    CFancyScrollBar* bar = stepping.get();
    const Row rows[] = {
        {"track before the thumb", press(bar, 50), {PgUp}},
        {"track after the thumb", press(bar, 150), {PgDn}},
        {"on the thumb", press(bar, 110), {Thumb}},
        {"wheel away, two notches", wheel(bar, {0, 240}), {Up, Up}},
        {"wheel towards", wheel(bar, {0, -120}), {Down}},
        {"half a notch", wheel(bar, {0, 60}), {}},
        {"the other half", wheel(bar, {0, 60}), {Up}},
        {"sideways wheel", wheel(bar, {-120, 0}), {Down}},
        {"left and up keys", [&] { key(bar, Qt::Key_Left)(); key(bar, Qt::Key_Up)(); }, {Up, Up}},
        {"right and down keys", [&] { key(bar, Qt::Key_Right)(); key(bar, Qt::Key_Down)(); }, {Down, Down}},
        {"page keys", [&] { key(bar, Qt::Key_PageUp)(); key(bar, Qt::Key_PageDown)(); }, {PgUp, PgDn}},
        {"other keys", key(bar, Qt::Key_Home), {}},
        {"plain bar: wheel", wheel(plain.get(), {0, 120}), {}},
        {"plain bar: keys", [&] { key(plain.get(), Qt::Key_Right)(); key(plain.get(), Qt::Key_PageDown)(); }, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        QSignalSpy stepped(bar, &CFancyScrollBar::scrolled);
        QSignalSpy plainScrolled(plain.get(), &CFancyScrollBar::scrolled);
        row.run();
        Codes codes;
        for (const QList<QVariant>& args : stepped) {
            codes.push_back(args.at(0).toInt());
            EXPECT_EQ(args.at(1).toInt(), 50) << "the position as it was";
        }
        for (const QList<QVariant>& args : plainScrolled)
            codes.push_back(args.at(0).toInt());
        EXPECT_EQ(codes, row.codes);
        EXPECT_EQ(bar->GetPos(), 50) << "the owner moves the bar";
        EXPECT_EQ(plain->GetPos(), 50);
    }
    EXPECT_EQ(plain->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(bar->focusPolicy(), Qt::ClickFocus);

    // A track press starts no drag; a press on the thumb does.
    QSignalSpy scrolled(bar, &CFancyScrollBar::scrolled);
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(50, 6));
    ui_test::SendMove(bar, QPoint(160, 6), Qt::LeftButton);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(160, 6));
    ASSERT_EQ(scrolled.count(), 1);
    EXPECT_EQ(bar->GetPos(), 50);
    scrolled.clear();
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(110, 6));
    ui_test::SendMove(bar, QPoint(160, 6), Qt::LeftButton);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(160, 6));
    ASSERT_EQ(scrolled.count(), 2);
    EXPECT_EQ(scrolled.last().at(0).toInt(), CFancyScrollBar::ThumbTrack);
    EXPECT_EQ(bar->GetPos(), 75);

    // Nothing to scroll: no step either.
    bar->SetRange(0, 10);
    bar->SetPageSize(10);
    scrolled.clear();
    press(bar, 150)();
    wheel(bar, {0, 120})();
    key(bar, Qt::Key_Right)();
    EXPECT_TRUE(scrolled.isEmpty());
}

TEST(FancyScrollBar, PaintsTheThumbAcrossTheBarAndVerticallyAlongIt)
{
    Hosted<CFancyScrollBar> horizontal({200, 13});
    horizontal->SetPos(50);
    QImage image = horizontal.Image();
    EXPECT_EQ(RgbAt(image, 115, 6), 0xA4A4A4u);
    EXPECT_EQ(RgbAt(image, 115, 1), 0x2B2B2Bu) << "9 pixels thick, centred";
    EXPECT_EQ(RgbAt(image, 50, 6), 0x2B2B2Bu);

    Hosted<CFancyScrollBar> vertical({13, 200});
    ASSERT_FALSE(vertical->IsHorizontal());
    vertical->SetThumbColor(0xFF0000);
    vertical->SetBackgroundColor(0x000080);
    vertical->SetPos(50);
    image = vertical.Image();
    EXPECT_EQ(RgbAt(image, 6, 115), 0xFF0000u);
    EXPECT_EQ(RgbAt(image, 6, 50), 0x000080u);
    QSignalSpy scrolled(vertical.get(), &CFancyScrollBar::scrolled);
    QTest::mouseClick(vertical.get(), Qt::LeftButton, {}, QPoint(6, 180));
    EXPECT_EQ(vertical->GetPos(), 60) << "a vertical bar pages along its height";
}

TEST(FancyScrollBar, APageAsLargeAsTheRangeLeavesOnlyTheBackground)
{
    Hosted<CFancyScrollBar> bar({200, 12});
    bar->SetRange(0, 10);
    bar->SetPageSize(10);
    QSignalSpy scrolled(bar.get(), &CFancyScrollBar::scrolled);
    EXPECT_FALSE(AnyPixelOtherThan(bar.Image(), QRect(0, 0, 200, 12), 0x2B2B2B));
    QTest::mouseClick(bar.get(), Qt::LeftButton, {}, QPoint(150, 6));
    EXPECT_TRUE(scrolled.isEmpty());
    EXPECT_NE(bar->cursor().shape(), Qt::PointingHandCursor);
    bar->SetRange(0, 100);
    EXPECT_EQ(bar->cursor().shape(), Qt::PointingHandCursor);
}
