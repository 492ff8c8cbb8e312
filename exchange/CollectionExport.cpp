#include "exchange/CollectionExport.h"

#include "app/AppSettings.h"
#include "app/TextFileWriters.h"
#include "collection/ColumnTexts.h"
#include "collection/DateTexts.h"
#include "collection/MovieStore.h"
#include "collection/TextUtilities.h"

#include <QSaveFile>

namespace {

constexpr int kMaximumColumns = 57;

QVector<int> UsedColumns(const ExportColumns& columns)
{
    QVector<int> used;
    for (const int id : columns.ids) {
        if (id == 99 || used.size() == kMaximumColumns)
            break;
        used << id;
    }
    return used;
}

int StoredWidth(const ExportColumns& columns, int id)
{
    return id >= 0 && id < columns.widths.size() ? columns.widths[id] : 0;
}

// The padded and cut cell of the text format.
QString FixedCell(const QString& text, int width)
{
    return text.leftJustified(width, QChar(' '), true);
}

QString CellText(int column, int movie, int row, int width, bool csv)
{
    const MovieStore& s = Store();
    if (csv && column == ColumnId::Runtime)
        return QString::number(s.runningTime.Signed(movie));
    if (csv && column == ColumnId::Seen)
        return FormatDateText(s.lastPlayed[movie], true);
    // Only the text format pads the number: in CSV a spreadsheet reads it
    // as a number.
    QString text = GetColumnText(column, movie, row, column == ColumnId::Number && !csv ? width : 0);
    LineBreaksToSpaces(text);
    return text;
}

// The digits of the longest running or row number; custom numbers keep the
// stored width.
int LongestNumberText(const RowArray& movies)
{
    if (Settings().NumberDisplayMode == 2)
        return 0;
    int longest = 0;
    for (int row = 0; row < movies.size(); ++row)
        longest = std::max(longest, int(GetColumnText(ColumnId::Number, movies[row], row).size()));
    return longest;
}

} // namespace

QString QuoteCsvField(const QString& text, QChar separator)
{
    // A quote inside a field that is not quoted as a whole is read as it
    // stands by spreadsheets, so such a field is quoted too.
    if (!text.contains(separator) && !text.contains(QChar('"')))
        return text;
    QString cell = text;
    cell.replace(QChar('"'), QStringLiteral("\"\""));
    return QChar('"') + cell + QChar('"');
}

QString BuildExportText(ExportFormat format, const RowArray& movies, const ExportColumns& columns,
                        QChar separator)
{
    const QVector<int> used = UsedColumns(columns);
    if (used.isEmpty())
        return {};
    const bool csv = format == ExportFormat::Csv;
    const bool manyRows = movies.size() > 999;
    const QString crlf = QStringLiteral("\r\n");

    // Widths: the stored width; for the text format 3 when it is 0; the
    // number column at least 4 above 999 rows, and never narrower than its
    // longest number, which the cut would otherwise shorten.
    QVector<int> widths;
    for (const int id : used) {
        int width = StoredWidth(columns, id);
        if (!csv && width == 0)
            width = 3;
        if (id == ColumnId::Number && manyRows)
            width = std::max(width, 4);
        if (id == ColumnId::Number && !csv)
            width = std::max(width, LongestNumberText(movies));
        widths << width;
    }

    QString out;
    QString line;
    for (int c = 0; c < used.size(); ++c) {
        if (csv) {
            if (c > 0)
                line += separator;
            line += QuoteCsvField(GetColumnCaption(used[c], true, false), separator);
        } else {
            if (c > 0)
                line += QChar(' ');
            line += FixedCell(GetColumnCaption(used[c], false, true), widths[c]);
        }
    }
    out += line + crlf;
    if (!csv)
        out += QString(line.size(), QChar('-')) + crlf;

    for (int row = 0; row < movies.size(); ++row) {
        const int movie = movies[row];
        line.clear();
        for (int c = 0; c < used.size(); ++c) {
            const QString text = CellText(used[c], movie, row, widths[c], csv);
            if (csv) {
                if (c > 0)
                    line += separator;
                line += QuoteCsvField(text, separator);
            } else {
                if (c > 0)
                    line += QChar(' ');
                line += FixedCell(text, widths[c]);
            }
        }
        out += line + crlf;
    }
    return out;
}

ExportWriteResult WriteExportFile(const QString& path, const QString& text)
{
    ExportWriteResult result;
    QSaveFile file(path);
    const QByteArray bytes = QByteArray("\xFF\xFE", 2) + ToUtf16LE(text);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        result.error = QStringLiteral("Unable to write %1|%2").arg(path, file.errorString());
        return result;
    }
    result.written = true;
    return result;
}
