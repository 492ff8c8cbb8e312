// Every place of the given characters, eight looked at a time: the same
// places a look at each character finds, whatever the alignment of the
// text and its tail, in order, and a stop where the caller asks for one.
#include "collection/CharacterScan.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QString>
#include <vector>

namespace {
constexpr std::array<char16_t, 4> kWanted = {u'"', u'{', u'}', u'\xFFFF'};

std::vector<qsizetype> OneByOne(const QString& text, qsizetype begin, qsizetype end)
{
    std::vector<qsizetype> places;
    for (qsizetype i = begin; i < end; ++i)
        for (const char16_t c : kWanted)
            if (text[i].unicode() == c)
                places.push_back(i);
    return places;
}
} // namespace

TEST(CharacterScan, FindsWhatALookAtEachCharacterFinds)
{
    // Mostly plain text with the wanted characters and their neighbours
    // (one code unit off, the same low byte) scattered through it.
    const char16_t alphabet[] = {u'a', u' ', u'"', u'#', u'!', u'{', u'z', u'|', u'}', u'~', u'\xFFFF', u'\xFFFE',
                                 u'\x227B', u'\x7B', u'\x017B', u'\x0022'};
    QRandomGenerator random(40);
    for (int round = 0; round < 300; ++round) {
        QString text;
        const int size = random.bounded(0, 90);
        for (int i = 0; i < size; ++i)
            text += QChar(random.bounded(4) == 0 ? alphabet[random.bounded(int(std::size(alphabet)))] : u'x');
        const qsizetype begin = size ? random.bounded(size) : 0;
        const qsizetype end = begin + (size > begin ? random.bounded(int(size - begin) + 1) : 0);
        std::vector<qsizetype> found;
        EXPECT_TRUE(ForEachCharacterOf(QStringView(text).utf16(), begin, end, kWanted, [&](qsizetype i) {
            found.push_back(i);
            return true;
        }));
        ASSERT_EQ(found, OneByOne(text, begin, end)) << "round " << round;
    }
}

TEST(CharacterScan, StopsWhereTheCallerAsks)
{
    const QString text = QStringLiteral("ab\"cdefghij{klmn}op\"q");
    std::vector<qsizetype> found;
    EXPECT_FALSE(ForEachCharacterOf(QStringView(text).utf16(), 0, text.size(), kWanted, [&](qsizetype i) {
        found.push_back(i);
        return found.size() < 2;
    }));
    EXPECT_EQ(found, (std::vector<qsizetype>{2, 11}));
}
