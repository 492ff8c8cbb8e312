#include "tests/scrapers/support/TvdbFixtureSite.h"

#include "tests/scrapers/support/TmdbFixtureSite.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QUrlQuery>

namespace {

const char* const kFailure = R"({"status":"failure","message":"NotFoundException: no records are found","data":null})";

bool StartsWith(const std::string& text, const std::string& start)
{
    return text.rfind(start, 0) == 0;
}

// A fixture answer of the folder tests/scrapers/fixtures/tvdb.
std::string Fixture(const std::string& name)
{
    QFile file(QStringLiteral(KIVO_SOURCE_DIR "/tests/scrapers/fixtures/tvdb/") + QString::fromStdString(name));
    if (!file.open(QIODevice::ReadOnly))
        return R"({"status":"failure","message":"missing fixture )" + name + "\",\"data\":null}";
    return file.readAll().toStdString();
}

// The text of the query parameter name of a target, percent-decoded.
std::string QueryValue(const std::string& target, const std::string& name)
{
    const QUrlQuery query(QUrl(QString::fromStdString(target)).query());
    return query.queryItemValue(QString::fromStdString(name), QUrl::FullyDecoded).toStdString();
}

// An episodes page without a next page.
std::string WithoutNext(const std::string& page)
{
    QJsonObject answer = QJsonDocument::fromJson(QByteArray::fromStdString(page)).object();
    QJsonObject links = answer.value(QStringLiteral("links")).toObject();
    links.insert(QStringLiteral("next"), QJsonValue::Null);
    answer.insert(QStringLiteral("links"), links);
    return QJsonDocument(answer).toJson(QJsonDocument::Compact).toStdString();
}

// The page number of an episodes target ("...?page=2"); -1 when it has none.
int PageOf(const std::string& target)
{
    const size_t at = target.find("page=");
    if (at == std::string::npos)
        return -1;
    try {
        return std::stoi(target.substr(at + 5));
    } catch (const std::exception&) {
        return -1;
    }
}

} // namespace

TvdbFixtureSite::TvdbFixtureSite(WebTestEnvironment& env) : m_env(env)
{
    env.server().fallback([this](const RecordedRequest& request) { return Answer(request); });
}

std::vector<RecordedRequest> TvdbFixtureSite::ApiRequests() const
{
    std::vector<RecordedRequest> api;
    for (const RecordedRequest& request : m_env.server().requests())
        if (StartsWith(request.header("Host"), "thetvdb.localhost"))
            api.push_back(request);
    return api;
}

std::vector<std::string> TvdbFixtureSite::ApiTargets() const
{
    std::vector<std::string> targets;
    for (const RecordedRequest& request : ApiRequests())
        targets.push_back(request.target);
    return targets;
}

std::vector<std::string> TvdbFixtureSite::ArtworkTargets() const
{
    std::vector<std::string> targets;
    for (const RecordedRequest& request : m_env.server().requests())
        if (StartsWith(request.header("Host"), "artworks.thetvdb.localhost"))
            targets.push_back(request.target);
    return targets;
}

CannedReply TvdbFixtureSite::Json(std::string body, int status) const
{
    if (layout != Layout::AsStored) {
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(body));
        if (!document.isNull())
            body = document.toJson(layout == Layout::Compact ? QJsonDocument::Compact : QJsonDocument::Indented)
                       .toStdString();
    }
    return CannedReply::Text(std::move(body), "application/json", status);
}

CannedReply TvdbFixtureSite::Artwork(const std::string& path) const
{
    static const std::map<std::string, std::pair<int, int>> sizes = {
        {"/banners/graphical/222-g.jpg", {BannerWidth, 140}},
        {"/banners/posters/222-1.jpg", {PosterWidth, 1000}},
        {"/banners/seasons/222-1.jpg", {201, 300}},
        {"/banners/seasons/222-2a.jpg", {202, 300}},
        {"/banners/seasons/222-2b.jpg", {203, 300}},
        {"/banners/seasons/222-3.jpg", {204, 300}},
        {"/banners/seasons/222-0.jpg", {205, 300}},
        {"/banners/seasons/222-9.jpg", {209, 300}},
        {"/banners/posters/222-1_t.jpg", {PosterWidth / 3, 1000 / 3}},
        {"/banners/posters/81189-10.jpg", {PosterWidth, 1000}},
        {"/banners/seasons/81189-0.jpg", {300, 300}},
        {"/banners/seasons/81189-1-3.jpg", {301, 300}},
        {"/banners/seasons/81189-2-17.jpg", {302, 300}},
    };
    const auto found = sizes.find(path);
    if (found == sizes.end())
        return CannedReply::Text("", "image/jpeg", 404);
    return CannedReply::Text(TmdbFixtureSite::Jpeg(found->second.first, found->second.second).toStdString(), "image/jpeg");
}

CannedReply TvdbFixtureSite::Answer(const RecordedRequest& request) const
{
    const std::string& target = request.target;
    const std::string path = target.substr(0, target.find('?'));
    if (StartsWith(request.header("Host"), "artworks.thetvdb.localhost"))
        return Artwork(path);
    if (path == "/login") {
        const QJsonObject body = QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
        const bool keyFits =
            body.value(QStringLiteral("apikey")).toString() == QString::fromLatin1(WebTestEnvironment::TvdbKey);
        const bool pinFits = requiredPin.empty()
                             || body.value(QStringLiteral("pin")).toString() == QString::fromStdString(requiredPin);
        if (refuseLogin || !keyFits || !pinFits)
            return Json(R"({"status":"failure","message":"Unauthorized","data":null})", 401);
        return Json(R"({"status":"success","data":{"token":")" + loginToken + "\"}}");
    }
    if (request.header("Authorization") != std::string("Bearer ") + Token)
        return Json(R"({"status":"failure","message":"Unauthorized","data":null})", 401);
    if (failing.count(path) || failing.count(target))
        return Json(kFailure, 404);
    if (const auto found = replaced.find(target); found != replaced.end())
        return Json(found->second);
    return DataAnswer(target, path);
}

CannedReply TvdbFixtureSite::DataAnswer(const std::string& target, const std::string& path) const
{
    const std::string remoteSearch = "/search/remoteid/";
    if (StartsWith(path, remoteSearch)) {
        const std::string id = path.substr(remoteSearch.size());
        if (id == "tt0903747" || id == "tt0000002")
            return Json(Fixture("search-remoteid-" + id + ".json"));
        if (id == "tt0000003")
            return Json(R"({"status":"success","data":[]})");
        return Json(kFailure, 404);
    }
    if (path == "/search") {
        if (QueryValue(target, "type") != "series")
            return Json(kFailure, 400);
        const std::string name = QString::fromStdString(QueryValue(target, "query")).toLower().toStdString();
        if (name == "breaking")
            return Json(Fixture("search-series-breaking.json"));
        if (name == "breaking point")
            return Json(Fixture("search-series-single.json"));
        if (name == "one piece")
            return Json(Fixture("recorded/search-one-piece.json"));
        if (name == "cut")
            return CannedReply::Text(Fixture("search-series-breaking.json").substr(0, 700), "application/json");
        if (name == "proxy")
            return CannedReply::Text("<html><body>Service unavailable</body></html>", "text/html");
        return Json(Fixture("search-series-none.json"));
    }
    if (path == "/languages")
        return Json(Fixture("languages.json"));
    if (path == "/series/222/extended")
        return Json(Fixture("series-222-extended.json"));
    if (path == "/series/81189/extended")
        return Json(Fixture("recorded/series-81189-extended.json"));
    if (path == "/series/81189/episodes/official/eng" && PageOf(target) == 0)
        return Json(Fixture("recorded/episodes-81189-default-eng-page0.json"));
    for (const std::string series : {"222", "444"}) {
        const std::string episodes = "/series/" + series + "/episodes/official/";
        if (!StartsWith(path, episodes))
            continue;
        const std::string language = path.substr(episodes.size());
        if (failingLanguages.count(language))
            return Json(R"({"status":"failure","message":"InvalidValueType: invalid language","data":null})", 400);
        const int page = PageOf(target);
        if ((language != "eng" && language != "deu") || page < 0 || page > 2)
            return Json(kFailure, 404);
        const std::string answer = Fixture("episodes-222-official-" + language + "-page" + std::to_string(page) + ".json");
        return Json(series == "222" ? answer : WithoutNext(answer));
    }
    return Json(kFailure, 404);
}
