#include "tests/scrapers/support/TvdbFixtureSite.h"

#include "tests/scrapers/support/TmdbFixtureSite.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

CannedReply Json(std::string body, int status = 200)
{
    return CannedReply::Text(std::move(body), "application/json", status);
}

CannedReply NotFound()
{
    return Json(R"({"Error":"Resource not found"})", 404);
}

bool StartsWith(const std::string& text, const std::string& start)
{
    return text.rfind(start, 0) == 0;
}

// A fixture answer of the folder tests/scrapers/fixtures/tvdb.
std::string Fixture(const std::string& name)
{
    QFile file(QStringLiteral(KIVO_SOURCE_DIR "/tests/scrapers/fixtures/tvdb/") + QString::fromStdString(name));
    if (!file.open(QIODevice::ReadOnly))
        return R"({"Error":"missing fixture )" + name + "\"}";
    return file.readAll().trimmed().toStdString();
}

// An episodes page without its "links" object (so without "last").
std::string WithoutLinks(std::string page)
{
    const size_t start = page.find("\"links\":{");
    if (start != std::string::npos)
        page.erase(start, page.find('}', start) + 2 - start);
    return page;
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
        if (refuseLogin || body.value(QStringLiteral("apikey")).toString() != QString::fromLatin1(WebTestEnvironment::TvdbKey))
            return Json(R"({"Error":"Not Authorized"})", 401);
        return Json("{\"token\":\"" + loginToken + "\"}");
    }
    if (request.header("Authorization") != std::string("Bearer ") + Token)
        return Json(R"({"Error":"Not authorized"})", 401);
    if (failing.count(path) || failing.count(target))
        return NotFound();
    if (const auto found = replaced.find(target); found != replaced.end())
        return Json(found->second);
    const std::string language = request.header("Accept-Language");
    const bool german = language == "de";
    const bool languageFails = failingLanguages.count(language) > 0;
    if (path == "/search/series") {
        const std::string id = target.substr(target.find('=') + 1);
        if (id == "tt0903747" || id == "tt0000002")
            return Json(Fixture("search-" + id + ".json"));
        if (id == "tt0000003")
            return Json(R"({"data":[]})");
        return NotFound();
    }
    if (path == "/languages")
        return Json(Fixture("languages.json"));
    if (StartsWith(path, "/series/") && languageFails)
        return Json(R"({"Error":"No translation for this language"})");
    const std::string answerLanguage = german ? "de" : "en";
    if (path == "/series/222")
        return Json(Fixture("series-222-" + answerLanguage + ".json"));
    for (const std::string series : {"222", "444"}) {
        if (path != "/series/" + series + "/episodes/query")
            continue;
        const size_t at = target.find("page=");
        const int page = at == std::string::npos ? 1 : std::stoi(target.substr(at + 5));
        if (page < 1 || page > 3)
            return NotFound();
        const std::string answer = Fixture("episodes-222-page" + std::to_string(page) + "-" + answerLanguage + ".json");
        return Json(series == "222" ? answer : WithoutLinks(answer));
    }
    if (target == "/series/222/images/query?keyType=season")
        return Json(Fixture("season-posters-222.json"));
    return NotFound();
}
