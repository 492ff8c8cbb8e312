#pragma once
// What the controls beside the list show for the current movie: the Play
// button's form, the trailer picture, the link buttons and the loan texts.
// Computed from the store as plain values, so the window only applies them.
#include <QString>

struct PlayButtonForm
{
    int textNumber = 1047;  // "Play", "Browse" (1108) or "TV Series" (1084)
    QString iconFile;       // skin icon file
    bool enabled = false;
    bool playable = false;  // a video file or a web address
};

// From the movie's location and whether it is a TV series.
PlayButtonForm PlayButtonFor(const QString& location, bool tvSeries);

// The trailer picture and its tool tip text number for a trailer text;
// an empty picture name hides it.
struct TrailerForm
{
    QString pictureName;
    int tooltipNumber = 0;
};
TrailerForm TrailerFor(const QString& trailer);

struct LinkButtonsShown
{
    bool imdb = false;
    bool tomato = false;
    bool trailer = false;
    bool webLink = false;
    bool tmdbLogo = false; // the IMDb button shows the TheMovieDb logo
};

// -1 (or detailsShown false) shows none.
LinkButtonsShown LinkButtonsFor(int movie, bool detailsShown, bool showTomatoScore);

struct LoanForm
{
    QString borrower;
    QString dateText;
    QString loanDate; // "%04d%02d%02d", empty when not lent
};
// showDuration: the time since the loan in words, else the date's text.
LoanForm LoanFor(const QString& loan, bool showDuration);

// True when the row of this movie stands for its whole collection in the
// all-movies list.
bool IsCollectionRow(int movie);

// The IMDb button's tooltip: while the button shows TheMovieDb's logo,
// every "IMDb" and then every "IMDB" of the text reads "TheMovieDb".
QString ImdbButtonTooltip(const QString& text, bool tmdbLogo);
