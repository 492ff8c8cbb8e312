#pragma once
// A small TheTVDB API (version 4) on the loopback server, with its artwork
// server: the login (answering "data.token"), the search by remote id, one
// series (222) with its extended record (translations in "eng" and "deu",
// artworks, seasons) and three pages of episodes in the aired order in
// "eng" and "deu", one series (444) whose episode pages name no next page,
// the languages, and the pictures below "/banners/". Data requests need the
// bearer token the login gave. The answers are the files of
// tests/scrapers/fixtures/tvdb (see the README there); series 444 answers
// with the episode pages of 222 without their "next" link.
//
// Searches (/search/remoteid/<id>): tt0903747 gives an episode, then 111
// marked "***Duplicate", then 222; tt0000002 lists only duplicates (111,
// then 333); tt0000003 lists none; any other id answers 404 with the
// service's failure.
// Searches by name (/search?query=<name>&type=series, the name without
// case): "Breaking" lists 222 (2008, "Am Limit" in "deu"), a film, 111
// marked "***Duplicate", 555 (1963), 222 again (2009) and 666 (no year, its
// id only in "id"); "Breaking Point" lists 222 alone; "One Piece" answers
// with the recorded answer of the service (two series, 392276 of 2023 and
// 464521 without a year); "Cut" answers with a cut answer and "Proxy" with
// an HTML page, both with status 200; any other name lists none. A search
// of another type answers 400.
// Series 81189 answers with the recorded series record and the recorded
// episodes page (tests/scrapers/fixtures/tvdb/recorded) in "eng".
//
// Episodes of 222 (S season, E episode; first-aired year), pages 0 to 2:
//   page 0: S1E1 (2008, translated into "deu"), S1E2 (2008, no "deu"
//           translation: name and overview null), an episode with
//           seasonNumber null, S1 episode 0, S2E1 (2009)
//   page 1: S2E2 (2010), S0E1 (no date)
//   page 2: S3E1 (2012), S1E3 ("eng" overview with a quote, a CR LF and an
//           "é")
// Season posters of 222 (all "eng"): season 1 one poster; season 2 one that
// answers 404, then two that download (widths 202 and 203); season 3 one;
// one of the DVD order's season 1 (205); season 9 one; one of a season the
// record does not list. Pictures are JPEGs whose width tells them apart
// (see the constants).
#include "tests/scrapers/support/WebTestEnvironment.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class TvdbFixtureSite
{
public:
    explicit TvdbFixtureSite(WebTestEnvironment& env);

    static constexpr const char* Token = "tok123";
    static constexpr int BannerWidth = 758;
    static constexpr int PosterWidth = 680;
    // Season posters are 201 wide for season 1, 202 and 203 for season 2 (in
    // answer order), 204 for season 3, 205 for the DVD order's season 1, 209
    // for season 9.

    // How the JSON answers are laid out: as the fixture files are, compact
    // (one line) or indented.
    enum class Layout { AsStored, Compact, Indented };
    Layout layout = Layout::AsStored;

    // The login answers 401 with the service's failure.
    bool refuseLogin = false;
    // When not empty, the login also needs this subscriber PIN.
    std::string requiredPin;
    // The login gives this token (one the data requests refuse, when changed).
    std::string loginToken = Token;
    // Languages whose episode pages answer 400 with the service's failure.
    std::set<std::string> failingLanguages;
    // Paths (without query) and exact targets (with query) that answer 404
    // with the service's failure.
    std::set<std::string> failing;
    // Targets whose answer is replaced by this text (status 200).
    std::map<std::string, std::string> replaced;

    // Every request to the API (login included) and to the artwork server.
    std::vector<RecordedRequest> ApiRequests() const;
    std::vector<std::string> ApiTargets() const;
    std::vector<std::string> ArtworkTargets() const;

private:
    CannedReply Answer(const RecordedRequest& request) const;
    CannedReply DataAnswer(const std::string& target, const std::string& path) const;
    CannedReply Json(std::string body, int status = 200) const;
    CannedReply Artwork(const std::string& path) const;
    WebTestEnvironment& m_env;
};
