#pragma once
// What every web test of the scrapers needs: a private HOME, documents and
// temporary folder, the loopback server, and the web-source settings
// pointing at it under names of each source ("imdb.localhost",
// "themoviedb.localhost", "thetvdb.localhost", "artworks.thetvdb.localhost",
// ...). Settings, token, page switches and time-outs are put back when the
// object goes.
#include "app/AppSettings.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempTree.h"

#include <QString>

#include <vector>

class WebTestEnvironment
{
public:
    WebTestEnvironment();
    ~WebTestEnvironment();

    LoopbackServer& server() { return m_server; }
    const TempTree& tree() const { return m_tree; }
    // An address of the loopback server under the host name.
    QString url(const std::string& host, const std::string& pathAndQuery) const
    {
        return m_server.url(pathAndQuery, host);
    }
    QString documents() const { return m_tree.path(QStringLiteral("home/Documents")); }

    static constexpr const char* TmdbKey = "0123456789abcdef0123456789abcdef";
    static constexpr const char* TvdbKey = "4C7E21B9-A05D-4F3A-8E62-D19B7C40A5F8";

private:
    TempTree m_tree;
    LoopbackServer m_server;
    AppSettings m_saved;
    struct SavedVariable {
        const char* name;
        bool wasSet;
        QByteArray value;
    };
    std::vector<SavedVariable> m_savedEnvironment;
};
