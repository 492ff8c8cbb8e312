#pragma once
// The text of a web answer, decoded once from the whole body: by the charset
// of its Content-Type; else as UTF-8 when the source speaks UTF-8 (the API
// sources, IMDb, any JSON answer by its type or its first character) or the body declares UTF-8 anywhere
// (encoding="UTF-8", charset=utf-8, <meta charset="utf-8">, any case);
// else as Windows-1252.
#include <QByteArray>
#include <QString>

QString DecodeWebBody(const QByteArray& body, const QByteArray& contentType, bool utf8Source);

// True when the answer must be UTF-8 and its bytes are not: JSON (by its
// type or its first character) travels only as UTF-8, and a source that
// speaks UTF-8 (the API sources, IMDb) sends nothing else. Such an answer is
// broken, and none of its values may be taken.
bool IsBrokenUtf8Text(const QByteArray& body, const QByteArray& contentType, bool utf8Source);
