#pragma once
// What the movie card shows of a movie and where it stands, as plain
// values: the texts, the rating with its bar style, the link buttons'
// pictures and tooltips, and the card's place in the work area.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

struct AppSettings;

struct MovieCardRating
{
    bool shown = true;       // "ShowRatings" 3 shows none
    int labelNumber = 1021;  // 1021 "IMDb Rating:" or 1075 "User Rating:"
    QString label;
    int value = 0;           // 0-100
    QString text;
    bool green = false;
    bool orange = false;
};

struct MovieCardTrailer
{
    QString pictureName;     // empty: no trailer button
    int tooltipNumber = 0;
};

struct MovieCardContent
{
    QString title;
    QString year, country, runtime, genres, plot, cast, directors, certification;
    QStringList castNames; // the cast, one entry a name (cast is them joined)
    MovieCardRating rating;
    bool titlePageShown = false; // an IMDb or TheMovieDb id
    bool tmdbLogo = false;
    QString titlePageTooltip;
    MovieCardTrailer trailer;
};

MovieCardContent BuildMovieCardContent(int movie, const AppSettings& settings);

// The trailer button for a trailer text: a YouTube address, an IMDb video
// address ("imdb/vi"), or a video file by its extension; anything else none.
MovieCardTrailer MovieCardTrailerFor(const QString& trailer);

// Where the card of that size stands for a pointer at (x, y): one cursor
// height below the pointer, moved left to keep 5 pixels inside the work
// area's right edge, and flipped above the pointer (never above 3 pixels
// plus one cursor height) when it would come within 5 pixels of the
// bottom.
QPoint MovieCardPosition(int x, int y, const QSize& size, int cursorHeight, const QRect& workArea);
