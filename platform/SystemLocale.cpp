#include "platform/SystemLocale.h"

#include <clocale>

namespace {

bool isSeparator(QChar c)
{
    return c.isSpace() || c == QLatin1Char(',') || c == QChar(0x060C) || c == QChar(0x3001);
}

// Positions of the pieces outside quotes: calls visit(start, length, letter)
// for every run of one pattern letter.
template <typename Visit>
void forEachRun(const QString& format, Visit visit)
{
    qsizetype i = 0;
    const qsizetype n = format.size();
    while (i < n) {
        const QChar c = format[i];
        if (c == QLatin1Char('\'')) {
            const qsizetype close = format.indexOf(QLatin1Char('\''), i + 1);
            i = close < 0 ? n : close + 1;
            continue;
        }
        qsizetype j = i + 1;
        while (j < n && format[j] == c)
            ++j;
        visit(i, j - i, c);
        i = j;
    }
}

} // namespace

QString ToWindowsDatePicture(const QString& qtFormat)
{
    QString out;
    qsizetype copied = 0;
    forEachRun(qtFormat, [&](qsizetype start, qsizetype length, QChar letter) {
        out += qtFormat.mid(copied, start - copied);
        copied = start + length;
        if (letter == QLatin1Char('d') || letter == QLatin1Char('M'))
            out += QString(std::min<qsizetype>(length, 4), letter);
        else if (letter == QLatin1Char('y'))
            out += length >= 4 ? QStringLiteral("yyyy") : length >= 2 ? QStringLiteral("yy") : QStringLiteral("y");
        else
            out += qtFormat.mid(start, length);
    });
    out += qtFormat.mid(copied);
    return out;
}

QString WithoutWeekday(const QString& picture)
{
    qsizetype weekday = -1;
    qsizetype weekdayLength = 0;
    forEachRun(picture, [&](qsizetype start, qsizetype length, QChar letter) {
        if (weekday < 0 && letter == QLatin1Char('d') && length >= 3) {
            weekday = start;
            weekdayLength = length;
        }
    });
    if (weekday < 0)
        return picture;
    qsizetype from = weekday;
    qsizetype to = weekday + weekdayLength;
    bool atStart = true;
    for (qsizetype i = 0; i < weekday; ++i)
        atStart = atStart && isSeparator(picture[i]);
    if (atStart) {
        from = 0;
        while (to < picture.size() && isSeparator(picture[to]))
            ++to;
    } else {
        while (from > 0 && isSeparator(picture[from - 1]))
            --from;
    }
    return picture.left(from) + picture.mid(to);
}

LocaleFacts ReadLocaleFacts(const QLocale& locale)
{
    LocaleFacts facts;
    const QString longFormat = ToWindowsDatePicture(locale.dateFormat(QLocale::LongFormat));
    if (!longFormat.isEmpty()) {
        facts.longDateFormats.append(longFormat);
        const QString plain = WithoutWeekday(longFormat);
        if (plain != longFormat && !plain.isEmpty())
            facts.longDateFormats.append(plain);
    }
    facts.languageName = QLocale::languageToString(locale.language());
    if (locale.territory() != QLocale::AnyTerritory)
        facts.countryName = QLocale::territoryToString(locale.territory());
    facts.currencySymbol = locale.currencySymbol(QLocale::CurrencySymbol);
    facts.decimalPoint = locale.decimalPoint();
    facts.monetaryDecimalPoint = facts.decimalPoint;
    return facts;
}

LocaleFacts ReadSystemLocaleFacts()
{
    QLocale locale = QLocale::system();
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    LocaleFacts facts = ReadLocaleFacts(locale);
    std::setlocale(LC_MONETARY, "");
    if (const struct lconv* conventions = std::localeconv()) {
        const QString monetary = QString::fromLocal8Bit(conventions->mon_decimal_point);
        if (!monetary.isEmpty())
            facts.monetaryDecimalPoint = monetary;
    }
    return facts;
}
