// Decoding cover-sized JPEGs (600 x 900) straight to thumbnails, as the
// bookshelf preload and the downloads do: 1,000 files a run, written by the
// benchmark itself. "Shrunk while decoding" lets libjpeg scale down in the
// decoder; "Full decode" decodes every pixel first, for comparison.
#include "platform/picture/Picture.h"
#include "platform/picture/ThumbnailShrink.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int PictureCount = 1000;
// Drawing and encoding are done for 20 pictures only; each JPEG is then written to 50 files.
constexpr int DistinctPictures = 20;

// A cover-like picture: soft shapes, a gradient and some grain, so that it
// compresses like a photograph rather than like a flat colour.
QImage CoverLikePicture(quint32 seed)
{
    // The seed alone decides the picture, so every run decodes the same images.
    QRandomGenerator random(seed);
    QImage image(600, 900, QImage::Format_RGB888);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 900);
    sky.setColorAt(0, QColor::fromHsv(static_cast<int>(random.bounded(360)), 120, 220));
    sky.setColorAt(1, QColor::fromHsv(static_cast<int>(random.bounded(360)), 160, 60));
    painter.fillRect(image.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 40; ++i) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromHsv(static_cast<int>(random.bounded(360)), 180, 200, 120));
        painter.drawEllipse(QPointF(random.bounded(600), random.bounded(900)), random.bounded(20, 160),
                            random.bounded(20, 160));
    }
    // Painting must end before the loop below changes the pixel bytes directly.
    painter.end();
    // Adds -6 to +6 to each of a pixel's three colour bytes. The bound stops a wrap: 253 + 6
    // becomes 255, not 3.
    for (int y = 0; y < image.height(); ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < image.width() * 3; ++x)
            line[x] = static_cast<uchar>(qBound(0, line[x] + static_cast<int>(random.bounded(13)) - 6, 255));
    }
    return image;
}

class CoverFolder
{
public:
    CoverFolder()
    {
        for (int i = 0; i < DistinctPictures; ++i) {
            Picture picture(CoverLikePicture(static_cast<quint32>(1000 + i)));
            const QByteArray jpeg = picture.EncodeJpeg(88);
            // Steps by 20 from the picture's own number: picture 3 goes to files 3, 23, 43 up to
            // 983. The paths therefore list the 50 copies of one picture in a row, not in file
            // name order.
            for (int copy = i; copy < PictureCount; copy += DistinctPictures) {
                const QString path = m_dir.filePath(QStringLiteral("%1.jpg").arg(copy, 6, 10, QLatin1Char('0')));
                QFile file(path);
                if (file.open(QIODevice::WriteOnly))
                    file.write(jpeg);
                m_paths << path;
            }
        }
    }
    const QStringList& Paths() const { return m_paths; }

private:
    // Removes the files when the static folder is destroyed at the program's end.
    QTemporaryDir m_dir;
    QStringList m_paths;
};

// The files are written on the first call. Both benchmarks call it before their timed loop, which
// keeps drawing, encoding and writing out of the figures.
const CoverFolder& Covers()
{
    static const CoverFolder folder;
    return folder;
}

void ReportPerPicture(benchmark::State& state)
{
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * PictureCount);
    // A rate divides the picture count by the time, and the inversion turns it into seconds per
    // picture: 2 iterations in 4 s are 2,000 pictures, 500 a second, shown as 0.002 s.
    state.counters["time_per_picture"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * PictureCount,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ThumbnailShrunkWhileDecoding(benchmark::State& state)
{
    const int height = static_cast<int>(state.range(0));
    const QStringList& paths = Covers().Paths();
    for (auto _ : state) {
        for (const QString& path : paths) {
            Picture picture;
            // A failed load or any other height than the one asked for marks the run as an error,
            // so a wrong size cannot pass as a fast result.
            if (!picture.LoadThumbnail(path, height) || picture.GetHeight() != height)
                state.SkipWithError("a thumbnail failed");
            // Using the pixel pointer keeps the compiler from dropping the work; constBits() does
            // not copy the pixels as bits() could.
            benchmark::DoNotOptimize(picture.GetImage().constBits());
        }
    }
    ReportPerPicture(state);
}

// Reads the same files to the same heights as the benchmark above, so the two differ only in how
// the picture gets small.
void BM_ThumbnailFullDecode(benchmark::State& state)
{
    const int height = static_cast<int>(state.range(0));
    const QStringList& paths = Covers().Paths();
    for (auto _ : state) {
        for (const QString& path : paths) {
            Picture picture;
            // The shrink works on the loaded picture in place and runs only if the load succeeded.
            if (!picture.Load(path) || !ShrinkImageToHeight(picture, height))
                state.SkipWithError("a thumbnail failed");
            benchmark::DoNotOptimize(picture.GetImage().constBits());
        }
    }
    ReportPerPicture(state);
}

} // namespace

// Heights of "ThumbnailQuality" 0 and 1 (250 and 500 pixels).
BENCHMARK(BM_ThumbnailShrunkWhileDecoding)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThumbnailFullDecode)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
