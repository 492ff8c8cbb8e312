// The web site of a 10,000-title collection with covers (300 x 450 JPEGs,
// resized to 350 pixels high and encoded again on all cores) and 2,000
// actor photos: the whole run, pages and pictures, written into a fresh
// site folder each time. A second benchmark makes the pages only (no covers
// in the database), to tell the pages' share from the pictures'.
#include "app/AppSettings.h"
#include "app/Folders.h"
#include "bench/BenchDataFolder.h"
#include "bench/GuiBenchmarkMain.h"
#include "collection/MovieFiles.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "exchange/html/HtmlSiteGenerator.h"
#include "platform/picture/Picture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

constexpr int Titles = 10000;
constexpr int Actors = 20000;
// Must divide Actors evenly: the constructor puts a photo on each (Actors / Photos)-th actor, here
// every tenth, from nm0000000 to nm0019990.
constexpr int Photos = 2000;

// The same seed and size draw the same random numbers, so the pictures need not be stored with the
// benchmark. The gradient fills the whole image first, because a new QImage starts with
// uninitialised pixels; the translucent ellipses then add detail for the JPEG encoder to work on.
QByteArray CoverJpeg(quint32 seed, int width, int height)
{
    QRandomGenerator random(seed);
    QImage image(width, height, QImage::Format_RGB888);
    QPainter painter(&image);
    QLinearGradient shade(0, 0, 0, height);
    shade.setColorAt(0, QColor::fromHsv(int(random.bounded(360)), 120, 220));
    shade.setColorAt(1, QColor::fromHsv(int(random.bounded(360)), 160, 60));
    painter.fillRect(image.rect(), shade);
    for (int i = 0; i < 25; ++i) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromHsv(int(random.bounded(360)), 180, 200, 120));
        painter.drawEllipse(QPointF(random.bounded(width), random.bounded(height)), random.bounded(10, 80), random.bounded(10, 80));
    }
    // Painting has to be finished before the image is handed on for encoding.
    painter.end();
    return Picture(image).EncodeJpeg(85);
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

class SiteCollection
{
public:
    // Fills the global store first and the picture folders after it, since the cover file names
    // come from the movie ids. The member m_folder is constructed before this body runs, so it
    // already exists when the folder paths are asked for.
    SiteCollection()
    {
        // A fixed seed keeps the collection equal from run to run. One more or one fewer draw
        // anywhere below shifts all later values, and timings then compare different data.
        QRandomGenerator random(20241219);
        MovieStore& s = Store();
        for (int a = 0; a < Actors; ++a) {
            s.actorNames.append(QStringLiteral("Actor %1").arg(a));
            s.actorKeys.append(QString::asprintf("nm%07d", a));
        }
        // The ids run from 1000 to 1299, the same range the titles draw from below, so a title's
        // collection id always has an entry here.
        for (int c = 0; c < 300; ++c) {
            s.collectionNames.append(QStringLiteral("Collection %1").arg(c));
            s.collectionSortNames.append(s.collectionNames.last());
            s.collectionIds.append(quint32(1000 + c));
            s.collectionWatchedCache.append(kNone);
        }
        const QString genres = QStringLiteral("ATHDSMKVOF!CIUWRYNPG@s#");
        for (int i = 0; i < Titles; ++i) {
            const int m = AppendDefaultRecord();
            // The ampersand here and the angle brackets in the plot are special characters in
            // HTML, so the texts are not plain letters only.
            s.title[m] = QStringLiteral("%1 %2 & Co").arg(QChar(u'A' + random.bounded(26))).arg(i);
            s.year[m] = QString::number(1930 + random.bounded(95));
            // The first letter is made a QString so that + joins text; the same letter can be
            // drawn twice.
            s.genres[m] = QString(genres[random.bounded(genres.size())]) + genres[random.bounded(genres.size())];
            QStringList cast;
            // Each entry is an index into actorNames, so the bound must stay at Actors. Eight are
            // drawn, as many as there are roles in the characters text, and an actor can occur
            // twice in one cast.
            for (int k = 0; k < 8; ++k)
                cast << QString::number(random.bounded(Actors));
            s.cast[m] = cast.join(u',');
            s.characters[m] = QStringLiteral("Hero|Villain|Friend|Mother|Father|Cop|Doctor|Stranger");
            s.plot[m] = QStringLiteral("A long storyline about ") + s.title[m] + QStringLiteral(" that goes on <for> a while.");
            s.imdbRating[m] = quint32(random.bounded(101));
            s.userRating[m] = quint32(random.bounded(101));
            s.imdbId[m] = QString::asprintf("tt%07d", random.bounded(9999999));
            s.flags[m] = quint32(random.bounded(64));
            // Days stop at 28 so that the date exists in every month, for example 20240228.
            s.dateAdded[m] = QString::asprintf("2024%02d%02d", 1 + random.bounded(12), 1 + random.bounded(28));
            // About one title in five, some 2,000 in all, joins a collection; the others keep the
            // default of the new record.
            if (random.bounded(5) == 0)
                s.collectionId[m] = quint32(1000 + random.bounded(300));
            s.movieId[m] = quint32(m + 1);
            s.runningNumber[m] = quint32(m + 1);
        }
        // Only 40 different covers are encoded and then shared out by m % 40, so titles 0, 40 and
        // 80 get the same picture and each one serves 250 titles. This keeps the set-up short.
        QVector<QByteArray> covers;
        for (int i = 0; i < 40; ++i)
            covers << CoverJpeg(quint32(i), 300, 450);
        const QString coverFolder = GetCoversFolder();
        QDir().mkpath(coverFolder);
        // Here m counts from 0 and is used as a record index, which relies on the records above
        // having taken the places 0 to 9,999.
        for (int m = 0; m < Titles; ++m)
            WriteBytes(coverFolder + u'/' + MoviePictureName(qint32(s.movieId[m])), covers[m % covers.size()]);
        const QString actorFolder = GetActorsFolder(GetDatabaseFolder());
        QDir().mkpath(actorFolder);
        const QByteArray photo = CoverJpeg(99, 140, 200);
        for (int a = 0; a < Photos; ++a)
            WriteBytes(actorFolder + QString::asprintf("/nm%07d.jpg", a * (Actors / Photos)), photo);
    }

    HtmlSiteOptions Options(const QString& site, bool withCovers) const
    {
        HtmlSiteOptions o;
        o.templateFolder = GetResourcesFolder() + QStringLiteral("/templates/default");
        o.outputFolder = site;
        // For the pages-only run this names a folder beside the site which the benchmark never
        // creates, so the covers on disk stay out of reach while the store remains the same for
        // both runs.
        o.coversFolder = withCovers ? GetCoversFolder() : site + QStringLiteral("-no-covers");
        o.actorsFolder = GetActorsFolder(GetDatabaseFolder());
        o.showCastPhotos = withCovers;
        o.createBackup = false;
        return o;
    }

private:
    BenchDataFolder m_folder;
};

// Built on the first call and shared by both benchmarks, which must therefore leave the store and
// the picture folders as they found them.
const SiteCollection& Collection()
{
    static const SiteCollection collection;
    return collection;
}

void RunSite(benchmark::State& state, bool withCovers)
{
    // Fetched before the loop so that building the collection is not timed.
    const SiteCollection& collection = Collection();
    int pictures = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir folder;
        state.ResumeTiming();
        const HtmlSiteResult result = GenerateHtmlSite(collection.Options(folder.filePath(QStringLiteral("HTML")), withCovers));
        // A run that stopped early or wrote fewer pages would look fast, so it is reported as an
        // error instead of a time.
        if (!result.completed || result.moviePagesWritten != Titles)
            state.SkipWithError("the site was not made whole");
        pictures = result.picturesWritten;
        state.PauseTiming();
        // Removed by hand while the clock is stopped; left to the destructor, deleting thousands
        // of files would fall into the timed part.
        folder.remove();
        state.ResumeTiming();
    }
    state.counters["pictures"] = pictures;
    state.counters["titles"] = Titles;
}

void BM_HtmlSite_TenThousandTitlesWithCovers(benchmark::State& state) { RunSite(state, true); }
void BM_HtmlSite_TenThousandTitlesPagesOnly(benchmark::State& state) { RunSite(state, false); }

// One iteration is set because the library would otherwise choose the number of whole-site runs
// itself.
BENCHMARK(BM_HtmlSite_TenThousandTitlesWithCovers)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_HtmlSite_TenThousandTitlesPagesOnly)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv);
}
