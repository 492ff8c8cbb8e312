#pragma once
// The rules of the poster viewer that need no window: which poster file and
// caption a movie of the shown list gets, how a poster is fitted to the
// screen, where a slideshow goes next, and what a click or a mouse movement
// means. Reads the collection and its views: user-interface thread only.
#include <QPoint>
#include <QSet>
#include <QSize>
#include <QString>

#include <functional>

// The poster file of a movie: outside a collection view, a movie of a
// collection shows its collection's poster ("c%06d.jpg" of the collection
// id); otherwise its own ("%06d.jpg" of the movie number), in the Posters
// folder.
QString PosterFileOfMovie(int movie);

// The caption under a poster: the collection's name for a collection's
// poster, else the title with " (year)" when the year text is not empty.
QString PosterCaptionOfMovie(int movie);

// The poster of w x h fitted to the screen of W x H in three steps, each
// from the proportion before it, sizes cut to integers: taller than the
// screen -> the screen's height; then wider than the screen -> the screen's
// width; then lower than the screen -> the screen's height again. A picture
// without pixels keeps its size.
QSize FitPosterSize(const QSize& picture, const QSize& screen);

// The names (lower case) of the ".jpg" files of a folder; listed once when
// the viewer opens, so the slideshow never tests a file per row.
QSet<QString> ListPosterNames(const QString& folder);

// The row a slideshow shows next after `row` of `count`: the next row,
// wrapping to 0, whose poster exists; `row` itself when no other has one.
int NextSlideshowRow(int row, int count, const std::function<bool(int row)>& hasPoster);

enum class PosterClick { Close, Previous, Next };

// A click at (x, y) of the viewer whose monitor is `monitorWidth` wide:
// inside the close box (monitorWidth - 60 < x < monitorWidth - 10 and
// 11 <= y <= 59) closes, left of x = 50 steps back, anywhere else on.
PosterClick ClassifyPosterClick(int x, int y, int monitorWidth);

// A slideshow's mouse movement closes it only when the pointer moved more
// than 3 pixels along both axes from where it was when the guard ended.
bool MovementEndsSlideshow(const QPoint& stored, const QPoint& now);
