// Writes the main window tests' fixture collection as a database file, for
// trying the real program by hand (tests/xvfb/main-road.sh):
//   mainwindow_WriteSampleCollection <kivo.dat> [copies] [pictures]
// With copies > 1 every movie of the fixture is stored that many times (the
// copies titled "<title> (n)"), so that loading takes long enough to click
// and type into the window while it runs. With "pictures" every movie also
// gets a cover, a poster and a backdrop, and every collection a cover, in
// the picture folders of the current database (a plain colour each).
#include "tests/collection/support/FixtureCollection.cpp"

#include "app/Folders.h"
#include "collection/MovieFiles.h"
#include "collection/MoviePictures.h"
#include "collection/MovieSnapshot.h"
#include "platform/picture/Picture.h"

#include <QCoreApplication>

#include <QColor>
#include <QImage>

#include <cstdio>
#include <cstring>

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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <kivo.dat> [copies]\n", argv[0]);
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
