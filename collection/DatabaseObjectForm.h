#pragma once
// Reading the object form of a database file (the text begins with "{"):
// every top-level entry is found by the first occurrence of its key, so the
// entries may stand in any order. Values are cut from the text as they stand
// and unescaped field by field.
#include "collection/ObjectFormOutline.h"

#include <QStringView>
#include <utility>
#include <vector>

struct DatabaseLoadState;

// The file's version: the number of the top-level "version" value.
int ObjectFormVersion(QStringView text);

// Each reader takes its key and the end of its array from the text's
// outline.
void ReadObjectTags(DatabaseLoadState& state, QStringView text, const ObjectFormOutline& outline);
void ReadObjectCollections(DatabaseLoadState& state, QStringView text, const ObjectFormOutline& outline);
// Normal load only: the five custom value lists.
void ReadObjectCustomLists(QStringView text, int version, const ObjectFormOutline& outline);
void ReadObjectPeople(DatabaseLoadState& state, QStringView text, const ObjectFormOutline& outline);

// Where the movie objects of the "movies" array lie: each from its "{" up to
// (not including) the first "}" after it (no value holds a raw brace).
struct MovieObjectSpans
{
    std::vector<std::pair<qsizetype, qsizetype>> objects; // start, end
    bool keyFound = false;
    // The array ends with a "]" and its last object is closed before it.
    bool closed = false;
};
// The array's key, its braces and its end are taken from the text's outline;
// without one, the outline is made first.
MovieObjectSpans FindMovieObjects(QStringView text, const ObjectFormOutline& outline);
MovieObjectSpans FindMovieObjects(QStringView text);

// Decodes every movie object into a new slot, in file order.
void WalkObjectMovies(DatabaseLoadState& state, QStringView text, const MovieObjectSpans& movies);
// Outside merge mode: the same walk, with the people arrays read beside it
// on a thread of their own (their text is then given back as
// ReleaseTextOutsideMovies does), and put into the store after it. With
// tagsAndCollections (records that name their collection by id, version 68
// on), the tags and collections are read into the store on that thread
// first: no record's decode reads them.
void WalkObjectMoviesBesidePeople(DatabaseLoadState& state, QStringView text, const ObjectFormOutline& outline,
                                  const MovieObjectSpans& movies, bool tagsAndCollections);

// Once everything but the movie objects is read (the lists before and after
// the movie array), the memory of the text outside the objects is given
// back where the load gives back what it decoded (releaseDecodedMovies):
// the decode then grows the store with only the objects' text held.
void ReleaseTextOutsideMovies(const DatabaseLoadState& state, QStringView text, const MovieObjectSpans& movies);
