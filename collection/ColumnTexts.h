#pragma once
// The column ids 0 to 63, the program's field vocabulary (list columns,
// export and print columns, sort setting), with their headings and the text
// of one movie in each column.
#include <QString>

namespace ColumnId {
enum : int {
    Number = 0, Title = 1, Year = 2, Country = 3, Runtime = 4, Genres = 5, Loaned = 6, Cast = 7,
    ImdbRating = 8, Storyline = 9, Directors = 10, Seen = 11, Certification = 12, Location = 13,
    Medium = 14, SpokenLanguages = 15, AlsoKnownAs = 16, VideoCodec = 17, ImdbId = 18, Discs = 19,
    Comments = 20, Subtitles = 21, WishList = 22, Own = 23, DateAdded = 24, Region = 25,
    UserRating = 26, Resolution = 27, ThreeD = 28, Studio = 29, Source = 30, Value = 31,
    Collection = 32, CoverPath = 33, CustomNumber = 34, AudioStreams = 35, AspectRatio = 36,
    FileSize = 37, CustomField1 = 38, CustomField2 = 39, Color = 40, Awards = 41, Trailer = 42,
    ShortList = 43, Writers = 44, Composers = 45, ExternalDrive = 46, Metascore = 47,
    LastPlayed = 48, Top250 = 49, CriticsScore = 50, EanUpc = 51, Hdr = 52, Tagline = 53,
    FrameRate = 54, Container = 55, TmdbId = 56, BitDepth = 57, Version = 58, Tags = 59,
    PlayCount = 60, AudienceScore = 61, Favorite = 62, Case = 63,
};
inline constexpr int Count = 64;
} // namespace ColumnId

// The text of one movie in a column. row: the movie's list row (column 0 in
// row-number mode); numberWidth: minimum width of column 0; escapeAmpersands:
// "&" doubled for list controls; maximumLength: -1 for none, else a text of
// that length or longer keeps its first maximumLength - 1 characters;
// collectionNameWanted: the title column of a collection row shows the
// collection's name. An id outside 0-63 gives "Missing case in GetColumnText()".
QString GetColumnText(int column, int movie, int row = 0, int numberWidth = 0,
                      bool escapeAmpersands = false, int maximumLength = -1,
                      bool collectionNameWanted = false);

// The heading of a column (the user's names for the custom fields); empty for
// an id outside 0-63. removeColons drops every ":"; otherwise ensureColon
// appends ":" unless the heading ends with "." or ":".
QString GetColumnCaption(int column, bool removeColons, bool ensureColon);

// The sort type inside an opened collection by SortInGroupsMode: 1 number,
// 2 and 3 year, else title; mode 3 sorts descending.
int GetSortInGroupsLevel();
bool IsSortInGroupsMode3();

// Name of a language picker position: 0-54 built-in, 55-64 custom languages.
QString GetLanguageName(int position);
