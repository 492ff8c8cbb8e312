#pragma once
// Key searches in JSON-shaped text, without a JSON parser: the database file
// and the replies of the web services are read by finding a quoted key
// followed by a colon and cutting the value out behind it.
//
// The key-level family knows nesting levels, skips quoted text while
// matching brackets and reverses the database file's tag escapes ("<DQ>" and
// the four bracket tags). Positions are character indexes from 0; -1 means
// "not found". Every operation works only on its arguments and returns its
// result by value, so any number of threads may use them at once.
#include <QString>
#include <QStringList>
#include <QStringView>

// How JsonFindKey treats nesting.
enum class JsonKeyMatch {
    // The key must lie at the nesting level of the start position: keys of
    // nested objects and arrays are passed over.
    SameLevel,
    // The first occurrence of the key pattern at or after the start, whatever
    // its level. Right for the database file, where a key pattern can only
    // be a key (no value holds a raw double-quote character), and much
    // faster on large texts.
    FirstFound,
};

// text.indexOf(pattern, from), a long text (a database file) searched in
// parts of at least a million characters on all cores: each part looks for
// a match that starts within it, the first part's match wins. The first
// stretch is searched alone first, since most keys stand near the start.
qsizetype JsonIndexOf(QStringView text, QStringView pattern, qsizetype from);

// The nearest "{" or "[" at or after start; -1 when there is neither.
qsizetype JsonFindNextOpening(qsizetype start, QStringView text);

// The bracket that closes the object or array opened at position, or opened
// at the next opening bracket after position when the character there is no
// opening bracket; only brackets of the same kind count, and stretches between
// double-quote characters are skipped. -1 when it is not closed. A position
// below 0 or beyond the end of the text throws std::invalid_argument.
qsizetype JsonFindClosingBracket(qsizetype position, QStringView text);

// The position of the key pattern ("\"key\":") of key at or after start, at
// the level of start (see JsonKeyMatch). A start on a "{" searches inside that
// object. start -1 counts as 0; any other start outside 0 .. length throws
// std::invalid_argument.
qsizetype JsonFindKey(QStringView key, QStringView text, qsizetype start = 0,
                      JsonKeyMatch match = JsonKeyMatch::SameLevel);

// The value of key exactly as it stands in the text: a quoted value without
// its quotes, an object or array value with its brackets, any other value up
// to the next ",", CR LF, "}" or "]". Empty when the key is missing or the
// value is not closed. Nothing is unescaped or decoded.
QStringView JsonCutValue(QStringView key, QStringView text, qsizetype start = 0,
                         JsonKeyMatch match = JsonKeyMatch::SameLevel);

// The value that begins at p, right after a key pattern (blanks skipped), cut
// as JsonCutValue cuts it.
QStringView JsonCutValueAt(QStringView text, qsizetype p);

// The value of key: a quoted value without its quotes, an object or array
// value with its brackets, any other value up to the next ",", CR LF, "}" or
// "]". Empty when the key is missing or the value is null. Unless raw is set
// the tag escapes are reversed; backslash-u escapes are always decoded.
QString JsonGetValue(QStringView key, QStringView text, qsizetype start = 0, bool raw = false,
                     JsonKeyMatch match = JsonKeyMatch::SameLevel);

// A value JsonCutValue cut, as JsonGetValue gives it: empty for null, the
// tag escapes reversed unless raw is set, backslash-u escapes decoded.
QString JsonValueText(QStringView cut, bool raw = false);

// Fills list (emptied first) with the elements of the array value of key: the
// texts of an array of quoted strings, or, for an array of objects, each
// object's text from its "{" up to (not including) its closing "}". Returns
// the number of elements; 0 when the value is not an array. With raw set the
// array is cut from the text as it stands (JsonCutValue), before any tag
// escape is reversed or backslash-u escape decoded, so that a name holding a
// double-quote character stays whole and nothing is decoded twice; the caller
// then reads each field with JsonGetValue.
int JsonGetArray(QStringView key, QStringList& list, QStringView text, qsizetype start = 0,
                 JsonKeyMatch match = JsonKeyMatch::SameLevel, bool raw = false);
