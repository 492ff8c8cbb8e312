// One whole IMDb title parse from the loopback server, every sub-page
// included: a fresh scraper loads the title page and parses it with its
// chart, full credits, taglines, company credits, awards and, for German in
// Austria, the parental guide and the English title page. The pages are the
// test fixtures, and in the large variant a title page of about 2 MB, a
// chart of 250 titles and a cast of 500.
#include "app/AppSettings.h"
#include "scrapers/imdb/CIMDbScraper.h"
#include "tests/scrapers/support/ImdbFixtureSite.h"
#include "tests/scrapers/support/ImdbPages.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace {

QString Filler(int bytes)
{
    const QString piece = QStringLiteral("<div class=\"ipc-filler\"><span>filler text &amp; more</span></div>\n");
    return piece.repeated(bytes / piece.size());
}

// The fixture page grown to about megabytes, the filler around its body.
QString Grown(const QString& page, int megabytes)
{
    const qsizetype body = page.indexOf(QLatin1String("<body>")) + 6;
    return page.left(body) + Filler(megabytes * 500000) + page.mid(body, page.size() - body - 14)
           + Filler(megabytes * 500000) + page.right(14);
}

QString LargeChart()
{
    QString items;
    QString data;
    for (int rank = 1; rank <= 250; ++rank) {
        const QString id = QString::number(rank == 16 ? 133093 : 1000000 + rank).rightJustified(7, u'0');
        items += QStringLiteral("<li class=\"ipc-metadata-list-summary-item\"><a href=\"/title/tt%1/?ref_=chttp\">"
                                "<h3 class=\"ipc-title__text\">%2. Title %2</h3></a>")
                     .arg(id)
                     .arg(rank)
                 + Filler(2000) + QStringLiteral("</li>");
        data += QStringLiteral("{\"currentRank\":%1,\"node\":{\"id\":\"tt%2\",\"titleText\":{\"text\":\"T\"}}},")
                    .arg(rank)
                    .arg(id);
    }
    return QStringLiteral("<html><body><ul class=\"ipc-metadata-list\">") + items
           + QStringLiteral("</ul><script id=\"__NEXT_DATA__\" type=\"application/json\">{\"edges\":[") + data
           + QStringLiteral("{}]}</script></body></html>");
}

QString LargeCredits()
{
    QString cast;
    for (int i = 0; i < 500; ++i) {
        cast += QStringLiteral("<li class=\"ipc-metadata-list-summary-item\"><a href=\"/name/nm%1/?a\"><img "
                               "class=\"ipc-image\" src=\"http://imdb.localhost/p%1._V1_UX67_.jpg\"></a>"
                               "<a href=\"/name/nm%1/?b\">Actor %1</a><a href=\"/title/tt1/characters/nm%1/?c\">"
                               "Role</a></li>")
                    .arg(2000000 + i);
    }
    QString credits = imdbpages::NewerCredits();
    return credits.insert(credits.indexOf(QLatin1String("</ul>\n<h4>Rest")), cast);
}

// A reply sent as it is: the server's own compression of a large page would
// be counted in the parse's time.
CannedReply Uncompressed(const QString& page)
{
    CannedReply reply = CannedReply::Text(page.toStdString());
    reply.pieceSize = reply.body.size();
    return reply;
}

class Site
{
public:
    explicit Site(bool large)
    {
        imdbpages::ServeTitleSite(m_server);
        if (large) {
            m_server.reply("/title/tt0133093", Uncompressed(Grown(imdbpages::TitlePage({}), 2)));
            m_server.reply("/chart/top", Uncompressed(LargeChart()));
            m_server.reply("/title/tt0133093/fullcredits", Uncompressed(LargeCredits()));
        }
        const QString site = m_server.url("", "imdb.localhost");
        UpdateSettings([&site](AppSettings& s) {
            s.ImdbSite = site;
            s.UseProxy = 0;
            s.MaxHTMLParsing = 30000;
            s.ScraperLanguage = 2;
            s.ScraperCountry = 1;
            s.NuberOfActorsToImport = 15;
            s.NuberOfWritersToImport = 5;
            s.NuberOfDirectorsToImport = 5;
            s.UseActorsWithPictureFirst = 1;
            s.ImportTags = 1;
        });
    }

private:
    LoopbackServer m_server;
};

void WholeTitleParse(benchmark::State& state)
{
    const Site site(state.range(0) != 0);
    for (auto _ : state) {
        CIMDbScraper scraper;
        scraper.Initialise();
        if (scraper.LoadTitle(QStringLiteral("tt0133093")) != 1 || scraper.ParseTitle(0) != 1) {
            state.SkipWithError("the title was not parsed");
            break;
        }
        benchmark::DoNotOptimize(scraper.GetCastCount());
    }
}
BENCHMARK(WholeTitleParse)->Arg(0)->Arg(1)->ArgName("large")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
