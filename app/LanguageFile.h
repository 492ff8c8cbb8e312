#pragma once
// Reading the texts of a translation file (".lng"): one line "NNNN=text" per
// text number, the number written with four digits; the program's own texts
// (30000 and up) with five, "NNNNN=text" at the start of a line.
#include <QString>
#include <QStringList>
#include <QVector>

// The translation of each number, in the order of the numbers; an empty text
// where the file has none. The rules:
// - the first "NNNN=" anywhere in the text counts, later ones are ignored;
// - the text runs to the end of its line;
// - "|" becomes CR LF, the two characters "\r" CR, "\t" TAB and "\n" LF;
// - a "//" comment is cut off, unless the first "//" belongs to a web
//   address ("http://" or "https://", any case);
// - white space at the end is removed.
QStringList ReadLanguageTexts(const QString& fileText, const QVector<int>& numbers);
