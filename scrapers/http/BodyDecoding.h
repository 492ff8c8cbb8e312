#pragma once
// The text of a web answer, decoded once from the whole body: by the charset
// of its Content-Type; else as UTF-8 when the source speaks UTF-8 (the API
// sources, IMDb, any JSON answer) or the body declares UTF-8 anywhere
// (encoding="UTF-8", charset=utf-8, <meta charset="utf-8">, any case);
// else as Windows-1252.
#include <QByteArray>
#include <QString>

QString DecodeWebBody(const QByteArray& body, const QByteArray& contentType, bool utf8Source);
