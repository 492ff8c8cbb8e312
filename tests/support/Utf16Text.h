#pragma once
// The program's own text files (kivo.cfg, kivo.dat) are UTF-16 with a
// byte-order mark; tests write theirs the same way.
#include <QByteArray>
#include <QString>

inline QByteArray Utf16WithBom(const QString& text)
{
    return QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}
