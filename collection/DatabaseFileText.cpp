#include "collection/DatabaseFileText.h"

#include "app/TextFileHelpers.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>
#include <algorithm>
#include <utility>

namespace {
// True when every line of the text already ends with CR LF: no lone CR or
// LF, and the text is empty or ends with CR LF.
bool HasCrLfLines(QStringView text)
{
    const qsizetype size = text.size();
    if (size > 0 && !text.endsWith(QLatin1StringView("\r\n")))
        return false;
    const char16_t* data = text.utf16();
    for (qsizetype i = 0; i < size; ++i) {
        if (data[i] == u'\r') {
            if (i + 1 >= size || data[i + 1] != u'\n')
                return false;
            ++i;
        } else if (data[i] == u'\n') {
            return false;
        }
    }
    return true;
}

// The lines of the text each ended with CR LF: LF ends a line, CR is
// dropped, and a last line without LF gets one.
QString WithCrLfLines(QStringView text)
{
    QString out;
    out.reserve(text.size() + text.size() / 64 + 2);
    qsizetype lineStart = 0;
    bool pendingLine = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\n') {
            out += QStringView(text).mid(lineStart, i - lineStart);
            out += QLatin1StringView("\r\n");
            lineStart = i + 1;
            pendingLine = false;
        } else if (c == u'\r') {
            out += QStringView(text).mid(lineStart, i - lineStart);
            lineStart = i + 1;
            pendingLine = true;
        } else {
            pendingLine = true;
        }
    }
    if (pendingLine) {
        out += QStringView(text).mid(lineStart);
        out += QLatin1StringView("\r\n");
    }
    return out;
}
} // namespace

bool ReadDatabaseText(const QString& path, QString& text)
{
    text.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    char mark[2] = {};
    if (file.peek(mark, 2) != 2 || uchar(mark[0]) != 0xFF || uchar(mark[1]) != 0xFE) {
        file.close();
        return ReadTextFile(path, text);
    }
    QString raw;
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        // The text is read straight into its own buffer: no second copy of
        // a large file is held or walked.
        const qint64 units = std::max<qint64>(0, (file.size() - 2) / 2);
        raw = QString(qsizetype(units), Qt::Uninitialized);
        if (!file.seek(2))
            return false;
        const qint64 got = file.read(reinterpret_cast<char*>(raw.data()), units * 2);
        if (got < 0 || file.error() != QFileDevice::NoError)
            return false;
        raw.truncate(qsizetype(got / 2));
    } else {
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return false;
        const qsizetype units = (bytes.size() - 2) / 2;
        raw = QString(units, Qt::Uninitialized);
        qFromLittleEndian<char16_t>(bytes.constData() + 2, units, raw.data());
    }
    text = HasCrLfLines(raw) ? std::move(raw) : WithCrLfLines(raw);
    return true;
}

namespace {
bool WriteUtf16(QSaveFile& file, QStringView text)
{
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        const qint64 size = text.size() * qint64(sizeof(char16_t));
        return file.write(reinterpret_cast<const char*>(text.utf16()), size) == size;
    } else {
        QByteArray bytes(text.size() * 2, Qt::Uninitialized);
        qToLittleEndian<char16_t>(text.utf16(), text.size(), bytes.data());
        return file.write(bytes) == bytes.size();
    }
}
} // namespace

bool WriteDatabaseText(const QString& path, const QString& text)
{
    return WriteDatabaseTextPieces(path, [&text](const DatabaseTextSink& write) { return write(text); });
}

bool WriteDatabaseTextPieces(const QString& path, const std::function<bool(const DatabaseTextSink& write)>& produce)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const bool ok = file.write("\xFF\xFE", 2) == 2
                    && produce([&file](QStringView piece) { return WriteUtf16(file, piece); });
    if (!ok) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
