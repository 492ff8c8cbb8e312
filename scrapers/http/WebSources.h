#pragma once
// Which web source an address belongs to, and the request header lines each
// source expects, in the order they are sent.
#include <QByteArray>
#include <QList>
#include <QString>

enum class WebSource { Other, TheTvdb, TheMovieDb, Imdb };

// The session's browser user agent.
extern const char* const BrowserUserAgent;

// Whether the address is on the service at serviceAddress: the same scheme,
// host (without case) and port; the path does not matter. An address that
// merely mentions the service's name elsewhere is not on it.
bool IsOnService(const QString& url, const QString& serviceAddress);

// The source whose configured address (TvdbApi, TmdbApi, ImdbSite) the
// address is on; Other for every other address. Only TheTVDB's address
// gets the bearer token.
WebSource WebSourceOfAddress(const QString& url);

// The IMDb culture of the scraper options: the culture code of the language
// (outside 0..68 counts as 0; the country outside 0..70 as 0), except French
// in Canada "fr-CA", German in Austria "de-AT", English in the United
// Kingdom "en-GB".
QString ImdbCultureCode(int language, int country);

// The header lines of a source: TheTVDB "Accept", "Authorization: Bearer
// <token>", "Accept-Language: <tvdbLanguage>"; TheMovieDb "Accept"; IMDb
// "Accept", its own "User-Agent" and "Accept-Language: <culture>,en-US;q=0.8";
// nothing for other sources.
QList<QByteArray> SourceHeaderLines(WebSource source, const QString& tvdbToken, const QString& tvdbLanguage,
                                    const QString& imdbCulture);

// The header lines of file downloads ("Accept" and "User-Agent") and of the
// TheTVDB login ("Accept", "User-Agent", "Content-Type").
QList<QByteArray> FileDownloadHeaderLines();
QList<QByteArray> TvdbLoginHeaderLines();
