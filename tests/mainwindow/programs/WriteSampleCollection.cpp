// Writes the main window tests' fixture collection as a database file, for
// trying the real program by hand (tests/xvfb/main-road.sh):
//   mainwindow_WriteSampleCollection <kivo.dat> [copies]
// With copies > 1 every movie of the fixture is stored that many times (the
// copies titled "<title> (n)"), so that loading takes long enough to click
// and type into the window while it runs.
#include "tests/mainwindow/support/FixtureCollection.cpp"

#include "collection/MovieSnapshot.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <kivo.dat> [copies]\n", argv[0]);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const int copies = argc > 2 ? std::clamp(std::atoi(argv[2]), 1, 5000) : 1;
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
    std::printf("%d movies written to %s\n", MovieCount.load(), argv[1]);
    return 0;
}
