// Reading IMDb pages: a title page of about 2 MB, full credits with a long
// cast and a chart of 250 titles.
#include "scrapers/imdb/ImdbAwardsAndChart.h"
#include "scrapers/imdb/ImdbCredits.h"
#include "scrapers/imdb/ImdbTitlePage.h"

#include <benchmark/benchmark.h>

namespace {

// Repeats whole pieces only, so the result is at most the size asked for: 1,000,000 / 66 gives
// 15,151 pieces, or 999,966 characters. A size below one piece gives an empty string.
QString Filler(int bytes)
{
    const QString piece = QStringLiteral("<div class=\"ipc-filler\"><span>filler text &amp; more</span></div>\n");
    return piece.repeated(bytes / piece.size());
}

// The data stands in three places, before, between and after two stretches of filler, so a search
// for the later parts has to pass over one or two million characters first.
QString LargeTitlePage()
{
    return QStringLiteral("<html><head><script type=\"application/ld+json\">{\"@type\":\"Movie\",\"name\":\"A\","
                          "\"alternateName\":\"B\",\"image\":\"p.jpg\",\"description\":\"d\",\"trailer\":{"
                          "\"duration\":\"PT2M\"},\"duration\":\"PT1H45M\",\"aggregateRating\":{\"ratingCount\":5,"
                          "\"ratingValue\":7.5},\"director\":[{\"name\":\"D\"}]}</script></head><body>")
           + Filler(1000000)
           + QStringLiteral("<div class=\"ipc-chip-list__scroller\"><span class=\"ipc-chip__text\">t</span></div>"
                            "<b class=\"ipc-chip-list__arrow\"></b><a href=\"/search/title/?country_of_origin=US&x\">"
                            "</a><a href=\"x?ref_=tt_ov_rdat\">1999</a><a href=\"?ref_=tt_spec_att\">Color</a>")
           + Filler(1000000)
           + QStringLiteral("<script type=\"application/json\">{\"genres\":[{\"id\":\"Drama\"}]}</script></body>");
}

QString LongCredits()
{
    QString page = QStringLiteral("<h3><span>Cast</span></h3><ul>");
    for (int i = 0; i < 2000; ++i) {
        // The single arg call replaces all four %1 marks, so links and name carry the same number.
        // Starting at 1000000 gives seven digits without padding.
        page += QStringLiteral("<li><a href=\"/name/nm%1/?a\"></a><a href=\"/name/nm%1/?b\">Actor %1</a>"
                               "<a href=\"/title/tt1/characters/nm%1/?c\">Role</a></li>")
                    .arg(1000000 + i);
    }
    return page + QStringLiteral("</ul>");
}

QString Chart()
{
    QString page = QStringLiteral("<ul class=\"ipc-metadata-list\">");
    for (int i = 1; i <= 250; ++i) {
        // The first arg fills %1 and the second %2, so rank 1 becomes tt1000001 with the heading
        // "1. Title".
        page += QStringLiteral("<li class=\"ipc-metadata-list-summary-item\"><a href=\"/title/tt%1/\">"
                               "<h3 class=\"ipc-title__text\">%2. Title</h3></a></li>")
                    .arg(1000000 + i)
                    .arg(i);
    }
    return page + QStringLiteral("</ul>");
}

void TitlePage2MB(benchmark::State& state)
{
    // The page is made before the loop, so only reading it is timed.
    const QString page = LargeTitlePage();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadImdbTitlePage(page, ImdbTitleOptions{}, QStringLiteral("https://h")));
    // QString holds two bytes per character, hence the factor: the roughly two million characters
    // count as about 4 MB for each iteration.
    state.SetBytesProcessed(state.iterations() * page.size() * 2);
}
BENCHMARK(TitlePage2MB)->Unit(benchmark::kMillisecond);

void CastOf2000WithPhotosFirst(benchmark::State& state)
{
    const QString page = LongCredits();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadImdbCast(page, 15, true));
}
BENCHMARK(CastOf2000WithPhotosFirst)->Unit(benchmark::kMillisecond);

void Top250List(benchmark::State& state)
{
    const QString page = Chart();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadImdbTop250List(page));
}
BENCHMARK(Top250List)->Unit(benchmark::kMillisecond);

} // namespace

// The generated main creates no Qt application object, so a reader timed here has to work without
// one.
BENCHMARK_MAIN();
