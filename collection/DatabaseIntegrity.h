#pragma once
// The wholeness of a database file's text, judged before anything in the
// store is touched: a file cut short or broken is refused rather than loaded
// in part.
#include <QStringView>

struct MovieObjectSpans;

// Object form: the last line is the closing "}" (or a one-line text ends
// with "}"), the keys "version", "movies", "actors", "directors", "writers"
// (and "composers" from version 53) are present, and the "movies" array is
// closed.
bool IsWholeObjectText(QStringView text, int version, const MovieObjectSpans& movies);

// Sectioned form: the end marker "[TheEnd]" is present.
bool IsWholeSectionedText(QStringView text);
