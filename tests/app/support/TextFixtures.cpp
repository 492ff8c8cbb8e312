/*
 * Builds fixture bytes with the mark in front; UTF-16 units go low byte first, so U+20AC becomes
 * AC 20.
 */
#include "tests/app/support/TextFixtures.h"

QByteArray Utf16LeWithBom(const QString& text)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

QByteArray Utf8WithBom(const QString& text)
{
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}
