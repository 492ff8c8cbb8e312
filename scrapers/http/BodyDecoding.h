#pragma once
// The text of a web answer, decoded once from the whole body: by the charset
// of its Content-Type; else as UTF-8 when the source speaks UTF-8 (the API
// sources, IMDb, any JSON answer by its type or its first character) or the body declares UTF-8 anywhere
// (encoding="UTF-8", charset=utf-8, <meta charset="utf-8">, any case);
// else as Windows-1252.
#include <QByteArray>
#include <QString>

QString DecodeWebBody(const QByteArray& body, const QByteArray& contentType, bool utf8Source);

// True when the answer is JSON (by its type or its first character) and its
// bytes are not valid UTF-8. JSON travels only as UTF-8: such an answer is
// broken, and none of its values may be taken.
bool IsBrokenJsonText(const QByteArray& body, const QByteArray& contentType);
