// From start to a filled main list with a database of 100,000 titles: the
// database file read into the store, the all-movies order built and sorted,
// the list model filled and the visible rows of the list painted; and a
// re-sort of that list by a header click (sort, refresh, the current movie
// selected again, the visible rows painted).
#include "bench/GuiBenchmarkMain.h"
#include "app/AppSettings.h"
#include "app/AppSettingsEnvironment.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "collection/CollationKeyCache.h"
#include "collection/ColumnTexts.h"
#include "collection/DatabaseLoader.h"
#include "collection/DatabaseWriter.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "collection/UserLocale.h"
#include "mainwindow/model/CollectionListModel.h"
#include "mainwindow/list/CollectionListView.h"
#include "mainwindow/list/CollectionListViewCommands.h"
#include "mainwindow/commands/CommandDispatch.h"
#include "mainwindow/dialog/MainDialog.h"
#include "mainwindow/commands/SearchCommands.h"
#include "mainwindow/model/SortOrders.h"
#include "vocabulary/VocabularyTexts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <clocale>
#include <memory>

namespace {

constexpr int kTitles = 100000;
constexpr int kPeople = 50000;

const char* const kTitleWords[] = {"Night", "River", "Empire", "Silent", "Garden", "Winter", "Road",
                                   "Iron", "Ghost", "Ocean", "Crown", "Harbor", "Echo", "Velvet",
                                   "Lantern", "Orbit", "Canyon", "Mirror", "Falcon", "Amber"};

// A database file of 100,000 titles written once; each start reads it.
class BenchDatabase
{
public:
    BenchDatabase()
    {
        qputenv("XDG_DATA_HOME", m_folder.path().toLocal8Bit());
        ResetAllFolderCaches();
        SetDatabasePathOverride(m_folder.path() + "/data");
        SetDatabaseList({QStringLiteral("*")}, 0);
        LanguageTable::SetVocabularyCopier(&CopyVocabularyTexts);
        LanguageTable::Instance().LoadBuiltInTexts();
        SetUserLocaleOverride(QLocale(QLocale::English, QLocale::UnitedStates));
        Settings() = DefaultAppSettings(SettingsEnvironment{});
        Settings().MainColumns = {ColumnId::Number, ColumnId::Title, ColumnId::Year, ColumnId::Country,
                                  ColumnId::Genres, ColumnId::Loaned};
        Fill();
        QDir().mkpath(m_folder.path() + "/data");
        m_path = m_folder.path() + "/data/kivo.dat";
        if (WriteDatabase(m_path, false, false) != DatabaseSaveStatus::Saved)
            qFatal("the benchmark database could not be written");
    }

    QString Path() const { return m_path; }

private:
    void Fill()
    {
        ClearAllRecords();
        QRandomGenerator random(7);
        MovieStore& s = Store();
        for (int p = 0; p < kPeople; ++p) {
            s.actorNames.append(QStringLiteral("Actor %1").arg(p));
            s.actorKeys.append(QString::asprintf("nm%07d", p));
        }
        for (int c = 0; c < 1500; ++c) {
            s.collectionNames.append(QStringLiteral("Saga %1").arg(c));
            s.collectionSortNames.append(s.collectionNames.last());
            s.collectionIds.append(static_cast<quint32>(999999 - c));
            s.collectionWatchedCache.append(kNone);
        }
        const int words = int(std::size(kTitleWords));
        for (int i = 0; i < kTitles; ++i) {
            const int m = AppendDefaultRecord();
            QString title = random.bounded(4) == 0 ? QStringLiteral("The ") : QString();
            for (int w = 1 + random.bounded(3); w > 0; --w)
                title += QString::fromLatin1(kTitleWords[random.bounded(words)]) + u' ';
            s.title[m] = title + QString::number(random.bounded(1000));
            s.year[m] = QString::number(1930 + random.bounded(95));
            s.country[m] = QStringLiteral("USA");
            s.genres[m] = QStringLiteral("AD");
            s.runningTime[m] = static_cast<quint32>(80 + random.bounded(100));
            s.imdbRating[m] = static_cast<quint32>(random.bounded(101));
            s.cast[m] = QStringLiteral("%1,%2,%3")
                            .arg(random.bounded(kPeople))
                            .arg(random.bounded(kPeople))
                            .arg(random.bounded(kPeople));
            s.characters[m] = QStringLiteral("Lead|Friend|Rival");
            s.plot[m] = QStringLiteral("The story of ") + s.title[m] + QStringLiteral(".");
            if (random.bounded(6) == 0)
                s.collectionId[m] = static_cast<quint32>(999999 - random.bounded(1500));
            if (random.bounded(25) == 0)
                s.loan[m] = QStringLiteral("Friend/20240301");
        }
    }

    QTemporaryDir m_folder;
    QString m_path;
};

BenchDatabase& Database()
{
    static BenchDatabase database;
    return database;
}

// The store holding the benchmark database (loaded when another benchmark
// left it otherwise).
void EnsureLoaded()
{
    Database();
    if (Store().SlotCount() == kTitles)
        return;
    DatabaseLoadRequest request;
    request.path = Database().Path();
    LoadDatabaseFile(request);
}

// The list as the main window shows it.
struct ListWindow
{
    ListWindow() : commands(view, dispatch)
    {
        view.resize(1200, 700);
        view.show();
    }

    CollectionListView view;
    CommandDispatch dispatch{&view};
    CollectionListViewCommands commands;
};

void PaintVisibleRows(CollectionListView& view)
{
    view.viewport()->repaint();
    QCoreApplication::processEvents();
}

void BM_StartToFilledList(benchmark::State& state)
{
    const QString path = Database().Path();
    auto window = std::make_unique<ListWindow>();
    for (auto _ : state) {
        state.PauseTiming();
        ClearAllRecords();
        Views() = MovieViews();
        window->view.ListModel()->Refresh();
        state.ResumeTiming();

        DatabaseLoadRequest request;
        request.path = path;
        if (LoadDatabaseFile(request).status != DatabaseLoadStatus::Loaded)
            state.SkipWithError("the database did not load");
        RebuildSortOrder();
        SortRows(ShownRows(), Settings().SortColumn, true, true);
        window->commands.RefreshList();
        window->view.SelectRow(0);
        PaintVisibleRows(window->view);
    }
    state.counters["titles"] = Store().SlotCount();
    state.counters["rows"] = window->view.ListModel()->rowCount();
}
BENCHMARK(BM_StartToFilledList)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same through the main window, run as the program runs it: from the
// start of its modal run (initialisation, the start-up timer, the load with
// the last-good copy it keeps, the list filled and sorted, its first row
// shown) until the list is shown.
void BM_MainDialogStartToFilledList(benchmark::State& state)
{
    Database();
    MainDialog::SetRecoveryChooser([](QWidget*) { return MainDialog::RecoveryAnswer{}; });
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ClearAllRecords();
        Views() = MovieViews();
        Settings().SuccessfullyEnded = 1;
        MainDialog dialog;
        dialog.SetSplashMinimumDuration(0);
        QObject::connect(&dialog, &MainDialog::databaseShown, &dialog, [&] {
            PaintVisibleRows(*dialog.List());
            state.PauseTiming();
            rows = dialog.List()->ListModel()->rowCount();
            DatabaseModified = 0;
            dialog.accept();
        });
        state.ResumeTiming();
        dialog.exec();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_MainDialogStartToFilledList)->Unit(benchmark::kMillisecond)->Iterations(3);

// The user-interface thread during that start: a timer ticking every 5 ms
// on it from the start of the modal run until the list is shown; the
// longest gap between two ticks is the longest time the window could not
// move, paint its progress or take a key (goal: at most 50 ms).
void BM_MainDialogLongestStallDuringTheLoad(benchmark::State& state)
{
    Database();
    MainDialog::SetRecoveryChooser([](QWidget*) { return MainDialog::RecoveryAnswer{}; });
    double longestMs = 0;
    double ticks = 0;
    for (auto _ : state) {
        ClearAllRecords();
        Views() = MovieViews();
        // Each start sorts from nothing, as the program's first sort does.
        CollationKeyCache::ForThisThread().Clear();
        Settings().SuccessfullyEnded = 1;
        MainDialog dialog;
        dialog.SetSplashMinimumDuration(0);
        QElapsedTimer sinceTick;
        sinceTick.start();
        QTimer probe;
        probe.setInterval(5);
        QObject::connect(&probe, &QTimer::timeout, &dialog, [&] {
            longestMs = std::max(longestMs, double(sinceTick.nsecsElapsed()) / 1e6);
            sinceTick.restart();
            ++ticks;
        });
        QObject::connect(&dialog, &MainDialog::databaseShown, &dialog, [&] {
            longestMs = std::max(longestMs, double(sinceTick.nsecsElapsed()) / 1e6);
            probe.stop();
            DatabaseModified = 0;
            dialog.accept();
        });
        QTimer::singleShot(0, &dialog, [&] {
            sinceTick.restart();
            probe.start();
        });
        dialog.exec();
    }
    state.counters["longest_stall_ms"] = longestMs;
    state.counters["ticks"] = ticks;
}
BENCHMARK(BM_MainDialogLongestStallDuringTheLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

// The two halves of the start: reading the file, then filling the list.
void BM_LoadDatabaseFile(benchmark::State& state)
{
    const QString path = Database().Path();
    for (auto _ : state) {
        state.PauseTiming();
        ClearAllRecords();
        Views() = MovieViews();
        state.ResumeTiming();
        DatabaseLoadRequest request;
        request.path = path;
        if (LoadDatabaseFile(request).status != DatabaseLoadStatus::Loaded)
            state.SkipWithError("the database did not load");
    }
}
BENCHMARK(BM_LoadDatabaseFile)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FillListAfterLoad(benchmark::State& state)
{
    EnsureLoaded();
    auto window = std::make_unique<ListWindow>();
    for (auto _ : state) {
        state.PauseTiming();
        Views() = MovieViews();
        window->view.ListModel()->Refresh();
        state.ResumeTiming();
        RebuildSortOrder();
        SortRows(ShownRows(), Settings().SortColumn, true, true);
        window->commands.RefreshList();
        window->view.SelectRow(0);
        PaintVisibleRows(window->view);
    }
}
BENCHMARK(BM_FillListAfterLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

// One quick-search keystroke: the title search over all movies, the sort of
// its result and the list refreshed and painted (the 700 ms pause before it
// is not counted). Argument: the length of the text typed so far. One
// keystroke before the timing makes the search's kept lower-cased titles
// and the sort's collation ranks, as the first search after loading does;
// BM_FirstQuickSearchKeystroke times that first one.
void BM_QuickSearchKeystroke(benchmark::State& state)
{
    EnsureLoaded();
    auto window = std::make_unique<ListWindow>();
    QLineEdit box;
    SearchCommands search(window->view, window->commands, window->dispatch, box);
    search.selectRow = [&](int row) { window->view.SelectRow(row); };
    search.beep = [] {};
    const QString text = QStringLiteral("the dark knight").left(static_cast<int>(state.range(0)));
    box.setText(text);
    search.QuickTitleSearch();
    int found = 0;
    for (auto _ : state) {
        search.QuickTitleSearch();
        PaintVisibleRows(window->view);
        found = Views().ResultRows.size();
    }
    state.counters["found"] = found;
}
BENCHMARK(BM_QuickSearchKeystroke)->Arg(1)->Arg(3)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(5);

// The first quick-search keystroke after a load ("t", two thirds of the
// titles found): the kept lower-cased titles are made on the way.
void BM_FirstQuickSearchKeystroke(benchmark::State& state)
{
    const QString path = Database().Path();
    auto window = std::make_unique<ListWindow>();
    QLineEdit box;
    SearchCommands search(window->view, window->commands, window->dispatch, box);
    search.selectRow = [&](int row) { window->view.SelectRow(row); };
    search.beep = [] {};
    box.setText(QStringLiteral("t"));
    for (auto _ : state) {
        state.PauseTiming();
        ClearAllRecords();
        Views() = MovieViews();
        DatabaseLoadRequest request;
        request.path = path;
        LoadDatabaseFile(request);
        RebuildSortOrder();
        window->commands.SortCurrentView();
        window->commands.RefreshList();
        state.ResumeTiming();
        search.QuickTitleSearch();
        PaintVisibleRows(window->view);
    }
}
BENCHMARK(BM_FirstQuickSearchKeystroke)->Unit(benchmark::kMillisecond)->Iterations(3);

// A header click on an already sorted list: the direction flips.
void ReSort(benchmark::State& state, int column)
{
    EnsureLoaded();
    Views() = MovieViews();
    RebuildSortOrder();
    auto window = std::make_unique<ListWindow>();
    window->commands.SortByColumn(column, false, true);
    window->view.SelectRow(500);
    for (auto _ : state) {
        window->commands.SortByColumn(column, false, false);
        PaintVisibleRows(window->view);
    }
    state.counters["rows"] = window->view.ListModel()->rowCount();
}

void BM_ReSortByTitle(benchmark::State& state)
{
    ReSort(state, ColumnId::Title);
}
BENCHMARK(BM_ReSortByTitle)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReSortByYear(benchmark::State& state)
{
    ReSort(state, ColumnId::Year);
}
BENCHMARK(BM_ReSortByYear)->Unit(benchmark::kMillisecond)->Iterations(5);

// The sort alone, without the list's refresh and painting.
void BM_SortRowsOnlyByYear(benchmark::State& state)
{
    EnsureLoaded();
    Views() = MovieViews();
    RebuildSortOrder();
    for (auto _ : state)
        SortRows(ShownRows(), ColumnId::Year, false, false);
}
BENCHMARK(BM_SortRowsOnlyByYear)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv);
}
