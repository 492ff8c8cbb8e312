#pragma once
// Small helpers on web addresses, ids and texts that the scrapers share.
#include <QString>

// Rewrites the crop ("_CR") and size ("_UX" or "_UY") parts after "_V1_" of
// an IMDb picture address for a picture of width x height; addresses
// without "_V1_" stay as they are.
void ResizeImdbImageUrl(QString& url, int width, int height);

// Seven or eight digits, after a leading "tt" (exact case) is removed.
bool IsImdbIdText(const QString& text);

// "movie/" or "tv/" (exact case) followed by digits only ("movie/" alone
// counts).
bool IsTmdbIdText(const QString& text);

// Every "IMDb", then every "IMDB", becomes "TheMovieDb" (longForm) or "TMDb".
void ImdbToTmdbWording(QString& text, bool longForm);
