#pragma once
// Plain-text key searches for JSON inside web replies and pages (the series
// web source's replies, the JSON embedded in title pages). Unlike the
// key-level family they count no nesting levels (apart from finding the end
// of the current object) and know no tag escapes beyond "<DQ>". Every
// operation returns its result by value and keeps no state.
#include <QString>
#include <QStringList>
#include <QStringView>

// The "}" that ends the object in which start lies: braces opened after
// start are matched first, so a nested object between start and the end is
// passed over. -1 when start is -1 (or outside the text) or the object is not
// closed.
qsizetype JsonFindObjectEnd(QStringView text, qsizetype start);

// The position of "\"key\":{" (a key whose value is an object) at or after
// start; -1 when it is missing or lies beyond the end of the object in which
// start lies.
qsizetype JsonFindPageObject(QStringView text, QStringView key, qsizetype start);

// The value of key, for the series source's replies: the quoted text up to
// the next key, or a bare value up to the next ",", trimmed. "<DQ>" becomes a
// double-quote character, null becomes empty, backslash-u escapes are decoded
// and JSON's escaped line break (backslash r backslash n) becomes "|".
QString JsonGetText(QStringView text, QStringView key, qsizetype start);

// The value of key, for JSON inside web pages: an object value through its
// first "}", a quoted value through its closing quote, any other value
// through the next "}" (or, when none follows, the next ","), the end
// character included. "&apos;" becomes "'" and double-quote characters at
// both ends are removed.
QString JsonGetPageValue(QStringView text, QStringView key, qsizetype start);

// Fills list (emptied first) with the objects of the array value of key, each
// from its "{" through the first "}" after it. Returns the number of objects.
int JsonGetPageArray(QStringView text, QStringView key, QStringList& list, qsizetype start);
