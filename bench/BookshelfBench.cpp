// The bookshelf over 100,000 titles whose covers are hard links to 50 real
// JPEG files: scrolling one row a frame through 2,000 rows at zoom 1.0 and
// 0.5. Each frame is one paint of the shelf after the events of the cover
// loader were handled. Reported: the first screen (its paint, and the time
// until every cover of it has arrived), the 99th percentile and the worst
// of the later frames, and the cache's bytes against its cap.
#include "bench/GuiBenchmarkMain.h"
#include "SyntheticCollection.h"

#include "app/AppSettingsEnvironment.h"
#include "app/Folders.h"
#include "collection/MovieFiles.h"
#include "collection/MovieViews.h"
#include "mainwindow/bookshelf/CBookShelf.h"
#include "platform/picture/JpegCodec.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <unistd.h>

namespace {

// 50 covers of 600 x 900 pixels with detail, and a hard link to one of them
// for every movie.
void MakeCovers()
{
    static bool made = false;
    if (made)
        return;
    made = true;
    const QString folder = GetCoversFolder();
    const QString sources = folder + QStringLiteral("/../bench-sources");
    QDir().mkpath(folder);
    QDir().mkpath(sources);
    QStringList originals;
    for (int i = 0; i < 50; ++i) {
        QImage image(600, 900, QImage::Format_RGB888);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb((x * 7 + i * 40) & 255, (y * 3 + i * 11) & 255, ((x ^ y) + i) & 255));
        QString error;
        const QByteArray jpeg = EncodeJpeg(image, 85, error);
        const QString path = sources + QStringLiteral("/%1.jpg").arg(i);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size())
            qFatal("cannot write a benchmark cover");
        originals.append(path);
    }
    for (int movie = 0; movie < MovieCount; ++movie) {
        const QString cover = GetThumbnailPath(movie, true);
        QFile::remove(cover);
        if (::link(QFile::encodeName(originals[movie % 50]).constData(), QFile::encodeName(cover).constData()) != 0)
            qFatal("cannot link a benchmark cover");
    }
}

void Prepare()
{
    Collection();
    Settings() = DefaultAppSettings(SettingsEnvironment{});
    Settings().ShowCollections = 0;
    Views().AllMovieRows = AllRows();
    Views().ShowResultRows = false;
    Views().ShowCollectionRows = false;
    MakeCovers();
}

void PaintFrame(CBookShelf& shelf, QImage& target)
{
    QCoreApplication::processEvents();
    QPainter painter(&target);
    shelf.render(&painter);
}

void BM_BookshelfScroll(benchmark::State& state)
{
    Prepare();
    const double zoom = state.range(0) / 10.0;
    std::vector<double> frames;
    double firstPaint = 0;
    double firstCovers = 0;
    qint64 peakBytes = 0;
    qint64 cap = 0;
    for (auto _ : state) {
        CBookShelf shelf;
        shelf.resize(1600, 1000);
        shelf.SetZoom(zoom);
        shelf.Reset();
        QImage target(shelf.size(), QImage::Format_RGB32);
        QElapsedTimer timer;
        timer.start();
        PaintFrame(shelf, target);
        firstPaint = timer.nsecsElapsed() / 1e6;
        // The first screen is complete once every visible cover is cached.
        const int visible = std::min(shelf.GetItemCount(), shelf.Geometry().GetShownRows() * shelf.GetItemsPerRow());
        while (shelf.CoverCache().Count() < std::min(visible, 50) && timer.elapsed() < 20000)
            PaintFrame(shelf, target);
        firstCovers = timer.nsecsElapsed() / 1e6;
        frames.clear();
        for (int row = 0; row < 2000; ++row) {
            shelf.ScrollDownOneRow();
            QElapsedTimer frame;
            frame.start();
            PaintFrame(shelf, target);
            frames.push_back(frame.nsecsElapsed() / 1e6);
            peakBytes = std::max(peakBytes, shelf.CoverCache().Bytes());
        }
        cap = shelf.CoverCache().Limit();
    }
    std::sort(frames.begin(), frames.end());
    state.counters["first_paint_ms"] = firstPaint;
    state.counters["first_screen_covers_ms"] = firstCovers;
    state.counters["p99_frame_ms"] = frames.empty() ? 0 : frames[size_t(frames.size() * 0.99)];
    state.counters["worst_frame_ms"] = frames.empty() ? 0 : frames.back();
    state.counters["cache_peak_MB"] = peakBytes / 1048576.0;
    state.counters["cache_cap_MB"] = cap / 1048576.0;
    if (peakBytes > cap)
        state.SkipWithError("the cover cache went beyond its cap");
}
BENCHMARK(BM_BookshelfScroll)->Arg(10)->Arg(5)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv);
}
