#pragma once
// Escapes of JSON text as the program meets them: JSON's backslash-u
// escapes, and the backslash-quote of web replies turned into the database
// file's "<DQ>" tag.
#include <QString>
#include <QStringView>

// Replaces every backslash, "u" and up to four following hexadecimal digits
// (upper case only: "0123456789ABCDEF") by the one character of that code.
// The search goes on at the decoded character, so a decoded backslash may
// begin the next escape. A backslash and "u" followed by no digit, or by a
// lower-case one, stay unchanged; a shorter tail at the end of the text is
// decoded from the digits it has.
void DecodeUnicodeEscapes(QString& text);

// True when every character is one of "0123456789ABCDEF" (true for "").
bool IsHexText(QStringView text);

// Reverses the database file's five tag escapes, in this order: "<DQ>" to a
// double-quote character, "<CB>" to "{", "<CCB>" to "}", "<SC>" to "[" and
// "<SCB>" to "]".
void UnescapeDbTags(QString& text);

// Every backslash followed by a double-quote character becomes "<DQ>".
void EscapeJsonQuotes(QString& text);
