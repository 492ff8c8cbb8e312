#include "app/LanguageFile.h"

#include <QHash>

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Where each "NNNN=" first occurs in the text, anywhere (also inside a longer
// number or another line's text), keyed by the number; and each "NNNNN=" of
// the program's own texts (kFirstFiveDigitKey and up) at the start of a line.
// The value is where the text after the "=" begins.
constexpr int kFirstFiveDigitKey = 30000;

QHash<int, qsizetype> firstKeyPositions(const QString& text)
{
    QHash<int, qsizetype> positions;
    for (qsizetype i = 0; i + 4 < text.size(); ++i) {
        if (text[i + 4] != QLatin1Char('='))
            continue;
        int number = 0;
        bool digits = true;
        for (qsizetype k = i; k < i + 4 && digits; ++k) {
            digits = isDigit(text[k]);
            number = number * 10 + (text[k].unicode() - u'0');
        }
        if (digits && !positions.contains(number))
            positions.insert(number, i + 5);
        // Five digits at the start of a line.
        if (digits && i >= 1 && isDigit(text[i - 1]) && (i == 1 || text[i - 2] == QLatin1Char('\n'))) {
            const int fiveDigits = (text[i - 1].unicode() - u'0') * 10000 + number;
            if (fiveDigits >= kFirstFiveDigitKey && !positions.contains(fiveDigits))
                positions.insert(fiveDigits, i + 5);
        }
    }
    return positions;
}

// True when the "//" at `at` ends a web address's scheme.
bool isWebAddress(const QString& value, qsizetype at)
{
    for (const QString& scheme : {QStringLiteral("http://"), QStringLiteral("https://")}) {
        const qsizetype start = at + 2 - scheme.size();
        if (start >= 0 && value.mid(start, scheme.size()).compare(scheme, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString lineValue(const QString& text, qsizetype valuePosition)
{
    const qsizetype lineEnd = text.indexOf(QStringLiteral("\r\n"), valuePosition);
    QString value = text.mid(valuePosition, lineEnd < 0 ? -1 : lineEnd - valuePosition);
    value.replace(QLatin1Char('|'), QStringLiteral("\r\n"));
    value.replace(QStringLiteral("\\r"), QStringLiteral("\r"));
    value.replace(QStringLiteral("\\t"), QStringLiteral("\t"));
    value.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    const qsizetype comment = value.indexOf(QStringLiteral("//"));
    if (comment >= 0 && !isWebAddress(value, comment))
        value.truncate(comment);
    qsizetype end = value.size();
    while (end > 0 && value[end - 1].isSpace())
        --end;
    value.truncate(end);
    return value;
}

} // namespace

QStringList ReadLanguageTexts(const QString& fileText, const QVector<int>& numbers)
{
    const QHash<int, qsizetype> positions = firstKeyPositions(fileText);
    QStringList texts;
    texts.reserve(numbers.size());
    for (int number : numbers) {
        const auto found = positions.constFind(number);
        texts.append(found == positions.constEnd() ? QString() : lineValue(fileText, found.value()));
    }
    return texts;
}
