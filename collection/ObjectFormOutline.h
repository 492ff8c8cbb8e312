#pragma once
// What the object-form readers look for across a whole database file, found
// in one pass over its text on all cores: its top-level keys, and every
// brace and closing square bracket (the movie array's objects run between
// braces and the array ends at the first "]" after its key). Each further
// pass over a large file costs about as much as the first: memory, not the
// cores, sets the pace.
#include "collection/TopLevelKeyPositions.h"

#include <QStringView>
#include <cstddef>
#include <memory>

// Positions in the text, in order. Their memory is made without being
// cleared and is first written by the threads that fill it.
struct OutlinePositions
{
    std::unique_ptr<qsizetype[]> items;
    std::size_t count = 0;

    const qsizetype* begin() const { return items.get(); }
    const qsizetype* end() const { return items.get() + count; }
    std::size_t size() const { return count; }
};

struct ObjectFormOutline
{
    TopLevelKeyPositions keys;
    OutlinePositions braces;    // every "{" and "}", in order
    OutlinePositions arrayEnds; // every "]", in order

    static ObjectFormOutline Find(QStringView text);

    // The first "]" at or after position, -1 when there is none.
    qsizetype ArrayEndAfter(qsizetype position) const;
};
