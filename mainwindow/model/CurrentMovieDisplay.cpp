/*
 * Turns a movie's stored texts and a few settings into plain display values, without writing to
 * the store or the window. Apart from the shared web address test, the functions do not call each
 * other, so the window may ask for them in any order. A missing text leads to a hidden, disabled
 * or empty result instead of an error.
 */
#include "mainwindow/model/CurrentMovieDisplay.h"

#include "app/AppSettings.h"
#include "collection/DateTexts.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "vocabulary/OtherTables.h"

namespace {

bool IsWebAddress(const QString& text)
{
    return text.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive)
           || text.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive)
           || text.startsWith(QStringLiteral("www."), Qt::CaseInsensitive);
}

} // namespace

PlayButtonForm PlayButtonFor(const QString& location, bool tvSeries)
{
    PlayButtonForm form;
    const bool video = !location.isEmpty() && IsVideoFile(location);
    const bool web = IsWebAddress(location);
    form.playable = video || web;
    // A location that is both a web address and a video file keeps the Play or TV Series form;
    // Browse is for an address that is no video file, and it comes before the series test.
    if (web && !video) {
        form.textNumber = 1108;
        form.iconFile = QStringLiteral("browse.ico");
        form.enabled = true;
    } else if (tvSeries) {
        form.textNumber = 1084;
        form.iconFile = QStringLiteral("tv.ico");
        // A series button stays enabled even with an empty location, while playable is then false.
        form.enabled = true;
    } else {
        form.textNumber = 1047;
        form.iconFile = QStringLiteral("play.ico");
        form.enabled = form.playable;
    }
    return form;
}

TrailerForm TrailerFor(const QString& trailer)
{
    if (trailer.isEmpty())
        return {};
    // A text holding both words counts as YouTube, since that test comes first.
    if (trailer.contains(QStringLiteral("youtube"), Qt::CaseInsensitive))
        return {QStringLiteral("IDP_YOUTUBE"), 1091};
    if (trailer.contains(QStringLiteral("imdb"), Qt::CaseInsensitive))
        return {QStringLiteral("IDP_TRAILER"), 1090};
    return {QStringLiteral("IDP_LOCAL_TRAILER"), 3227};
}

LinkButtonsShown LinkButtonsFor(int movie, bool detailsShown, bool showTomatoScore)
{
    LinkButtonsShown shown;
    // The range test must come before the indexing below.
    if (!detailsShown || movie < 0 || movie >= Store().SlotCount())
        return shown;
    const MovieStore& store = Store();
    shown.tmdbLogo = !store.tmdbId[movie].isEmpty();
    // An id of TheMovieDb alone is enough to show this button, so tmdbLogo has to be set first.
    shown.imdb = !store.imdbId[movie].isEmpty() || shown.tmdbLogo;
    shown.tomato = showTomatoScore && !store.tomatoesLink[movie].isEmpty();
    shown.trailer = !store.trailer[movie].isEmpty();
    shown.webLink = !store.webLink[movie].isEmpty();
    return shown;
}

LoanForm LoanFor(const QString& loan, bool showDuration)
{
    LoanForm form;
    form.borrower = GetLoanedTo(loan);
    // Without a borrower both date texts stay empty too.
    if (form.borrower.isEmpty())
        return form;
    form.loanDate = GetLoanDate(loan);
    form.dateText = showDuration ? FormatElapsedTime(form.loanDate) : GetLoanDateText(loan);
    return form;
}

bool IsCollectionRow(int movie)
{
    const MovieViews& views = Views();
    return Settings().ShowCollections && !views.ShowCollectionRows && IsInCollection(movie)
           && (!views.ShowResultRows || views.ResultsFiltered);
}

QString ImdbButtonTooltip(const QString& text, bool tmdbLogo)
{
    if (!tmdbLogo)
        return text;
    QString reworded = text;
    // Both replacements are case sensitive, so a lower-case "imdb" stays as it is.
    reworded.replace(QStringLiteral("IMDb"), QStringLiteral("TheMovieDb"));
    reworded.replace(QStringLiteral("IMDB"), QStringLiteral("TheMovieDb"));
    return reworded;
}
