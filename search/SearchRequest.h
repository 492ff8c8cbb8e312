#pragma once
// A search request: a type code, a text whose form depends on the type, and
// flag bits. The search sheet, the filter menu, the quick search, the
// start-up filter and the movie editor write requests; the search engine
// (SearchEngine.h) runs them. Widget-free.
#include <QString>
#include <QtGlobal>

namespace SearchFlag {
enum : quint32 {
    Exact = 1,             // actor or character name equal to the text
    MatchCase = 2,         // text comparisons keep case
    WholeWord = 4,         // each word must stand as a whole word
    AllOf = 8,             // genres: every code of the text
    AlternativeTitles = 16, // title: the alternative-titles text too
    NoneOf = 32,           // genres: none of the codes of the text
};
} // namespace SearchFlag

// The type codes: 0-28, 53 and 55 are search pages, 30-54 the filters, 34
// all movies (never run through the engine).
namespace SearchType {
enum : qint32 {
    Title = 0, Number = 1, Genres = 2, Actor = 3, Character = 4, Director = 5, Writer = 6,
    Composer = 7, Year = 8, Certification = 9, Country = 10, Codec = 11, Languages = 12,
    AudioStreams = 13, AudioFormats = 14, Comments = 15, Location = 16, Collection = 17, Tags = 18,
    Version = 19, Medium = 20, Subtitles = 21, Rating = 22, CustomFields = 23, Borrower = 24,
    Awards = 25, Files = 26, SeriesStatus = 27, Global = 28,
    WishList = 30, NotSeen = 31, Seen = 32, Owned = 33, AllMovies = 34, Loaned = 36, TvSeries = 37,
    Sd = 38, Hd = 39, MoviesOnly = 40, ThreeD = 41, Invert = 42, MediaFiles = 43, Discs = 44,
    ShortList = 45, SeenSeries = 46, UnseenSeries = 47, Uhd = 48, Top250 = 49, Collections = 50,
    ExternalId = 53, Favorites = 54, EanUpc = 55,
};
} // namespace SearchType

struct SearchRequest
{
    qint32 type = SearchType::Title;
    QString text;
    quint32 flags = 0;
};

// The request that the search sheet leaves behind (process-wide).
SearchRequest& SheetSearchRequest();

// The name part of the last actor request (process-wide): the window title
// shows it and the movie editor driver runs it again after an edit.
extern QString LastActorSearch;
