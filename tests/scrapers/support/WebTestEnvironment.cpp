#include "tests/scrapers/support/WebTestEnvironment.h"

#include "app/Folders.h"
#include "scrapers/http/PageDumps.h"
#include "scrapers/http/TvdbLogin.h"
#include "scrapers/http/WebRequests.h"

#include <QDir>

WebTestEnvironment::WebTestEnvironment()
{
    m_savedHome = qgetenv("HOME");
    for (const char* folder : {"home/Documents", "data", "config", "cache"})
        QDir().mkpath(m_tree.path(QString::fromLatin1(folder)));
    qputenv("HOME", QFile::encodeName(m_tree.path(QStringLiteral("home"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_tree.path(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_tree.path(QStringLiteral("config"))));
    qputenv("XDG_DOCUMENTS_DIR", QFile::encodeName(documents()));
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
    qputenv("HOME", m_savedHome);
    ResetAllFolderCaches();
}
