// The delimited-text import of a file of 100,000 movies (goal: under 3 s
// from the file to the collection): a UTF-8 semicolon file as a
// spreadsheet writes it, with quoted plots holding separators, doubled
// quotes and line breaks, three actors a movie out of 20,000, two genres,
// ratings with a decimal comma, a date and an IMDb id. Measured: the file
// read and split into rows, and the whole import (read, split and the
// movies added to an empty collection).
#include "bench/BenchDataFolder.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "exchange/DelimitedImport.h"
#include "exchange/DelimitedText.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int MovieCount = 100000;

QByteArray FileBytes()
{
    static const QStringList genres = {"Action", "Drama", "Comedy", "Sci-Fi", "Horror", "Romance", "Western",
                                       "Animation", "Documentary", "Thriller"};
    QString text = QStringLiteral("Title;Year;Runtime;Genres;Cast;Rating;Plot;Director;Seen;IMDb\r\n");
    for (int i = 0; i < MovieCount; ++i) {
        text += QStringLiteral("Movie title number %1;%2;%3;\"%4, %5\";\"Actor %6 as Hero|Actor %7, Actor %8\";"
                               "%9,%10;\"A \"\"story\"\" of %1; told\r\nin two lines.\";Director %11;%12;tt%13\r\n")
                    .arg(i)
                    .arg(1930 + i % 95)
                    .arg(80 + i % 100)
                    .arg(genres[i % genres.size()], genres[(i / 7) % genres.size()])
                    .arg(i % 20000)
                    .arg((i * 7) % 20000)
                    .arg((i * 13) % 20000)
                    .arg(i % 10)
                    .arg(i % 9)
                    .arg(i % 3000)
                    .arg(QStringLiteral("20%1-0%2-1%3").arg(10 + i % 14).arg(1 + i % 9).arg(i % 9))
                    .arg(1000000 + i, 7, 10, QChar('0'));
    }
    return text.toUtf8();
}

class ImportFile
{
public:
    ImportFile()
    {
        path = folder.filePath(QStringLiteral("movies.csv"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(FileBytes());
    }
    QString path;

private:
    BenchDataFolder data;
    QTemporaryDir folder;
};

ImportFile& File()
{
    static ImportFile file;
    return file;
}

ImportColumnChoices Columns()
{
    ImportColumnChoices columns;
    columns.fill(ImportNotUsed);
    const int positions[] = {0, 1, 3, 4, 6, 8, 9, 10, 11, 17};
    for (size_t k = 0; k < std::size(positions); ++k)
        columns[k] = positions[k];
    return columns;
}

void BM_ReadAndSplit(benchmark::State& state)
{
    const QString path = File().path;
    for (auto _ : state) {
        QString text;
        ReadDelimitedFile(path, text);
        const QVector<QStringList> rows = ParseImportRows(text, QChar(';'), true);
        if (rows.size() != MovieCount)
            state.SkipWithError("not every row was read");
        benchmark::DoNotOptimize(rows.size());
    }
    state.SetItemsProcessed(state.iterations() * MovieCount);
}
BENCHMARK(BM_ReadAndSplit)->Unit(benchmark::kMillisecond);

void BM_ImportIntoEmptyCollection(benchmark::State& state)
{
    const QString path = File().path;
    for (auto _ : state) {
        state.PauseTiming();
        ClearAllRecords();
        state.ResumeTiming();
        QString text;
        ReadDelimitedFile(path, text);
        const QVector<int> added = AddImportedMovies(ParseImportRows(text, QChar(';'), true), Columns());
        if (added.size() != MovieCount || Store().actorNames.size() != 20000)
            state.SkipWithError("not every movie or actor was imported");
        benchmark::DoNotOptimize(added.size());
    }
    state.SetItemsProcessed(state.iterations() * MovieCount);
}
BENCHMARK(BM_ImportIntoEmptyCollection)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
