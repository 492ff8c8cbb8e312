#pragma once
// Whole-file text helpers: how the rest of the program reads and writes a
// text file in one call.
#include <QString>

// Reads a file that begins with FF FE as UTF-16 little-endian and every other
// file as UTF-8 (a UTF-8 byte-order mark skipped). Every line of the result,
// the last included, ends with CR LF. False when the file cannot be opened.
bool ReadTextFile(const QString& path, QString& text);

// Reads a file as single-byte text (each byte the character of that code).
bool ReadTextFileLines(const QString& path, QString& text);

// Writes FF FE and the text as UTF-16 little-endian, atomically: the old
// file is replaced only when the new one is complete. False on failure, with
// the old file left as it was.
bool WriteTextFile(const QString& path, const QString& text);

// Writes the text with CR LF line ends as UTF-8 (the platform's code page).
bool WriteLinesFile(const QString& path, const QString& text);

// Appends the text and one line end to an existing file.
bool AppendTextToFile(const QString& path, const QString& text);

// Creates or empties the file.
bool CreateEmptyFile(const QString& path);
