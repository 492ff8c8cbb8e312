#include "app/LanguageFile.h"

#include <QHash>

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Where each "NNNN=" first occurs in the text, anywhere (also inside a longer
// number or another line's text), keyed by the number.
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
            positions.insert(number, i);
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

QString lineValue(const QString& text, qsizetype keyPosition)
{
    const qsizetype lineEnd = text.indexOf(QStringLiteral("\r\n"), keyPosition);
    QString value = text.mid(keyPosition, lineEnd < 0 ? -1 : lineEnd - keyPosition);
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
    return value.mid(5); // the key "NNNN="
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
