// The person editors on the synthetic collection (100,000 movies, 200,000
// actors): deleting an actor used across every movie's cast, the cast
// editor's available list ready after opening, and Add then Remove in the
// persons picker over 100,000 names.
#include "bench/GuiBenchmarkMain.h"
#include "SyntheticCollection.h"

#include "collection/PersonRenumbering.h"
#include "editor/CCastDialog.h"
#include "editor/CEditPersonsDialog.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <clocale>

namespace {

void BM_DeleteActorAcrossAllMovies(benchmark::State& state)
{
    Collection();
    MovieStore& s = Store();
    for (auto _ : state) {
        state.PauseTiming();
        const TextArray cast = s.cast, characters = s.characters, names = s.actorNames, keys = s.actorKeys;
        state.ResumeTiming();
        DeleteActorEverywhere(1000);
        state.PauseTiming();
        s.cast = cast;
        s.characters = characters;
        s.actorNames = names;
        s.actorKeys = keys;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteActorAcrossAllMovies)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CastEditorListReady(benchmark::State& state)
{
    Collection();
    for (auto _ : state) {
        CCastDialog dialog;
        dialog.SetCast({1, 2, 3}, {"a", "b", "c"});
        dialog.show();
        while (dialog.IsPopulating())
            QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}
BENCHMARK(BM_CastEditorListReady)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PersonsPickerAddRemove(benchmark::State& state)
{
    Collection();
    MovieStore& s = Store();
    const TextArray directors = s.directorNames;
    s.directorNames.clear();
    for (int i = 0; i < 100000; ++i)
        s.directorNames.append(s.actorNames[i]);
    CEditPersonsDialog dialog;
    dialog.SetKind(PersonKind::Directors);
    dialog.SetSelection({1, 2});
    dialog.show();
    for (auto _ : state) {
        dialog.SelectAvailable(5);
        dialog.OnAdd();
        dialog.SelectChosen(2);
        dialog.OnRemove();
    }
    s.directorNames = directors;
}
BENCHMARK(BM_PersonsPickerAddRemove)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv);
}
