// The TV mode's picture worker and the copy of its canvas to the window: a
// title the walk has passed is not handed over, the pictures the window is
// done with are freed on the worker, and the stretched copy painted by
// several threads is the picture one painter makes.
#include "mainwindow/tvmode/TvModePictures.h"
#include "mainwindow/tvmode/TvModeScreen.h"

#include <QElapsedTimer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// A JPEG that takes a good while to decode and scale: noise does not
// compress.
QString WriteSlowJpeg(const QString& folder)
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = 0xff000000u | (random.generate() & 0xffffffu);
    }
    const QString path = folder + QStringLiteral("/slow.jpg");
    EXPECT_TRUE(image.save(path, "JPG", 95));
    return path;
}

TEST(TvModePictureLoader, HandsOverOnlyTheLatestOfRequestsThatOvertookEachOther)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString slow = WriteSlowJpeg(folder.path());
    std::mutex mutex;
    std::vector<int> delivered;
    TvModePictureLoader loader([&](TvModeLoadedPictures pictures) {
        const std::lock_guard lock(mutex);
        delivered.push_back(pictures.generation);
    });
    TvModePictureRequest request;
    request.backdrop = slow;
    request.generation = 1;
    loader.Request(request);
    // The worker is busy with the first one while the walk moves on twice.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    request.generation = 2;
    loader.Request(request);
    request.generation = 3;
    loader.Request(request);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const std::lock_guard lock(mutex);
            return !delivered.empty() && delivered.back() == 3;
        },
        20000));
    loader.Stop();
    EXPECT_EQ(delivered, std::vector<int>{3});
}

struct FreedOn
{
    std::atomic<bool> freed{false};
    std::thread::id thread;
};

void Free(void* info)
{
    auto* where = static_cast<FreedOn*>(info);
    where->thread = std::this_thread::get_id();
    where->freed = true;
}

// A backdrop whose pixels report the thread that frees them.
TvModeLoadedPictures PicturesFreedInto(std::vector<uchar>& pixels, FreedOn& where)
{
    pixels.assign(64 * 36 * 4, 0);
    TvModeLoadedPictures pictures;
    pictures.backdrop = QImage(pixels.data(), 64, 36, 64 * 4, QImage::Format_RGB32, Free, &where);
    return pictures;
}

TEST(TvModePictureLoader, FreesThePicturesHandedBackOnItsWorker)
{
    TvModePictureLoader loader([](TvModeLoadedPictures) {});
    std::vector<uchar> pixels;
    FreedOn onWorker;
    loader.Release(PicturesFreedInto(pixels, onWorker));
    EXPECT_TRUE(QTest::qWaitFor([&] { return onWorker.freed.load(); }, 20000));
    EXPECT_NE(onWorker.thread, std::this_thread::get_id());

    // Without a worker they go at once.
    loader.Stop();
    FreedOn here;
    loader.Release(PicturesFreedInto(pixels, here));
    EXPECT_TRUE(here.freed);
    EXPECT_EQ(here.thread, std::this_thread::get_id());
}

// A canvas with text, fine lines and a gradient: what a stretched copy
// would show seams or lost detail in.
QImage DetailedCanvas()
{
    QImage canvas = TvModeScreen::NewCanvas();
    QPainter painter(&canvas);
    QLinearGradient gradient(0, 0, TvModeScreen::kWidth, TvModeScreen::kHeight);
    gradient.setColorAt(0, Qt::darkBlue);
    gradient.setColorAt(1, Qt::darkRed);
    painter.fillRect(canvas.rect(), gradient);
    painter.setPen(Qt::white);
    for (int y = 0; y < TvModeScreen::kHeight; y += 7)
        painter.drawLine(0, y, TvModeScreen::kWidth, y + 3);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(24);
    painter.setFont(font);
    for (int y = 30; y < TvModeScreen::kHeight; y += 48)
        painter.drawText(40, y, QStringLiteral("The quick brown fox jumps over the lazy dog %1").arg(y));
    return canvas;
}

int LargestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* lineA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lineB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            largest = std::max({largest, std::abs(qRed(lineA[x]) - qRed(lineB[x])),
                                std::abs(qGreen(lineA[x]) - qGreen(lineB[x])),
                                std::abs(qBlue(lineA[x]) - qBlue(lineB[x]))});
        }
    }
    return largest;
}

TEST(TvModePresent, TheFrameIsWhatOnePainterMakesAtEverySize)
{
    const QImage canvas = DetailedCanvas();
    for (const QSize client : {QSize(2560, 1440), QSize(1920, 1200), QSize(1920, 1080), QSize(1280, 1024)}) {
        SCOPED_TRACE(client.width());
        QImage frame(client, QImage::Format_RGB32);
        frame.fill(Qt::green); // whatever is left unpainted shows
        TvModeScreen::Present(frame, canvas);

        QImage expected(client, QImage::Format_RGB32);
        expected.fill(Qt::black);
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(TvModeScreen::OutputRect(client), canvas);
        painter.end();
        EXPECT_LE(LargestDifference(frame, expected), 1);
    }
}

} // namespace
