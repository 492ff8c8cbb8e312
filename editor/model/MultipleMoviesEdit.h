#pragma once
// The write rules of the multiple-movies editor, free of widgets: the values
// a dialog starts with (those of the first selected movie) and the write of
// the marked properties into every selected movie. Locked movies take
// nothing but a change of the lock. User-interface thread only.
#include <QList>
#include <QString>

// One mark per property the user can touch.
enum MultiEditMark : quint32 {
    MarkSource = 1u << 0,
    MarkService = 1u << 1,
    MarkSystem = 1u << 2,
    MarkRegion = 1u << 3,
    MarkCodec = 1u << 4,
    MarkContainer = 1u << 5,
    MarkMedium = 1u << 6,
    MarkCase = 1u << 7,
    MarkResolution = 1u << 8,
    MarkWatchCount = 1u << 9,
    MarkLastPlayed = 1u << 10,
    MarkShortList = 1u << 11,
    MarkOwn = 1u << 12,
    MarkFavourite = 1u << 13,
    MarkWishList = 1u << 14,
    MarkLocation = 1u << 15,
    MarkComments = 1u << 16,
    MarkSpokenLanguages = 1u << 17,
    MarkGenres = 1u << 18,
    MarkAudioStreams = 1u << 19,
    MarkAspectRatio = 1u << 20,
    MarkFeatures = 1u << 21, // menus and extras together
    MarkSubtitles = 1u << 22,
    MarkRating = 1u << 23,
    MarkCollection = 1u << 24,
    MarkTags = 1u << 25,
    MarkPrice = 1u << 26,
    MarkSwap = 1u << 27,
    MarkLock = 1u << 28,
};

struct MultiEditValues
{
    int cinema = 0; // kept, never written
    int source = 0;
    int service = 0;
    int videoSystem = 0;
    int region = 0;
    int codec = 0;
    int container = 0;
    int medium = 0;
    int caseType = 0;
    int aspectRatio = 0;
    int userRating = 0; // tenths, 0..100
    qint32 collectionId = -1;
    int watchCount = 0;
    bool lock = false;
    bool wishList = false;
    bool own = false;
    bool shortList = false;
    bool favourite = false;
    bool menus = false;
    bool extras = false;
    bool swap = false;
    bool keepExistingTags = true;
    QString resolution;
    QString location;
    QString comments;
    QString price;      // as typed, with the locale's monetary decimal point
    QString lastPlayed; // "%04d%02d%02d" or empty
    QString tags;       // tag ids joined by ","
    QString spokenLanguages;
    QString genres;
    QString subtitleLanguages;
    QString audioFormats;
    QString audioLanguages;
};

// The values of the movie's columns, as the dialog opens with them: no tags,
// keep-existing-tags on, swap off.
MultiEditValues ReadMultiEditValues(int movie);

// The price text in cents: the monetary decimal point read as ".", the
// leading number (0 when none) + 0.00001, times 100, truncated.
quint32 PriceTextToCents(const QString& text, const QString& monetaryDecimalPoint);

// Writes the marked properties into every movie of the selection, in order;
// a locked movie (after the lock was written) takes nothing else. The
// watched cache of every collection a written movie was in or went to is
// recomputed, and DatabaseModified set when anything was written. Returns
// the number of properties written over all movies.
int ApplyMultipleMoviesEdit(const QList<int>& selection, const MultiEditValues& values, quint32 marks);
