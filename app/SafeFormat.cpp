/*
 * Scans texts for printf conversions and replaces chosen ones with formatted values.
 * SafeFormatList cuts the caller's placeholder list into pieces, takes the conversion that begins
 * each piece, looks for those same characters in the text and puts in what formatOne makes of the
 * value with that index. parseConversion is the single judge of what a conversion is, for the
 * placeholder list as well as for FindConversions. Nothing is kept between calls, and the search
 * position in the text only moves forward, so the replacements keep the order of the list.
 */
#include "app/SafeFormat.h"

#include <QMetaType>

#include <climits>

namespace {

bool isFlag(QChar c)
{
    return c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char(' ') || c == QLatin1Char('#')
        || c == QLatin1Char('0');
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// "n" and "p" are listed although formatOne refuses them: they must be recognised as whole
// conversions to be stepped over.
const QString kConversions = QStringLiteral("diouxXcCsSfFeEgGaApn");

// One parsed conversion: "%" flags width .precision length conversion.
struct Conversion
{
    // The length modifier (such as "ll") is counted here but stored nowhere, because formatOne
    // chooses its own.
    qsizetype length = 0; // characters from the "%" through the conversion letter
    QString flags;
    QString width;        // digits or "*"
    QString precision;    // with its ".", or empty
    QChar letter;
};

// Parses the conversion that begins at `at` (a "%"); length 0 when there is none.
Conversion parseConversion(const QString& text, qsizetype at)
{
    Conversion c;
    qsizetype i = at + 1;
    while (i < text.size() && isFlag(text[i]))
        c.flags += text[i++];
    if (i < text.size() && text[i] == QLatin1Char('*'))
        c.width = text[i++];
    else
        while (i < text.size() && isDigit(text[i]))
            c.width += text[i++];
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        c.precision = text[i++];
        if (i < text.size() && text[i] == QLatin1Char('*'))
            c.precision += text[i++];
        else
            while (i < text.size() && isDigit(text[i]))
                c.precision += text[i++];
    }
    // Longer modifiers come before their own beginnings: if "l" were tried before "ll", "%lld"
    // would stop at the second "l", which is no conversion letter, and count as no conversion.
    for (const char* length : {"I64", "I32", "hh", "ll", "h", "l", "L", "q", "j", "z", "t", "I"}) {
        const QString prefix = QString::fromLatin1(length);
        if (text.mid(i, prefix.size()) == prefix) {
            i += prefix.size();
            break;
        }
    }
    if (i < text.size() && kConversions.contains(text[i])) {
        c.letter = text[i];
        c.length = i + 1 - at;
    }
    return c;
}

// A missing width converts to 0 and leaves the text as it is. Only the "-" flag matters here:
// "%-5s" with "ab" gives "ab" and three spaces.
QString padded(const QString& text, const Conversion& c)
{
    const int width = c.width.toInt();
    if (text.size() >= width)
        return text;
    return c.flags.contains(QLatin1Char('-')) ? text.leftJustified(width) : text.rightJustified(width);
}

bool isSignedInteger(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
        return true;
    default:
        return false;
    }
}

// The conversion filled with the value; ok is false for a conversion that is
// never filled ("%n", "%p").
QString formatOne(const Conversion& c, const QVariant& value, bool& ok)
{
    ok = true;
    // A spec rebuilt from checked parts only: flags, digits, a fixed length
    // modifier and the conversion letter. The value's type always matches.
    const QString body = c.flags + c.width + c.precision;
    const char letter = c.letter.toLatin1();
    switch (letter) {
    case 'd':
    case 'i':
        return QString::asprintf(qPrintable(QLatin1Char('%') + body + QStringLiteral("lld")),
                                 static_cast<long long>(value.toLongLong()));
    case 'u':
    case 'o':
    case 'x':
    case 'X': {
        unsigned long long number = value.toULongLong();
        // A negative 32-bit value prints as its two's complement, as on the
        // 32-bit system the texts were written for.
        if (isSignedInteger(value)) {
            // The value decides, not its type: -1 with "%X" gives FFFFFFFF, while a number below
            // INT_MIN keeps all 64 bits.
            const long long signedValue = value.toLongLong();
            if (signedValue < 0 && signedValue >= INT_MIN)
                number = static_cast<unsigned int>(static_cast<int>(signedValue));
        }
        return QString::asprintf(qPrintable(QLatin1Char('%') + body + QStringLiteral("ll") + QLatin1Char(letter)),
                                 number);
    }
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
        return QString::asprintf(qPrintable(QLatin1Char('%') + body + QLatin1Char(letter)), value.toDouble());
    case 's':
    case 'S': {
        QString text = value.toString();
        // The cut comes before the padding: "%5.2s" with "abc" gives three spaces and "ab". A lone
        // "." counts as precision 0 and leaves no text.
        if (!c.precision.isEmpty())
            text = text.left(c.precision.mid(1).toInt());
        return padded(text, c);
    }
    case 'c':
    case 'C': {
        QChar character;
        if (value.metaType().id() == QMetaType::QString)
            character = value.toString().isEmpty() ? QChar() : value.toString().at(0);
        else
            character = QChar(char16_t(value.toUInt()));
        return padded(QString(character), c);
    }
    default:
        ok = false;
        return QString();
    }
}

} // namespace

QStringList SplitPlaceholderList(const QString& placeholders)
{
    QStringList pieces;
    qsizetype start = placeholders.indexOf(QLatin1Char('%'));
    while (start >= 0) {
        const qsizetype next = placeholders.indexOf(QLatin1Char('%'), start + 1);
        pieces.append(placeholders.mid(start, next < 0 ? -1 : next - start));
        start = next;
    }
    return pieces;
}

QString LeadingConversion(const QString& piece)
{
    if (!piece.startsWith(QLatin1Char('%')))
        return QString();
    return piece.left(parseConversion(piece, 0).length);
}

QStringList FindConversions(const QString& text)
{
    QStringList found;
    for (qsizetype i = text.indexOf(QLatin1Char('%')); i >= 0; i = text.indexOf(QLatin1Char('%'), i)) {
        // Both characters are skipped together, otherwise the second "%" of "%%d" would be taken
        // for the start of "%d".
        if (text.mid(i, 2) == QStringLiteral("%%")) {
            i += 2;
            continue;
        }
        const Conversion c = parseConversion(text, i);
        if (c.length > 0) {
            found.append(text.mid(i, c.length));
            i += c.length;
        } else {
            // Only the "%" is passed, so in "%5%d" the "%d" is still found. A space is a flag, so
            // "50% done" yields "% d".
            ++i;
        }
    }
    return found;
}

QString SafeFormatList(const QString& format, const QString& placeholders, const QVariantList& values)
{
    QString result = format;
    qsizetype from = 0;
    const QStringList pieces = SplitPlaceholderList(placeholders);
    // Pieces and values are paired by index, so a piece that is skipped still uses up its value.
    for (qsizetype k = 0; k < pieces.size() && k < values.size(); ++k) {
        const QString wanted = LeadingConversion(pieces[k]);
        if (wanted.isEmpty())
            continue;
        // The spelling must match exactly: "%d" does not find "%02d". When nothing is found, the
        // next piece is searched from the same position.
        const qsizetype at = result.indexOf(wanted, from);
        if (at < 0)
            continue;
        const Conversion c = parseConversion(wanted, 0);
        const bool starred = c.width == QStringLiteral("*") || c.precision == QStringLiteral(".*");
        bool ok = false;
        const QString filled = starred ? QString() : formatOne(c, values[k], ok);
        if (!ok) {
            // Steps over the unfilled conversion, so that a later piece with the same spelling
            // finds the next occurrence.
            from = at + wanted.size();
            continue;
        }
        result.replace(at, wanted.size(), filled);
        // Continuing behind the inserted text keeps a value from being filled itself: "%s: %d"
        // with "50%d" and 7 becomes "50%d: 7".
        from = at + filled.size();
    }
    return result;
}
