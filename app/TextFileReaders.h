#pragma once
// The readers of TextFile, one per encoding. Each reads the file through one
// buffer, one system read per buffer. ReadChar skips CR; ReadLine returns a
// line without its line end (a CR directly before the line feed is dropped).
// Return codes: 0 done, -1 end of file, -2 failure (last-error text set).
#include <QByteArray>
#include <QString>

class RawFile;

// What the owning TextFile passes on to a line read.
struct TextLineOptions {
    int codePage = 0;         // ANSI conversions; 0 = the system code page
    bool narrowLines = false; // ANSI: bytes returned unconverted, one a character
};

// The base reader serves an empty file: every read is the end of the file.
class TextFileReader
{
public:
    // bufferSize 0 means 4096; a negative size reads byte by byte.
    TextFileReader(const QString& fileName, RawFile* file, int bufferSize);
    virtual ~TextFileReader();
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    // A character, -1 at the end of the file, -2 on failure.
    virtual int ReadChar();
    // 0 with a line, -1 at the end of the file; a failure ends the line where
    // it happened (0, or -1 when nothing was read) with the error text set.
    virtual int ReadLine(QString& line, const TextLineOptions& options);

protected:
    // The next byte (0-255), -1 at the end of the file, -2 on failure.
    int NextByte()
    {
        if (m_pos < m_count)
            return uchar(m_buffer[m_pos++]);
        return NextByteFromFile();
    }
    // Appends the bytes before the next line feed to out and moves past the
    // line feed. 1 when a line feed was found, 0 at the end of the file, -2 on
    // failure. sawAny is set when some of the file was looked at.
    int CollectLineBytes(QByteArray& out, bool& sawAny);
    // A line result from the collected state.
    static int LineResult(int collected, bool sawAny) { return collected == 1 || sawAny ? 0 : -1; }

private:
    // Refills the buffer: 1 with bytes, 0 at the end of the file, -2 on failure.
    int Fill();
    int NextByteFromFile();

    QString m_fileName;
    RawFile* m_file;
    QByteArray m_buffer;
    qint64 m_pos = 0;
    qint64 m_count = 0;
    bool m_eof = false;
};

class ANSI_TextFileReader : public TextFileReader
{
public:
    using TextFileReader::TextFileReader;
    int ReadChar() override;
    int ReadLine(QString& line, const TextLineOptions& options) override;

private:
    QByteArray m_lineBytes;
};

class UTF8_TextFileReader : public TextFileReader
{
public:
    using TextFileReader::TextFileReader;
    int ReadChar() override;
    int ReadLine(QString& line, const TextLineOptions& options) override;

private:
    QByteArray m_lineBytes;
};

// UTF-16 units are returned as they are (not combined into code points); an
// odd final byte can never form a unit and is ignored.
class UTF16LE_TextFileReader : public TextFileReader
{
public:
    using TextFileReader::TextFileReader;
    int ReadChar() override;
    int ReadLine(QString& line, const TextLineOptions& options) override;

protected:
    virtual int NextUnit();
};

class UTF16BE_TextFileReader : public UTF16LE_TextFileReader
{
public:
    using UTF16LE_TextFileReader::UTF16LE_TextFileReader;

protected:
    int NextUnit() override;
};
