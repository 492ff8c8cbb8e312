#include "fuzz/FuzzWeb.h"

#include "app/AppSettings.h"
#include "fuzz/FuzzSupport.h"

#include <algorithm>

LoopbackServer& FuzzWebServer()
{
    static LoopbackServer* server = [] {
        qputenv("no_proxy", "*");
        qputenv("NO_PROXY", "*");
        auto* made = new LoopbackServer(); // lives to the end of the process
        FuzzCheck(made->isValid(), "the loopback server starts");
        const QString site = made->url("");
        UpdateSettings([&site](AppSettings& s) {
            s.UseProxy = 0;
            s.ProxyServer.clear();
            s.BarcodeApi = site;
        });
        return made;
    }();
    return *server;
}

QString FuzzWebAddress(const std::string& pathAndQuery)
{
    return FuzzWebServer().url(pathAndQuery);
}

std::string HeaderSafe(const std::string& text)
{
    std::string safe;
    for (const char c : text) {
        if (c >= 0x20 && c < 0x7F)
            safe += c;
    }
    return safe;
}

size_t FuzzPieceSize(uint8_t split, size_t bodySize)
{
    if (split == 0 || bodySize == 0)
        return 0;
    return std::max<size_t>(split, (bodySize + 1) / 2);
}
