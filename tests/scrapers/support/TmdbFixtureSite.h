#pragma once
// A small TheMovieDb API on the loopback server: the four start-up answers,
// searches, finds, one movie (348) with its collection (8091), one series
// (1396) and the pictures of the configuration's image base.
#include "tests/scrapers/support/WebTestEnvironment.h"

#include <QByteArray>

#include <set>
#include <string>

class TmdbFixtureSite
{
public:
    explicit TmdbFixtureSite(WebTestEnvironment& env);

    // Paths (without query) that answer with this status instead.
    std::set<std::string> failing;
    // Picture paths under the image base (e.g. "/poster.jpg") that answer
    // with the small JPEG too.
    std::set<std::string> smallPictures;
    // The path of each request to the API host, with its query.
    std::vector<std::string> Requests() const;
    std::vector<std::string> RequestsTo(const std::string& pathStart) const;

    // The movie's answers as the site sends them.
    static std::string MovieDetails();
    static std::string MovieCredits();
    static std::string SeriesDetails();
    static std::string SeriesCredits();

    // A JPEG of the size.
    static QByteArray Jpeg(int width, int height);

private:
    CannedReply Answer(const RecordedRequest& request) const;
    WebTestEnvironment& m_env;
    std::string m_imageBase;
    std::string m_tall, m_small;
};
