#pragma once
// Delimited text as people and spreadsheets write it: the bytes of a file
// decoded by their byte-order mark, and the text split into rows of fields.
// Widget-free and store-free; any thread.
//
// The splitting follows RFC 4180 and accepts what is commonly met besides:
// - a field in double quotes may hold the separator, line breaks and
//   doubled quotes (one quote each);
// - lines end in CR LF, LF or a lone CR, the last line with or without one;
// - a doubled quote in an unquoted field is one quote (our own CSV export
//   doubles quotes without quoting the field), a single one stays as it is;
// - text after a closing quote up to the separator is kept;
// - an opening quote that no quote follows anywhere is an ordinary
//   character, so it cannot swallow the rest of the file;
// - a line break inside quotes becomes "<br/>" in the field;
// - lines with no character at all are skipped.
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>

// The text of the bytes: with a byte-order mark as UTF-8, UTF-16 LE or
// UTF-16 BE; without one as UTF-8 when the bytes are valid UTF-8, else as
// Windows-1252 (what spreadsheets write as "ANSI"). The mark is not part
// of the text.
QString DecodeDelimitedBytes(QByteArrayView bytes);

// What stands in a field for a line break inside quotes.
inline QString FieldLineBreak()
{
    return QStringLiteral("<br/>");
}

// The rows of the text, blank lines left out. Each row keeps at most
// maxFields fields (the rest of the line is read and dropped); a line that
// ends with the separator has a last, empty field. With maxRows (not -1)
// the reading stops after that many rows; truncated, when given, tells
// whether a further row was left unread.
QVector<QStringList> SplitDelimitedText(QStringView text, QChar separator, int maxFields = 1 << 20,
                                        qsizetype maxRows = -1, bool* truncated = nullptr);

// The first row of the text (or the second with skipFirst), as the rows
// above give it; empty when there is none. line, when given, receives the
// row's own text with its line breaks taken out.
QStringList FirstDelimitedRow(QStringView text, QChar separator, bool skipFirst, int maxFields = 1 << 20,
                              QString* line = nullptr);

// How many rows of the text hold text in one of their first maxFields
// fields (the rows of empty cells and the blank lines not counted, nor the
// first row with skipFirst), read as the rows above are but without keeping
// their fields.
qsizetype CountFilledDelimitedRows(QStringView text, QChar separator, bool skipFirst, int maxFields = 1 << 20);

// Reads a delimited file whole (a regular file of at most
// MaxDelimitedFileBytes; a link to one is followed) and decodes it. False,
// with an empty text, when it cannot be read.
constexpr qint64 MaxDelimitedFileBytes = qint64(128) << 20;
bool ReadDelimitedFile(const QString& path, QString& text);
