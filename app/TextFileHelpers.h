#pragma once
// Whole-file text helpers: how the rest of the program reads and writes a
// text file in one call.
#include <QString>

// Reads a file that begins with FF FE as UTF-16 little-endian and every other
// file as UTF-8 (a UTF-8 byte-order mark skipped). Every line of the result,
// the last included, ends with CR LF. False when the file cannot be opened.
bool ReadTextFile(const QString& path, QString& text);

// Reads a file as 8-bit text: each line as UTF-8 when it is valid UTF-8
// (what the program's single-byte writers produce), else each byte as the
// character of that code. CR and LF are removed from each line and every
// line is followed by CR LF.
bool ReadTextFileLines(const QString& path, QString& text);
// The same for bytes already read: lines end at LF (a CR before it goes).
QString DecodeTextFileLines(const QByteArray& bytes);

// Writes FF FE and the text as UTF-16 little-endian, atomically: the old
// file is replaced only when the new one is complete. False on failure, with
// the old file left as it was.
bool WriteTextFile(const QString& path, const QString& text);

// WriteTextFile for a file that holds secrets (keys, a PIN, a password):
// the file is created readable and writable by its owner alone (0600).
bool WritePrivateTextFile(const QString& path, const QString& text);

// Writes the text with CR LF line ends as UTF-8 (the platform's code page),
// atomically like WriteTextFile.
bool WriteLinesFile(const QString& path, const QString& text);

// Appends the text (CR LF line ends, UTF-8) and one line end to an existing
// file; false when the file does not exist (it is not created).
bool AppendTextToFile(const QString& path, const QString& text);

// Creates or empties the file.
bool CreateEmptyFile(const QString& path);
