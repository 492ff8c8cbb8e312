// Serves the TheMovieDb, TheTVDB and IMDb fixture sites on loopback servers
// until killed, and prints the kivo.cfg [WebSources] lines that point the
// program at them: for trying the program by hand without the internet
// (and for the random-input walk, tests/xvfb/random-input.sh).
#include "tests/scrapers/support/ImdbFixtureSite.h"
#include "tests/scrapers/support/TmdbFixtureSite.h"
#include "tests/scrapers/support/TvdbFixtureSite.h"
#include "tests/support/TempTree.cpp" // TempTree lives in the test main library

#include <QCoreApplication>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    WebTestEnvironment tmdbWeb;
    TmdbFixtureSite tmdb(tmdbWeb);
    tmdb.smallPictures = {"/poster.jpg", "/back.jpg", "/cpost.jpg", "/collback.jpg", "/cback.jpg"};
    WebTestEnvironment tvdbWeb;
    TvdbFixtureSite tvdb(tvdbWeb);
    WebTestEnvironment imdbWeb;
    imdbpages::ServePersonSite(imdbWeb.server());
    // An argument slows every answer: sent in pieces of 256 bytes, that many
    // milliseconds apart. The argument "bad" spoils the answers instead, in
    // turn: a server error, a cut transfer, half a body sent as whole, a
    // stall of two seconds, and one answer as it should be.
    if (argc > 1 && std::strcmp(argv[1], "bad") == 0) {
        auto turn = std::make_shared<std::atomic<unsigned>>(0);
        for (WebTestEnvironment* web : {&tmdbWeb, &tvdbWeb, &imdbWeb})
            web->server().spoil([turn](const RecordedRequest&, CannedReply reply) {
                switch ((*turn)++ % 5) {
                case 0: reply.status = 500; reply.body = "Internal Server Error"; break;
                case 1: reply.cutAfter = reply.body.size() / 2; break;
                case 2: reply.body.resize(reply.body.size() / 2); break;
                case 3: reply.stallAfter = reply.body.size() / 3; reply.stallLimitMs = 2000; break;
                default: break;
                }
                return reply;
            });
    }
    const int pauseMs = argc > 1 ? std::atoi(argv[1]) : 0;
    if (pauseMs > 0)
        for (WebTestEnvironment* web : {&tmdbWeb, &tvdbWeb, &imdbWeb})
            web->server().spoil([pauseMs](const RecordedRequest&, CannedReply reply) {
                reply.pieceSize = 256;
                reply.pauseMs = pauseMs;
                return reply;
            });
    std::printf("[WebSources]\r\nMakerSite = \"https://127.0.0.1:1\"\r\nTmdbApi = \"%s\"\r\nTmdbApiKey = \"%s\"\r\n"
                "TvdbApi = \"%s\"\r\nTvdbArtwork = \"%s\"\r\nTvdbApiKey = \"%s\"\r\nImdbSite = \"%s\"\r\n"
                "RottenTomatoesSite = \"%s\"\r\nImdbPictureDomain = \"imdbpics.localhost\"\r\n",
                qPrintable(tmdbWeb.url("themoviedb.localhost", "")), WebTestEnvironment::TmdbKey,
                qPrintable(tvdbWeb.url("thetvdb.localhost", "")),
                qPrintable(tvdbWeb.url("artworks.thetvdb.localhost", "")), WebTestEnvironment::TvdbKey,
                qPrintable(imdbWeb.url("imdb.localhost", "")), qPrintable(tmdbWeb.url("reviews.localhost", "")));
    std::fflush(stdout);
    return app.exec();
}
