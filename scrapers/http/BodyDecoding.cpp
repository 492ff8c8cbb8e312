#include "scrapers/http/BodyDecoding.h"

#include "app/TextFileEncodings.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace {

enum class Charset { Unknown, Utf8, SingleByte };

Charset CharsetOfContentType(const QByteArray& contentType)
{
    const QByteArray lower = contentType.toLower();
    const qsizetype at = lower.indexOf("charset=");
    if (at < 0)
        return lower.contains("json") ? Charset::Utf8 : Charset::Unknown;
    QByteArray name = lower.mid(at + 8);
    name = name.left(name.indexOf(';') < 0 ? name.size() : name.indexOf(';')).trimmed();
    if (name.startsWith('"'))
        name = name.mid(1, name.indexOf('"', 1) - 1);
    if (name == "utf-8" || name == "utf8")
        return Charset::Utf8;
    if (name == "iso-8859-1" || name == "windows-1252" || name == "us-ascii" || name == "latin1")
        return Charset::SingleByte;
    return Charset::Unknown;
}

bool DeclaresUtf8(const QByteArray& body)
{
    static const QRegularExpression declaration(QStringLiteral(R"((?:charset|encoding)\s*=\s*["']?\s*utf-?8)"),
                                                QRegularExpression::CaseInsensitiveOption);
    // Declarations are ASCII; looking at the bytes as Latin-1 finds them
    // wherever they stand.
    return declaration.match(QString::fromLatin1(body)).hasMatch();
}

// A JSON answer begins with "{" or "[" (after blanks).
bool LooksLikeJson(const QByteArray& body)
{
    for (const char c : body) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        return c == '{' || c == '[';
    }
    return false;
}

} // namespace

QString DecodeWebBody(const QByteArray& body, const QByteArray& contentType, bool utf8Source)
{
    Charset charset = CharsetOfContentType(contentType);
    if (charset == Charset::Unknown)
        charset = utf8Source || LooksLikeJson(body) || DeclaresUtf8(body) ? Charset::Utf8 : Charset::SingleByte;
    if (charset == Charset::Utf8) {
        // The decoder drops one leading byte-order mark, and only one.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        return decoder(body);
    }
    return DecodeCodePage(body, TextCodePage::Windows1252);
}

bool IsBrokenUtf8Text(const QByteArray& body, const QByteArray& contentType, bool utf8Source)
{
    if (!utf8Source && !contentType.toLower().contains("json") && !LooksLikeJson(body))
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(body);
    return decoder.hasError();
}
