#pragma once
// Decoding of one movie record: the values of its keys (the keys of
// ColumnKeys: title, year, genres, audio, cast, plot, comments, loaned,
// rating, tagline, custom-fields) cut into sub-fields and written into a new
// slot of the store, with the rules of the file's version.
#include <QStringView>
#include <array>
#include <bitset>

struct DatabaseLoadState;

// Positions in ColumnKeys.
enum MovieKey {
    KeyTitle,
    KeyYear,
    KeyGenres,
    KeyAudio,
    KeyCast,
    KeyPlot,
    KeyComments,
    KeyLoaned,
    KeyRating,
    KeyTagline,
    KeyCustomFields,
    MovieKeyCount
};

// The values of one record by key; a missing key is an empty value.
using MovieKeyValues = std::array<QStringView, MovieKeyCount>;
// The keys to decode; the others keep the new slot's defaults.
using MovieKeySet = std::bitset<MovieKeyCount>;

// The keys that a file of the state's version holds in the object form:
// all but "audio" before version 21, "comments" before 13 and "rating"
// before 45.
MovieKeySet ObjectFormKeys(int version);

// Appends a slot and decodes the keys of the set into it, in key order. A
// free-slot title ("#", from version 5) ends the record at once. Then ends
// the record: in merge mode a duplicate (by IMDb id) is removed again, and a
// kept record gets a new movie id with its pictures and series data copied.
void DecodeMovieRecord(DatabaseLoadState& state, const MovieKeyValues& values, const MovieKeySet& keys);

// Decodes the keys of the set into the slot, which holds its defaults
// already, in key order: what DecodeMovieRecord does between appending the
// slot and ending the record. It touches only the slot's own cells and the
// state (its running counter, counts and findings), so that threads with
// copies of the state may decode distinct slots at once. False for a free
// slot.
bool DecodeMovieRecordAt(DatabaseLoadState& state, int slot, const MovieKeyValues& values, const MovieKeySet& keys);

// Hands what the records found (DatabaseLoadState's findings) to the
// program's globals: the modified mark and the last movie id.
void PublishRecordFindings(const DatabaseLoadState& state);
