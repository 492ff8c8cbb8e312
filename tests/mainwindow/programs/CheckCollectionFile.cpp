// Loads a database file as the program does at start-up and says whether it
// loaded whole, for the walks of the real program that end by checking the
// file it saved:
//   mainwindow_CheckCollectionFile <kivo.dat>
// Prints "loaded: <movies> movies" and ends with 0, or names the status it
// got and ends with 1.
#include "collection/DatabaseLoader.h"
#include "collection/MovieStore.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <kivo.dat>\n", argv[0]);
        return 2;
    }
    DatabaseLoadRequest request;
    request.path = QString::fromLocal8Bit(argv[1]);
    const DatabaseLoadResult result = LoadDatabaseFile(request);
    if (result.status != DatabaseLoadStatus::Loaded) {
        const char* names[] = {"loaded", "unreadable", "too new", "damaged"};
        std::printf("not loaded: %s (version %d)\n", names[int(result.status)], result.version);
        return 1;
    }
    int movies = 0;
    for (int slot = 0; slot < Store().SlotCount(); ++slot)
        movies += Store().title[slot].isEmpty() ? 0 : 1;
    std::printf("loaded: %d movies (version %d)\n", movies, result.version);
    return 0;
}
