/*
 * Turns stored eight-digit dates into texts for display and back, words the time between two
 * dates, and takes loan entries apart. DateFromYmdText and WholeDaysBetween are the base of the
 * date wording: DateText uses them to choose between a relative word and a formatted date, and
 * FormatElapsedTime to choose its unit. DateFromDateText reverses the long form, so it must use
 * the same words, format and length limit as DateText. The current time comes from the store's
 * clock.
 */
#include "collection/DateTexts.h"

#include "app/LanguageTable.h"
#include "app/ProcessGlobals.h"
#include "app/SharedTexts.h"
#include "collection/StoreClock.h"
#include "collection/TextUtilities.h"
#include "collection/UserLocale.h"

#include <QRegularExpression>
#include <cmath>

QDate DateFromYmdText(const QString& text)
{
    // Only the first eight characters are read, and whatever follows them is ignored.
    if (text.size() < 8)
        return {};
    for (int i = 0; i < 8; ++i)
        if (!text[i].isDigit())
            return {};
    return QDate(TextToInt(text.mid(0, 4)), TextToInt(text.mid(4, 2)), TextToInt(text.mid(6, 2)));
}

int WholeDaysBetween(const QDateTime& from, const QDateTime& to)
{
    double days = static_cast<double>(from.msecsTo(to)) / 86400000.0;
    // The half second keeps a difference that falls just short of a full day from losing it:
    // 86,399,600 ms is 0.999995 days, and with the addition it truncates to 1.
    const double halfSecond = 0.5 / 86400.0;
    if (days > 0)
        days += halfSecond;
    else if (days < 0)
        days -= halfSecond;
    return static_cast<int>(std::trunc(days));
}

namespace {
constexpr int kTodayText = 1059, kYesterdayText = 1060;

QDateTime AtMidnight(const QDate& date)
{
    // startOfDay gives the first moment of the day in local time, which is later than 00:00 where
    // a clock change skips midnight.
    return date.startOfDay();
}
} // namespace

namespace {

enum class DateLength { Long, Medium, Short };

// The long format with its weekday left out and the month's name shortened.
QString MediumDateFormat(QString format)
{
    static const QRegularExpression weekday(QStringLiteral("d{4}[,.]?\\s*"));
    format.remove(weekday);
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return format.trimmed();
}

// A LongDateFormat that is set wins over the locale. Writing and reading both ask here, so a text
// can be parsed with the format that made it.
QString LongDateFormatOf(const QLocale& locale)
{
    return LongDateFormat.isEmpty() ? locale.dateFormat(QLocale::LongFormat) : LongDateFormat;
}

QString DateText(const QString& date, bool absolute, DateLength length)
{
    if (date.isEmpty())
        return {};
    const QDate day = DateFromYmdText(date);
    if (!day.isValid())
        return GetText(SharedText::UnknownDate);
    if (!absolute) {
        // Counting from the day's midnight to now makes the hour irrelevant: at 15:00 today gives
        // 0.625, truncated to 0, and yesterday 1.625, truncated to 1.
        const int days = WholeDaysBetween(AtMidnight(day), StoreNow());
        if (days == 0)
            return GetText(kTodayText);
        if (days == 1)
            return GetText(kYesterdayText);
    }
    const QLocale locale = UserLocale();
    if (length == DateLength::Short)
        return locale.toString(day, QLocale::ShortFormat).left(254);
    const QString format = LongDateFormatOf(locale);
    return locale.toString(day, length == DateLength::Medium ? MediumDateFormat(format) : format).left(254);
}

} // namespace

QDate DateFromDateText(const QString& text)
{
    if (text.isEmpty())
        return {};
    const QDate today = StoreNow().date();
    // The relative words are resolved against the present clock, so a "Today" kept past midnight
    // reads back as the new day.
    if (text == GetText(kTodayText))
        return today;
    if (text == GetText(kYesterdayText))
        return today.addDays(-1);
    const QLocale locale = UserLocale();
    const QString format = LongDateFormatOf(locale);
    const QDate day = locale.toDate(text, format);
    // Only the very text the format gives for that day.
    return day.isValid() && locale.toString(day, format).left(254) == text ? day : QDate();
}

QString FormatDateText(const QString& date, bool absolute)
{
    return DateText(date, absolute, DateLength::Long);
}

QString FormatShorterDateText(const QString& date, bool absolute, bool shortest)
{
    return DateText(date, absolute, shortest ? DateLength::Short : DateLength::Medium);
}

QString GetTodayText(bool withDashes)
{
    // Made once a day and form: a new record asks for it every time.
    thread_local QDate madeFor[2];
    // Slot 0 holds the plain form and slot 1 the dashed one. Each thread has its own pair, so no
    // lock is needed.
    thread_local QString made[2];
    const QDate today = StoreToday();
    QString& text = made[withDashes ? 1 : 0];
    QDate& date = madeFor[withDashes ? 1 : 0];
    if (date != today || text.isEmpty()) {
        const char* separator = withDashes ? "-" : "";
        text = QString::asprintf("%04d%s%02d%s%02d", today.year(), separator, today.month(), separator, today.day());
        date = today;
    }
    return text;
}

namespace {
// Only a count of exactly 1 takes the singular; 0 takes the plural.
QString CountText(int count, int singular, int plural)
{
    return QString::asprintf("%d ", count) + GetText(count == 1 ? singular : plural);
}
} // namespace

QString FormatElapsedTime(const QString& from, const std::optional<QString>& to)
{
    const QDate start = DateFromYmdText(from);
    QDateTime end = StoreNow();
    if (to) {
        const QDate toDate = DateFromYmdText(*to);
        if (!toDate.isValid())
            return GetText(SharedText::UnknownDate);
        end = AtMidnight(toDate);
    }
    if (!start.isValid())
        return GetText(SharedText::UnknownDate);
    const int d = WholeDaysBetween(AtMidnight(start), end);
    if (d < 14)
        return CountText(d, 1061, 1062);
    // Adding 3 rounds to the nearest week: 17 days give 2 weeks and 18 give 3.
    if (d < 60)
        return CountText((d + 3) / 7, 1063, 1064);
    // Months are 30 days, rounded to the nearest: 374 days still give 12 months, while 375 give 13
    // and go on to years. The year count below is therefore at least 1.
    const int months = (d + 15) / 30;
    if (months <= 12)
        return CountText(months, 1065, 1066);
    const int years = d / 365;
    QString text = CountText(years, 1067, 1068);
    // The days beyond whole years are rounded the same way: 400 days leave 35, and (35 + 15) / 30
    // adds 1 month, while 375 days leave 10 and add none.
    const int rest = (d - years * 365 + 15) / 30;
    if (rest != 0)
        text += QStringLiteral(", ") + CountText(rest, 1065, 1066);
    return text;
}

namespace {
QString CurrentLoan(const QString& loan)
{
    const int bar = loan.indexOf(QChar('|'));
    return bar < 0 ? loan : loan.left(bar);
}
} // namespace

// An entry without a slash is taken whole as the borrower, and GetLoanDate then gives an empty
// text.
QString GetLoanedTo(const QString& loan)
{
    const QString current = CurrentLoan(loan);
    const int slash = current.indexOf(QChar('/'));
    return slash < 0 ? current : current.left(slash);
}

// "borrower/20240305\note|older" is cut at the bar, then after the slash, then at the backslash,
// which leaves "20240305".
QString GetLoanDate(const QString& loan)
{
    const QString current = CurrentLoan(loan);
    const int slash = current.indexOf(QChar('/'));
    if (slash < 0)
        return {};
    const QString date = current.mid(slash + 1);
    const int backslash = date.indexOf(QChar('\\'));
    return backslash < 0 ? date : date.left(backslash);
}

QString GetLoanDateText(const QString& loan)
{
    return FormatDateText(GetLoanDate(loan), false);
}
