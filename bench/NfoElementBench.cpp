// The NFO element reader over texts of start tags that are never closed
// and of "&" without an entity, up to the largest NFO file read: the time
// per character should stay flat as the text grows (a 4 MB text in well
// under a second), since a stranger's NFO file decides its shape.
#include "media/NfoFile.h"

#include <QString>
#include <benchmark/benchmark.h>

namespace {

QString Repeated(const char* piece, qint64 length)
{
    const QString unit = QString::fromLatin1(piece);
    return unit.repeated(length / unit.size());
}

void BM_UnclosedTypedTags(benchmark::State& state)
{
    const QString text = Repeated("<uniqueid type=\"imdb\">", state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(GetNfoElement(QStringLiteral("uniqueid"), text, QStringLiteral("tmdb")));
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_UnclosedTypedTags)->Arg(800 << 10)->Arg(kMaxNfoFileBytes)->Unit(benchmark::kMillisecond);

void BM_AmpersandsWithoutEntities(benchmark::State& state)
{
    const QString text = QStringLiteral("<title>") + Repeated("&", state.range(0)) + QStringLiteral("</title>");
    for (auto _ : state)
        benchmark::DoNotOptimize(GetNfoElement(QStringLiteral("title"), text));
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_AmpersandsWithoutEntities)->Arg(800 << 10)->Arg(kMaxNfoFileBytes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
