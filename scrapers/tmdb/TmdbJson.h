#pragma once
// Reading TheMovieDb's answers with a JSON parser: the answer parsed whole,
// whatever its layout (compact or indented) and its escapes ("\/", "\"",
// "\u2019"), and the values of its fields as the scraper stores them.
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// The answer's top-level object; empty when the text is no JSON object.
QJsonObject ParseTmdbObject(const QString& answer);

// The answer's top-level array; empty when the text is no JSON array.
QJsonArray ParseTmdbArray(const QString& answer);

// A value as text: a string as it stands, a whole number in decimal digits,
// another number in its shortest form, "true" or "false"; empty for null, a
// missing key, an object or an array.
QString TmdbText(const QJsonValue& value);

// A whole number: the first element of an array, a number cut to an int, or
// a text of digits; 0 otherwise.
int TmdbInteger(const QJsonValue& value);
