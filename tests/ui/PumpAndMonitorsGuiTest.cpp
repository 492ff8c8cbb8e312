// Waiting without freezing, the monitor list, and smooth-text measurement.
#include "platform/UiThread.h"
#include "ui/ControlFonts.h"
#include "ui/DrawingHelpers.h"
#include "ui/MessagePump.h"
#include "ui/MonitorList.h"
#include "tests/ui/support/UiTestEnvironment.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <time.h>
#include <stdexcept>
#include <thread>

TEST(MessagePump, ZeroReturnsAtOnceWithoutHandlingEvents)
{
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    PumpMessagesFor(0);
    EXPECT_FALSE(ran);
    PumpMessagesFor(1);
    EXPECT_TRUE(ran);
}

TEST(MessagePump, WaitsAtLeastTheTimeAndHandlesEventsMeanwhile)
{
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(2);
    QElapsedTimer clock;
    clock.start();
    PumpMessagesFor(40);
    EXPECT_GE(clock.elapsed(), 40);
    EXPECT_GT(ticks, 2);
}

TEST(MessagePump, AWorkerCanUseTheUserInterfaceThreadWhileItWaits)
{
    int seenOnUiThread = 0;
    RunWorkerWhilePumping([&] {
        for (int i = 0; i < 50; ++i)
            RunOnUiThread([&] { seenOnUiThread += IsUiThread() ? 1 : 0; });
    });
    EXPECT_EQ(seenOnUiThread, 50);

    bool flag = false;
    QTimer::singleShot(20, [&] { flag = true; });
    PumpUntil([&] { return flag; }, 5);
    EXPECT_TRUE(flag);
}

TEST(MessagePump, AnEndRequestDuringAWaitStrandsNoWorker)
{
    // The program is asked to end while the user-interface thread waits for
    // a worker that still needs it: the wait goes on until the worker ends.
    int calls = 0;
    RunWorkerWhilePumping([&] {
        RunOnUiThread([] { QCoreApplication::exit(0); });
        for (int i = 0; i < 5; ++i)
            RunOnUiThread([&] { ++calls; });
    });
    EXPECT_EQ(calls, 5);
    QElapsedTimer clock;
    clock.start();
    PumpMessagesFor(30);
    EXPECT_GE(clock.elapsed(), 30);
    // The end request belongs to the main loop, which takes it (and so
    // clears it for the tests that follow).
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

TEST(MessagePump, WaitsOnAWorkerThreadSleepRatherThanSpin)
{
    // A worker that waits for a time, or for a helper of its own, is woken
    // by events of its own thread and takes no processor meanwhile.
    auto threadCpu = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
    };
    double cpuMs = 0;
    qint64 elapsedMs = 0;
    std::thread worker([&] {
        QElapsedTimer clock;
        clock.start();
        const double start = threadCpu();
        PumpMessagesFor(60);
        RunWorkerWhilePumping([] { std::this_thread::sleep_for(std::chrono::milliseconds(60)); });
        cpuMs = threadCpu() - start;
        elapsedMs = clock.elapsed();
    });
    worker.join();
    EXPECT_GE(elapsedMs, 120);
    EXPECT_LT(cpuMs, 40);
}

TEST(MonitorList, PointsBelongToTheFirstMonitorHoldingThem)
{
    // A 1920 x 1080 monitor with a 1280 x 1024 one to its right.
    const MonitorList list({{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)},
                            {QRect(1920, 0, 1280, 1024), QRect(1920, 0, 1280, 1024)}});
    struct Case
    {
        int x, y, index;
    };
    const Case cases[] = {{0, 0, 0},     {1919, 1079, 0}, {1920, 0, 1},   {3199, 1023, 1},
                          {3200, 0, -1}, {0, 1080, -1},   {2000, 1024, -1}, {-1, 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(list.IndexAtPoint(c.x, c.y), c.index);
    }
    // A window straddling both belongs to the monitor holding its centre.
    EXPECT_EQ(list.IndexOfRect(QRect(1700, 100, 600, 400)), 1);
    EXPECT_EQ(list.IndexOfRect(QRect(1500, 100, 600, 400)), 0);
    // Off every monitor: -1, and -1 means the default monitor.
    EXPECT_EQ(list.IndexOfRect(QRect(5000, 5000, 100, 100)), -1);
    EXPECT_EQ(list.MonitorRect(-1), QRect(0, 0, 1920, 1080));
    EXPECT_EQ(list.WorkArea(-1), QRect(0, 0, 1920, 1040));
    EXPECT_EQ(list.MonitorRect(1).width(), 1280);
    EXPECT_THROW(list.MonitorRect(2), std::out_of_range);
}

TEST(MonitorList, TheDefaultMonitorHoldsTheOrigin)
{
    const MonitorList list({{QRect(-1280, 0, 1280, 1024), {}}, {QRect(0, 0, 800, 600), {}}});
    EXPECT_EQ(list.DefaultIndex(), 1);
    EXPECT_EQ(MonitorList({{QRect(100, 100, 800, 600), {}}}).DefaultIndex(), 0);
    EXPECT_EQ(MonitorList().DefaultIndex(), -1);
}

TEST(MonitorList, BuiltFromTheScreens)
{
    EnumerateMonitors();
    const QScreen* primary = QGuiApplication::primaryScreen();
    ASSERT_NE(primary, nullptr);
    EXPECT_GE(CurrentMonitorList().Count(), 1);
    QRect rect;
    GetMonitorRect(GetDefaultMonitorIndex(), rect);
    EXPECT_EQ(rect, primary->geometry());
    QWidget window;
    window.setGeometry(QRect(primary->geometry().topLeft() + QPoint(10, 10), QSize(200, 100)));
    EXPECT_EQ(GetMonitorIndexOfWindow(&window), GetDefaultMonitorIndex());
    EXPECT_EQ(GetMonitorWidth(-1), primary->geometry().width());
    FreeMonitorList();
    EXPECT_EQ(CurrentMonitorList().Count(), 0);
}

TEST(SmoothText, MeasuredAsAQuarterOfTheFourTimesLargerText)
{
    QFont large(QStringLiteral("Segoe UI"));
    large.setPointSizeF(4 * 9.0);
    large.setBold(true);
    const QFontMetrics metrics(large);
    const QString text = QStringLiteral("The Good, the Bad and the Ugly");
    const QSize size = MeasureSmoothText(text, QStringLiteral("Segoe UI"), 9, true);
    EXPECT_EQ(size.width(), metrics.horizontalAdvance(text) / 4);
    EXPECT_EQ(size.height(), metrics.height() / 4);
}

TEST(SmoothText, DrawnWhereTheMeasureSaysAndCutAtTheRectangle)
{
    QImage image(300, 60, QImage::Format_RGB32);
    image.fill(Qt::black);
    const QString text = QStringLiteral("Heat");
    int right = 0;
    {
        QPainter painter(&image);
        right = DrawSmoothText(painter, text, 10, 10, 290, 50, QStringLiteral("Segoe UI"), 12, false, Qt::white, false);
    }
    const QSize measured = MeasureSmoothText(text, QStringLiteral("Segoe UI"), 12, false);
    EXPECT_EQ(right, 10 + measured.width());
    // Every lit pixel lies inside the text's box.
    int lit = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) > 40) {
                ++lit;
                EXPECT_TRUE(QRect(10, 10, measured.width() + 1, measured.height() + 1).contains(x, y)) << x << "," << y;
            }
    EXPECT_GT(lit, 20);

    // A text longer than the rectangle ends with an ellipsis inside it.
    QImage narrow(300, 60, QImage::Format_RGB32);
    narrow.fill(Qt::black);
    QPainter painter(&narrow);
    const int end = DrawSmoothText(painter, QStringLiteral("The Good, the Bad and the Ugly"), 10, 10, 80, 50,
                                   QStringLiteral("Segoe UI"), 12, true, Qt::white, false);
    EXPECT_LE(end, 80);
    EXPECT_GT(end, 40);
    for (int y = 0; y < narrow.height(); ++y)
        for (int x = 81; x < narrow.width(); ++x)
            ASSERT_LT(qGray(narrow.pixel(x, y)), 40) << x << "," << y;
}

TEST(SmoothText, AWrappedTextShowsWholeLinesAndEndsWithAnEllipsis)
{
    const QString face = QStringLiteral("Segoe UI");
    const QString text = QStringLiteral("A story that goes on and on, told over many more lines than its room can hold. ")
                             .repeated(4);
    QImage image(320, 120, QImage::Format_RGB32);
    const QFont font = PointFont(face, 4.0 * 10, false);
    const QFontMetrics metrics(font, &image);
    const int lineHeight = metrics.height();
    // Rooms of 1 to 3 whole lines and a half line more: only whole lines show.
    for (const int whole : {1, 2, 3}) {
        SCOPED_TRACE(whole);
        const int height4 = whole * lineHeight + lineHeight / 2;
        const QString shown = WrappedTextThatFits(text, font, &image, 4 * 300, height4);
        EXPECT_EQ(shown.count(QLatin1Char('\n')), whole - 1) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
        for (const QString& line : shown.split(QLatin1Char('\n')))
            EXPECT_LE(metrics.horizontalAdvance(line), 4 * 300) << line.toStdString();

        // Drawn: nothing lit below the last whole line.
        image.fill(Qt::black);
        {
            QPainter painter(&image);
            DrawSmoothText(painter, text, 10, 0, 310, (height4 + 3) / 4, face, 10, false, Qt::white, true);
        }
        const int lastRow = ((whole - 1) * std::max(lineHeight, metrics.lineSpacing()) + lineHeight + 3) / 4;
        for (int y = lastRow + 1; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ASSERT_LT(qGray(image.pixel(x, y)), 40) << x << "," << y;
    }
    // A text that fits, also over several lines, stays as it is.
    EXPECT_EQ(WrappedTextThatFits(QStringLiteral("Short."), font, &image, 4 * 300, lineHeight), QStringLiteral("Short."));
    EXPECT_EQ(WrappedTextThatFits(text, font, &image, 4 * 300, 100 * lineHeight), text);
}
