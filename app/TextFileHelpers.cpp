// Provisional whole-file helpers over QFile; replaced by the buffered text
// file classes.
#include "app/TextFileHelpers.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace {
QString joinWithCrLf(const QString& body)
{
    QString out;
    const QStringList lines = QString(body).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i == lines.size() - 1 && lines[i].isEmpty())
            break;
        out += lines[i] + QStringLiteral("\r\n");
    }
    return out;
}

bool saveBytes(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

QByteArray toSingleByte(const QString& text)
{
    QString body = text;
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    body.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return body.toUtf8();
}
}

bool ReadTextFile(const QString& path, QString& text)
{
    text.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xFF\xFE")) {
        const qsizetype units = (bytes.size() - 2) / 2;
        text = joinWithCrLf(QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), units));
    } else {
        QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
        text = joinWithCrLf(QString::fromUtf8(body));
    }
    return true;
}

bool ReadTextFileLines(const QString& path, QString& text)
{
    text.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    text = joinWithCrLf(QString::fromLatin1(file.readAll()));
    return true;
}

bool WriteTextFile(const QString& path, const QString& text)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return saveBytes(path, bytes);
}

bool WriteLinesFile(const QString& path, const QString& text)
{
    return saveBytes(path, toSingleByte(text));
}

bool AppendTextToFile(const QString& path, const QString& text)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::Append))
        return false;
    const QByteArray bytes = toSingleByte(text + QStringLiteral("\n"));
    return file.write(bytes) == bytes.size();
}

bool CreateEmptyFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate);
}
