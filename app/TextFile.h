#pragma once
// A buffered text file in one of four encodings, read by lines or characters
// and written as text, with byte-order-mark detection and line-end handling.
// Every operation returns 0 when done, -1 at the end of the file (reading)
// or -2 on failure; a failure sets the calling thread's last-error text.
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <memory>

class RawFile;
class TextFileReader;
class TextFileWriter;

class TextFile
{
public:
    // Modes.
    static constexpr int ModeClosed = 0;
    static constexpr int ModeRead = 1;   // the file must exist
    static constexpr int ModeWrite = 2;  // created, or emptied when it exists
    static constexpr int ModeAppend = 3; // opened, or created when missing; writing at its end
    // Encodings: the low byte of the options.
    static constexpr int EncodingDetect = 0; // reading: from the byte-order mark; writing: ANSI
    static constexpr int EncodingAnsi = 1;   // the code page's bytes, no mark
    static constexpr int EncodingUtf16LE = 2;
    static constexpr int EncodingUtf16BE = 3;
    static constexpr int EncodingUtf8 = 4;
    // Option bits above the low byte.
    static constexpr int OptionRawLineFeeds = 0x100; // write line feeds as they are, not CR LF
    static constexpr int OptionKeepBom = 0x200;      // reading a given encoding: do not skip its mark

    TextFile();
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    // bufferSize 0 means 4096 bytes.
    int Open(const QString& fileName, int mode, int options = 0, int bufferSize = 0);
    int Close();

    // A character (CR skipped), -1 at the end of the file, -2 on failure.
    int ReadChar();
    // 0 with a line (without its line end), -1 at the end of the file, -2 on
    // failure. usedDefault is always cleared: reading never substitutes.
    int ReadLine(QString& line, bool* usedDefault = nullptr);

    // Unless OptionRawLineFeeds is set, every line feed is written as CR LF.
    // usedDefault tells that a character had no form in the code page.
    int WriteText(QStringView text, bool* usedDefault = nullptr);
    int WriteChar(char16_t c, bool* usedDefault = nullptr);
    // printf-style formatting in the C locale, at most 8192 characters, then
    // WriteText. The format is the caller's constant, never a table text.
    int WriteFormatted(const char* format, ...) __attribute__((format(printf, 2, 3)));

    void SetNarrowLines(bool narrow) { m_narrowLines = narrow; }
    void SetDefaultChar(const QByteArray& defaultChar) { m_defaultChar = defaultChar; }
    // 0 (the system code page, UTF-8), 65001 UTF-8, 1252 Windows-1252, 28591 Latin-1.
    void SetCodePage(int codePage) { m_codePage = codePage; }

    int GetMode() const { return m_mode; }
    int GetEncoding() const { return m_encoding; }
    const QString& GetFileName() const { return m_fileName; }

    // The calling thread's last-error text.
    static QString LastErrorText();

private:
    int ChooseReader();
    int WritePending();
    int WriteLineFeed(bool* usedDefault);

    QString m_fileName;
    int m_mode = ModeClosed;
    int m_encoding = EncodingDetect;
    int m_options = 0;
    bool m_narrowLines = false;
    int m_bufferSize = 0;
    std::unique_ptr<RawFile> m_file;
    std::unique_ptr<TextFileReader> m_reader;
    std::unique_ptr<TextFileWriter> m_writer;
    bool m_bomPending = false;
    int m_codePage = 0;
    QByteArray m_defaultChar;
};
