#include "collection/DatabaseFileText.h"

#include "app/TextFileHelpers.h"
#include "collection/CharacterScan.h"
#include "collection/ParallelParts.h"
#include "platform/FileWriteback.h"
#include "platform/ReplacedFileHold.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>
#include <algorithm>
#include <utility>
#include <vector>

namespace {
// True when every line of the text already ends with CR LF: no lone CR or
// LF, and the text is empty or ends with CR LF. Every CR is followed by LF
// and every LF follows a CR, which each part of a long text is checked for
// on a thread of its own.
bool HasCrLfLines(QStringView text)
{
    const qsizetype size = text.size();
    if (size > 0 && !text.endsWith(QLatin1StringView("\r\n")))
        return false;
    const char16_t* data = text.utf16();
    const int parts = ParallelPartCount(size / 4096);
    std::vector<char> partsGood(size_t(parts), 0);
    RunParallelParts(parts, size, [&](int part, qsizetype begin, qsizetype end) {
        const bool good = ForEachCharacterOf(data, begin, end, std::array{u'\r', u'\n'}, [&](qsizetype i) {
            return data[i] == u'\r' ? i + 1 < size && data[i + 1] == u'\n' : i > 0 && data[i - 1] == u'\r';
        });
        partsGood[size_t(part)] = good ? 1 : 0;
    });
    return std::all_of(partsGood.begin(), partsGood.end(), [](char good) { return good != 0; });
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

bool DatabaseFileText::Read(const QString& path, bool mapping)
{
    Clear();
    // A special file (a FIFO) would hold the reader.
    if (!QFileInfo(path).isFile())
        return false;
    if (Q_BYTE_ORDER == Q_LITTLE_ENDIAN && mapping && m_mapping.Open(path)) {
        const char* data = m_mapping.Data();
        if (m_mapping.Size() >= 2 && uchar(data[0]) == 0xFF && uchar(data[1]) == 0xFE) {
            // The mapping starts on a page, so the text after the mark is
            // aligned for its 16-bit units.
            const QStringView text(reinterpret_cast<const char16_t*>(data + 2), qsizetype((m_mapping.Size() - 2) / 2));
            if (HasCrLfLines(text)) {
                m_mapped = true;
                m_view = text;
                return true;
            }
            m_copy = WithCrLfLines(text);
            const bool unchanged = m_mapping.Intact();
            m_mapping.Close();
            if (!unchanged)
                return false;
            m_view = m_copy;
            return true;
        }
        m_mapping.Close();
    }
    if (!ReadDatabaseText(path, m_copy))
        return false;
    m_view = m_copy;
    return true;
}

bool DatabaseFileText::FileUnchanged() const
{
    return !m_mapped || m_mapping.Intact();
}

bool DatabaseFileText::IsUnchangedFileAt(const QString& path) const
{
    return m_mapped && m_mapping.IsFileAt(path) && m_mapping.Intact();
}

void DatabaseFileText::Clear()
{
    m_view = QStringView();
    m_copy = QString();
    m_mapping.Close();
    m_mapped = false;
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
    // What is written goes on to the disk in steps while the rest is made,
    // so the sync before the file takes the old one's place waits for
    // little more than the last step.
    constexpr qint64 kWritebackStep = 8 << 20;
    qint64 handedToDisk = 0;
    const auto write = [&](QStringView piece) {
        if (!WriteUtf16(file, piece))
            return false;
        const qint64 written = file.pos();
        if (written - handedToDisk >= kWritebackStep && file.flush()) {
            StartFileWriteback(file.handle(), handedToDisk, written - handedToDisk);
            handedToDisk = written;
        }
        return true;
    };
    const bool ok = file.write("\xFF\xFE", 2) == 2 && produce(write);
    if (!ok) {
        file.cancelWriting();
        return false;
    }
    // The old file, held, gives its blocks back after this returns.
    const ReplacedFileHold replaced(path);
    return file.commit();
}
