#pragma once
// The two JSON blocks of an IMDb page read with Qt's JSON parser: the
// JSON-LD block (schema.org data of the title or person) and the page's own
// JSON data (the "__NEXT_DATA__" script). Values are taken from the parsed
// tree, never by searching the text for keys.
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringView>

#include <functional>

// The JSON-LD block's object. found (when given) tells whether the block is
// there and holds a JSON object; a block that does not parse counts as
// missing.
QJsonObject ImdbJsonLd(QStringView page, bool* found = nullptr);

// The page's JSON data: the script with the id "__NEXT_DATA__", else the
// first script of type "application/json". Empty when it is missing or no
// JSON object; unreadable (when given) is set when the script is there but
// holds no JSON object (a page cut short).
QJsonObject ImdbPageData(QStringView page, bool* unreadable = nullptr);

// The value of the first member named key that accept takes (any, without
// accept), found depth first: an object's members in the parser's order,
// each searched before the next, arrays in order; at most maxDepth levels
// down. Undefined when there is none.
QJsonValue FindJsonMember(const QJsonValue& tree, QStringView key,
                          const std::function<bool(const QJsonValue&)>& accept = {}, int maxDepth = 64);

// A text value as IMDb writes it into its JSON: HTML entities ("&apos;",
// "&amp;", "&#228;") decoded. A number gives its decimal text; anything else
// is empty.
QString ImdbJsonText(const QJsonValue& value);
