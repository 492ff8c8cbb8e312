/*
 * Reads and writes whole text files in one call. Reading takes lines from TextFile, or splits
 * bytes already in memory, and joins them again with CR LF. Writing a full text first builds all
 * its bytes and then hands them to saveBytes, while appending and emptying work on the file itself
 * through RawFile.
 */
#include "app/TextFileHelpers.h"

#include "app/TextFile.h"
#include "app/TextFileEncodings.h"
#include "app/TextFileWriters.h"
#include "platform/RawFile.h"

#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Writes the bytes to a temporary file beside the path that replaces the old
// file only when it is complete. A private file is readable by its owner
// alone (0600), whatever the old file's mode was.
bool saveBytes(const QString& path, const QByteArray& bytes, bool privateFile = false)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The mode is set before the first byte is written, so the contents are never in the file
    // under wider permissions.
    if (privateFile && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        return false;
    }
    // A short write counts as a failure.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    // Only commit puts the temporary file in the place of the old one; its result is the last
    // chance to learn of a failed write.
    return file.commit();
}

// The text with every CR LF as LF, then every LF as CR LF, as UTF-8.
QByteArray singleByteLines(QString text)
{
    // Going to LF first keeps an existing CR LF from becoming CR CR LF: "a\r\nb\nc" becomes
    // "a\nb\nc", then "a\r\nb\r\nc". A CR without LF stays.
    text.replace(kCrLf, QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), kCrLf);
    return ToUtf8(text);
}

// Removes CR and LF anywhere in the line, not just at its end: "a\rb" becomes "ab".
QString withoutLineEnds(QString line)
{
    line.remove(QLatin1Char('\r'));
    line.remove(QLatin1Char('\n'));
    return line;
}

// The opened flag lets the caller tell a file that can't be opened from one without the mark.
bool startsWithUtf16LEMark(const QString& path, bool& opened)
{
    RawFile file;
    opened = file.Open(path, RawFile::OpenMode::ReadExisting);
    if (!opened)
        return false;
    char head[2] = {};
    qint64 got = 0;
    // A read may return fewer bytes than asked for, so it is repeated until both are there or
    // nothing more comes.
    while (got < 2) {
        const qint64 n = file.Read(head + got, 2 - got);
        if (n <= 0)
            break;
        got += n;
    }
    return got == 2 && uchar(head[0]) == 0xFF && uchar(head[1]) == 0xFE;
}

} // namespace

bool ReadTextFile(const QString& path, QString& text)
{
    text.clear();
    bool opened = false;
    const bool utf16 = startsWithUtf16LEMark(path, opened);
    if (!opened)
        return false;
    TextFile file;
    if (file.Open(path, TextFile::ModeRead, utf16 ? TextFile::EncodingUtf16LE : TextFile::EncodingUtf8) != 0)
        return false;
    QString line;
    while (file.ReadLine(line) == 0) {
        text += utf16 ? withoutLineEnds(line) : line;
        text += kCrLf;
    }
    return true;
}

bool ReadTextFileLines(const QString& path, QString& text)
{
    text.clear();
    TextFile file;
    if (file.Open(path, TextFile::ModeRead, TextFile::EncodingAnsi) != 0)
        return false;
    // Each byte arrives as the character of the same code, so toLatin1 below restores the exact
    // bytes and the encoding can be chosen line by line.
    file.SetNarrowLines(true);
    QString line;
    bool first = true;
    while (file.ReadLine(line) == 0) {
        QByteArray bytes = line.toLatin1();
        // The mark has to go while the line is still bytes, as DecodeUtf8OrLatin1 would keep it as
        // a character.
        if (first && bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        first = false;
        text += withoutLineEnds(DecodeUtf8OrLatin1(bytes));
        text += kCrLf;
    }
    return true;
}

QString DecodeTextFileLines(const QByteArray& bytes)
{
    QString text;
    QByteArrayView rest(bytes);
    if (rest.startsWith("\xEF\xBB\xBF"))
        rest = rest.sliced(3);
    while (!rest.isEmpty()) {
        // For "a\r\nb" the first round takes "a\r" and the second, finding no LF, takes "b" and
        // empties the rest. A final LF adds no empty line.
        const qsizetype end = rest.indexOf('\n');
        QByteArrayView line = end < 0 ? rest : rest.first(end);
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        text += withoutLineEnds(DecodeUtf8OrLatin1(line));
        text += kCrLf;
    }
    return text;
}

namespace {

QByteArray utf16WithMark(const QString& text)
{
    QByteArray bytes("\xFF\xFE", 2);
    bytes += ToUtf16LE(text);
    return bytes;
}

} // namespace

bool WriteTextFile(const QString& path, const QString& text)
{
    return saveBytes(path, utf16WithMark(text));
}

bool WritePrivateTextFile(const QString& path, const QString& text)
{
    return saveBytes(path, utf16WithMark(text), true);
}

bool WriteLinesFile(const QString& path, const QString& text)
{
    return saveBytes(path, singleByteLines(text));
}

bool AppendTextToFile(const QString& path, const QString& text)
{
    // Checked before opening, because the open mode used below would create the file.
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return false;
    RawFile file;
    if (!file.Open(path, RawFile::OpenMode::WriteOpenOrCreate) || !file.SeekToEnd())
        return false;
    // The added LF goes through the same conversion and becomes CR LF; after a text that ends in
    // CR it completes that pair.
    const QByteArray bytes = singleByteLines(text + QLatin1Char('\n'));
    const bool written = file.WriteAll(bytes.constData(), bytes.size());
    // Close comes first so that it runs even when the write failed.
    return file.Close() && written;
}

bool CreateEmptyFile(const QString& path)
{
    RawFile file;
    return file.Open(path, RawFile::OpenMode::WriteTruncate) && file.Close();
}
