#include "tests/scrapers/support/WebTestEnvironment.h"

#include "app/Folders.h"
#include "scrapers/http/PageDumps.h"
#include "scrapers/http/TvdbLogin.h"
#include "scrapers/http/WebRequests.h"

#include <QDir>

WebTestEnvironment::WebTestEnvironment()
{
    for (const auto& [name, folder] : {std::pair{"HOME", "home"}, std::pair{"XDG_DATA_HOME", "data"},
                                       std::pair{"XDG_CONFIG_HOME", "config"}}) {
        m_savedEnvironment.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
        QDir().mkpath(m_tree.path(QString::fromLatin1(folder)));
        qputenv(name, QFile::encodeName(m_tree.path(QString::fromLatin1(folder))));
    }
    QDir().mkpath(documents());
    ResetAllFolderCaches();

    m_saved = SettingsSnapshot();
    UpdateSettings([this](AppSettings& s) {
        s.UseProxy = 0;
        s.ProxyServer.clear();
        s.ScraperLanguage = 0;
        s.ScraperCountry = 37;
        s.MakerSite = url("maker.localhost", "");
        s.ImdbSite = url("imdb.localhost", "");
        s.ImdbPictureDomain = QStringLiteral("imdbpics.localhost");
        s.TmdbApi = url("themoviedb.localhost", "");
        s.TmdbApiKey = QString::fromLatin1(TmdbKey);
        s.TvdbApi = url("thetvdb.localhost", "");
        s.TvdbArtwork = url("artworks.thetvdb.localhost", "");
        s.TvdbApiKey = QString::fromLatin1(TvdbKey);
        s.RottenTomatoesSite = url("reviews.localhost", "");
        s.BarcodeApi = url("barcodes.localhost", "");
    });
    SetTvdbToken(QString());
}

WebTestEnvironment::~WebTestEnvironment()
{
    const AppSettings saved = m_saved;
    UpdateSettings([&saved](AppSettings& s) { s = saved; });
    SetTvdbToken(QString());
    SetWritePagesToDisk(false);
    SetReadPagesFromDisk(false);
    SetWebStallTimeoutSeconds(0);
    SetWebTransferLimitSeconds(0);
    for (const SavedVariable& variable : m_savedEnvironment) {
        if (variable.wasSet)
            qputenv(variable.name, variable.value);
        else
            qunsetenv(variable.name);
    }
    ResetAllFolderCaches();
}
