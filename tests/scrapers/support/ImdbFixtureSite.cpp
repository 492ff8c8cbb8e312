#include "tests/scrapers/support/ImdbFixtureSite.h"

#include "scrapers/imdb/ImdbSearchPage.h"
#include "tests/scrapers/support/ImdbPages.h"

#include <QBuffer>
#include <QImage>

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
    const std::string photo = JpegBytes(29, 40, PersonPhotoColour);
    const std::string base = "/title/tt0133093";
    server.reply(base + "/plotsummary", text(PlotSummaryPage()));
    server.reply(base + "/taglines", text(TaglinePage()));
    server.reply("/chart/top", text(ChartPage()));
    server.reply(base + "/fullcredits", text(NewerCredits()));
    server.reply(base + "/parentalguide", text(ParentalGuidePage()));
    server.reply(base + "/companycredits", text(CompanyCreditsPage()));
    server.reply(base + "/awards", text(AwardsPage(true, true)));
    server.fallback([local, inEnglish, photo](const RecordedRequest& request) {
        // The English title page is the same path asked for in English.
        if (request.target == "/title/tt0133093") {
            const bool english = request.header("Accept-Language").rfind("en-US", 0) == 0;
            return CannedReply::Text((english ? inEnglish : local).toStdString());
        }
        if (request.target.rfind("/p", 0) == 0 && request.target.find("._V1_") != std::string::npos)
            return CannedReply::Text(photo, "image/jpeg");
        return CannedReply::Text("<html>Page not found</html>", "text/html", 404);
    });
}

std::string JpegBytes(int width, int height, unsigned rgb)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(rgb));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes.toStdString();
}

void ServePersonSite(LoopbackServer& server)
{
    const auto text = [&server](const QString& page) {
        return CannedReply::Text(OnServer(page, server).toStdString());
    };
    const QString photo = QStringLiteral("http://imdb.localhost") + QString::fromLatin1(PersonPhotoPath);
    const QString people = SearchPage({SearchRow(QStringLiteral("0000206"), QStringLiteral("Keanu Reeves"),
                                                 QStringLiteral("Actor"), photo, true),
                                       SearchRow(QStringLiteral("0000207"), QStringLiteral("Keanu Other"),
                                                 QStringLiteral("Actress, Writer"), QString(), true)});
    server.reply(ImdbSearchPath(QStringLiteral("Keanu"), true).toStdString(), text(people));
    server.reply(ImdbSearchPath(QStringLiteral("Nobody"), true).toStdString(), text(SearchPage({})));
    server.reply("/name/nm0000206", text(PersonPage()));
    server.reply(PersonPhotoPath, CannedReply::Text(JpegBytes(29, 40, PersonPhotoColour), "image/jpeg"));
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
