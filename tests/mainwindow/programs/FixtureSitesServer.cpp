// Serves the TheMovieDb, TheTVDB and IMDb fixture sites on loopback servers
// until killed, and prints the kivo.cfg [WebSources] lines that point the
// program at them: for trying the program by hand without the internet.
#include "tests/scrapers/support/ImdbFixtureSite.h"
#include "tests/scrapers/support/TmdbFixtureSite.h"
#include "tests/scrapers/support/TvdbFixtureSite.h"
#include "tests/support/TempTree.cpp" // TempTree lives in the test main library

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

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
    // milliseconds apart.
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
