#pragma once
// Byte conversions of the text files: the UTF-8 rules of the readers and
// writers, and the single-byte code pages. The system code page (0) is UTF-8.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace TextCodePage {
constexpr int System = 0;
constexpr int Windows1252 = 1252;
constexpr int Latin1 = 28591;
constexpr int Utf8 = 65001;
}

// Appends the UTF-16 units as UTF-8: one byte up to U+007F, two up to U+07FF,
// three up to U+FFFF, four above; a surrogate pair becomes one code point; a
// high surrogate not followed by a low one becomes U+FFFD and the unit after
// it is written as usual; any other unit, a lone low surrogate included, is
// encoded as its own value.
void AppendUtf8(QByteArray& out, QStringView text);
QByteArray ToUtf8(QStringView text);

// The text with every surrogate that is not half of a pair replaced by
// U+FFFD, for files that must be valid UTF-8 (where AppendUtf8 keeps a lone
// low surrogate as its own value), and for what such a file reads back as.
QString WithLoneSurrogatesReplaced(QString text);

// The lead-byte rule of the UTF-8 readers: how many continuation bytes
// follow the lead (0-3) and the lead's own bits; false above 0xF7 (the lead
// alone stands for U+FFFD).
bool Utf8Lead(uchar lead, int& continuationBytes, char32_t& bits);

// Decodes by the lead byte: below 0x80 itself, below 0xE0 two bytes, below
// 0xF0 three, 0xF0-0xF7 four, above 0xF7 U+FFFD for one byte. Continuation
// bytes are not checked. A code point above U+FFFF becomes a surrogate pair,
// one above U+10FFFF U+10FFFF; a sequence cut short gives U+FFFD.
void AppendDecodedUtf8(QString& out, QByteArrayView bytes);

// Bytes of a single-byte code page to text and back. Encoding uses the
// default character ("?" when empty) for a character that has no byte, and
// then sets usedDefault. UTF-8 has a form for every character.
QString DecodeCodePage(QByteArrayView bytes, int codePage);
QByteArray EncodeCodePage(QStringView text, int codePage, const QByteArray& defaultChar, bool* usedDefault);

// The text of the bytes as UTF-8 when they are valid UTF-8, else each byte as
// the character of the same code (an 8-bit file of an older system).
QString DecodeUtf8OrLatin1(QByteArrayView bytes);
