#include "tests/scrapers/support/ImdbFixtureSite.h"

#include "tests/scrapers/support/ImdbPages.h"

namespace imdbpages {

QString OnServer(const QString& page, const LoopbackServer& server)
{
    return QString(page).replace(QStringLiteral("http://imdb.localhost/"), server.url("/", "imdb.localhost"));
}

void ServeTitleSite(LoopbackServer& server)
{
    const auto text = [&server](const QString& page) {
        return CannedReply::Text(OnServer(page, server).toStdString());
    };
    TitlePageParts english;
    english.name = QStringLiteral("The Runner");
    english.alternateName = QStringLiteral("Der L&#228;ufer");
    const QString local = OnServer(TitlePage({}), server);
    const QString inEnglish = OnServer(TitlePage(english), server);
    const std::string base = "/title/tt0133093";
    server.reply(base + "/plotsummary", text(PlotSummaryPage()));
    server.reply(base + "/taglines", text(TaglinePage()));
    server.reply("/chart/top", text(ChartPage()));
    server.reply(base + "/fullcredits", text(NewerCredits()));
    server.reply(base + "/parentalguide", text(ParentalGuidePage()));
    server.reply(base + "/companycredits", text(CompanyCreditsPage()));
    server.reply(base + "/awards", text(AwardsPage(true, true)));
    server.fallback([local, inEnglish](const RecordedRequest& request) {
        // The English title page is the same path asked for in English.
        if (request.target == "/title/tt0133093") {
            const bool english = request.header("Accept-Language").rfind("en-US", 0) == 0;
            return CannedReply::Text((english ? inEnglish : local).toStdString());
        }
        if (request.target.rfind("/p", 0) == 0 && request.target.find("._V1_") != std::string::npos)
            return CannedReply::Text("JPEG:" + request.target, "image/jpeg");
        return CannedReply::Text("<html>Page not found</html>", "text/html", 404);
    });
}

std::vector<std::pair<std::string, std::string>> RequestLanguages(const LoopbackServer& server)
{
    std::vector<std::pair<std::string, std::string>> sent;
    for (const RecordedRequest& request : server.requests())
        sent.emplace_back(request.target, request.header("Accept-Language").substr(0, 5));
    return sent;
}

std::vector<std::pair<std::string, std::string>> GermanAustriaTitleRequests()
{
    return {
        {"/title/tt0133093", "de-AT"},               {"/title/tt0133093/taglines", "de-AT"},
        {"/chart/top", "de-AT"},                     {"/title/tt0133093/fullcredits", "en-US"},
        {"/title/tt0133093/parentalguide", "de-AT"}, {"/title/tt0133093/companycredits", "de-AT"},
        {"/title/tt0133093", "en-US"},               {"/title/tt0133093/awards", "en-US"},
    };
}

} // namespace imdbpages
