#pragma once
// The writers of TextFile, one per encoding. A writer collects bytes in its
// buffer and writes the buffer with one system write whenever it is full.
// Return codes: 0 done, -2 failure (last-error text set).
#include <QByteArray>
#include <QString>
#include <QStringView>

class RawFile;

// What the owning TextFile passes on to a conversion.
struct TextWriteOptions {
    int codePage = 0;       // ANSI conversions; 0 = the system code page (UTF-8)
    QByteArray defaultChar; // used for a character the code page cannot hold
};

// The base writer writes nothing: WriteChar and WriteText fail, WriteBOM
// writes nothing and succeeds.
class TextFileWriter
{
public:
    // bufferSize 0 means 4096; a negative size writes byte by byte.
    TextFileWriter(const QString& fileName, RawFile* file, int bufferSize);
    virtual ~TextFileWriter();
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    // A single character is written as a one-character text.
    virtual int WriteChar(char16_t c, const TextWriteOptions& options, bool* usedDefault);
    virtual int WriteText(QStringView text, const TextWriteOptions& options, bool* usedDefault);
    virtual int WriteBOM();

    // Writes out what the buffer holds.
    int Flush();

protected:
    int Put(const char* data, qint64 size);
    int Put(const QByteArray& bytes) { return Put(bytes.constData(), bytes.size()); }

private:
    QString m_fileName;
    RawFile* m_file;
    QByteArray m_buffer;
    qint64 m_count = 0;
};

// No byte-order mark; text converted with the code page.
class ANSI_TextFileWriter : public TextFileWriter
{
public:
    using TextFileWriter::TextFileWriter;
    int WriteText(QStringView text, const TextWriteOptions& options, bool* usedDefault) override;

private:
    QByteArray m_converted;
};

class UTF16LE_TextFileWriter : public TextFileWriter
{
public:
    using TextFileWriter::TextFileWriter;
    int WriteText(QStringView text, const TextWriteOptions& options, bool* usedDefault) override;
    int WriteBOM() override;
};

class UTF16BE_TextFileWriter : public TextFileWriter
{
public:
    using TextFileWriter::TextFileWriter;
    int WriteText(QStringView text, const TextWriteOptions& options, bool* usedDefault) override;
    int WriteBOM() override;

private:
    QByteArray m_converted;
};

class UTF8_TextFileWriter : public TextFileWriter
{
public:
    using TextFileWriter::TextFileWriter;
    int WriteText(QStringView text, const TextWriteOptions& options, bool* usedDefault) override;
    int WriteBOM() override;

private:
    QByteArray m_converted;
};

// UTF-16 little-endian bytes of the text (no byte-order mark).
QByteArray ToUtf16LE(QStringView text);
