/*
 * Holds one row for each genre and splits the rows into parallel name and code tables, so that one
 * index reads both. FindGenreCode turns a stored character into that index, and GenreTexts ties
 * the index to a translated text. Position links them all: a row that moved would show another
 * genre's translation.
 */
#include "vocabulary/GenreTables.h"

#include "vocabulary/TableColumns.h"

namespace {

struct GenreRow
{
    int index;
    QStringView code;
    QStringView name;
};

constexpr GenreRow kGenres[] = {
    {0,  u"A", u"Action"},
    {1,  u"T", u"Thriller"},
    {2,  u"H", u"Horror"},
    {3,  u"D", u"Drama"},
    {4,  u"S", u"Sci-Fi"},
    {5,  u"M", u"Music"},
    {6,  u"K", u"Comedy"},
    {7,  u"V", u"Adventure"},
    {8,  u"O", u"War"},
    {9,  u"F", u"Fantasy"},
    {10, u"!", u"Crime"},
    {11, u"C", u"Animation"},
    {12, u"I", u"Family"},
    {13, u"U", u"Documentary"},
    {14, u"W", u"Western"},
    {15, u"R", u"Romance"},
    {16, u"Y", u"Mystery"},
    {17, u"N", u"News"},
    {18, u"P", u"Sport"},
    {19, u"G", u"History"},
    {20, u"@", u"Biography"},
    {21, u"X", u"Adult"},
    {22, u"#", u"TV-Series"},
    {23, u"s", u"Short"},
    {24, u"f", u"Film-Noir"},
    {25, u"m", u"Musical"},
    {26, u"r", u"Reality-TV"},
    {27, u"g", u"Game-Show"},
    {28, u"t", u"Talk-Show"},
    // Custom genres 1 to 10.
    {29, u"1", u"Custom #1"},
    {30, u"2", u"Custom #2"},
    {31, u"3", u"Custom #3"},
    {32, u"4", u"Custom #4"},
    {33, u"5", u"Custom #5"},
    {34, u"6", u"Custom #6"},
    {35, u"7", u"Custom #7"},
    {36, u"8", u"Custom #8"},
    {37, u"9", u"Custom #9"},
    {38, u"0", u"Custom #10"},
};
static_assert(vocabulary_detail::NumberedInOrder(kGenres));

constexpr auto kGenreNames = vocabulary_detail::Column(kGenres, &GenreRow::name);
constexpr auto kGenreCodes = vocabulary_detail::Column(kGenres, &GenreRow::code);

} // namespace

constinit const TextTable GenreNames = kGenreNames;
constinit const TextTable GenreCodes = kGenreCodes;
// Covers texts 2100 to 2128, so Western, index 14, has 2114. The last argument is false because
// entry 0 is a real genre: DisplayName answers a bad index with an empty text and not with
// "Action".
constinit const TranslatedTable GenreTexts{kGenreNames, 2100, 0, BuiltInGenreCount, false};

int FindGenreCode(QChar code)
{
    return FindCodeIndex(GenreCodes, code);
}
