/*
 * Opens a file, sets up a reader or a writer for its encoding and passes characters and lines
 * through it. Open settles the encoding, from the options or, when reading, from the leading
 * bytes, and creates m_reader or m_writer but not both; a public read or write call returns -2
 * when the one it needs is missing. Both work through a plain pointer on the RawFile that m_file
 * owns, so they must be destroyed before it. Close flushes what the writer still holds.
 */
#include "app/TextFile.h"

#include "app/TextFileError.h"
#include "app/TextFileReaders.h"
#include "app/TextFileWriters.h"
#include "platform/RawFile.h"

#include <cstdarg>
#include <cstdio>

namespace {
constexpr int kFormattedLimit = 8192;
}

TextFile::TextFile() = default;

// The result of Close is lost here, so a caller that must know whether the last text reached the
// file has to call Close itself.
TextFile::~TextFile()
{
    Close();
}

QString TextFile::LastErrorText()
{
    return TextFileLastError();
}

int TextFile::Open(const QString& fileName, int mode, int options, int bufferSize)
{
    Close();
    // The file stays in a local until it is open, so a failed open leaves this object closed, with
    // no file name or mode set.
    auto file = std::make_unique<RawFile>();
    const RawFile::OpenMode how = mode == ModeRead    ? RawFile::OpenMode::ReadExisting
                                  : mode == ModeWrite ? RawFile::OpenMode::WriteTruncate
                                                      : RawFile::OpenMode::WriteOpenOrCreate;
    if (!file->Open(fileName, how)) {
        SetTextFileError(mode == ModeRead ? TextFileOpenError : TextFileOpenWriteError, fileName,
                         file->ErrorCode());
        return -2;
    }
    m_fileName = fileName;
    m_mode = mode;
    m_options = options;
    m_bufferSize = bufferSize;
    m_file = std::move(file);
    m_encoding = options & 0xFF;

    if (mode == ModeRead) {
        const int chosen = ChooseReader();
        // The mode is already set, so Close really releases the file. In read mode it sets no
        // error of its own, and the text set by ChooseReader remains.
        if (chosen != 0)
            Close();
        return chosen;
    }

    if (m_encoding == EncodingDetect)
        m_encoding = EncodingAnsi;
    // The mark is only noted here and written with the first text, so a file opened and closed
    // without any text gets none.
    m_bomPending = true;
    if (mode == ModeAppend) {
        const qint64 size = m_file->Size();
        // A file that already has content keeps its start, and a mark in its middle would be read
        // as text. An empty one is treated like a new file.
        if (size > 0) {
            m_file->SeekToEnd();
            m_bomPending = false;
        }
    }
    switch (m_encoding) {
    case EncodingAnsi: m_writer = std::make_unique<ANSI_TextFileWriter>(m_fileName, m_file.get(), bufferSize); break;
    case EncodingUtf16LE: m_writer = std::make_unique<UTF16LE_TextFileWriter>(m_fileName, m_file.get(), bufferSize); break;
    case EncodingUtf16BE: m_writer = std::make_unique<UTF16BE_TextFileWriter>(m_fileName, m_file.get(), bufferSize); break;
    case EncodingUtf8: m_writer = std::make_unique<UTF8_TextFileWriter>(m_fileName, m_file.get(), bufferSize); break;
    default: break;
    }
    return 0;
}

int TextFile::ChooseReader()
{
    // Indexed by the encoding numbers; the two empty entries stand for detection and ANSI, which
    // have no mark.
    static const QByteArray kMarks[] = {QByteArray(), QByteArray(), QByteArray("\xFF\xFE"),
                                        QByteArray("\xFE\xFF"), QByteArray("\xEF\xBB\xBF")};
    char head[3] = {};
    qint64 got = 0;
    // One read may deliver fewer bytes than asked for, so the loop goes on until it has three or
    // the file ends.
    while (got < 3) {
        const qint64 n = m_file->Read(head + got, 3 - got);
        if (n < 0) {
            SetTextFileError(TextFileReadError, m_fileName, m_file->ErrorCode());
            return -2;
        }
        if (n == 0)
            break;
        got += n;
    }
    const QByteArray start(head, got);
    qint64 skip = 0;
    if (m_encoding == EncodingDetect) {
        // An empty file shows no encoding: it gets the base reader, and m_encoding stays
        // EncodingDetect.
        if (got == 0) {
            m_reader = std::make_unique<TextFileReader>(m_fileName, m_file.get(), m_bufferSize);
            return 0;
        }
        m_encoding = EncodingAnsi;
        for (int e = EncodingUtf16LE; e <= EncodingUtf8; ++e) {
            if (start.startsWith(kMarks[e])) {
                m_encoding = e;
                skip = kMarks[e].size();
                break;
            }
        }
    } else if (m_encoding >= EncodingUtf16LE && m_encoding <= EncodingUtf8 && !(m_options & OptionKeepBom)) {
        // With a given encoding only its own mark is skipped; another encoding's mark stays in the
        // data.
        if (start.startsWith(kMarks[m_encoding]))
            skip = kMarks[m_encoding].size();
    }
    // The probe has read up to three bytes, so the position must be set back in every case: to 0
    // without a mark, 2 after a UTF-16 mark, 3 after a UTF-8 one. Without this a UTF-16 file would
    // start in the middle of its first character.
    if (!m_file->SeekTo(skip)) {
        SetTextFileError(TextFileReadError, m_fileName, m_file->ErrorCode());
        return -2;
    }
    switch (m_encoding) {
    case EncodingUtf16LE: m_reader = std::make_unique<UTF16LE_TextFileReader>(m_fileName, m_file.get(), m_bufferSize); break;
    case EncodingUtf16BE: m_reader = std::make_unique<UTF16BE_TextFileReader>(m_fileName, m_file.get(), m_bufferSize); break;
    case EncodingUtf8: m_reader = std::make_unique<UTF8_TextFileReader>(m_fileName, m_file.get(), m_bufferSize); break;
    default: m_reader = std::make_unique<ANSI_TextFileReader>(m_fileName, m_file.get(), m_bufferSize); break;
    }
    return 0;
}

int TextFile::Close()
{
    if (m_mode == ModeClosed)
        return 0;
    int result = 0;
    if (m_writer)
        result = m_writer->Flush();
    m_writer.reset();
    m_reader.reset();
    // A close failure counts only when writing, and only if the flush succeeded, so the earlier
    // error text is not overwritten.
    if (m_file && !m_file->Close() && m_mode != ModeRead && result == 0) {
        SetTextFileError(TextFileWriteError, m_fileName, m_file->ErrorCode());
        result = -2;
    }
    m_file.reset();
    m_mode = ModeClosed;
    m_fileName.clear();
    return result;
}

int TextFile::ReadChar()
{
    if (!m_reader)
        return -2;
    return m_reader->ReadChar();
}

int TextFile::ReadLine(QString& line, bool* usedDefault)
{
    if (usedDefault)
        *usedDefault = false;
    if (!m_reader) {
        line.clear();
        return -2;
    }
    TextLineOptions options;
    options.codePage = m_codePage;
    options.narrowLines = m_narrowLines;
    return m_reader->ReadLine(line, options);
}

// Every write passes through here first: it checks that a writer exists, which WriteLineFeed
// relies on, and puts the mark ahead of the first text. The flag is cleared before the attempt, so
// the mark is tried only once.
int TextFile::WritePending()
{
    if (!m_writer)
        return -2;
    if (m_bomPending) {
        m_bomPending = false;
        return m_writer->WriteBOM();
    }
    return 0;
}

int TextFile::WriteLineFeed(bool* usedDefault)
{
    TextWriteOptions options{m_codePage, m_defaultChar};
    static const char16_t kCrLf[2] = {0x0D, 0x0A};
    return m_writer->WriteText(QStringView(kCrLf, 2), options, usedDefault);
}

int TextFile::WriteText(QStringView text, bool* usedDefault)
{
    if (usedDefault)
        *usedDefault = false;
    if (text.isEmpty())
        return m_writer ? 0 : -2;
    if (WritePending() != 0)
        return -2;
    const TextWriteOptions options{m_codePage, m_defaultChar};
    if (m_options & OptionRawLineFeeds)
        return m_writer->WriteText(text, options, usedDefault);
    // Cuts the text at its line feeds: "a\n\nb" is written as "a", CR LF, CR LF, "b". The test lf
    // > start leaves out the empty piece between the two line feeds.
    qsizetype start = 0;
    for (;;) {
        const qsizetype lf = text.indexOf(QLatin1Char('\n'), start);
        if (lf < 0)
            break;
        if (lf > start && m_writer->WriteText(text.mid(start, lf - start), options, usedDefault) != 0)
            return -2;
        if (WriteLineFeed(usedDefault) != 0)
            return -2;
        start = lf + 1;
    }
    if (start < text.size())
        return m_writer->WriteText(text.mid(start), options, usedDefault);
    return 0;
}

int TextFile::WriteChar(char16_t c, bool* usedDefault)
{
    if (usedDefault)
        *usedDefault = false;
    if (WritePending() != 0)
        return -2;
    if (c == u'\n')
        return WriteLineFeed(usedDefault);
    return m_writer->WriteChar(c, TextWriteOptions{m_codePage, m_defaultChar}, usedDefault);
}

int TextFile::WriteFormatted(const char* format, ...)
{
    char buffer[kFormattedLimit * 4];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (length < 0)
        return -2;
    // The character limit takes effect before the buffer's: 8192 UTF-16 units need at most 24576
    // bytes of UTF-8, and the buffer has 32768. A sequence split at the buffer's end therefore
    // lies beyond this cut.
    const QString text = QString::fromUtf8(buffer).left(kFormattedLimit);
    return WriteText(text);
}
