// The TV mode over 100,000 titles, each with a cover and a 1920 x 1080
// backdrop (hard links to a few real JPEG files): walking one title a
// frame through 300 titles on a 2560 x 1440 screen and on 1920 x 1080.
// Each frame is one key press: the events of the picture worker handled,
// which paints the window for the key (a window that was not painted by
// then is painted at once, so every frame holds exactly one paint). Reported: the 99th percentile and the
// worst frame (and of the canvas painting in it), and how many frames found
// their title's pictures already decoded (a walk this fast never waits for
// them: the frame shows the last pictures until the worker hands the new).
#include "bench/GuiBenchmarkMain.h"
#include "SyntheticCollection.h"

#include "app/AppSettingsEnvironment.h"
#include "app/Folders.h"
#include "collection/MovieViews.h"
#include "mainwindow/tvmode/CKodiDialog.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <unistd.h>

namespace {

// Counts the paints of the window it watches.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

void LinkPictures(const QString& folder, const QStringList& originals)
{
    QDir().mkpath(folder);
    for (int movie = 0; movie < 400; ++movie) {
        const QString path = folder + QString::asprintf("/%06d.jpg", static_cast<int>(Store().movieId[movie]));
        QFile::remove(path);
        if (::link(QFile::encodeName(originals[movie % originals.size()]).constData(), QFile::encodeName(path).constData()) != 0)
            qFatal("cannot link a benchmark picture");
    }
}

QStringList MakeJpegs(const QString& folder, int width, int height)
{
    QDir().mkpath(folder);
    QStringList files;
    for (int i = 0; i < 5; ++i) {
        QImage image(width, height, QImage::Format_RGB888);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, qRgb((x * 5 + i * 40) & 255, (y * 3 + i * 17) & 255, ((x ^ y) + i) & 255));
        const QString path = folder + QStringLiteral("/%1.jpg").arg(i);
        if (!image.save(path, "JPG", 85))
            qFatal("cannot write a benchmark picture");
        files.append(path);
    }
    return files;
}

void Prepare()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    Collection();
    Settings() = DefaultAppSettings(SettingsEnvironment{});
    Settings().ShowCollections = 0;
    Settings().ImportBackdrops = 0;
    Views().AllMovieRows = AllRows();
    const QString sources = GetCoversFolder() + QStringLiteral("/../tv-bench-sources");
    LinkPictures(GetCoversFolder(), MakeJpegs(sources + QStringLiteral("/covers"), 600, 900));
    LinkPictures(GetBackdropsFolder(), MakeJpegs(sources + QStringLiteral("/backdrops"), 1920, 1080));
    // The flag pictures count as there, so no updater is started.
    QDir().mkpath(GetAssetsFolder() + QStringLiteral("/images/aspectratio"));
    QFile probe(GetAssetsFolder() + QStringLiteral("/images/aspectratio/1.33.png"));
    if (!probe.open(QIODevice::WriteOnly))
        qFatal("cannot write the asset probe");
}

void BM_TvModeWalk(benchmark::State& state)
{
    Prepare();
    const QSize screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)) * 9 / 16);
    std::vector<double> frames, canvases;
    int ownPictures = 0;
    int mostPaints = 0;
    for (auto _ : state) {
        CKodiDialog dialog;
        dialog.SetStartPosition(0);
        dialog.Open(screen);
        QCoreApplication::processEvents();
        dialog.repaint();
        PaintCounter counter;
        dialog.installEventFilter(&counter);
        QElapsedTimer timer;
        for (int step = 0; step < 300; ++step) {
            timer.start();
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            QApplication::sendEvent(&dialog, &down);
            QElapsedTimer canvas;
            canvas.start();
            dialog.Canvas();
            canvases.push_back(canvas.nsecsElapsed() / 1e6);
            const int paintsBefore = counter.paints;
            QCoreApplication::processEvents();
            if (counter.paints == paintsBefore)
                dialog.repaint();
            frames.push_back(timer.nsecsElapsed() / 1e6);
            mostPaints = std::max(mostPaints, counter.paints - paintsBefore);
            if (!dialog.Busy())
                ++ownPictures;
        }
        dialog.removeEventFilter(&counter);
        dialog.close();
    }
    std::sort(frames.begin(), frames.end());
    state.counters["p99_frame_ms"] = frames.empty() ? 0 : frames[size_t(frames.size() * 0.99)];
    state.counters["worst_frame_ms"] = frames.empty() ? 0 : frames.back();
    std::sort(canvases.begin(), canvases.end());
    state.counters["p99_canvas_ms"] = canvases.empty() ? 0 : canvases[size_t(canvases.size() * 0.99)];
    state.counters["frames_with_own_pictures"] = ownPictures;
    state.counters["most_paints_in_a_frame"] = mostPaints;
}

} // namespace

BENCHMARK(BM_TvModeWalk)->Arg(2560)->Arg(1920)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv);
}
