#pragma once
// Builds the whole text of a database file of version 80 from a store, in
// the exact form of the file, character by character, whole or piece by
// piece.
#include "collection/CheckedArray.h"

#include <QString>
#include <QStringView>
#include <array>
#include <functional>
#include <vector>

struct MovieStore;

// One field of the elements of an object or name array: a text array, or a
// number array written as number texts.
struct JsonArrayField
{
    QStringView name;
    const TextArray* texts = nullptr;
    const NumberArray* numbers = nullptr;
};

// Appends 4 spaces, the key text and the body of a custom list: "{}" when no
// entry is set, else one pair per non-empty entry, keyed by its two-digit
// index.
void WriteJsonStringList(QStringView key, const std::array<QString, 10>& list, QString& out);

// Appends an array of objects. With two or more fields each element is an
// object of its fields, an empty text field being left out; with one field
// each element is one line "{" pair "}". The element count is the count of
// the first field's array; every other array must be at least that long
// (std::invalid_argument otherwise).
void WriteJsonTypedArray(QStringView key, const std::vector<JsonArrayField>& fields, QString& out);
void WriteJsonNameArray(QStringView key, QStringView fieldName, const TextArray& names, QString& out);

// The movies written and how their ids are given.
struct DatabaseMovieSelection
{
    std::vector<int> movies; // movie indexes in the order written
    // A selection save: the movies get the ids 0, 1, 2 ... in the order
    // written instead of their own.
    bool renumber = false;
};

// Every movie index 0 .. slot count - 1 of the store.
DatabaseMovieSelection WholeStoreSelection(const MovieStore& store);

// The file text (without the byte-order mark) in pieces made on all cores,
// handed to take in file order on the calling thread as soon as each and all
// before it are made; a false from take stops there and is returned.
bool StreamDatabaseText(const MovieStore& store, const DatabaseMovieSelection& selection,
                        const std::function<bool(QStringView piece)>& take);

// The complete file text (without the byte-order mark).
QString BuildDatabaseText(const MovieStore& store, const DatabaseMovieSelection& selection);
