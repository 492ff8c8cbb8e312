#include "app/AppSettingsCodecs.h"

#include <climits>

namespace {

const QChar kDefaultSeparator = QLatin1Char(';');
constexpr int kMainWidthsByIdentifier = 51;
constexpr int kRetiredMainColumn = 46;
constexpr int kMaxExportWidth = 999;

// The decimal integer that starts at a position (leading blanks and a sign
// allowed), clamped to the int range; found is false when no digit follows.
int leadingInteger(const QString& text, qsizetype position, bool* found = nullptr)
{
    qsizetype i = position;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    long long value = 0;
    bool digits = false;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        digits = true;
        if (value <= INT_MAX)
            value = value * 10 + (text[i].unicode() - u'0');
    }
    if (found)
        *found = digits;
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int(value);
}

// The integer at a position, or pastEnd when the text ends before it.
int integerAt(const QString& text, qsizetype position, int pastEnd)
{
    return position >= text.size() ? pastEnd : leadingInteger(text, position);
}

bool isColumnId(int id)
{
    return id >= 0 && id < ColumnIdCount;
}

// Two digits at most, or the text's positions would shift; anything else
// (-1 included) skips the column.
bool isImportField(int field)
{
    return field >= 0 && field <= ColumnListEnd;
}

QChar separatorOrDefault(QChar c)
{
    return (c.isNull() || c == QLatin1Char(' ')) ? kDefaultSeparator : c;
}

} // namespace

bool SettingTextToInt(const QString& text, int& value)
{
    bool found = false;
    const int number = leadingInteger(text, 0, &found);
    if (found)
        value = number;
    return found;
}

QStringList SplitSettingList(const QString& text, QChar separator)
{
    if (text.isEmpty())
        return {};
    return text.split(separator, Qt::KeepEmptyParts);
}

QString JoinSettingList(const QStringList& items, QChar separator)
{
    return items.join(separator);
}

QStringList DecodeOverriddenGenres(const QString& text)
{
    QStringList names = SplitSettingList(text, QLatin1Char('|'));
    while (names.size() < OverriddenGenreCount)
        names.append(QString());
    return names.mid(0, OverriddenGenreCount);
}

QString EncodeOverriddenGenres(const QStringList& names)
{
    QString text;
    for (int i = 0; i < OverriddenGenreCount; ++i) {
        QString name = i < names.size() ? names[i] : QString();
        text += name.remove(QLatin1Char('|')) + QLatin1Char('|');
    }
    return text;
}

std::array<bool, AdultMarkCount> DecodeAdultCriteria(const QString& text)
{
    std::array<bool, AdultMarkCount> flags{};
    for (int i = 0; i < AdultMarkCount; ++i)
        flags[i] = text.contains(QString::fromUtf16(AdultMarks[i]));
    return flags;
}

QString EncodeAdultCriteria(const std::array<bool, AdultMarkCount>& flags)
{
    QString text;
    for (int i = 0; i < AdultMarkCount; ++i) {
        if (flags[i])
            text += QString::fromUtf16(AdultMarks[i]);
    }
    return text;
}

SettingSeparators DecodeSeparators(const QString& text)
{
    if (text.isEmpty())
        return {kDefaultSeparator, kDefaultSeparator};
    return {separatorOrDefault(text.front()), separatorOrDefault(text.back())};
}

QString EncodeSeparators(QChar exportSeparator, QChar importSeparator)
{
    return QString(separatorOrDefault(exportSeparator)) + separatorOrDefault(importSeparator);
}

ColumnLayout DecodeMainColumns(const QString& columns, const QString& widths,
                               const QString& defaultColumns)
{
    QString idText = columns;
    idText.remove(QString::number(kRetiredMainColumn));
    idText.replace(QStringLiteral("--"), QStringLiteral("-"));
    ColumnLayout layout;
    for (const QString& piece : SplitSettingList(idText, QLatin1Char('-'))) {
        bool found = false;
        const int id = leadingInteger(piece, 0, &found);
        if (found)
            layout.ids.append(id);
    }
    if (layout.ids.isEmpty())
        return columns == defaultColumns ? layout : DecodeMainColumns(defaultColumns, QString(), defaultColumns);

    QVector<int> stored;
    for (const QString& piece : SplitSettingList(widths, QLatin1Char('-')))
        stored.append(leadingInteger(piece, 0));
    if (stored.size() >= kMainWidthsByIdentifier) {
        for (int id : layout.ids)
            layout.widths.append(id >= 0 && id < stored.size() ? stored[id] : 0);
    } else {
        layout.widths = stored.mid(0, layout.ids.size());
    }
    while (layout.widths.size() < layout.ids.size())
        layout.widths.append(0);

    for (qsizetype i = layout.ids.size() - 1; i >= 0; --i) {
        if (!isColumnId(layout.ids[i])) {
            layout.ids.removeAt(i);
            layout.widths.removeAt(i);
        }
    }
    for (qsizetype i = 0; i < layout.ids.size(); ++i) {
        for (qsizetype j = layout.ids.size() - 1; j > i; --j) {
            if (layout.ids[j] == layout.ids[i]) {
                layout.ids.removeAt(j);
                layout.widths.removeAt(j);
            }
        }
    }
    return layout;
}

QString EncodeNumberList(const QVector<int>& numbers)
{
    QStringList pieces;
    for (int n : numbers)
        pieces.append(QString::number(n));
    return pieces.join(QLatin1Char('-'));
}

ColumnLayout DecodeExportColumns(const QString& ids, const QString& widths,
                                 const QString& defaultIds, const QString& defaultWidths)
{
    const bool wellFormed = ids.size() >= 3 && ids[2] == QLatin1Char('-');
    const QString idText = wellFormed ? ids : defaultIds;
    const QString widthText = wellFormed ? widths : defaultWidths;

    ColumnLayout layout;
    for (int k = 0; k < ColumnIdCount; ++k) {
        const int id = integerAt(idText, 3 * k, ColumnListEnd);
        if (id == ColumnListEnd)
            break;
        if (isColumnId(id))
            layout.ids.append(id);
    }
    for (int k = 0; k < ColumnIdCount; ++k) {
        int width = integerAt(widthText, 4 * k, 0);
        if (width < 0 || width > kMaxExportWidth)
            width = 0;
        if (width == 0)
            width = integerAt(defaultWidths, 4 * k, 0);
        layout.widths.append(width);
    }
    return layout;
}

QString EncodeExportColumns(const QVector<int>& ids)
{
    QString text;
    for (qsizetype k = 0; k < ids.size() && k < ColumnIdCount && ids[k] != ColumnListEnd; ++k)
        text += QString::asprintf("%02d-", ids[k]);
    return text;
}

QString EncodeExportColumnWidths(const QVector<int>& widths)
{
    QString text;
    for (int k = 0; k < ColumnIdCount; ++k) {
        const int width = k < widths.size() ? qBound(0, widths[k], kMaxExportWidth) : 0;
        text += QString::asprintf("%03d-", width);
    }
    return text;
}

QVector<int> DecodeImportColumns(const QString& text)
{
    QVector<int> fields;
    for (int i = 0; i < ImportColumnCount; ++i) {
        const int field = integerAt(text, 3 * i, 0);
        fields.append(isImportField(field) ? field : ColumnListEnd);
    }
    return fields;
}

QString EncodeImportColumns(const QVector<int>& fields)
{
    QString text;
    for (int i = 0; i < ImportColumnCount; ++i)
        text += QString::asprintf("%02d-", i < fields.size() && isImportField(fields[i]) ? fields[i] : ColumnListEnd);
    return text;
}
