#include "platform/OleDate.h"

#include <gtest/gtest.h>

TEST(OleDate, ConvertsBothWays)
{
    struct Case { QDateTime when; double value; };
    const Case cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {QDateTime(QDate(1899, 12, 31), QTime(12, 0)), 1.5},
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
        {QDateTime(QDate(1900, 1, 1), QTime(0, 0)), 2.0},
        {QDateTime(QDate(2024, 2, 29), QTime(18, 0)), 45351.75},
        {QDateTime(QDate(1800, 1, 1), QTime(0, 0)), -36522.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(ToOleDate(c.when), c.value) << c.when.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(FromOleDate(c.value), c.when) << c.value;
    }
    EXPECT_DOUBLE_EQ(ToOleDate(QDate(2024, 2, 29)), 45351.0);
    EXPECT_EQ(DateFromOleDate(45351.99), QDate(2024, 2, 29));
}

TEST(OleDate, RoundsToTheMillisecondAndCarriesIntoTheNextDay)
{
    EXPECT_EQ(FromOleDate(1.9999999999), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    EXPECT_EQ(FromOleDate(-1.9999999999), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    EXPECT_FALSE(FromOleDate(1e9).isValid());
    EXPECT_FALSE(FromOleDate(std::numeric_limits<double>::quiet_NaN()).isValid());
}

TEST(OleDate, WholeDaysRoundToTheSecondThenTruncate)
{
    const double now = 45351.5;
    EXPECT_EQ(WholeDaysBetween(now - 6.0, now), 6);
    EXPECT_EQ(WholeDaysBetween(now - 7.0, now), 7);
    EXPECT_EQ(WholeDaysBetween(now - 6.9999999, now), 7);  // 0.0086 s short: rounds up to 7 days
    EXPECT_EQ(WholeDaysBetween(now - 6.99998, now), 6);    // 1.7 s short
    EXPECT_EQ(WholeDaysBetween(now, now - 1.5), -1);
    EXPECT_EQ(WholeDaysBetween(0.0, now), 45351);
}

TEST(OleDate, CurrentValueIsNow)
{
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const QDateTime now = FromOleDate(CurrentOleDate());
    EXPECT_GE(now, before);
    EXPECT_LE(now, QDateTime::currentDateTime().addSecs(1));
}
