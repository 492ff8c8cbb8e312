// The movie editor's record model on a collection of 100,000 movies shown
// in one view: opening a movie (finding its row and showing every field)
// and OK after a change (finding the change and storing it), and putting a
// new movie into the title-sorted list. Nothing is written to disk.
#include "editor/model/MovieEditorModel.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "collection/ColumnTexts.h"
#include "collection/SortKeys.h"
#include "mainwindow/model/SortedInsertion.h"
#include "vocabulary/VocabularyTexts.h"

#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {
constexpr int MovieCount = 100000;

class Collection
{
public:
    Collection()
    {
        qputenv("XDG_DATA_HOME", m_folder.path().toLocal8Bit());
        ResetAllFolderCaches();
        SetDatabasePathOverride(m_folder.path() + "/data");
        LanguageTable::SetVocabularyCopier(&CopyVocabularyTexts);
        LanguageTable::Instance().LoadBuiltInTexts();
        Settings().UseAddMovieDefaults = 1;
        MovieStore& s = Store();
        for (int i = 0; i < MovieCount; ++i) {
            const int movie = AppendDefaultRecord();
            s.title[movie] = QStringLiteral("Movie %1").arg(i);
            s.year[movie] = QString::number(1950 + i % 70);
            s.cast[movie] = QStringLiteral("1,2,3,4,5,6,7,8,9,10");
            s.characters[movie] = QStringLiteral("A|B|C|D|E|F|G|H|I|J");
            s.plot[movie] = QStringLiteral("A plot of some length.\r\nA second line.");
            s.genres[movie] = QStringLiteral("DA");
            Views().AllMovieRows.append(movie);
        }
        for (int i = 0; i < 20; ++i) {
            s.actorNames.append(QStringLiteral("Actor %1").arg(i));
            s.actorKeys.append(QStringLiteral("nm%1").arg(i, 7, 10, QChar('0')));
        }
    }

private:
    QTemporaryDir m_folder;
};

Collection& TheCollection()
{
    static Collection collection;
    return collection;
}

void BM_OpenEditor(benchmark::State& state)
{
    TheCollection();
    const int movie = MovieCount - 1; // the last row: the longest row search
    for (auto _ : state) {
        MovieEditorModel model;
        model.SetEditMode(1);
        model.SetMovieIndex(movie);
        model.RecordToControls(movie);
        benchmark::DoNotOptimize(model.GetTitle());
    }
}

void BM_OkAfterChange(benchmark::State& state)
{
    TheCollection();
    const int movie = MovieCount / 2;
    MovieEditorModel model;
    model.SetEditMode(1);
    model.SetMovieIndex(movie);
    model.RecordToControls(movie);
    int round = 0;
    for (auto _ : state) {
        model.SetYear(QString::number(2000 + (++round % 20)));
        const bool changed = model.IsRecordChanged();
        benchmark::DoNotOptimize(changed);
        benchmark::DoNotOptimize(model.ControlsToRecord(movie));
    }
}
void BM_SortedInsertion(benchmark::State& state)
{
    TheCollection();
    Settings().SortColumn = ColumnId::Title;
    Settings().SortDirection = 0;
    Settings().ShowCollections = 0;
    RowArray& rows = Views().AllMovieRows;
    const RowArray unsorted = rows;
    SortMovies(rows, ColumnId::Title, 0, false);
    const int movie = MovieCount / 3;
    rows.items().erase(std::find(rows.items().begin(), rows.items().end(), movie));
    for (auto _ : state) {
        InsertIntoSortedViews(movie, false);
        state.PauseTiming();
        rows.items().erase(std::find(rows.items().begin(), rows.items().end(), movie));
        state.ResumeTiming();
    }
    rows = unsorted;
}
} // namespace

BENCHMARK(BM_OpenEditor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkAfterChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortedInsertion)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
