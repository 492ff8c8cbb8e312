// Writes the main window tests' fixture collection as a database file, for
// trying the real program by hand (tests/xvfb/main-road.sh):
//   mainwindow_WriteSampleCollection <kivo.dat> [copies] [pictures] [extras]
// With copies > 1 every movie of the fixture is stored that many times (the
// copies titled "<title> (n)"), so that loading takes long enough to click
// and type into the window while it runs. With "pictures" every movie also
// gets a cover, a poster and a backdrop, and every collection a cover, in
// the picture folders of the current database (a plain colour each).
// The extras, for the maintenance walk (tests/xvfb/maintenance-road.sh):
//   doubled-persons      two actors entered twice (the same name without and
//                        with an IMDb id, the same name and id twice) and a
//                        director entered twice, each in a movie's list
//   absent-mount=<dir>   three movies on a drive not mounted now: their files
//                        are <dir>/Films/<title>.mkv (may be given again)
//   gone-media=<dir>     one movie whose file <dir>/<title>.mkv is gone
// Each movie an extra places is printed as "placed: <title>\t<location>".
#include "tests/collection/support/FixtureCollection.cpp"

#include "app/Folders.h"
#include "collection/MovieFiles.h"
#include "collection/MoviePictures.h"
#include "collection/MovieSnapshot.h"
#include "collection/RecordOperations.h"
#include "platform/picture/Picture.h"

#include <QCoreApplication>

#include <QColor>
#include <QImage>

#include <cstdio>
#include <cstring>
#include <tuple>

namespace {

QImage PlainPicture(int width, int height, int hue)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(hue % 360, 160, 200));
    return image;
}

bool WritePictures()
{
    bool written = true;
    for (int movie = 0; movie < Store().SlotCount(); ++movie) {
        if (Store().title[movie].isEmpty())
            continue;
        written = SaveCoverImage(Picture(PlainPicture(120, 180, movie * 37)), movie) && written;
        written = SavePosterImage(Picture(PlainPicture(400, 600, movie * 37 + 20)), movie) && written;
        written = SaveBackdropImage(Picture(PlainPicture(640, 360, movie * 37 + 40)), movie) && written;
    }
    for (int i = 0; i < Store().collectionIds.size(); ++i) {
        const QString path = GetCoversFolder() + QLatin1Char('/') + CollectionPictureName(Store().collectionIds[i]);
        written = PlainPicture(120, 180, i * 53).save(path, "JPG") && written;
    }
    return written;
}

// The titled movies, not TV series, without a location, from the copies on
// (the originals keep theirs).
int NextPlainMovie(int from)
{
    const MovieStore& s = Store();
    for (int m = from; m < s.SlotCount(); ++m)
        if (!s.title[m].isEmpty() && s.location[m].isEmpty() && !IsTVSeries(m))
            return m;
    return -1;
}

bool PlaceMovie(int& next, const QString& folder)
{
    next = NextPlainMovie(next);
    if (next < 0)
        return false;
    Store().location[next] = folder + QLatin1Char('/') + Store().title[next] + QStringLiteral(".mkv");
    std::printf("placed: %s\t%s\n", qPrintable(Store().title[next]), qPrintable(Store().location[next]));
    ++next;
    return true;
}

// Appends the person positions to a movie's list ("0,1" + "5" = "0,1,5").
void AddPersons(QString& list, const QStringList& positions)
{
    QStringList entries = list.split(u',', Qt::SkipEmptyParts);
    entries += positions;
    list = entries.join(u',');
}

void AddDoubledPersons()
{
    MovieStore& s = Store();
    const int first = NextPlainMovie(0);
    const int second = NextPlainMovie(first + 1);
    QStringList firstCast;
    QStringList secondCast;
    for (const auto& [name, key, inFirst] : {std::tuple{u"Ann Lee", u"", true}, {u"Ann Lee", u"nm0000012", false},
                                             {u"Bea Roe", u"nm0000013", true}, {u"Bea Roe", u"nm0000013", false}}) {
        (inFirst ? firstCast : secondCast) << QString::number(s.actorNames.size());
        s.actorNames.append(QString::fromUtf16(name));
        s.actorKeys.append(QString::fromUtf16(key));
    }
    AddPersons(s.cast[first], firstCast);
    AddPersons(s.cast[second], secondCast);
    for (const int movie : {first, second}) {
        AddPersons(s.directors[movie], {QString::number(s.directorNames.size())});
        s.directorNames.append(QStringLiteral("Ida Lupino"));
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <kivo.dat> [copies] [pictures] [extras]\n", argv[0]);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const int copies = argc > 2 ? std::clamp(std::atoi(argv[2]), 1, 5000) : 1;
    const bool pictures = argc > 3 && std::strcmp(argv[3], "pictures") == 0;
    BuildFixtureCollection();
    const int originals = Store().SlotCount();
    MovieSnapshot snapshot;
    for (int copy = 2; copy <= copies; ++copy) {
        for (int movie = 0; movie < originals; ++movie) {
            if (Store().title[movie].isEmpty())
                continue;
            snapshot.Load(movie, false);
            const int target = AppendDefaultRecord();
            snapshot.Store(target, -1, std::nullopt, false, true);
            Store().title[target] += QStringLiteral(" (%1)").arg(copy);
        }
    }
    int next = originals;
    for (int i = 4; i < argc; ++i) {
        const QString extra = QString::fromLocal8Bit(argv[i]);
        bool placed = true;
        if (extra == QLatin1String("doubled-persons"))
            AddDoubledPersons();
        else if (extra.startsWith(QLatin1String("absent-mount=")))
            for (int movie = 0; movie < 3; ++movie)
                placed = PlaceMovie(next, extra.section(u'=', 1) + QStringLiteral("/Films")) && placed;
        else if (extra.startsWith(QLatin1String("gone-media=")))
            placed = PlaceMovie(next, extra.section(u'=', 1));
        else
            placed = false;
        if (!placed) {
            std::fprintf(stderr, "cannot apply %s\n", argv[i]);
            return 2;
        }
    }
    CountMovies();
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (WriteDatabase(path, false, false) != DatabaseSaveStatus::Saved) {
        std::fprintf(stderr, "could not write %s\n", argv[1]);
        return 1;
    }
    if (pictures && !WritePictures()) {
        std::fprintf(stderr, "could not write the pictures\n");
        return 1;
    }
    std::printf("%d movies written to %s\n", MovieCount.load(), argv[1]);
    return 0;
}
