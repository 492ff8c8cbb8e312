#pragma once
// Small text and list operations shared by the whole program: list texts
// with one separator character, searches, line breaks, numbers read from
// texts, drive-label paths and identifier texts. No state; any thread.
#include "collection/CheckedArray.h"

#include <QChar>
#include <QString>

// Each number as "%d" (or each text), one separator between two; an empty
// list gives an empty text.
QString JoinIds(const RowArray& ids, QChar separator);
QString JoinTexts(const TextArray& texts, QChar separator);

// Every piece between separators is an item, empty pieces included; an empty
// text gives no items. Returns the number of items.
int SplitText(const QString& text, TextArray& items, QChar separator);
// As SplitText, each non-empty piece read with TextToInt; empty pieces skipped.
int SplitToIdArray(const QString& text, RowArray& ids, QChar separator);
// Field n (from 0) as SplitText gives it; empty when there is none.
QString GetDelimitedField(const QString& text, int n, QChar separator);

int CopyDWordArray(const RowArray& source, RowArray& target);
void CopyStringArray(const TextArray& source, TextArray& target);
QString MakeCharPair(QChar first, QChar second);

// The first index whose element equals the value, else the default.
int FindInDWordArray(qint32 value, const RowArray& list, int defaultIndex);
int FindInDWordArray(quint32 value, const NumberArray& list, int defaultIndex);
int FindInStringArray(const QString& text, const TextArray& list, int defaultIndex);

// Every line break becomes CR LF, and a typed "<br/>" too.
void NormalizeLineBreaks(QString& text);
// Every line break becomes one blank.
void LineBreaksToSpaces(QString& text);
// Every "&" doubled.
QString EscapeAmpersands(const QString& text);

// "%0*d": zero-padded to at least width digits, never cut.
QString IntToPaddedText(int number, int width);
// The decimal integer at the start (leading white space skipped, optional
// sign), clamped to 32 bits; no digits give 0.
qint32 TextToInt(const QString& text);
qint32 TextToInt(QStringView text);
// The floating-point number at the start, read in the C locale; none gives 0.
double TextToDouble(const QString& text);
// 11, 12 or 13 characters, all digits.
bool IsEanCode(const QString& text);

// "[LABEL]\path" (or "[LABEL]/path"): the label; empty for any other path.
QString GetDriveLabelOfPath(const QString& path);
// Removes "[LABEL]" from such a path, keeping its leading separator.
void StripDriveLabel(QString& path);
// Blanks become "_", letters small, and only - . / 0-9 _ a-z are kept.
QString& ToIdentifierText(QString& text);

// Position of the first occurrence of what in text at or after start that
// lies outside double-quoted stretches; -1 when there is none.
int FindOutsideQuotes(const QString& what, const QString& text, int start);
