#pragma once
// Byte forms of fixture texts, as the program's files hold them.
#include <QByteArray>
#include <QString>

// FF FE and the text as UTF-16 little-endian.
QByteArray Utf16LeWithBom(const QString& text);
// EF BB BF and the text as UTF-8.
QByteArray Utf8WithBom(const QString& text);
