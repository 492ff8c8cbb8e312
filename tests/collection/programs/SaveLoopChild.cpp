// Helper program of CrashDuringSaveTest: saves a large "kivo.dat" or
// "kivo.cfg" over and over until it is killed.
//
//   collection_SaveLoopChild database <file> <first generation> <movies>
//   collection_SaveLoopChild settings <program folder> <first generation> <keys>
//
// Every save carries its generation number at the start and at the end of
// the file (the first custom genre and the last composer; a key of the first
// and of the last section of the configuration), so that a file made of two saves shows.
// The program writes "ready" once the data is built, then "saving <n>"
// before and "saved <n>" after each save of generation n, and flushes each
// line.
#include "app/SettingsStore.h"
#include "collection/DatabaseWriter.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "platform/StandardFolders.h"
#include "tests/collection/programs/SaveLoopMarkers.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

void say(const char* line, long long number = -1)
{
    if (number >= 0)
        std::printf("%s %lld\n", line, number);
    else
        std::printf("%s\n", line);
    std::fflush(stdout);
}

int saveDatabaseForever(const QString& path, long long generation, int movies)
{
    MovieStore& s = Store();
    for (int i = 0; i < movies; ++i) {
        const int movie = AppendDefaultRecord();
        s.title[movie] = QStringLiteral("Movie number %1").arg(i);
        s.plot[movie] = QStringLiteral("A plot long enough to make the file large, line %1.\r\n").arg(i).repeated(6);
        s.location[movie] = QStringLiteral("/media/films/movie-%1.mkv").arg(i);
        s.movieId[movie] = quint32(i + 1);
    }
    s.composerNames.append(QString());
    say("ready");
    for (;; ++generation) {
        s.customGenres[0] = SaveGenerationText(generation);
        s.composerNames[s.composerNames.size() - 1] = SaveGenerationText(generation);
        say("saving", generation);
        if (WriteDatabase(path, false, false) != DatabaseSaveStatus::Saved) {
            say("failed", generation);
            return 1;
        }
        say("saved", generation);
    }
}

int saveSettingsForever(const QString& programFolder, long long generation, int keys)
{
    StandardFolders::SetProgramFolderOverride(programFolder);
    ResetSettingsStore();
    for (int i = 0; i < keys; ++i)
        SetSettingString(QStringLiteral("Bulk"), QStringLiteral("Key%1").arg(i),
                         QStringLiteral("value %1 ").arg(i).repeated(40));
    say("ready");
    for (;; ++generation) {
        // The first line of the first section and a key of the last one.
        SetSettingString(QStringLiteral("Bulk"), QString::fromLatin1(kBulkGenerationKey),
                         SaveGenerationText(generation));
        SetSettingString(QStringLiteral("Settings"), QString::fromLatin1(kSettingsGenerationKey),
                         SaveGenerationText(generation));
        say("saving", generation);
        if (!SaveSettingsFile()) {
            say("failed", generation);
            return 1;
        }
        say("saved", generation);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: %s database|settings <path> <first generation> <count>\n", argv[0]);
        return 2;
    }
    const long long generation = args[3].toLongLong();
    const int count = args[4].toInt();
    if (args[1] == QLatin1String("database"))
        return saveDatabaseForever(args[2], generation, count);
    if (args[1] == QLatin1String("settings"))
        return saveSettingsForever(args[2], generation, count);
    return 2;
}
