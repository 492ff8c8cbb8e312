#pragma once
// The wholeness of a database file's text, judged before anything in the
// store is touched: a file cut short or broken is refused rather than loaded
// in part.
#include <QStringView>

struct MovieObjectSpans;

// Object form: the text opens with "{" and a key, its last line is the
// closing "}" (or a text read as one line ends with "}"), and a "movies"
// array that the file has is closed. Every key may
// be missing, as the loader reads a missing key as none (a missing
// "version" as 0): which keys a file has depends on the version that wrote
// it ("writers" from version 50, "composers" from 53).
bool IsWholeObjectText(QStringView text, const MovieObjectSpans& movies);

// Sectioned form: the end marker "[TheEnd]" is present.
bool IsWholeSectionedText(QStringView text);
