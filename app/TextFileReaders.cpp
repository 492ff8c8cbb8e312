/*
 * Turns the bytes of a file into characters or lines, in the encoding of the class used. All reads
 * draw on one buffer and position in the base class, refilled by Fill when used up, so ReadChar
 * and ReadLine calls can be mixed. A byte-order mark gets no special treatment here and is read as
 * text if the position is still before it.
 */
#include "app/TextFileReaders.h"

#include "app/TextFileEncodings.h"
#include "app/TextFileError.h"
#include "platform/RawFile.h"

#include <cstring>

namespace {
constexpr int kDefaultBufferSize = 4096;
constexpr char16_t kLineFeed = 0x0A;
constexpr char16_t kCarriageReturn = 0x0D;
}

TextFileReader::TextFileReader(const QString& fileName, RawFile* file, int bufferSize)
    : m_fileName(fileName)
    , m_file(file)
{
    // The buffer needs at least one byte: a read of zero bytes would look like the end of the
    // file.
    m_buffer.resize(bufferSize == 0 ? kDefaultBufferSize : (bufferSize < 0 ? 1 : bufferSize));
}

TextFileReader::~TextFileReader() = default;

int TextFileReader::ReadChar()
{
    return -1;
}

int TextFileReader::ReadLine(QString& line, const TextLineOptions&)
{
    line.clear();
    return -1;
}

int TextFileReader::Fill()
{
    // Once the end was seen the file is not read again. Without a file the reader acts as if it
    // were empty.
    if (m_eof || !m_file)
        return 0;
    const qint64 got = m_file->Read(m_buffer.data(), m_buffer.size());
    m_pos = 0;
    // After a failure no old bytes are left to serve. The end flag stays unset, so the next call
    // tries the read again.
    m_count = got < 0 ? 0 : got;
    if (got < 0) {
        SetTextFileError(TextFileReadError, m_fileName, m_file->ErrorCode());
        return -2;
    }
    if (got == 0) {
        m_eof = true;
        return 0;
    }
    return 1;
}

int TextFileReader::NextByteFromFile()
{
    // Fill's 0 for the end becomes -1 here, since 0 is a valid byte.
    const int filled = Fill();
    if (filled <= 0)
        return filled == 0 ? -1 : -2;
    return uchar(m_buffer[m_pos++]);
}

// A line longer than the buffer is gathered over several rounds: with four bytes of buffer,
// "abcdef\n" adds "abcd", then "ef".
int TextFileReader::CollectLineBytes(QByteArray& out, bool& sawAny)
{
    for (;;) {
        if (m_pos >= m_count) {
            const int filled = Fill();
            if (filled <= 0)
                return filled;
        }
        const char* start = m_buffer.constData() + m_pos;
        const qint64 available = m_count - m_pos;
        const void* found = std::memchr(start, '\n', size_t(available));
        // Set even for an empty line. For "a\nb" the second call ends with 0 but has seen bytes,
        // so "b" counts as a line; the third sees none and is the end.
        sawAny = true;
        if (found) {
            const qint64 length = static_cast<const char*>(found) - start;
            out.append(start, length);
            m_pos += length + 1;
            return 1;
        }
        out.append(start, available);
        m_pos = m_count;
    }
}

namespace {
// Drops the CR that directly precedes a found line feed.
void dropCarriageReturn(QByteArray& bytes, int collected)
{
    // The test is on the collected bytes, so it also works when CR and LF fell into different
    // buffers. A CR at the very end of the file, with no LF after it, stays.
    if (collected == 1 && bytes.endsWith('\r'))
        bytes.chop(1);
}
}

int ANSI_TextFileReader::ReadChar()
{
    int c;
    do {
        c = NextByte();
    } while (c == kCarriageReturn);
    return c;
}

int ANSI_TextFileReader::ReadLine(QString& line, const TextLineOptions& options)
{
    m_lineBytes.clear();
    bool sawAny = false;
    const int collected = CollectLineBytes(m_lineBytes, sawAny);
    dropCarriageReturn(m_lineBytes, collected);
    line = options.narrowLines ? QString::fromLatin1(m_lineBytes) : DecodeCodePage(m_lineBytes, options.codePage);
    return LineResult(collected, sawAny);
}

// Returns a whole code point, which may be above 0xFFFF, where the UTF-16 readers return single
// units.
int UTF8_TextFileReader::ReadChar()
{
    for (;;) {
        int lead;
        do {
            lead = NextByte();
        } while (lead == kCarriageReturn);
        if (lead < 0)
            return lead;
        int more;
        char32_t cp;
        if (!Utf8Lead(uchar(lead), more, cp))
            return 0xFFFD;
        while (more-- > 0) {
            const int next = NextByte();
            // A sequence cut short by the end of the file gives the end code and its first bytes
            // are dropped, while ReadLine gives U+FFFD for it.
            if (next < 0)
                return next;
            cp = (cp << 6) | char32_t(next & 0x3F);
        }
        // Continuation bytes are not checked, so a sequence such as 80 0D
        // decodes to CR; that is skipped like a CR byte.
        if (cp != char32_t(kCarriageReturn))
            return int(cp);
    }
}

int UTF8_TextFileReader::ReadLine(QString& line, const TextLineOptions&)
{
    m_lineBytes.clear();
    bool sawAny = false;
    const int collected = CollectLineBytes(m_lineBytes, sawAny);
    dropCarriageReturn(m_lineBytes, collected);
    line.clear();
    // Splitting at LF before decoding cuts no valid character, as UTF-8 uses the byte 0A for
    // nothing else.
    AppendDecodedUtf8(line, m_lineBytes);
    return LineResult(collected, sawAny);
}

int UTF16LE_TextFileReader::NextUnit()
{
    const int low = NextByte();
    if (low < 0)
        return low;
    const int high = NextByte();
    if (high < 0)
        return high; // an odd final byte is dropped
    return low | (high << 8);
}

// Only the byte order differs from the base class; its ReadChar and ReadLine reach this through
// the virtual call.
int UTF16BE_TextFileReader::NextUnit()
{
    const int high = NextByte();
    if (high < 0)
        return high;
    const int low = NextByte();
    if (low < 0)
        return low;
    return low | (high << 8);
}

int UTF16LE_TextFileReader::ReadChar()
{
    int unit;
    do {
        unit = NextUnit();
    } while (unit == kCarriageReturn);
    return unit;
}

// Looks for the line feed in units, not bytes: U+0A41 is stored as 41 0A, and a byte search would
// cut it in half.
int UTF16LE_TextFileReader::ReadLine(QString& line, const TextLineOptions&)
{
    line.clear();
    bool sawAny = false;
    for (;;) {
        const int unit = NextUnit();
        if (unit < 0)
            return sawAny ? 0 : -1;
        sawAny = true;
        if (unit == kLineFeed) {
            if (line.endsWith(QChar(kCarriageReturn)))
                line.chop(1);
            return 0;
        }
        line.append(QChar(char16_t(unit)));
    }
}
