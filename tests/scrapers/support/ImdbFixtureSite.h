#pragma once
// The IMDb fixture site on the loopback server: one title (tt0133093) with
// every sub-page, its title page answered in English when asked for in
// English, its cast photos and poster (JPEGs of 29 x 40) on the same server;
// every other path is a 404 "Page not found".
#include "tests/support/LoopbackServer.h"

#include <QString>

#include <string>
#include <utility>
#include <vector>

namespace imdbpages {

// The page with every "http://imdb.localhost/" address moved to the server.
QString OnServer(const QString& page, const LoopbackServer& server);

void ServeTitleSite(LoopbackServer& server);

// The people of the site: a people search for "Keanu" finds nm0000206
// "Keanu Reeves" (photo PersonPhotoPath) and nm0000207 "Keanu Other" (no
// photo); a search for "Nobody" finds none; nm0000206 has a person page.
// The photo is a real JPEG of 29 x 40 pixels in PersonPhotoColour.
void ServePersonSite(LoopbackServer& server);
inline constexpr const char* PersonPhotoPath = "/k._V1_.jpg";
inline constexpr unsigned PersonPhotoColour = 0xff2040e0;
// A JPEG of that size and colour.
std::string JpegBytes(int width, int height, unsigned rgb);

// Each request the server got with the first five characters of its
// Accept-Language ("de-AT", "en-US").
std::vector<std::pair<std::string, std::string>> RequestLanguages(const LoopbackServer& server);
// The requests of a whole title parse in German for Austria: the full
// credits, the English title page and the awards asked for in English.
std::vector<std::pair<std::string, std::string>> GermanAustriaTitleRequests();

} // namespace imdbpages
