/*
 * Converts text to bytes in the encoding of the class used and gathers them in a buffer before
 * they go to the file. Each WriteText passes its bytes to Put, which calls Flush when the buffer
 * is full. The destructor does not flush, so the owner must call Flush after the last write or the
 * rest is lost. WriteBOM adds its bytes at the current place, so it has to come before any text.
 */
#include "app/TextFileWriters.h"

#include "app/TextFileEncodings.h"
#include "app/TextFileError.h"
#include "platform/RawFile.h"

#include <cstring>

namespace {
constexpr int kDefaultBufferSize = 4096;

// U+20AC becomes AC 20, or 20 AC when bigEndian is set. Surrogates are written as they stand.
void appendUtf16(QByteArray& out, QStringView text, bool bigEndian)
{
    const qsizetype start = out.size();
    out.resize(start + text.size() * 2);
    char* p = out.data() + start;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        const char low = char(unit & 0xFF);
        const char high = char(unit >> 8);
        *p++ = bigEndian ? high : low;
        *p++ = bigEndian ? low : high;
    }
}
}

QByteArray ToUtf16LE(QStringView text)
{
    QByteArray out;
    appendUtf16(out, text, false);
    return out;
}

TextFileWriter::TextFileWriter(const QString& fileName, RawFile* file, int bufferSize)
    : m_fileName(fileName)
    , m_file(file)
{
    // At least one byte, because Put would loop forever on a buffer without room.
    m_buffer.resize(bufferSize == 0 ? kDefaultBufferSize : (bufferSize < 0 ? 1 : bufferSize));
}

TextFileWriter::~TextFileWriter() = default;

// The conversion sees one unit at a time, so a surrogate pair written in two calls is not joined
// in UTF-8.
int TextFileWriter::WriteChar(char16_t c, const TextWriteOptions& options, bool* usedDefault)
{
    return WriteText(QStringView(&c, 1), options, usedDefault);
}

int TextFileWriter::WriteText(QStringView, const TextWriteOptions&, bool*)
{
    return -2;
}

int TextFileWriter::WriteBOM()
{
    return 0;
}

int TextFileWriter::Flush()
{
    if (m_count == 0)
        return 0;
    const qint64 count = m_count;
    // Reset before the write, so bytes of a failed write are dropped and not sent again by a later
    // Flush.
    m_count = 0;
    if (!m_file || !m_file->WriteAll(m_buffer.constData(), count)) {
        SetTextFileError(TextFileWriteError, m_fileName, m_file ? m_file->ErrorCode() : 0);
        return -2;
    }
    return 0;
}

// A full buffer is flushed at once, so each round starts with room. With 4000 of 4096 bytes used,
// 200 new ones are split into 96, a flush, and 104 that stay in the buffer.
int TextFileWriter::Put(const char* data, qint64 size)
{
    const qint64 capacity = m_buffer.size();
    while (size > 0) {
        const qint64 room = capacity - m_count;
        const qint64 part = size < room ? size : room;
        std::memcpy(m_buffer.data() + m_count, data, size_t(part));
        m_count += part;
        data += part;
        size -= part;
        if (m_count == capacity && Flush() != 0)
            return -2;
    }
    return 0;
}

int ANSI_TextFileWriter::WriteText(QStringView text, const TextWriteOptions& options, bool* usedDefault)
{
    m_converted = EncodeCodePage(text, options.codePage, options.defaultChar, usedDefault);
    return Put(m_converted);
}

int UTF16LE_TextFileWriter::WriteText(QStringView text, const TextWriteOptions&, bool*)
{
    // The temporary array may go after the call, as Put copies its bytes.
    return Put(ToUtf16LE(text));
}

int UTF16LE_TextFileWriter::WriteBOM()
{
    return Put("\xFF\xFE", 2);
}

int UTF16BE_TextFileWriter::WriteText(QStringView text, const TextWriteOptions&, bool*)
{
    m_converted.clear();
    appendUtf16(m_converted, text, true);
    return Put(m_converted);
}

int UTF16BE_TextFileWriter::WriteBOM()
{
    return Put("\xFE\xFF", 2);
}

int UTF8_TextFileWriter::WriteText(QStringView text, const TextWriteOptions&, bool*)
{
    m_converted.clear();
    AppendUtf8(m_converted, text);
    return Put(m_converted);
}

int UTF8_TextFileWriter::WriteBOM()
{
    return Put("\xEF\xBB\xBF", 3);
}
