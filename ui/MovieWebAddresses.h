#pragma once
// The web pages of a movie that the link buttons of the main window and the
// movie editor, the hot spots and the web search open. Each address keeps
// the host of its site setting ("ImdbSite", "TmdbSite", "RottenTomatoesSite",
// "WebSearchSite"); the movie's stored texts only ever become a path or the
// encoded search query, never a host or a scheme. An empty URL means there
// is nothing to open.
#include <QString>
#include <QUrl>

struct AppSettings;

// TheMovieDb's "/tv/<id>" or "/movie/<id>" when the movie has a TheMovieDb
// id, else IMDb's "/title/tt<digits>" (a stored "tt" is not doubled).
QUrl TitlePageUrl(const AppSettings& settings, const QString& tmdbId, const QString& imdbId, bool series);

// The review site followed by the movie's link, which must be a path
// starting with "/".
QUrl ReviewPageUrl(const AppSettings& settings, const QString& link);

// IMDb's critic reviews page of the id.
QUrl CriticReviewsUrl(const AppSettings& settings, const QString& imdbId);

// The web search "/search?q=" for the title, spaces as "+" and every other
// character that a query cannot hold percent-encoded.
QUrl WebSearchUrl(const AppSettings& settings, const QString& title);

// A person's page: "/person/<id>" on TheMovieDb for a "tmdb-<digits>" key,
// else "/name/nm<digits>" on IMDb for an IMDb key (digits, with or without
// "nm"); a leading "c" (the user's own photo) is ignored. Any other key -
// empty, "x…", or holding anything but those forms - gives an empty URL.
QUrl PersonPageUrl(const AppSettings& settings, const QString& key);
