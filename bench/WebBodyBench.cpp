// Decoding whole web answers: a large undeclared page (the declaration is
// looked for in the whole body), a declared UTF-8 page and a JSON answer.
#include "scrapers/http/BodyDecoding.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray Page(qsizetype bytes, const QByteArray& head)
{
    QByteArray page = head;
    const QByteArray row = "<tr><td class=\"name\">Acteur \xC3\xA9l\xC3\xA8ve</td><td>Character \xE2\x80\x93 x</td></tr>\n";
    while (page.size() < bytes)
        page += row;
    return page;
}

void DecodeUndeclaredPage(benchmark::State& state)
{
    const QByteArray page = Page(state.range(0), "<html>");
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeWebBody(page, "text/html", false));
    state.SetBytesProcessed(state.iterations() * page.size());
}

void DecodeDeclaredPage(benchmark::State& state)
{
    const QByteArray page = Page(state.range(0), "<html><meta charset=\"utf-8\">");
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeWebBody(page, "text/html", false));
    state.SetBytesProcessed(state.iterations() * page.size());
}

void DecodeSourcePage(benchmark::State& state)
{
    const QByteArray page = Page(state.range(0), "{\"cast\":\"");
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeWebBody(page, "application/json", true));
    state.SetBytesProcessed(state.iterations() * page.size());
}

} // namespace

BENCHMARK(DecodeUndeclaredPage)->Arg(64 * 1024)->Arg(2 * 1024 * 1024);
BENCHMARK(DecodeDeclaredPage)->Arg(64 * 1024)->Arg(2 * 1024 * 1024);
BENCHMARK(DecodeSourcePage)->Arg(64 * 1024)->Arg(2 * 1024 * 1024);
BENCHMARK_MAIN();
