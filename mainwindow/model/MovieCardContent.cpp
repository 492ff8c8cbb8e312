/*
 * Collects what a movie card shows from the movie store and works out where the card goes on the
 * screen. BuildMovieCardContent turns one slot's stored codes and ids into display texts, leaving
 * the score to RatingOf and the trailer icon to MovieCardTrailerFor. MovieCardPosition is
 * independent of the content and needs just the card's size.
 */
#include "mainwindow/model/MovieCardContent.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "collection/CastTexts.h"
#include "collection/FieldTexts.h"
#include "collection/MovieStore.h"
#include "collection/NameLookups.h"
#include "collection/TitleTexts.h"
#include "mainwindow/model/WholeNamesText.h"
#include "scrapers/http/WebIds.h"
#include "vocabulary/DisplayNames.h"
#include "vocabulary/OtherTables.h"

namespace {

// Reads a stored unsigned number as signed, so 0xFFFFFFFF becomes -1 and can be clamped instead of
// counting as huge.
int Signed(quint32 value)
{
    return static_cast<int>(static_cast<qint32>(value));
}

QString TmdbWorded(QString text)
{
    ImdbToTmdbWording(text, false);
    return text;
}

MovieCardRating RatingOf(int movie, const AppSettings& settings)
{
    const MovieStore& store = Store();
    const int mode = settings.ShowRatings;
    MovieCardRating rating;
    rating.shown = mode != 3;
    const bool hasTmdb = !store.tmdbId[movie].isEmpty();
    int value = Signed(mode == 1 ? store.userRating[movie] : store.imdbRating[movie]);
    // Must be read before the 1000 is taken off: with a TMDb id, a stored 75 sets the mark, while
    // 1075 does not, though both show as 7.5.
    const bool tmdbMark = hasTmdb && value < 1000;
    if (value >= 1000)
        value -= 1000;
    const bool votes = settings.ShowNumberOfVotes != 0 && mode != 1;
    rating.text = FormatRating(value / 10.0, false, votes ? Signed(store.imdbVotes[movie]) : 0);
    // The bar needs 0-100, so a negative rating gives an empty bar; the text above is made from
    // the unclamped value.
    rating.value = std::clamp(value, 0, 100);
    rating.orange = mode == 1;
    rating.green = tmdbMark && mode != 1;
    rating.labelNumber = mode == 1 ? 1075 : 1021;
    rating.label = GetText(rating.labelNumber);
    // Tests the stored rating again, since value has already lost its 1000.
    if (mode != 1 && hasTmdb && Signed(store.imdbRating[movie]) < 1000)
        rating.label = TmdbWorded(rating.label);
    return rating;
}

} // namespace

MovieCardTrailer MovieCardTrailerFor(const QString& trailer)
{
    if (trailer.isEmpty())
        return {};
    // The tests run in order, so an address containing "youtube" gets that icon even if it also
    // ends like a video file.
    if (trailer.contains(QStringLiteral("youtube")))
        return {QStringLiteral("IDP_YOUTUBE"), 1091};
    if (trailer.contains(QStringLiteral("imdb/vi")))
        return {QStringLiteral("IDP_TRAILER"), 1090};
    if (IsVideoFile(trailer))
        return {QStringLiteral("IDP_LOCAL_TRAILER"), 3227};
    return {};
}

MovieCardContent BuildMovieCardContent(int movie, const AppSettings& settings)
{
    MovieCardContent card;
    const MovieStore& store = Store();
    // An unknown slot returns the default card before any list is indexed.
    if (movie < 0 || movie >= store.SlotCount())
        return card;
    card.title = GetDisplayTitle(movie, false);
    card.year = store.year[movie];
    card.plot = store.plot[movie];
    card.country = CountryDisplayName(store.country[movie]);
    card.runtime = FormatDuration(std::max(0, Signed(store.runningTime[movie])),
                                  settings.ShowDurationInHoursMinutes != 0);
    card.genres = GenreCodesToText(store.genres[movie]);
    card.cast = FormatCastList(store.cast[movie]);
    card.castNames = CastEntries(store.cast[movie]);
    card.directors = DirectorIdsToText(store.directors[movie], false);
    card.certification = store.certification[movie];
    card.rating = RatingOf(movie, settings);
    card.tmdbLogo = !store.tmdbId[movie].isEmpty();
    card.titlePageShown = card.tmdbLogo || !store.imdbId[movie].isEmpty();
    const QString titlePage = GetText(SharedText::ShowMovieOnImdb);
    card.titlePageTooltip = card.tmdbLogo ? TmdbWorded(titlePage) : titlePage;
    card.trailer = MovieCardTrailerFor(store.trailer[movie]);
    return card;
}

// Places the card below the cursor, or above it when the bottom lacks room. In a 1920x1080 area at
// the origin, a 400x300 card at (1600, 900) with a cursor height of 20 moves left to x 1515. Its
// bottom would reach 1220, past 1075, so y becomes 577 and the result is (1515, 597), ending 3
// pixels above the starting y.
QPoint MovieCardPosition(int x, int y, const QSize& size, int cursorHeight, const QRect& workArea)
{
    // Right and bottom edges are exclusive, as the work area's are.
    const int right = workArea.x() + workArea.width();
    const int bottom = workArea.y() + workArea.height();
    if (x + size.width() > right - 5)
        x = right - 5 - size.width();
    if (y + cursorHeight + size.height() > bottom - 5)
        y = std::max(3, y - cursorHeight - size.height() - 3);
    return QPoint(x, y + cursorHeight);
}
