#include "tests/scrapers/support/TvdbFixtureSite.h"

#include "tests/scrapers/support/TmdbFixtureSite.h"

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

const char* const kSearchShow =
    R"({"data":[{"aliases":[],"banner":"graphical/111-g.jpg","firstAired":"2008-01-20","id":111,)"
    R"("network":"AMC","overview":"dup","seriesName":"***Duplicate 222***","slug":"x","status":"Ended"},)"
    R"({"aliases":["Show"],"banner":"graphical/222-g.jpg","firstAired":"2008-01-20","id":222,)"
    R"("network":"AMC","overview":"The show.","seriesName":"Show","slug":"show","status":"Ended"}]})";

const char* const kSearchAllDuplicates =
    R"({"data":[{"aliases":[],"id":111,"seriesName":"***Duplicate 1***"},)"
    R"({"aliases":[],"id":333,"seriesName":"Old ***Duplicate*** entry"}]})";

const char* const kSeriesGerman =
    R"({"data":{"id":222,"seriesName":"Die Serie","aliases":[],"banner":"graphical/222-g.jpg",)"
    R"("status":"Continuing","firstAired":"2008-01-20","network":"AMC","runtime":"",)"
    R"("genre":["Drama"],"overview":"Walter auf Deutsch.","lastUpdated":1,"airsDayOfWeek":"Sunday",)"
    R"("imdbId":"tt0903747","poster":"posters/222-1.jpg","siteRating":9.5}})";

const char* const kSeriesEnglish =
    R"({"data":{"id":222,"seriesName":"Show","aliases":[],"banner":"graphical/222-g.jpg",)"
    R"("status":"Continuing","firstAired":"2008-01-20","network":"AMC","runtime":"45",)"
    R"("genre":["Drama"],"overview":"Line1\r\nLine2 \"quoted\" caf\u00E9","lastUpdated":1,)"
    R"("imdbId":"tt0903747","poster":"posters/222-1.jpg","siteRating":9.5}})";

std::string Episode(const std::string& id, const std::string& season, const std::string& number,
                    const std::string& name, const std::string& aired, const std::string& overview,
                    const std::string& languages)
{
    return "{\"absoluteNumber\":null,\"airedEpisodeNumber\":" + number + ",\"airedSeason\":" + season
           + ",\"airedSeasonID\":5,\"dvdEpisodeNumber\":null,\"episodeName\":" + name + ",\"firstAired\":" + aired
           + ",\"id\":" + id + ",\"language\":{\"episodeName\":\"" + languages + "\",\"overview\":\"" + languages
           + "\"},\"lastUpdated\":1,\"overview\":" + overview + "}";
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

std::string EpisodesPage(int page, bool german, bool withLast)
{
    const std::string lang = german ? "de" : "en";
    const auto name = [german](const std::string& english, const std::string& translated) {
        return Quoted(german ? translated : english);
    };
    std::string data;
    if (page == 1) {
        data = Episode("1", "1", "1", name("Pilot", "Pilotfolge"), Quoted("2008-01-20"),
                       name("It starts.", "Es beginnt."), lang)
               + ","
               + Episode("2", "1", "2", german ? "null" : Quoted("Cat's in the Bag"), Quoted("2008-01-27"),
                         german ? "null" : Quoted("Second."), "en")
               + "," + Episode("3", "null", "4", Quoted("No season"), Quoted("1990-01-01"), Quoted("x"), lang)
               + "," + Episode("4", "1", "0", Quoted("Zero"), Quoted("1991-01-01"), Quoted("x"), lang) + ","
               + Episode("5", "2", "1", name("Seven Thirty", "Sieben"), Quoted("2009-03-08"),
                         name("Two one.", "Zwei eins."), lang);
    } else if (page == 2) {
        data = Episode("6", "2", "2", name("Grilled", "Gegrillt"), Quoted("2010-03-15"), name("Two two.", "Zwei zwei."),
                       lang)
               + "," + Episode("7", "0", "1", name("Special", "Spezial"), "\"\"", name("Extra.", "Extra."), lang);
    } else {
        data = Episode("8", "3", "1", name("No Mas", "Nein"), Quoted("2012-05-01"), name("Three.", "Drei."), lang)
               + ","
               + Episode("9", "1", "3", name("And the Bag's in the River", "Fluss"), Quoted("2008-02-10"),
                         german ? Quoted("Fluss.") : Quoted(R"(Say \"when\"\r\nthen caf\u00E9.)"), lang);
    }
    std::string links = withLast ? R"("links":{"first":1,"last":3,"next":null,"prev":null},)" : "";
    return "{" + links + "\"data\":[" + data + "]}";
}

const char* const kSeasonPosters =
    R"({"data":[{"fileName":"seasons/222-1.jpg","id":1,"keyType":"season","languageId":7,)"
    R"("ratingsInfo":{"average":8,"count":2},"resolution":"","subKey":"1","thumbnail":"x"},)"
    R"({"fileName":"seasons/222-2-missing.jpg","id":2,"keyType":"season","subKey":"2"},)"
    R"({"fileName":"seasons/222-2a.jpg","id":3,"keyType":"season","subKey":"2"},)"
    R"({"fileName":"seasons/222-2b.jpg","id":4,"keyType":"season","subKey":"2"},)"
    R"({"fileName":"seasons/222-3.jpg","id":5,"keyType":"season","subKey":"3"},)"
    R"({"fileName":"seasons/222-0.jpg","id":6,"keyType":"season","subKey":""},)"
    R"({"fileName":"seasons/222-9.jpg","id":7,"keyType":"season","subKey":"9"}]})";

const char* const kLanguages =
    R"({"data":[{"abbreviation":"zh","englishName":"Chinese","id":27,"name":"中文"},)"
    R"({"abbreviation":"en","englishName":"English","id":7,"name":"English"},)"
    R"({"abbreviation":"de","englishName":"German","id":14,"name":"Deutsch"},)"
    R"({"abbreviation":"sv","englishName":"Swedish","id":8,"name":"Svenska"}]})";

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
        if (target == "/search/series?imdbId=tt0903747")
            return Json(kSearchShow);
        if (target == "/search/series?imdbId=tt0000002")
            return Json(kSearchAllDuplicates);
        if (target == "/search/series?imdbId=tt0000003")
            return Json(R"({"data":[]})");
        return NotFound();
    }
    if (path == "/languages")
        return Json(kLanguages);
    if (StartsWith(path, "/series/") && languageFails)
        return Json(R"({"Error":"No translation for this language"})");
    if (path == "/series/222")
        return Json(german ? kSeriesGerman : kSeriesEnglish);
    for (const char* series : {"222", "444"}) {
        if (path != std::string("/series/") + series + "/episodes/query")
            continue;
        const size_t at = target.find("page=");
        const int page = at == std::string::npos ? 1 : std::stoi(target.substr(at + 5));
        if (page < 1 || page > 3)
            return NotFound();
        return Json(EpisodesPage(page, german, std::string(series) == "222"));
    }
    if (target == "/series/222/images/query?keyType=season")
        return Json(kSeasonPosters);
    return NotFound();
}
