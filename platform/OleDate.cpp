#include "platform/OleDate.h"

#include <cmath>

namespace {
constexpr qint64 kMillisecondsPerDay = 86400000;
constexpr double kMinimum = -657434.0;       // 1 January 100
constexpr double kMaximum = 2958465.99999999; // 31 December 9999, end of day

QDate baseDate()
{
    return QDate(1899, 12, 30);
}
}

double ToOleDate(const QDateTime& local)
{
    const QDateTime wall = local.toLocalTime();
    const qint64 days = baseDate().daysTo(wall.date());
    const double fraction = double(wall.time().msecsSinceStartOfDay()) / double(kMillisecondsPerDay);
    return days >= 0 ? double(days) + fraction : double(days) - fraction;
}

double ToOleDate(const QDate& date)
{
    return double(baseDate().daysTo(date));
}

QDateTime FromOleDate(double value)
{
    if (!std::isfinite(value) || value < kMinimum || value > kMaximum)
        return QDateTime();
    double whole = std::trunc(value);
    qint64 ms = std::llround(std::fabs(value - whole) * double(kMillisecondsPerDay));
    if (ms >= kMillisecondsPerDay) {
        // The time rounded up to midnight of the next day.
        ms -= kMillisecondsPerDay;
        whole += 1;
    }
    const QDate date = baseDate().addDays(qint64(whole));
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(ms)), Qt::LocalTime);
}

QDate DateFromOleDate(double value)
{
    return FromOleDate(value).date();
}

double CurrentOleDate()
{
    return ToOleDate(QDateTime::currentDateTime());
}

int WholeDaysBetween(double from, double to)
{
    const double seconds = std::round((to - from) * 86400.0);
    return int(std::trunc(seconds / 86400.0));
}
