#pragma once
// The text forms of the settings that "kivo.cfg" keeps encoded: lists,
// genre names, adult marks, separators and the column lists of the list
// view, the export and the import. Decoders accept any text and never fail;
// what they cannot use gives the default.
#include "app/AppSettings.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

// The decimal integer at the start of a stored value (blanks and a sign
// allowed, clamped to the int range); false when the value starts with no
// number.
bool SettingTextToInt(const QString& text, int& value);

// The pieces of a text between one separator character, empty pieces kept;
// an empty text gives no pieces.
QStringList SplitSettingList(const QString& text, QChar separator);
QString JoinSettingList(const QStringList& items, QChar separator);

// 39 names, field i of the "|"-separated text (empty when missing). Written
// as each name followed by "|"; a "|" inside a name is dropped.
QStringList DecodeOverriddenGenres(const QString& text);
QString EncodeOverriddenGenres(const QStringList& names);

// One flag per mark of AdultMarks, set when the text contains the mark.
std::array<bool, AdultMarkCount> DecodeAdultCriteria(const QString& text);
QString EncodeAdultCriteria(const std::array<bool, AdultMarkCount>& flags);

// First character: export separator; last character: import separator; an
// empty or blank one is ";".
struct SettingSeparators
{
    QChar exportSeparator;
    QChar importSeparator;
};
SettingSeparators DecodeSeparators(const QString& text);
QString EncodeSeparators(QChar exportSeparator, QChar importSeparator);

// Column identifiers with one width each.
struct ColumnLayout
{
    QVector<int> ids;
    QVector<int> widths;
};

// The list view's columns ("MainColumns") and their widths
// ("MainColumnsWidths", either one per listed column or, with 51 or more
// entries, indexed by column identifier). Column 46 is retired; identifiers
// above 63 and repeated ones are dropped with their widths. A column
// text that names no column gives the default columns.
ColumnLayout DecodeMainColumns(const QString& columns, const QString& widths,
                               const QString& defaultColumns);
// Numbers written with "%d" and joined with "-".
QString EncodeNumberList(const QVector<int>& numbers);

// The export columns: up to 64 two-digit identifiers at every third
// character, ended by 99 or by the end of the text; the 64 widths, indexed by
// column identifier, three digits at every fourth character, 0 taking the
// default width. A malformed identifier text (shorter than three characters
// or without "-" as its third) gives the defaults of both. Identifiers
// outside 0..63 are dropped, widths outside 0..999 count as 0.
ColumnLayout DecodeExportColumns(const QString& ids, const QString& widths,
                                 const QString& defaultIds, const QString& defaultWidths);
QString EncodeExportColumns(const QVector<int>& ids);
QString EncodeExportColumnWidths(const QVector<int>& widths);

// The import's 36 field identifiers at every third character (0 past the
// end of the text; -1 and anything outside 0..99 mean 99, a skipped column).
QVector<int> DecodeImportColumns(const QString& text);
QString EncodeImportColumns(const QVector<int>& fields);
