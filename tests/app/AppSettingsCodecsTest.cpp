// The text forms of the encoded settings: column lists, separators, adult
// marks, genre names and plain lists, with the malformed texts a hand-edited
// or old "kivo.cfg" may hold.
#include "app/AppSettingsCodecs.h"

#include <QStringList>
#include <climits>
#include <gtest/gtest.h>

namespace {

const QString kDefaultMainColumns = QStringLiteral("00-01-02-03-05-06");
const QString kDefaultExportColumns = QStringLiteral("00-01-02-03-05-06");
const QString kDefaultColumnWidths = QStringLiteral(
    "003-030-005-015-004-030-030-050-003-050-020-002-010-030-010-030-030-010-007-002-050-015-002-002-010");

QString numbersFrom(int first, int count, int step)
{
    QStringList pieces;
    for (int i = 0; i < count; ++i)
        pieces.append(QString::number(first + i * step));
    return pieces.join(QLatin1Char('-'));
}

struct MainColumnsCase
{
    const char* name;
    QString columns;
    QString widths;
    QVector<int> ids;
    QVector<int> expectedWidths;
};

TEST(AppSettingsCodecsTest, MainColumnsAndTheirWidths)
{
    const MainColumnsCase cases[] = {
        {"retired 46, duplicate and out-of-range ids dropped", QStringLiteral("00-46-01-01-70"), QString(), {0, 1}, {0, 0}},
        {"one width per column, padded", QStringLiteral("0-1-2-3-5-6"), QStringLiteral("10-20-30"), {0, 1, 2, 3, 5, 6},
         {10, 20, 30, 0, 0, 0}},
        {"surplus widths dropped", QStringLiteral("4-7"), QStringLiteral("10-20-30"), {4, 7}, {10, 20}},
        {"51 widths or more are indexed by column id", QStringLiteral("2-5-63"), numbersFrom(0, 60, 10), {2, 5, 63},
         {20, 50, 0}},
        {"duplicates keep the first with its width", QStringLiteral("3-1-3-1"), QStringLiteral("1-2-3-4"), {3, 1},
         {1, 2}},
        {"a doubled separator is one", QStringLiteral("8--5-9"), QStringLiteral("1-2-3"), {8, 5, 9}, {1, 2, 3}},
        {"a trailing separator adds no column", QStringLiteral("01-46"), QString(), {1}, {0}},
        {"an empty width is 0", QStringLiteral("1-2"), QStringLiteral("-40-30"), {1, 2}, {0, 40}},
        {"no column at all gives the defaults", QStringLiteral("abc"), QString(), {0, 1, 2, 3, 5, 6},
         {0, 0, 0, 0, 0, 0}},
        {"only the retired column gives the defaults", QStringLiteral("46"), QStringLiteral("99"),
         {0, 1, 2, 3, 5, 6}, {0, 0, 0, 0, 0, 0}},
    };
    for (const MainColumnsCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ColumnLayout layout = DecodeMainColumns(c.columns, c.widths, kDefaultMainColumns);
        EXPECT_EQ(layout.ids, c.ids);
        EXPECT_EQ(layout.widths, c.expectedWidths);
    }
}

TEST(AppSettingsCodecsTest, MainColumnsAreWrittenWithoutPadding)
{
    EXPECT_EQ(EncodeNumberList({0, 1, 12, 63}), QStringLiteral("0-1-12-63"));
    EXPECT_EQ(EncodeNumberList({}), QString());
    const ColumnLayout layout = DecodeMainColumns(EncodeNumberList({7, 2}), EncodeNumberList({120, 0}), kDefaultMainColumns);
    EXPECT_EQ(layout.ids, (QVector<int>{7, 2}));
    EXPECT_EQ(layout.widths, (QVector<int>{120, 0}));
}

TEST(AppSettingsCodecsTest, MalformedExportColumnsTakeBothDefaults)
{
    for (const QString& ids : {QStringLiteral("5-6"), QStringLiteral("05"), QString(), QStringLiteral("05,06,")}) {
        SCOPED_TRACE(ids.toStdString());
        const ColumnLayout layout =
            DecodeExportColumns(ids, QStringLiteral("100-100-100"), kDefaultExportColumns, kDefaultColumnWidths);
        EXPECT_EQ(layout.ids, (QVector<int>{0, 1, 2, 3, 5, 6}));
        ASSERT_EQ(layout.widths.size(), 64);
        EXPECT_EQ(layout.widths[0], 3);
        EXPECT_EQ(layout.widths[7], 50);
        EXPECT_EQ(layout.widths[24], 10);
        EXPECT_EQ(layout.widths[25], 0);
    }
}

TEST(AppSettingsCodecsTest, ExportColumnsEndAtTheMarkerAndWidthsFallBackPerColumn)
{
    const ColumnLayout layout = DecodeExportColumns(QStringLiteral("07-03-77-12-99-05-"),
                                                    QStringLiteral("100-000-1500-007-"), kDefaultExportColumns,
                                                    kDefaultColumnWidths);
    EXPECT_EQ(layout.ids, (QVector<int>{7, 3, 12})) << "77 is no column; 99 ends the list";
    ASSERT_EQ(layout.widths.size(), 64);
    EXPECT_EQ(layout.widths[0], 100);
    EXPECT_EQ(layout.widths[1], 30) << "0 takes the default width";
    // "1500" shifts nothing: entries sit at every fourth character.
    EXPECT_EQ(layout.widths[2], 5) << "a width above 999 takes the default";
    EXPECT_EQ(layout.widths[3], 15);
    EXPECT_EQ(layout.widths[30], 0) << "no default past the 25 defaults";
}

TEST(AppSettingsCodecsTest, ExportColumnsRoundTrip)
{
    const QString ids = EncodeExportColumns({7, 3, 63, 99, 5});
    EXPECT_EQ(ids, QStringLiteral("07-03-63-"));
    QVector<int> widths(64, 0);
    widths[0] = 4;
    widths[63] = 999;
    widths[10] = 4000;
    const QString widthText = EncodeExportColumnWidths(widths);
    EXPECT_EQ(widthText.size(), 64 * 4);
    EXPECT_TRUE(widthText.startsWith(QStringLiteral("004-000-")));
    EXPECT_TRUE(widthText.endsWith(QStringLiteral("999-")));
    EXPECT_EQ(widthText.mid(40, 4), QStringLiteral("999-")) << "widths are kept to three digits";

    const ColumnLayout layout = DecodeExportColumns(ids, widthText, kDefaultExportColumns, kDefaultColumnWidths);
    EXPECT_EQ(layout.ids, (QVector<int>{7, 3, 63}));
    EXPECT_EQ(layout.widths[0], 4);
    EXPECT_EQ(layout.widths[1], 30);
    EXPECT_EQ(layout.widths[63], 999);
}

TEST(AppSettingsCodecsTest, ImportColumns)
{
    QVector<int> expected(36, 0);
    EXPECT_EQ(DecodeImportColumns(QString()), expected) << "an empty text maps every column to field 0";

    expected[0] = 5;
    expected[1] = 99;
    expected[2] = 99;
    expected[3] = 99;
    EXPECT_EQ(DecodeImportColumns(QStringLiteral("05--1-99-123")), expected)
        << "-1 and numbers beyond two digits skip the column";

    QVector<int> fields(36, 99);
    fields[0] = 1;
    fields[35] = 42;
    const QString text = EncodeImportColumns(fields);
    EXPECT_EQ(text.size(), 36 * 3);
    EXPECT_TRUE(text.startsWith(QStringLiteral("01-99-")));
    EXPECT_EQ(DecodeImportColumns(text), fields);
}

TEST(AppSettingsCodecsTest, Separators)
{
    struct Case
    {
        QString text;
        QChar exportSeparator;
        QChar importSeparator;
    };
    const Case cases[] = {
        {QStringLiteral(";;"), u';', u';'},
        {QStringLiteral(" ,"), u';', u','},
        {QStringLiteral("|"), u'|', u'|'},
        {QString(), u';', u';'},
        {QStringLiteral("\t "), u'\t', u';'},
        {QStringLiteral(",xyz|"), u',', u'|'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const SettingSeparators separators = DecodeSeparators(c.text);
        EXPECT_EQ(separators.exportSeparator, c.exportSeparator);
        EXPECT_EQ(separators.importSeparator, c.importSeparator);
    }
    EXPECT_EQ(EncodeSeparators(u',', u'|'), QStringLiteral(",|"));
    EXPECT_EQ(EncodeSeparators(QChar(), u' '), QStringLiteral(";;"));
}

TEST(AppSettingsCodecsTest, AdultCriteria)
{
    using Flags = std::array<bool, AdultMarkCount>;
    // Marks in order: G 16 17 18 X R D Z T.
    const Flags defaults = {true, false, false, true, true, false, true, true, false};
    EXPECT_EQ(DecodeAdultCriteria(QStringLiteral("G18XDZ")), defaults);
    EXPECT_EQ(EncodeAdultCriteria(defaults), QStringLiteral("G18XDZ"));
    EXPECT_EQ(DecodeAdultCriteria(QStringLiteral("R")), (Flags{false, false, false, false, false, true, false, false, false}));
    EXPECT_EQ(DecodeAdultCriteria(QStringLiteral("116")), (Flags{false, true, false, false, false, false, false, false, false}));
    EXPECT_EQ(DecodeAdultCriteria(QString()), Flags{});
    EXPECT_EQ(EncodeAdultCriteria(Flags{}), QString());
    const Flags all = {true, true, true, true, true, true, true, true, true};
    EXPECT_EQ(EncodeAdultCriteria(all), QStringLiteral("G161718XRDZT"));
    EXPECT_EQ(DecodeAdultCriteria(EncodeAdultCriteria(all)), all);
}

TEST(AppSettingsCodecsTest, OverriddenGenres)
{
    const QStringList names = DecodeOverriddenGenres(QStringLiteral("Action!||Drama!"));
    ASSERT_EQ(names.size(), 39);
    EXPECT_EQ(names[0], QStringLiteral("Action!"));
    EXPECT_EQ(names[1], QString());
    EXPECT_EQ(names[2], QStringLiteral("Drama!"));
    EXPECT_EQ(names[38], QString()) << "missing fields give no user name";

    QStringList written(39);
    written[0] = QStringLiteral("Act|ion");
    written[38] = QStringLiteral("Last");
    const QString text = EncodeOverriddenGenres(written);
    EXPECT_EQ(text.count(QLatin1Char('|')), 39);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Action|")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("|Last|")));
    EXPECT_EQ(DecodeOverriddenGenres(text)[38], QStringLiteral("Last"));
    EXPECT_EQ(EncodeOverriddenGenres({}), QString(39, QLatin1Char('|')));
}

TEST(AppSettingsCodecsTest, ListsAndNumbers)
{
    EXPECT_TRUE(SplitSettingList(QString(), u'|').isEmpty());
    EXPECT_EQ(SplitSettingList(QStringLiteral(","), u','), (QStringList{QString(), QString()}));
    EXPECT_EQ(SplitSettingList(QStringLiteral("a,,b,"), u',').size(), 4);
    EXPECT_EQ(JoinSettingList({QStringLiteral("/films"), QStringLiteral("/more films")}, u'|'),
              QStringLiteral("/films|/more films"));

    struct Case
    {
        QString text;
        bool number;
        int value;
    };
    const Case cases[] = {
        {QStringLiteral("42"), true, 42},          {QStringLiteral(" -7"), true, -7},
        {QStringLiteral("12abc"), true, 12},       {QStringLiteral("abc"), false, 0},
        {QString(), false, 0},                     {QStringLiteral("-"), false, 0},
        {QStringLiteral("99999999999"), true, INT_MAX}, {QStringLiteral("-99999999999"), true, INT_MIN},
        {QStringLiteral("\"5\""), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        int value = 0;
        EXPECT_EQ(SettingTextToInt(c.text, value), c.number);
        EXPECT_EQ(value, c.value);
    }
}

} // namespace
