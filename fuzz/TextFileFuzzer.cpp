// Fuzz target: the text-file reader. The input is a file's bytes. It is read
// with ReadTextFile and ReadTextFileLines, and with TextFile in each encoding
// by lines and by characters, with a buffer size taken from the input's
// length so that line ends and multi-byte characters fall on every buffer
// boundary. Promises checked beside "no crash, no hang, no leak, no UB":
// - every line of ReadTextFile's and ReadTextFileLines' text ends with CR LF;
// - ReadChar never returns CR and returns -1 at the end, never a bad value;
// - what ReadTextFile returns, written with WriteTextFile, reads back the
//   same (the configuration and the database are saved that way);
// - lines written with TextFile in UTF-16 read back exactly, and in UTF-8
//   too when they hold no unpaired surrogate.
#include "app/TextFile.h"
#include "app/TextFileHelpers.h"
#include "fuzz/FuzzSupport.h"

#include <QStringList>
#include <cstddef>
#include <cstdint>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The text is empty or ends with CR LF, and every LF in it ends a line.
void checkLinesEndWithCrLf(const QString& text, const char* promise)
{
    if (text.isEmpty())
        return;
    FuzzCheck(text.endsWith(kCrLf), promise);
    FuzzCheck(text.count(QLatin1Char('\n')) == text.count(kCrLf), promise);
}

// Every line of the file by ReadLine, until the end or a failure.
QStringList readLines(const QString& path, int options, int bufferSize)
{
    QStringList lines;
    TextFile file;
    if (file.Open(path, TextFile::ModeRead, options, bufferSize) != 0)
        return lines;
    QString line;
    int result = 0;
    while ((result = file.ReadLine(line)) == 0)
        lines.append(line);
    FuzzCheck(result == -1 || result == -2, "ReadLine ends with -1 or -2");
    return lines;
}

void readChars(const QString& path, int options, int bufferSize)
{
    TextFile file;
    if (file.Open(path, TextFile::ModeRead, options, bufferSize) != 0)
        return;
    int c = 0;
    while ((c = file.ReadChar()) >= 0) {
        FuzzCheck(c != 0x0D, "ReadChar never returns CR");
        FuzzCheck(c <= 0x1FFFFF, "ReadChar returns a character value");
    }
    FuzzCheck(c == -1 || c == -2, "ReadChar ends with -1 or -2");
}

bool hasUnpairedSurrogate(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate()) {
            if (i + 1 >= text.size() || !text[i + 1].isLowSurrogate())
                return true;
            ++i;
        } else if (text[i].isLowSurrogate()) {
            return true;
        }
    }
    return false;
}

// Writes the lines with TextFile in the encoding and reads them back.
void checkLineRoundTrip(const QStringList& lines, int encoding, int bufferSize)
{
    const QString path = FuzzFolder() + QStringLiteral("/lines.txt");
    {
        TextFile file;
        FuzzCheck(file.Open(path, TextFile::ModeWrite, encoding, bufferSize) == 0, "TextFile opens for writing");
        for (const QString& line : lines) {
            FuzzCheck(file.WriteText(line) == 0, "TextFile writes a line");
            FuzzCheck(file.WriteChar(u'\n') == 0, "TextFile writes a line end");
        }
        FuzzCheck(file.Close() == 0, "TextFile closes after writing");
    }
    const QStringList back = readLines(path, encoding, bufferSize);
    bool exact = encoding == TextFile::EncodingUtf16LE || encoding == TextFile::EncodingUtf16BE;
    if (encoding == TextFile::EncodingUtf8)
        exact = !hasUnpairedSurrogate(lines.join(QString()));
    if (!exact)
        return;
    FuzzCheck(back.size() == lines.size(), "lines written with TextFile read back as many lines");
    for (qsizetype i = 0; i < lines.size(); ++i)
        FuzzCheckEqual(back[i], lines[i], "a line written with TextFile reads back unchanged");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const int kBufferSizes[] = {0, 1, 2, 3, 5, 64, -1};
    const int bufferSize = kBufferSizes[size % 7];
    const int keepBom = (size / 7) % 2 ? TextFile::OptionKeepBom : 0;
    const QString path = WriteFuzzFile(QStringLiteral("input.txt"), data, size);

    QString text;
    FuzzCheck(ReadTextFile(path, text), "ReadTextFile opens an existing file");
    checkLinesEndWithCrLf(text, "every line of ReadTextFile ends with CR LF");

    // Saved and read again, the text stays what it was.
    const QString saved = FuzzFolder() + QStringLiteral("/saved.txt");
    FuzzCheck(WriteTextFile(saved, text), "WriteTextFile writes a file");
    QString again;
    FuzzCheck(ReadTextFile(saved, again), "ReadTextFile reads a saved file");
    // A line of a UTF-8 file may keep a CR that is not before a line feed;
    // the UTF-16 reading drops every CR, so compare after one save.
    QString third;
    FuzzCheck(WriteTextFile(saved, again), "WriteTextFile writes a file again");
    FuzzCheck(ReadTextFile(saved, third), "ReadTextFile reads a saved file again");
    FuzzCheckEqual(third, again, "a text saved with WriteTextFile reads back unchanged");
    if (text.count(QLatin1Char('\r')) == text.count(kCrLf))
        FuzzCheckEqual(again, text, "ReadTextFile's text saved with WriteTextFile reads back unchanged");

    QString lines;
    FuzzCheck(ReadTextFileLines(path, lines), "ReadTextFileLines opens an existing file");
    checkLinesEndWithCrLf(lines, "every line of ReadTextFileLines ends with CR LF");

    for (int encoding = TextFile::EncodingDetect; encoding <= TextFile::EncodingUtf8; ++encoding) {
        const QStringList read = readLines(path, encoding | keepBom, bufferSize);
        readChars(path, encoding | keepBom, bufferSize);
        if (encoding != TextFile::EncodingDetect)
            checkLineRoundTrip(read, encoding, bufferSize);
    }
    return 0;
}
