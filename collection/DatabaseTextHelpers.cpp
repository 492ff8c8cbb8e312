/*
 * Reads a free date text by cutting it into number and word tokens and trying them against one
 * locale after another until one gives a valid date. ParseDateText drives this: it drops a time of
 * day, makes the tokens once, and hands them to ParseIn for each entry of DateLocales. ParseIn
 * refuses a locale as soon as a word or a count of numbers does not fit, and that refusal is what
 * moves the search on. The order of the locales therefore decides how an ambiguous text is read.
 */
#include "collection/DatabaseTextHelpers.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <optional>
#include <vector>

namespace {
struct DateLocale
{
    QLocale locale;
    bool monthFirst; // numeric dates are month, day, year
};

std::vector<DateLocale> DateLocales()
{
    std::vector<DateLocale> locales;
    QLocale user = QLocale::system();
    // The C locale says nothing about the user, so US English takes the first place and
    // "3/12/2003" reads as March 12.
    if (user.language() == QLocale::C)
        user = QLocale(QLocale::English, QLocale::UnitedStates);
    const QString userFormat = user.dateFormat(QLocale::ShortFormat);
    // "M/d/yy" gives true and "dd-MM-yyyy" false. A year-first format such as "yyyy-MM-dd" also
    // gives true, which matters only for texts whose first number has at most two digits.
    const bool userMonthFirst = userFormat.indexOf(u'M') >= 0 && userFormat.indexOf(u'd') >= 0
                                && userFormat.indexOf(u'M') < userFormat.indexOf(u'd');
    locales.push_back({user, userMonthFirst});
    locales.push_back({QLocale(QLocale::English, QLocale::UnitedStates), true});
    locales.push_back({QLocale(QLocale::Dutch, QLocale::Netherlands), false});
    locales.push_back({QLocale(QLocale::Spanish, QLocale::Spain), false});
    locales.push_back({QLocale(QLocale::German, QLocale::Germany), false});
    locales.push_back({QLocale(QLocale::French, QLocale::France), false});
    locales.push_back({QLocale(QLocale::Portuguese, QLocale::Brazil), false});
    return locales;
}

// Both sides of a name comparison pass through here, so "Sept." and "sept" are equal whether the
// dot stands in the text or in the locale's own short name.
QString Folded(QString word)
{
    while (word.endsWith(u'.'))
        word.chop(1);
    return word.toCaseFolded();
}

// 1-12 for a month name of the locale (long, short or stand-alone), 0 for a
// weekday name, -1 for any other word.
int WordMonth(const QLocale& locale, const QString& word)
{
    const QString w = Folded(word);
    for (int m = 1; m <= 12; ++m) {
        for (QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat}) {
            // Months are tested before weekdays, so a short form that serves as both, such as
            // Spanish "mar", counts as the month.
            if (Folded(locale.monthName(m, type)) == w || Folded(locale.standaloneMonthName(m, type)) == w)
                return m;
        }
    }
    for (int d = 1; d <= 7; ++d)
        for (QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat})
            if (Folded(locale.dayName(d, type)) == w)
                return 0;
    // Words that join the parts of a date in some languages ("12 de marzo de 2003").
    if (w == QLatin1String("de") || w == QLatin1String("of") || w == QLatin1String("the"))
        return 0;
    return -1;
}

// Years of one or two digits turn at 30: 29 becomes 2029 and 30 becomes 1930. Longer ones stay as
// written, so the digits count must come from the text: "003" stays 3 and ParseIn then refuses it.
int FullYear(int year, qsizetype digits)
{
    if (digits > 2)
        return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

struct Token
{
    QString text;
    bool number;
};

std::optional<QDate> ParseIn(const DateLocale& dl, const std::vector<Token>& tokens)
{
    std::vector<Token> numbers;
    int month = 0;
    for (const Token& token : tokens) {
        if (token.number) {
            numbers.push_back(token);
            continue;
        }
        const int m = WordMonth(dl.locale, token.text);
        // One unknown word, or a second month name, rules this locale out. Weekdays and joining
        // words give 0 and pass without effect.
        if (m < 0 || (m > 0 && month > 0))
            return std::nullopt;
        if (m > 0)
            month = m;
    }
    int year = 0;
    int day = 0;
    if (month > 0) {
        // A month name leaves exactly a day and a year to find, so "March 2003" is refused.
        if (numbers.size() != 2)
            return std::nullopt;
        // The year is the number of more than two digits, or the last one.
        const bool firstIsYear = numbers[0].text.size() > 2 && numbers[1].text.size() <= 2;
        // "2003 March 12" has its year first by length. In "12 March 03" neither number is longer
        // than two digits, so the last one is the year and FullYear makes it 2003.
        const Token& y = firstIsYear ? numbers[0] : numbers[1];
        const Token& d = firstIsYear ? numbers[1] : numbers[0];
        year = FullYear(y.text.toInt(), y.text.size());
        day = d.text.toInt();
    } else {
        if (numbers.size() != 3)
            return std::nullopt;
        // A long first number means year, month, day in every locale, so "2003-03-12" does not
        // depend on monthFirst.
        if (numbers[0].text.size() > 2) {
            year = numbers[0].text.toInt();
            month = numbers[1].text.toInt();
            day = numbers[2].text.toInt();
        } else {
            // "3/12/2003" is March 12 with monthFirst and 3 December without it.
            const Token& first = dl.monthFirst ? numbers[0] : numbers[1];
            const Token& second = dl.monthFirst ? numbers[1] : numbers[0];
            month = first.text.toInt();
            day = second.text.toInt();
            year = FullYear(numbers[2].text.toInt(), numbers[2].text.size());
        }
    }
    const QDate date(year, month, day);
    // This check also steers the search: "13/5/2003" gives month 13 under US English and fails,
    // and a later day-first locale reads it as 13 May.
    if (!date.isValid() || year < 100)
        return std::nullopt;
    return date;
}
} // namespace

bool ParseDateText(QString& text)
{
    // A time of day ("10:30", "10:30:15 PM") is dropped before the date is read.
    static const QRegularExpression time(
        QStringLiteral("\\b\\d{1,2}:\\d{2}(:\\d{2})?(\\s*([AaPp]\\.?[Mm]\\.?))?"));
    // Group 1 is a run of digits, group 2 a run of letters with an optional dot. The Unicode
    // option keeps accented names such as "août" in one piece.
    static const QRegularExpression parts(QStringLiteral("(\\d+)|([^\\W\\d_]+\\.?)"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    QString work = text;
    // Digits of a time left in the text would upset the count of two or three numbers that ParseIn
    // demands.
    work.remove(time);
    std::vector<Token> tokens;
    QRegularExpressionMatchIterator it = parts.globalMatch(work);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        tokens.push_back({match.captured(0), match.capturedLength(1) > 0});
    }
    if (tokens.empty())
        return false;
    for (const DateLocale& locale : DateLocales()) {
        if (const std::optional<QDate> date = ParseIn(locale, tokens)) {
            text = QString::asprintf("%04d%02d%02d", date->year(), date->month(), date->day());
            return true;
        }
    }
    return false;
}

int CompareTextNoCase(const QString& a, const QString& b)
{
    // Only the sign of QString::compare is defined, so it is reduced to the three values callers
    // may test for.
    const int result = QString::compare(a, b, Qt::CaseInsensitive);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}
