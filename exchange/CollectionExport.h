#pragma once
// The collection as a delimited ("CSV") or fixed-width text table: one
// header line (and, for text, a rule line of "-"), then one line per movie,
// the columns of the export column list. Lines end in CR LF, the last one
// too; the file is UTF-16 little-endian with a byte-order mark. Widget-free.
#include "collection/CheckedArray.h"

#include <QChar>
#include <QString>
#include <QVector>

enum class ExportFormat : int { Html = 0, Text = 1, Csv = 2 };

struct ExportColumns
{
    QVector<int> ids;    // column ids in order; 99 ends the list early
    QVector<int> widths; // width in characters, indexed by column id
};

// The CSV cell (RFC 4180): a text that holds the separator or a '"' is put
// in double quotes with every '"' doubled. Nothing else is quoted.
QString QuoteCsvField(const QString& text, QChar separator);

// The export's text for the movies in order. At most 57 columns; an empty
// list (or one starting with 99) gives an empty text.
QString BuildExportText(ExportFormat format, const RowArray& movies, const ExportColumns& columns,
                        QChar separator);

// Writes the text whole as UTF-16 LE with its byte-order mark; an existing
// file is replaced only when the new one is complete. On failure the error
// names the path and the old file is kept.
struct ExportWriteResult
{
    bool written = false;
    QString error;
};
ExportWriteResult WriteExportFile(const QString& path, const QString& text);
