#include "vocabulary/DatabaseKeyTables.h"

#include "vocabulary/TableColumns.h"

#include <cstddef>

namespace {

using vocabulary_detail::NumberedInOrder;
using vocabulary_detail::NumberedText;

constexpr NumberedText kColumnKeys[] = {
    {0,  u"title"},          // title, also-known-as titles, studio, collection
    {1,  u"year"},           // year, people, running time, country, video fields, ...
    {2,  u"genres"},         // genre codes, IMDb id, dates, certification, season, ...
    {3,  u"audio"},          // audio formats and languages, custom number, awards
    {4,  u"cast"},           // cast and characters
    {5,  u"plot"},
    {6,  u"comments"},
    {7,  u"loaned"},
    {8,  u"rating"},         // ratings, medium and case, source, features, languages, ...
    {9,  u"tagline"},        // tagline, tags, web link
    {10, u"custom-fields"},
};
static_assert(NumberedInOrder(kColumnKeys));

constexpr auto kColumnKeyTexts = vocabulary_detail::Column(kColumnKeys, &NumberedText::text);

constexpr int kColumnKeyWriteOrder[] = {0, 1, 2, 3, 4, 5, 9, 6, 7, 8, 10};

// The sequences are the two UTF-8 bytes of the letter taken as Latin-1
// characters; pairs 51 and 53 hold the Windows-1252 view of the second byte
// (9F as U+0178, 94 as U+201D). Pairs 44 and 52 repeat pairs 33 and 25.
constexpr QStringView kUtf8Repair[] = {
    u"\u00C3\u00A0", u"à", // 0
    u"\u00C3\u00A7", u"ç", // 1
    u"\u00C3\u00A9", u"é", // 2
    u"\u00C3\u00AB", u"ë", // 3
    u"\u00C3\u00A8", u"è", // 4
    u"\u00C3\u00B2", u"ò", // 5
    u"\u00C3\u00B3", u"ó", // 6
    u"\u00C3\u00BA", u"ú", // 7
    u"\u00C3\u00BC", u"ü", // 8
    u"\u00C3\u00A6", u"æ", // 9
    u"\u00C3\u00B8", u"ø", // 10
    u"\u00C3\u00A5", u"å", // 11
    u"\u00C3\u00A4", u"ä", // 12
    u"\u00C3\u00B6", u"ö", // 13
    u"\u00C3\u00B5", u"õ", // 14
    u"\u00C3\u00A3", u"ã", // 15
    u"\u00C3\u00A1", u"á", // 16
    u"\u00C3\u00A2", u"â", // 17
    u"\u00C3\u00AA", u"ê", // 18
    u"\u00C3\u00B4", u"ô", // 19
    u"\u00C3\u00B9", u"ù", // 20
    u"\u00C3\u00BB", u"û", // 21
    u"\u00C3\u009F", u"ß", // 22
    u"\u00C3\u00AC", u"ì", // 23
    u"\u00C3\u00AD", u"í", // 24
    u"\u00C3\u00AE", u"î", // 25
    u"\u00C3\u00AF", u"ï", // 26
    u"\u00C3\u008F", u"Ï", // 27
    u"\u00C3\u008C", u"Ì", // 28
    u"\u00C3\u008D", u"Í", // 29
    u"\u00C3\u008E", u"Î", // 30
    u"\u00C3\u0084", u"Ä", // 31
    u"\u00C3\u0096", u"Ö", // 32
    u"\u00C3\u009C", u"Ü", // 33
    u"\u00C3\u008B", u"Ë", // 34
    u"\u00C3\u00B1", u"ñ", // 35
    u"\u00C3\u0088", u"È", // 36
    u"\u00C3\u0089", u"É", // 37
    u"\u00C3\u0087", u"Ç", // 38
    u"\u00C3\u0086", u"Æ", // 39
    u"\u00C3\u0098", u"Ø", // 40
    u"\u00C3\u0085", u"Å", // 41
    u"\u00C3\u0099", u"Ù", // 42
    u"\u00C3\u009B", u"Û", // 43
    u"\u00C3\u009C", u"Ü", // 44
    u"\u00C3\u009A", u"Ú", // 45
    u"\u00C3\u0081", u"Á", // 46
    u"\u00C3\u0080", u"À", // 47
    u"\u00C3\u0082", u"Â", // 48
    u"\u00C3\u009D", u"Ý", // 49
    u"\u00C3\u0093", u"Ó", // 50
    u"\u00C3\u0178", u"ß", // 51
    u"\u00C3\u00AE", u"î", // 52
    u"\u00C3\u201D", u"Ô", // 53
};

constexpr QStringView kUtf8RepairLigatures[] = {
    u"\u00C5\u0093", u"œ", // 0
    u"\u00C5\u0092", u"Œ", // 1
};

void ReplacePairs(QString& text, TextTable pairs)
{
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        const QStringView sequence = pairs[i];
        const QStringView letter = pairs[i + 1];
        text.replace(sequence.data(), sequence.size(), letter.data(), letter.size());
    }
}

} // namespace

constinit const TextTable ColumnKeys = kColumnKeyTexts;
constinit const NumberTable ColumnKeyWriteOrder = kColumnKeyWriteOrder;
constinit const TextTable Utf8RepairTable = kUtf8Repair;
constinit const TextTable Utf8RepairLigatures = kUtf8RepairLigatures;

void RepairMisdecodedText(QString& text)
{
    if (text.contains(QChar(0x00C3)))
        ReplacePairs(text, Utf8RepairTable);
    if (text.contains(QChar(0x00C5)))
        ReplacePairs(text, Utf8RepairLigatures);
}
