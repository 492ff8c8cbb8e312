/*
 * Pure decisions for the poster viewer, each answered from the arguments and the collection's
 * shared state without touching a window. PosterFileOfMovie and PosterCaptionOfMovie put the same
 * collection test first, so picture and caption speak of the same thing. The caller supplies the
 * poster test to the slideshow step, which may look names up in the set ListPosterNames builds.
 */
#include "mainwindow/model/PosterViewerRules.h"

#include "app/Folders.h"
#include "collection/MovieFiles.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/NameLookups.h"
#include "collection/RecordOperations.h"
#include "collection/TitleTexts.h"

#include <QDir>

#include <cstdlib>

namespace {

// Outside a collection view a movie of a collection stands for it.
bool ShowsCollection(int movie)
{
    return !Views().ShowCollectionRows && IsInCollection(movie);
}

} // namespace

QString PosterFileOfMovie(int movie)
{
    const MovieStore& store = Store();
    const QString name = ShowsCollection(movie) ? CollectionPictureName(store.collectionId.Signed(movie))
                                                : MoviePictureName(store.movieId.Signed(movie));
    return GetPostersFolder() + QLatin1Char('/') + name;
}

QString PosterCaptionOfMovie(int movie)
{
    if (ShowsCollection(movie))
        return GetMovieCollectionName(movie);
    const QString title = GetDisplayTitle(movie, false);
    const QString year = Store().year[movie];
    return year.isEmpty() ? title : QStringLiteral("%1 (%2)").arg(title, year);
}

QSize FitPosterSize(const QSize& picture, const QSize& screen)
{
    // The height ends at the screen's height, while the width may pass the screen's: 4000 x 1000
    // on 1920 x 1080 first becomes 1920 x 480, then 4320 x 1080.
    int w = picture.width();
    int h = picture.height();
    if (w <= 0 || h <= 0)
        return picture;
    const int W = screen.width();
    const int H = screen.height();
    if (h > H) {
        const double r = double(w) / h;
        w = int(H * r);
        h = H;
    }
    if (w > W) {
        const double r = double(w) / h;
        h = int(W / r);
        w = W;
    }
    if (h < H) {
        const double r = double(w) / h;
        w = int(H * r);
        h = H;
    }
    return {w, h};
}

QSet<QString> ListPosterNames(const QString& folder)
{
    QSet<QString> names;
    // QDir's filter ignores case by default, so ".JPG" matches too; a lookup in the set must use
    // lower case.
    const QStringList files =
        QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files | QDir::Readable, QDir::NoSort);
    for (const QString& file : files)
        names.insert(file.toLower());
    return names;
}

int NextSlideshowRow(int row, int count, const std::function<bool(int row)>& hasPoster)
{
    // At most one round: back at the start row when no other has a poster.
    int next = row;
    for (int step = 0; step < count; ++step) {
        next = next + 1 > count - 1 ? 0 : next + 1;
        // The start row ends the search without being tested. With a count of 0 the loop does not
        // run and the row comes back unchanged.
        if (next == row || hasPoster(next))
            return next;
    }
    return row;
}

PosterClick ClassifyPosterClick(int x, int y, int monitorWidth)
{
    // Tested before the left edge, so the close box wins where the two overlap on a very narrow
    // monitor.
    if (monitorWidth - 60 < x && x < monitorWidth - 10 && y >= 11 && y <= 59)
        return PosterClick::Close;
    return x < 50 ? PosterClick::Previous : PosterClick::Next;
}

bool MovementEndsSlideshow(const QPoint& stored, const QPoint& now)
{
    return std::abs(now.x() - stored.x()) > 3 && std::abs(now.y() - stored.y()) > 3;
}
