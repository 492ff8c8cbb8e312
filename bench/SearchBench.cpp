// The search engine over 100,000 synthetic movies: every request type and
// filter narrowing the whole list once (each should stay well under 50 ms),
// and the files requests that touch the disk (covers, media files, series
// files), reported apart. The engine keeps lower-cased texts and read index
// lists between requests: one request before the timing makes them, and
// "first ..." times requests that make them, as the first search after
// loading a collection does.
// Every case runs RunSearchRequest, which the main window's search box, the
// search sheet and the filter menu call ("search box" is the box's request:
// the title and the alternative titles). Each case also gives its ratio to
// the floor measured in the same run: one pass over the same movies' titles
// with a plain case-insensitive substring test of one word, the least any
// search must do ("per_floor"); the global request also to one pass over
// every field it reads ("per_fields_floor"). Both floors run on one core;
// the engine's kept lower-cased texts and its work on all cores can take a
// warm request under them.
#include "bench/SyntheticCollection.h"
#include "app/FileHelpers.h"
#include "app/Folders.h"
#include "app/TextFileHelpers.h"
#include "collection/tvseries/TVSeries.h"
#include "platform/MemoryAllocator.h"
#include "search/KeptIndexLists.h"
#include "search/LoweredTexts.h"
#include "search/SearchEngine.h"

#include <QElapsedTimer>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

struct BenchRequest
{
    const char* name;
    SearchRequest request;
};

const BenchRequest kRequests[] = {
    {"search box", {0, "dark", 16}},
    {"title", {0, "dark night", 0}},
    {"title whole word alternative", {0, "the king", 4 | 16}},
    {"number range", {1, "100-90000", 0}},
    {"genres all of", {2, "AT", 8}},
    {"actor words", {3, "smith", 0}},
    {"actor key", {3, "x|nm0012345", 0}},
    {"actor exact", {3, "John Smith 17", 1}},
    {"character", {4, "doctor", 0}},
    {"director", {5, "miller", 0}},
    {"writer", {6, "garcia", 0}},
    {"composer", {7, "dupont", 0}},
    {"year range", {8, "1950-1999", 0}},
    {"certification", {9, "R|PG-13", 0}},
    {"country", {10, "United States", 0}},
    {"codec", {11, "ABC", 0}},
    {"languages", {12, "E", 0}},
    {"audio streams", {13, "G", 0}},
    {"audio formats", {14, "ab", 0}},
    {"comments", {15, "box", 0}},
    {"location", {16, "films", 0}},
    {"collection", {17, "999000", 0}},
    {"tags", {18, "3,7", 0}},
    {"version", {19, "2", 0}},
    {"medium", {20, "1|8|24", 0}},
    {"subtitles", {21, "G", 0}},
    {"rating", {22, "I050080#1000", 0}},
    {"custom fields", {23, "signed", 0}},
    {"borrower", {24, "Friend 3", 0}},
    {"awards", {25, "OB", 0}},
    {"files N", {26, "N", 0}},
    {"series status", {27, "1", 0}},
    {"global", {28, "shadow", 0}},
    {"wish list", {30, "", 0}},
    {"not seen", {31, "", 0}},
    {"seen", {32, "", 0}},
    {"owned", {33, "", 0}},
    {"loaned", {36, "", 0}},
    {"TV series", {37, "", 0}},
    {"SD", {38, "", 0}},
    {"HD", {39, "", 0}},
    {"movies only", {40, "", 0}},
    {"3D", {41, "", 0}},
    {"invert", {42, "", 0}},
    {"media files", {43, "", 0}},
    {"discs", {44, "", 0}},
    {"short list", {45, "", 0}},
    {"seen series", {46, "", 0}},
    {"unseen series", {47, "", 0}},
    {"UHD", {48, "", 0}},
    {"top 250", {49, "", 0}},
    {"collections", {50, "", 0}},
    {"IMDb or TMDb id", {53, "12345", 0}},
    {"favourites", {54, "", 0}},
    {"EAN", {55, "4006", 0}},
};

// The floors: one pass over the movies, each field tested as stored for the
// word without regard to case, a movie counted once; the person-name lists
// (which the global request reads through each movie's index lists) are
// passed over once each. The number found is their "kept".
const QStringView kFloorWord = u"shadow";

int CountHolding(const std::vector<const TextArray*>& fields, const std::vector<const TextArray*>& nameLists)
{
    int found = 0;
    for (int movie = 0; movie < MovieCount; ++movie) {
        for (const TextArray* field : fields) {
            const QString& text = field->items()[static_cast<std::size_t>(movie)];
            if (QStringView(text).contains(kFloorWord, Qt::CaseInsensitive)) {
                ++found;
                break;
            }
        }
    }
    for (const TextArray* names : nameLists)
        for (const QString& name : names->items())
            found += QStringView(name).contains(kFloorWord, Qt::CaseInsensitive) ? 1 : 0;
    return found;
}

std::vector<const TextArray*> TitleFields()
{
    return {&Store().title};
}

std::vector<const TextArray*> GlobalFields()
{
    const MovieStore& s = Store();
    return {&s.title, &s.alsoKnownAs, &s.location, &s.comments, &s.plot, &s.characters, &s.customField1,
            &s.customField2};
}

std::vector<const TextArray*> GlobalNameLists()
{
    return {&Store().directorNames, &Store().actorNames};
}

// One floor's milliseconds a pass: the mean of its own case's passes once
// that case has run (the floors are registered first), else of a few
// passes made when a ratio first asks for it.
struct Floor
{
    std::vector<const TextArray*> fields;
    std::vector<const TextArray*> nameLists;
    double ms = 0;
};

Floor& TitleFloor()
{
    static Floor floor{TitleFields(), {}};
    return floor;
}

Floor& FieldsFloor()
{
    static Floor floor{GlobalFields(), GlobalNameLists()};
    return floor;
}

double FloorMs(Floor& floor)
{
    if (floor.ms <= 0) {
        Collection();
        benchmark::DoNotOptimize(CountHolding(floor.fields, floor.nameLists));
        constexpr int passes = 10;
        QElapsedTimer clock;
        clock.start();
        for (int pass = 0; pass < passes; ++pass)
            benchmark::DoNotOptimize(CountHolding(floor.fields, floor.nameLists));
        floor.ms = double(clock.nsecsElapsed()) / 1e6 / passes;
    }
    return floor.ms;
}

void RunFloor(benchmark::State& state, Floor& floor)
{
    Collection();
    int found = 0;
    double totalMs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        found = CountHolding(floor.fields, floor.nameLists);
        totalMs += double(clock.nsecsElapsed()) / 1e6;
        benchmark::DoNotOptimize(found);
    }
    if (state.iterations() > 0)
        floor.ms = totalMs / double(state.iterations());
    state.counters["kept"] = static_cast<double>(found);
}

// A case's ratios to the floors, from the mean of its timed requests.
void SetRatios(benchmark::State& state, double totalMs, const SearchRequest& request)
{
    if (state.iterations() == 0)
        return;
    const double ms = totalMs / double(state.iterations());
    state.counters["per_floor"] = ms / FloorMs(TitleFloor());
    if (request.type == SearchType::Global)
        state.counters["per_fields_floor"] = ms / FloorMs(FieldsFloor());
}

// The saved rows of the invert filter: every other movie.
RowArray EveryOtherRow()
{
    RowArray rows;
    for (int i = 0; i < MovieCount; i += 2)
        rows.append(i);
    return rows;
}

// All movies in an order unrelated to their indexes, as a list sorted by
// title is.
RowArray ShuffledRows()
{
    RowArray rows = AllRows();
    std::mt19937 random(11);
    std::shuffle(rows.items().begin(), rows.items().end(), random);
    return rows;
}

void RunRequest(benchmark::State& state, const SearchRequest& request, bool shuffled = false)
{
    Collection();
    const RowArray saved = EveryOtherRow();
    const RowArray start = shuffled ? ShuffledRows() : AllRows();
    SearchEngineState engine;
    std::size_t kept = 0;
    {
        RowArray rows = start;
        RunSearchRequest(rows, request, engine, saved);
    }
    double totalMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        RowArray rows = start;
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        RunSearchRequest(rows, request, engine, saved);
        totalMs += double(clock.nsecsElapsed()) / 1e6;
        kept = rows.items().size();
        benchmark::DoNotOptimize(rows.items().data());
    }
    state.counters["kept"] = static_cast<double>(kept);
    SetRatios(state, totalMs, request);
}

// A request with nothing kept yet.
void RunFirstRequest(benchmark::State& state, const SearchRequest& request)
{
    Collection();
    SearchEngineState engine;
    double totalMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ClearLoweredTexts();
        ClearKeptIndexLists();
        RowArray rows = AllRows();
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        RunSearchRequest(rows, request, engine, RowArray());
        totalMs += double(clock.nsecsElapsed()) / 1e6;
        benchmark::DoNotOptimize(rows.items().data());
    }
    SetRatios(state, totalMs, request);
}

// The files requests that look at the disk: "T" lists the Covers folder
// once, "M" asks for each video-file location whether it exists.
void BM_FilesRequestsOnDisk(benchmark::State& state)
{
    Collection();
    MovieStore& s = Store();
    for (int i = 0; i < MovieCount; i += 3)
        s.location[i] = QStringLiteral("/nonexistent/kivo-bench/%1.mkv").arg(i);
    RunRequest(state, SearchRequest{26, state.range(0) == 0 ? "T" : "M", 0});
    for (int i = 0; i < MovieCount; i += 3)
        s.location[i].clear();
}

// Files request "E": every 50th movie a TV series whose series file holds
// three seasons of ten episodes; every episode file exists (each names the
// same file), so each series is read whole, except that every other series
// misses its last episode's file.
void BM_MissingEpisodes(benchmark::State& state)
{
    Collection();
    MovieStore& s = Store();
    SetMissingEpisodeCheck(&TVSeries::HasMissingEpisodeFile);
    const QString present = GetTVSeriesFolder() + QStringLiteral("/present.mkv");
    CreateFolderTree(GetTVSeriesFolder());
    WriteTextFile(present, QString());
    std::vector<QString> genres;
    for (int i = 0; i < MovieCount; i += 50) {
        genres.push_back(s.genres[i]);
        s.genres[i] = QStringLiteral("#D");
        TVSeries series;
        series.movieNumber = s.movieId.Signed(i);
        for (int season = 0; season < 3; ++season)
            for (int episode = 0; episode < 10; ++episode)
                series.GetOrCreateEpisode(season, episode)->mediaFile = present;
        if (i % 100 == 0)
            series.GetOrCreateEpisode(2, 9)->mediaFile = present + QStringLiteral(".gone");
        CreateFolderTree(TVSeries::SeriesFolder(series.movieNumber));
        WriteTextFile(TVSeries::SeriesFilePath(series.movieNumber), series.BuildFileText());
    }
    RunRequest(state, SearchRequest{26, "E", 0});
    for (int i = 0; i < MovieCount; i += 50)
        s.genres[i] = genres[static_cast<std::size_t>(i / 50)];
    SetMissingEpisodeCheck({});
}

} // namespace

int main(int argc, char** argv)
{
    GrowHeapsInLargeSteps(); // as the program's start does
    benchmark::RegisterBenchmark("floor: title contains", [](benchmark::State& state) {
        RunFloor(state, TitleFloor());
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("floor: global fields contain", [](benchmark::State& state) {
        RunFloor(state, FieldsFloor());
    })->Unit(benchmark::kMillisecond);
    for (const BenchRequest& entry : kRequests) {
        benchmark::RegisterBenchmark(entry.name, [&entry](benchmark::State& state) {
            RunRequest(state, entry.request);
        })->Unit(benchmark::kMillisecond);
    }
    for (const BenchRequest& entry : {BenchRequest{"shuffled rows: title", {0, "dark night", 0}},
                                      BenchRequest{"shuffled rows: global", {28, "shadow", 0}},
                                      BenchRequest{"shuffled rows: year range", {8, "1950-1999", 0}}}) {
        benchmark::RegisterBenchmark(entry.name, [request = entry.request](benchmark::State& state) {
            RunRequest(state, request, true);
        })->Unit(benchmark::kMillisecond);
    }
    for (const BenchRequest& entry : {BenchRequest{"first search box", {0, "dark", 16}},
                                      BenchRequest{"first title", {0, "dark night", 0}},
                                      BenchRequest{"first actor words", {3, "smith", 0}},
                                      BenchRequest{"first global", {28, "shadow", 0}}}) {
        benchmark::RegisterBenchmark(entry.name, [request = entry.request](benchmark::State& state) {
            RunFirstRequest(state, request);
        })->Unit(benchmark::kMillisecond)->Iterations(3);
    }
    benchmark::RegisterBenchmark("files on disk (0 T, 1 M)", BM_FilesRequestsOnDisk)
        ->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("files on disk E (2,000 series)", BM_MissingEpisodes)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
