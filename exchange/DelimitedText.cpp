/*
 * Turns the raw bytes of a delimited file into text and that text into rows of fields.
 * ReadDelimitedFile loads the bytes and DecodeDelimitedBytes picks their encoding; the resulting
 * text is then handed by the caller to one of the row functions. Those three share RowReader, a
 * forward-only cursor, so splitting, previewing and counting agree on where fields and rows end.
 * They tell a blank line, which gives an empty list, from a row of empty cells, which gives a list
 * of empty strings.
 */
#include "exchange/DelimitedText.h"

#include "app/TextFileEncodings.h"
#include "platform/RegularFileAccess.h"

#include <QStringDecoder>

namespace {

QString DecodeWith(QStringDecoder::Encoding encoding, QByteArrayView bytes)
{
    // Stateless makes a sequence cut off at the end of the bytes an error instead of holding it
    // back for a further call.
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    return decoder.decode(bytes);
}

bool IsLineEnd(QChar c)
{
    return c == QChar('\r') || c == QChar('\n');
}

// A separator that would make the text unreadable becomes ";".
QChar UsableSeparator(QChar separator)
{
    if (separator.isNull() || separator == QChar('"') || IsLineEnd(separator))
        return QChar(';');
    return separator;
}

// Reads the text once from front to back, one row per call of Next. It holds only a view, so the
// caller's text must outlive the reader, and RowText and Filled describe the latest row until Next
// is called again.
class RowReader
{
public:
    // Counting only, the fields stay empty and Filled tells whether one of
    // the row's kept fields held text.
    RowReader(QStringView text, QChar separator, int maxFields, bool countOnly = false)
        : m_text(text), m_separator(UsableSeparator(separator)), m_maxFields(maxFields),
          m_lastQuote(text.lastIndexOf(QChar('"'))), m_countOnly(countOnly)
    {
    }

    bool Filled() const { return m_filled; }

    // The next row into fields; false at the end of the text. A blank line
    // gives an empty list.
    bool Next(QStringList& fields)
    {
        fields.clear();
        m_filled = false;
        const qsizetype n = m_text.size();
        m_rowStart = m_pos;
        m_rowEnd = m_pos;
        if (m_pos >= n)
            return false;
        if (IsLineEnd(m_text[m_pos])) {
            SkipLineEnd();
            return true;
        }
        QString field;
        for (;;) {
            field.clear();
            // Set before the field is read, because Take uses it to ignore text in columns beyond
            // the limit when deciding whether the row is filled.
            m_keeping = fields.size() < m_maxFields;
            ReadField(field);
            if (fields.size() < m_maxFields)
                fields.append(field);
            // Taken before the line end is skipped, so RowText leaves it out. Fields dropped over
            // the limit still lie inside this range.
            m_rowEnd = m_pos;
            if (m_pos >= n)
                break;
            if (m_text[m_pos] == m_separator) {
                // When the separator is the last character of the text, the loop still runs once
                // more: "a," gives "a" and an empty field.
                ++m_pos;
                continue;
            }
            // ReadField stops only at the end of the text, a separator or a line end, so a line
            // end is what remains here.
            SkipLineEnd();
            break;
        }
        return true;
    }

    // The text of the row that Next read last, without its line end.
    QStringView RowText() const { return m_text.mid(m_rowStart, m_rowEnd - m_rowStart); }

private:
    QChar At(qsizetype i) const { return i < m_text.size() ? m_text[i] : QChar(); }

    void SkipLineEnd()
    {
        if (m_text[m_pos] == QChar('\r') && At(m_pos + 1) == QChar('\n'))
            m_pos += 2;
        else
            ++m_pos;
    }

    // At a field start: does a quoted section begin here?
    bool OpensQuote() const
    {
        // With no later quote to close it, this one is ordinary text.
        if (At(m_pos) != QChar('"') || m_pos >= m_lastQuote)
            return false;
        // Two quotes and then text: an unquoted field that starts with a
        // doubled quote (our export's form of a leading quote).
        if (At(m_pos + 1) == QChar('"')) {
            const QChar after = At(m_pos + 2);
            // An empty quoted field or a quoted section starting with a doubled quote does open
            // here: """a""" gives "a" with its quotes, while ""a goes to the unquoted path and
            // gives one quote and a.
            return after.isNull() || after == QChar('"') || after == m_separator || IsLineEnd(after);
        }
        return true;
    }

    void Take(QString& field, QStringView part)
    {
        if (!m_countOnly)
            field += part;
        m_filled = m_filled || (m_keeping && !part.isEmpty());
    }

    // Appends one field and leaves m_pos on the character that ended it, or at the end of the
    // text. Runs of plain characters are copied in one piece from start, broken only at quotes and
    // line breaks. For example, "a""b"c is read as a, a quote and b from the quoted section, then
    // c from the unquoted loop.
    void ReadField(QString& field)
    {
        const qsizetype n = m_text.size();
        if (OpensQuote()) {
            ++m_pos;
            qsizetype start = m_pos;
            while (m_pos < n) {
                const QChar c = m_text[m_pos];
                if (c == QChar('"')) {
                    Take(field, m_text.mid(start, m_pos - start));
                    if (At(m_pos + 1) == QChar('"')) {
                        Take(field, u"\"");
                        m_pos += 2;
                        start = m_pos;
                        continue;
                    }
                    ++m_pos;
                    // Marks the section as closed and already copied; otherwise the text ended
                    // inside the quotes and the remainder is still to be taken.
                    start = -1;
                    break;
                }
                if (IsLineEnd(c)) {
                    Take(field, m_text.mid(start, m_pos - start));
                    Take(field, FieldLineBreak());
                    SkipLineEnd();
                    start = m_pos;
                    continue;
                }
                ++m_pos;
            }
            if (start >= 0)
                Take(field, m_text.mid(start, m_pos - start));
        }
        // Unquoted text, or what follows the closing quote.
        qsizetype start = m_pos;
        while (m_pos < n) {
            const QChar c = m_text[m_pos];
            if (c == m_separator || IsLineEnd(c))
                break;
            if (c == QChar('"') && At(m_pos + 1) == QChar('"')) {
                // The extra one in the length includes the first quote of the pair, and the step
                // of two passes over the second: a""b gives a"b.
                Take(field, m_text.mid(start, m_pos - start + 1));
                m_pos += 2;
                start = m_pos;
                continue;
            }
            ++m_pos;
        }
        Take(field, m_text.mid(start, m_pos - start));
    }

    QStringView m_text;
    QChar m_separator;
    int m_maxFields;
    // Found once in the constructor, so that OpensQuote need not search ahead at every field; -1
    // when the text has no quote.
    qsizetype m_lastQuote;
    bool m_countOnly;
    bool m_filled = false;  // a kept field of the row holds text
    bool m_keeping = false; // the field being read is kept
    qsizetype m_pos = 0;
    qsizetype m_rowStart = 0;
    qsizetype m_rowEnd = 0;
};

} // namespace

QString DecodeDelimitedBytes(QByteArrayView bytes)
{
    // Past the end this gives 0x100, which equals no byte value, so the mark checks need no length
    // tests of their own.
    const auto byte = [&bytes](qsizetype i) { return i < bytes.size() ? uchar(bytes[i]) : 0x100u; };
    if (byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF)
        return DecodeWith(QStringDecoder::Utf8, bytes.sliced(3));
    if (byte(0) == 0xFF && byte(1) == 0xFE)
        return DecodeWith(QStringDecoder::Utf16LE, bytes.sliced(2));
    if (byte(0) == 0xFE && byte(1) == 0xFF)
        return DecodeWith(QStringDecoder::Utf16BE, bytes.sliced(2));
    // UTF-16 without a mark: text characters below U+0100 show as a zero
    // byte beside each character byte.
    if (bytes.size() >= 2 && byte(0) != 0 && byte(1) == 0)
        return DecodeWith(QStringDecoder::Utf16LE, bytes);
    if (bytes.size() >= 2 && byte(0) == 0 && byte(1) != 0)
        return DecodeWith(QStringDecoder::Utf16BE, bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder converts when its result is assigned to a QString, so hasError must be asked
    // after this line.
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return DecodeCodePage(bytes, TextCodePage::Windows1252);
}

QVector<QStringList> SplitDelimitedText(QStringView text, QChar separator, int maxFields, qsizetype maxRows,
                                        bool* truncated)
{
    QVector<QStringList> rows;
    RowReader reader(text, separator, maxFields);
    QStringList fields;
    if (truncated)
        *truncated = false;
    while (reader.Next(fields)) {
        if (fields.isEmpty())
            continue;
        // Checked only once a further row that is not blank has been read, so blank lines after
        // the last allowed row do not set truncated.
        if (maxRows >= 0 && rows.size() >= maxRows) {
            if (truncated)
                *truncated = true;
            break;
        }
        rows.append(fields);
    }
    return rows;
}

QStringList FirstDelimitedRow(QStringView text, QChar separator, bool skipFirst, int maxFields, QString* line)
{
    RowReader reader(text, separator, maxFields);
    QStringList fields;
    bool skip = skipFirst;
    while (reader.Next(fields)) {
        if (fields.isEmpty())
            continue;
        // Blank lines do not use up the skip: the header is the first line that holds any
        // character.
        if (!skip) {
            if (line) {
                *line = reader.RowText().toString();
                // Breaks inside quoted fields are still in the raw row text, although the returned
                // fields hold FieldLineBreak for them.
                line->remove(QChar('\r'));
                line->remove(QChar('\n'));
            }
            return fields;
        }
        skip = false;
    }
    if (line)
        line->clear();
    return {};
}

// Fields come back as empty strings in this mode, but a row still has at least one for a positive
// maxFields, so the list tells blank lines apart and Filled tells whether there was text.
qsizetype CountFilledDelimitedRows(QStringView text, QChar separator, bool skipFirst, int maxFields)
{
    RowReader reader(text, separator, maxFields, true);
    QStringList fields;
    bool skip = skipFirst;
    qsizetype count = 0;
    while (reader.Next(fields)) {
        if (fields.isEmpty())
            continue;
        if (skip)
            skip = false;
        else if (reader.Filled())
            ++count;
    }
    return count;
}

bool ReadDelimitedFile(const QString& path, QString& text)
{
    // Cleared first, so that a failed read does not leave the caller with the text of an earlier
    // file.
    text.clear();
    QByteArray bytes;
    if (path.isEmpty() || !ReadRegularFile(path, MaxDelimitedFileBytes, bytes))
        return false;
    text = DecodeDelimitedBytes(bytes);
    return true;
}
