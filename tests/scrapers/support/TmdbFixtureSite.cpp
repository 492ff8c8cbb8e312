#include "tests/scrapers/support/TmdbFixtureSite.h"

#include <QBuffer>
#include <QImage>

namespace {

CannedReply Json(std::string body, int status = 200)
{
    return CannedReply::Text(std::move(body), "application/json", status);
}

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

const char* const kCountries = R"([{"iso_3166_1":"US","english_name":"United States of America"},)"
                               R"({"iso_3166_1":"DE","english_name":"Germany"}])";

const char* const kGenres = R"({"genres":[{"id":28,"name":"Action"},{"id":12,"name":"Adventure"},)"
                            R"({"id":27,"name":"Horror"},{"id":878,"name":"Science Fiction"},)"
                            R"({"id":99,"name":"Documentary"},{"id":18,"name":"Drama"},)"
                            R"({"id":10759,"name":"Action & Adventure"},{"id":10770,"name":"TV Movie"},)"
                            R"({"id":37,"name":"western"}]})";

const char* const kSeriesGenres = R"({"genres":[{"id":10759,"name":"Action & Adventure"},{"id":18,"name":"Drama"},)"
                                  R"({"id":10765,"name":"Sci-Fi & Fantasy"},{"id":10768,"name":"War & Politics"}]})";

std::string Result(int id, const std::string& title, const std::string& overview, const std::string& poster,
                   const std::string& extra = "")
{
    return "{\"id\":" + std::to_string(id) + ",\"title\":\"" + title + "\",\"overview\":\"" + overview
           + "\",\"poster_path\":" + (poster.empty() ? "null" : "\"" + poster + "\"") + extra + "}";
}

std::string SearchPage(int page, int pages, int total, const std::string& results)
{
    return "{\"page\":" + std::to_string(page) + ",\"results\":[" + results + "],\"total_pages\":"
           + std::to_string(pages) + ",\"total_results\":" + std::to_string(total) + "}";
}

std::string AlienPage(int page)
{
    if (page > 1)
        return SearchPage(page, 9, 180, Result(10 + page, "Alien page " + std::to_string(page), "x", "/p.jpg"));
    return SearchPage(
        1, 9, 180,
        Result(1, "Aliens vs", "x", "/a.jpg", R"(,"release_date":"2004-08-12","genre_ids":[878,28])") + ","
            + Result(2, "Alien Resurrection", "x", "/b.jpg", R"(,"release_date":"1997")") + ","
            + Result(348, "ALIEN", "x", "/c.jpg", R"(,"release_date":"1979-05-25","genre_ids":[27,10770])") + ","
            + Result(4, "alien", "x", "") + "," + Result(5, "Alien", "", "") + ","
            + Result(6, "The Alien Within", "x", "/d.jpg") + "," + Result(7, "Predator", "", "/e.jpg"));
}

const char* const kMovieDetails =
    R"({"adult":false,"backdrop_path":"/back.jpg","belongs_to_collection":{"id":8091,"name":"Alien Collection",)"
    R"("poster_path":"/cpost.jpg","backdrop_path":"/cback.jpg"},"genres":[{"id":27,"name":"Horror"},)"
    R"({"id":878,"name":"Science Fiction"},{"id":10770,"name":"TV Movie"}],"homepage":"https://alien.example/",)"
    R"("id":348,"imdb_id":"tt0078748","original_language":"en","original_title":"Alien Original",)"
    R"("overview":"In space.","poster_path":"/poster.jpg","production_companies":[{"id":401,"name":"Brandywine",)"
    R"("origin_country":"GB"},{"id":4,"logo_path":null,"name":"Twentieth","origin_country":"US"}],)"
    R"("production_countries":[{"iso_3166_1":"GB","name":"United Kingdom"}],"release_date":"1979-05-25",)"
    R"("runtime":117,"spoken_languages":[{"iso_639_1":"en","name":"English"},{"iso_639_1":"qq","name":"?"},)"
    R"({"iso_639_1":"de","name":"Deutsch"}],"tagline":"No one can hear you \"scream\".","title":"Alien",)"
    R"("trailers":{"quicktime":[],"youtube":[{"name":"Trailer","size":"HD","source":"LjLamj-b0I8",)"
    R"("type":"Trailer"}]},"vote_average":8.1,"vote_count":12000})";

const char* const kMovieLocalized =
    R"({"backdrop_path":null,"belongs_to_collection":null,"id":348,"overview":"Im Weltraum.","poster_path":null,)"
    R"("tagline":"","title":"Alien - Das unheimliche Wesen","trailers":{"quicktime":[],"youtube":[]}})";

const char* const kMovieCredits =
    R"({"id":348,"cast":[{"adult":false,"id":10205,"name":"Sigourney Weaver","character":"Ellen Ripley",)"
    R"("profile_path":"/tall.jpg","order":0},{"id":4139,"name":"Tom Skerritt","character":"Dallas #1",)"
    R"J("profile_path":"/small.jpg"},{"id":5049,"name":"John Hurt","character":"Kane (voice)","profile_path":null},)J"
    R"({"id":"../x","name":"Bad Id","character":"","profile_path":"/small.jpg"}],)"
    R"("crew":[{"id":4,"name":"Ridley Scott","job":"Director"},{"id":5,"name":"Dan O'Bannon","job":"Screenplay"},)"
    R"({"id":5,"name":"Dan O'Bannon","job":"Novel"},{"id":6,"name":"Jerry Goldsmith",)"
    R"("job":"Original Music Composer"},{"id":7,"name":"Someone","job":"Producer"}]})";

const char* const kReleaseDates =
    R"({"id":348,"results":[{"iso_3166_1":"DE","release_dates":[{"certification":"16","type":3}]},)"
    R"({"iso_3166_1":"US","release_dates":[{"certification":"R","type":3},{"certification":"PG","type":4}]}]})";

const char* const kSeriesDetails =
    R"({"backdrop_path":"/sb.jpg","episode_run_time":[45,47],"first_air_date":"2008-01-20",)"
    R"("genres":[{"id":18,"name":"Drama"},{"id":10759,"name":"Action & Adventure"}],"homepage":"","id":1396,)"
    R"("name":"Breaking Bad","networks":[{"id":49,"name":"HBO"},{"id":16,"name":"AMC"}],"origin_country":["US"],)"
    R"("original_language":"en","original_name":"Breaking Bad","overview":"Walter.","poster_path":"/sp.jpg",)"
    R"("spoken_languages":[{"iso_639_1":"en"}],"tagline":"","vote_average":8.9,"vote_count":100,)"
    R"("external_ids":{"imdb_id":"tt0903747","tvdb_id":81189},"videos":{"results":[{"key":"abc","site":"Vimeo",)"
    R"("type":"Trailer"},{"key":"","site":"YouTube","type":"Trailer"},{"key":"XZ8daibM3AE","site":"YouTube",)"
    R"("type":"Trailer"}]}})";

const char* const kSeriesCredits =
    R"({"cast":[{"id":17419,"name":"Bryan Cranston","profile_path":"/small.jpg","roles":[{"character":"Walter White #1",)"
    R"("episode_count":62}]},{"id":84497,"name":"Aaron Paul","roles":[]}],)"
    R"("crew":[{"id":66633,"name":"Vince Gilligan","jobs":[{"job":"Writer","episode_count":10},{"job":"Director"}]},)"
    R"({"id":2,"name":"Michelle MacLaren","jobs":[{"job":"Director"}]}]})";

const char* const kContentRatings =
    R"({"results":[{"descriptors":[],"iso_3166_1":"DE","rating":"16"},{"iso_3166_1":"US","rating":"TV-MA"}],"id":1396})";

} // namespace

std::string TmdbFixtureSite::MovieDetails() { return kMovieDetails; }
std::string TmdbFixtureSite::MovieCredits() { return kMovieCredits; }
std::string TmdbFixtureSite::SeriesDetails() { return kSeriesDetails; }
std::string TmdbFixtureSite::SeriesCredits() { return kSeriesCredits; }

QByteArray TmdbFixtureSite::Jpeg(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

TmdbFixtureSite::TmdbFixtureSite(WebTestEnvironment& env) : m_env(env)
{
    m_imageBase = env.url("image.localhost", "/t/p/").toStdString();
    m_tall = Jpeg(300, 600).toStdString();
    m_small = Jpeg(100, 150).toStdString();
    env.server().fallback([this](const RecordedRequest& request) { return Answer(request); });
}

std::vector<std::string> TmdbFixtureSite::Requests() const
{
    std::vector<std::string> paths;
    for (const RecordedRequest& request : m_env.server().requests())
        if (request.target.rfind("/3/", 0) == 0)
            paths.push_back(request.target);
    return paths;
}

std::vector<std::string> TmdbFixtureSite::RequestsTo(const std::string& pathStart) const
{
    std::vector<std::string> paths;
    for (const std::string& path : Requests())
        if (path.rfind(pathStart, 0) == 0)
            paths.push_back(path);
    return paths;
}

CannedReply TmdbFixtureSite::Answer(const RecordedRequest& request) const
{
    const std::string& target = request.target;
    const std::string path = target.substr(0, target.find('?'));
    if (failing.count(path))
        return Json(R"({"status_code":7,"status_message":"Invalid API key"})", 401);
    if (path.rfind("/t/p/", 0) == 0) {
        if (Has(path, "/tall.jpg"))
            return CannedReply::Text(m_tall, "image/jpeg");
        if (Has(path, "/small.jpg"))
            return CannedReply::Text(m_small, "image/jpeg");
        for (const std::string& picture : smallPictures)
            if (path.size() >= picture.size() && path.compare(path.size() - picture.size(), picture.size(), picture) == 0)
                return CannedReply::Text(m_small, "image/jpeg");
        return Json("", 404);
    }
    if (!Has(target, "api_key=0123456789abcdef0123456789abcdef"))
        return Json(R"({"status_code":7})", 401);
    const bool localized = Has(target, "language=");
    if (path == "/3/configuration/countries")
        return Json(kCountries);
    if (path == "/3/genre/movie/list")
        return Json(kGenres);
    if (path == "/3/genre/tv/list")
        return Json(kSeriesGenres);
    if (path == "/3/configuration")
        return Json(R"({"change_keys":[],"images":{"base_url":"http://x/","secure_base_url":")" + m_imageBase
                    + R"(","backdrop_sizes":["w300","original"],"poster_sizes":["w92","w154","w342","w500","w780","original"],)"
                      R"("profile_sizes":["w45","h632"]}})");
    if (path == "/3/search/movie") {
        if (Has(target, "query=alien")) {
            const size_t at = target.find("page=");
            return Json(AlienPage(at == std::string::npos ? 1 : std::stoi(target.substr(at + 5))));
        }
        if (Has(target, "query=solo"))
            return Json(SearchPage(1, 1, 1, Result(348, "Alien", "x", "/c.jpg")));
        if (Has(target, "query=garbage"))
            return Json("<html>not json</html>");
        return Json(R"({"page":1,"total_results":0,"results":[],"total_pages":0})");
    }
    if (path == "/3/search/tv") {
        if (Has(target, "query=alien"))
            return Json(SearchPage(1, 1, 1, R"({"id":77,"name":"Alien Nation","overview":"tv","poster_path":"/t.jpg","first_air_date":"1989-09-18"})"));
        return Json(R"({"page":1,"results":[],"total_pages":0,"total_results":0})");
    }
    if (path == "/3/find/tt0078748")
        return Json(R"({"movie_results":[{"id":348,"title":"Alien","overview":"x","poster_path":"/c.jpg",)"
                    R"("release_date":"1979-05-25"}],"person_results":[],"tv_results":[]})");
    if (path == "/3/find/tt0903747")
        return Json(R"({"movie_results":[],"person_results":[],"tv_results":[{"id":1396,"name":"Breaking Bad",)"
                    R"("overview":"Walter.","first_air_date":"2008-01-20"}]})");
    if (path.rfind("/3/find/", 0) == 0)
        return Json(R"({"movie_results":[],"person_results":[],"tv_results":[]})");
    if (path == "/3/movie/348")
        return Json(localized ? kMovieLocalized : kMovieDetails);
    if (path == "/3/movie/348/credits")
        return Json(kMovieCredits);
    if (path == "/3/movie/348/release_dates")
        return Json(kReleaseDates);
    if (path == "/3/tv/1396")
        return Json(localized ? R"({"name":"Breaking Bad","overview":"","poster_path":"/sp.jpg"})" : kSeriesDetails);
    if (path == "/3/tv/1396/credits")
        return Json(R"({"cast":[],"crew":[]})");
    if (path == "/3/tv/1396/aggregate_credits")
        return Json(kSeriesCredits);
    if (path == "/3/tv/1396/content_ratings")
        return Json(kContentRatings);
    if (path == "/3/collection/8091")
        return Json(R"({"id":8091,"name":"Alien Collection","backdrop_path":"/collback.jpg","parts":[]})");
    return Json(R"({"status_code":34})", 404);
}
