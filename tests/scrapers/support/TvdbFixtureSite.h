#pragma once
// A small TheTVDB API (version 2) on the loopback server, with its artwork
// server: the login, series searches by IMDb id, one series (222) in "de"
// and "en" with three pages of episodes and season posters, one series (444)
// whose episode pages name no last page, the languages, and the pictures
// below "/banners/". Data requests need the bearer token the login gave.
// The answers are the files of tests/scrapers/fixtures/tvdb (series 444
// answers with the episode pages of 222 without their "links").
//
// Searches: tt0903747 gives 222 after one "***Duplicate" result; tt0000002
// lists only duplicates (111, then 333); tt0000003 lists none; any other id
// answers 404 with an "Error".
//
// Episodes of 222 (S season, E episode; first-aired year):
//   page 1: S1E1 (2008, translated into "de"), S1E2 (2008, "de" answer has
//           no translation: overview null, language "en"), an episode with
//           airedSeason null, S1 episode 0, S2E1 (2009)
//   page 2: S2E2 (2010), S0E1 (no date)
//   page 3: S3E1 (2012), S1E3 (overview with an escaped quote, an escaped
//           line break and a \u escape)
// Season posters of 222: season 1 one poster; season 2 one that answers 404,
// then two that download (widths 202 and 203); season 3 one; one entry with
// an empty subKey; season 9 one. Pictures are JPEGs whose width tells them
// apart (see the constants).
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
    // answer order), 204 for season 3, 205 for the empty subKey, 209 for
    // season 9.

    // The login answers 401 with an "Error".
    bool refuseLogin = false;
    // The login gives this token (one the data requests refuse, when changed).
    std::string loginToken = Token;
    // Languages whose series and episodes answers hold an "Error" (status 200).
    std::set<std::string> failingLanguages;
    // Paths (without query) and exact targets (with query) that answer 404
    // with an "Error".
    std::set<std::string> failing;
    // Targets whose answer is replaced by this text (status 200).
    std::map<std::string, std::string> replaced;

    // Every request to the API (login included) and to the artwork server.
    std::vector<RecordedRequest> ApiRequests() const;
    std::vector<std::string> ApiTargets() const;
    std::vector<std::string> ArtworkTargets() const;

private:
    CannedReply Answer(const RecordedRequest& request) const;
    CannedReply Artwork(const std::string& path) const;
    WebTestEnvironment& m_env;
};
