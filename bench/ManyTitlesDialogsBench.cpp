// The dialogs that work on many titles, over a collection of 100,000: the
// duplicates pass finding 1,000 pairs (every pair answered "keep both"), a
// pass without confirmation removing them (emptied, or deleted with
// "Renumber"), and the multiple-movies write over 10,000 titles; each of
// the last two also as the dialog runs it, from the press of its button to
// its end (the report answered at once).
#include "bench/GuiBenchmarkMain.h"
#include "bench/SyntheticCollection.h"

#include "collection/MovieViews.h"
#include "editor/CDuplicatesDialog.h"
#include "editor/CEditMultipleMoviesDialog.h"
#include "editor/model/DuplicatesFinder.h"
#include "editor/model/MultipleMoviesEdit.h"
#include "ui/FancyMessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kPairs = 1000;

// Unique titles and ids, one title in eight with a letter beyond ASCII, then
// 1,000 titles stored twice in capitals.
const MovieStore& WithDuplicates()
{
    static const MovieStore store = [] {
        Collection();
        MovieStore& s = Store();
        for (int i = 0; i < s.SlotCount(); ++i) {
            s.title[i] = (i % 8 == 4 ? QStringLiteral("Caf\u00E9 %1") : QStringLiteral("Title %1")).arg(i);
            s.imdbId[i] = QStringLiteral("tt%1").arg(i, 7, 10, QLatin1Char('0'));
            s.flags[i] &= ~quint32(0x10);
        }
        const int step = MovieCount / kPairs;
        for (int k = 0; k < kPairs; ++k)
            s.title[k * step + step / 2] = s.title[k * step].toUpper();
        return s;
    }();
    return store;
}

void BM_DuplicatePairsFound(benchmark::State& state)
{
    Store() = WithDuplicates();
    for (auto _ : state) {
        DuplicatesFinder finder(true, true, false);
        int pairs = 0;
        while (finder.NextPair()) {
            finder.Answer(DuplicateAnswer::KeepBoth);
            ++pairs;
        }
        if (pairs != kPairs)
            state.SkipWithError("wrong pair count");
    }
}

void BM_DuplicatesRemovedWithoutConfirmation(benchmark::State& state)
{
    const bool renumber = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        Store() = WithDuplicates();
        Views() = MovieViews();
        Views().AllMovieRows = AllRows();
        state.ResumeTiming();
        DuplicatesFinder finder(true, true, true);
        while (finder.NextPair()) {
        }
        if (finder.RemoveChosen(renumber) != kPairs)
            state.SkipWithError("wrong removal count");
    }
}

// Find Duplicates pressed with "without confirmation" on, until the dialog
// has closed.
void BM_DuplicatesDialogWithoutConfirmation(benchmark::State& state)
{
    Settings().Renumber = static_cast<int>(state.range(0));
    const FancyMessageBoxHook previous = SetFancyMessageBoxHook([](const FancyMessageRequest&) { return 1; });
    for (auto _ : state) {
        state.PauseTiming();
        Store() = WithDuplicates();
        Views() = MovieViews();
        Views().AllMovieRows = AllRows();
        auto dialog = std::make_unique<CDuplicatesDialog>();
        dialog->byTitles->setChecked(true);
        dialog->byImdbId->setChecked(true);
        dialog->withoutAsking->setChecked(true);
        state.ResumeTiming();
        dialog->findButton->click();
        if (dialog->RemovedCount() != kPairs || dialog->result() != QDialog::Accepted)
            state.SkipWithError("wrong removal count");
        state.PauseTiming();
        dialog.reset();
        state.ResumeTiming();
    }
    SetFancyMessageBoxHook(previous);
    Settings().Renumber = 0;
}

QList<int> TenThousandTitles()
{
    QList<int> selection;
    for (int i = 0; i < 10000; ++i)
        selection.append(i * 10);
    return selection;
}

void BM_MultipleMoviesWrite(benchmark::State& state)
{
    Store() = WithDuplicates();
    const QList<int> selection = TenThousandTitles();
    MultiEditValues values;
    values.container = 3;
    values.location = QStringLiteral("/films/shelf");
    values.tags = QStringLiteral("1,2");
    values.collectionId = Store().collectionIds.isEmpty() ? -1 : Store().collectionIds.Signed(0);
    values.watchCount = 1;
    const quint32 marks = MarkContainer | MarkLocation | MarkTags | MarkCollection | MarkWatchCount;
    for (auto _ : state)
        benchmark::DoNotOptimize(ApplyMultipleMoviesEdit(selection, values, marks));
}

// The dialog's OK over 10,000 titles with a container, a location and a
// play count touched.
void BM_MultipleMoviesDialogOk(benchmark::State& state)
{
    Store() = WithDuplicates();
    const QList<int> selection = TenThousandTitles();
    for (auto _ : state) {
        state.PauseTiming();
        auto dialog = std::make_unique<CEditMultipleMoviesDialog>();
        dialog->SetSelection(selection);
        const int row = dialog->container->count() - 1;
        dialog->container->setCurrentIndex(row);
        emit dialog->container->activated(row);
        dialog->location->setText(QStringLiteral("/films/shelf"));
        emit dialog->location->textEdited(dialog->location->text());
        dialog->playCount->setValue(dialog->playCount->value() + 1);
        state.ResumeTiming();
        dialog->okButton->click();
        if (dialog->result() != QDialog::Accepted)
            state.SkipWithError("nothing written");
        state.PauseTiming();
        dialog.reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_DuplicatePairsFound)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DuplicatesRemovedWithoutConfirmation)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DuplicatesDialogWithoutConfirmation)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MultipleMoviesWrite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MultipleMoviesDialogOk)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv);
}
