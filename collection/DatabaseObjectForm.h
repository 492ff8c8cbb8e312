#pragma once
// Reading the object form of a database file (the text begins with "{"):
// every top-level entry is found by the first occurrence of its key, so the
// entries may stand in any order. Values are cut from the text as they stand
// and unescaped field by field.
#include <QStringView>
#include <utility>
#include <vector>

struct DatabaseLoadState;

// The file's version: the number of the top-level "version" value.
int ObjectFormVersion(QStringView text);

void ReadObjectTags(DatabaseLoadState& state, QStringView text);
void ReadObjectCollections(DatabaseLoadState& state, QStringView text);
// Normal load only: the five custom value lists.
void ReadObjectCustomLists(QStringView text, int version);
void ReadObjectPeople(DatabaseLoadState& state, QStringView text);

// Where the movie objects of the "movies" array lie: each from its "{" up to
// (not including) the first "}" after it (no value holds a raw brace).
struct MovieObjectSpans
{
    std::vector<std::pair<qsizetype, qsizetype>> objects; // start, end
    bool keyFound = false;
    // The array ends with a "]" and its last object is closed before it.
    bool closed = false;
};
MovieObjectSpans FindMovieObjects(QStringView text);

// Decodes every movie object into a new slot, in file order.
void WalkObjectMovies(DatabaseLoadState& state, QStringView text, const MovieObjectSpans& movies);
