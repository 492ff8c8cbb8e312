// The person search pages over a large collection: the sheet opened on the
// actors page until it shows its placeholder (wanted within 200 ms), the
// actors' all-people list of 100,000 persons built and shown (wanted within
// 1 s), and the characters' list built from 50,000 to 200,000 character
// pieces (wanted linear in the pieces).
#include "bench/GuiBenchmarkMain.h"
#include "app/AppSettings.h"
#include "app/AppSettingsEnvironment.h"
#include "app/LanguageTable.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "collection/UserLocale.h"
#include "search/sheet/CSearchPersonPage.h"
#include "search/sheet/CSearchSheet.h"
#include "search/sheet/PersonListBuild.h"
#include "search/sheet/PersonListModel.h"
#include "vocabulary/VocabularyTexts.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <clocale>
#include <thread>

namespace {

constexpr int kPersons = 100000;
constexpr int kActorsPage = 3;
constexpr int kCharactersPage = 4;

const char* const kGiven[] = {"Anna", "Ben", "Carla", "David", "Eva", "Frank", "Greta", "Hugo", "Ines", "Jonas",
                              "Karin", "Lars", "Mona", "Nils", "Olga", "Paul", "Rosa", "Sven", "Tina", "Ugo"};
const char* const kFamily[] = {"Adler", "Berger", "Castell", "Dorn", "Eckhart", "Falk", "Gruber", "Hahn",
                               "Imhof", "Jung", "Kessler", "Lorenz", "Meier", "Novak", "Ott", "Pohl"};

QString RandomName(QRandomGenerator& random)
{
    return QStringLiteral("%1 %2 %3%4")
        .arg(QString::fromUtf8(kGiven[random.bounded(20)]), QString::fromUtf8(kGiven[random.bounded(20)]),
             QString::fromUtf8(kFamily[random.bounded(16)]))
        .arg(random.bounded(100000));
}

void SetUpOnce()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    LanguageTable::SetVocabularyCopier(&CopyVocabularyTexts);
    LanguageTable::Instance().LoadBuiltInTexts();
    SetUserLocaleOverride(QLocale(QLocale::English, QLocale::UnitedStates));
    Settings() = DefaultAppSettings(SettingsEnvironment{});
    Settings().SortOnFamilyName = 1;
    QRandomGenerator random(7);
    MovieStore& store = Store();
    for (int i = 0; i < kPersons; ++i) {
        store.actorNames.append(RandomName(random));
        store.actorKeys.append(QString());
    }
    for (int movie = 0; movie < 1000; ++movie)
        store.title[AppendDefaultRecord()] = QStringLiteral("Movie %1").arg(movie);
    store.cast[0] = QStringLiteral("1,2,3,10000004");
}

// Four roles a movie, about half of them met before.
TextArray CharacterColumn(int pieces)
{
    QRandomGenerator random(11);
    TextArray column;
    for (int movie = 0; movie < pieces / 4; ++movie) {
        QStringList roles;
        for (int role = 0; role < 4; ++role)
            roles << QStringLiteral("%1 %2, uncredited").arg(QString::fromUtf8(kGiven[random.bounded(20)])).arg(random.bounded(pieces / 2));
        column.append(roles.join(u'|'));
    }
    return column;
}

void WaitForFill(const CSearchPersonPage& page)
{
    const QDeadlineTimer deadline(30000);
    while (page.IsFilling() && !deadline.hasExpired()) {
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

// From the Search command's sheet to the actors page showing its
// placeholder while the list is still being built.
void BM_SheetOpenOnActorsPage(benchmark::State& state)
{
    SetUpOnce();
    Settings().LastUsedSearchTab = kActorsPage;
    SearchCurrentMovie = 0;
    for (auto _ : state) {
        auto sheet = std::make_unique<CSearchSheet>();
        sheet->show();
        QApplication::processEvents();
        auto* page = static_cast<CSearchPersonPage*>(sheet->SearchPage(kActorsPage));
        if (!page->IsCreated())
            state.SkipWithError("the actors page was not shown");
        state.PauseTiming();
        sheet.reset(); // stops and joins the fill
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SheetOpenOnActorsPage)->Unit(benchmark::kMillisecond)->Iterations(10);

// The actors page from its first show to the sorted list of 100,000
// persons, family name first, shown.
void BM_ActorsListFilled(benchmark::State& state)
{
    SetUpOnce();
    Settings().LastUsedSearchTab = kActorsPage;
    for (auto _ : state) {
        state.PauseTiming();
        auto sheet = std::make_unique<CSearchSheet>();
        state.ResumeTiming();
        sheet->show();
        auto* page = static_cast<CSearchPersonPage*>(sheet->SearchPage(kActorsPage));
        WaitForFill(*page);
        if (page->AllPeople()->rowCount() != kPersons)
            state.SkipWithError("the list is not complete");
        state.PauseTiming();
        sheet.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ActorsListFilled)->Unit(benchmark::kMillisecond)->Iterations(5);

// Builds the list as a fill does, timed per build; n is the input's size.
void TimeBuilds(benchmark::State& state, const PersonListInput& input, int n)
{
    const std::atomic<bool> running(false);
    for (auto _ : state) {
        // A build collates every name afresh, as a fill on its own thread does.
        std::optional<PersonList> list = BuildPersonList(input, running);
        benchmark::DoNotOptimize(list);
    }
    state.SetComplexityN(n);
}

// The characters' list alone: split, de-duplicated, sorted.
void BM_CharactersListBuilt(benchmark::State& state)
{
    SetUpOnce();
    const int pieces = static_cast<int>(state.range(0));
    TimeBuilds(state, {PersonListInput::Characters, CharacterColumn(pieces), false}, pieces);
}
BENCHMARK(BM_CharactersListBuilt)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The same for person names, family name first: what the sort alone costs
// at each size, beside the characters' split and de-duplication.
void BM_NamesListBuilt(benchmark::State& state)
{
    SetUpOnce();
    const int count = static_cast<int>(state.range(0));
    PersonListInput input{PersonListInput::Names, {}, true};
    QRandomGenerator random(13);
    for (int i = 0; i < count; ++i)
        input.texts.append(RandomName(random));
    TimeBuilds(state, input, count);
}
BENCHMARK(BM_NamesListBuilt)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The characters page over 200,000 pieces, from first show to the list shown.
void BM_CharactersPageFilled(benchmark::State& state)
{
    SetUpOnce();
    MovieStore& store = Store();
    const TextArray column = CharacterColumn(200000);
    for (int movie = 0; movie < store.SlotCount(); ++movie)
        store.characters[movie] = column[movie % column.size()];
    while (store.SlotCount() < column.size())
        store.characters[AppendDefaultRecord()] = column[store.SlotCount() - 1];
    Settings().LastUsedSearchTab = kCharactersPage;
    for (auto _ : state) {
        state.PauseTiming();
        auto sheet = std::make_unique<CSearchSheet>();
        state.ResumeTiming();
        sheet->show();
        WaitForFill(*static_cast<CSearchPersonPage*>(sheet->SearchPage(kCharactersPage)));
        state.PauseTiming();
        sheet.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CharactersPageFilled)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv);
}
