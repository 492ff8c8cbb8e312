// The one pass over a database file that notes its top-level keys must give
// for every key what a search of the whole text for that key gives: the
// readers take its positions in place of their own searches.
#include "collection/JsonKeySearch.h"
#include "collection/ObjectFormOutline.h"
#include "collection/ParallelParts.h"
#include "collection/TopLevelKeyPositions.h"
#include "tests/collection/support/DatabaseTestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <string>
#include <utility>
#include <vector>

namespace {

const QStringList kKeys = {
    QStringLiteral("version"),         QStringLiteral("custom-genres"),   QStringLiteral("custom-languages"),
    QStringLiteral("custom-services"), QStringLiteral("custom-versions"), QStringLiteral("custom-theaters"),
    QStringLiteral("collections"),     QStringLiteral("groups"),          QStringLiteral("tags"),
    QStringLiteral("movies"),          QStringLiteral("actors"),          QStringLiteral("directors"),
    QStringLiteral("writers"),         QStringLiteral("composers"),
};

void ExpectSameAsSearches(const QString& text)
{
    const TopLevelKeyPositions keys = ObjectFormOutline::Find(text).keys;
    for (const QString& key : kKeys)
        EXPECT_EQ(keys.Position(key, text), JsonFindKey(key, text, 0, JsonKeyMatch::FirstFound))
            << "key " << key.toStdString();
}

// The golden file with its people lists moved before the movies.
QString PeopleFirst(const QString& golden)
{
    const qsizetype movies = golden.indexOf(QStringLiteral("\r\n    \"movies\":"));
    const qsizetype actors = golden.indexOf(QStringLiteral("\r\n    \"actors\":"));
    const qsizetype end = golden.lastIndexOf(QStringLiteral("\r\n}"));
    if (movies < 0 || actors < movies || end < actors)
        return QString();
    QString people = golden.mid(actors, end - actors);
    QString moviesPart = golden.mid(movies, actors - movies);
    if (!people.endsWith(u','))
        people += u',';
    if (moviesPart.endsWith(u','))
        moviesPart.chop(1);
    return golden.left(movies) + people + moviesPart + golden.mid(end);
}

} // namespace

TEST(TopLevelKeyPositions, EveryKeyStandsWhereASearchOfTheWholeTextFindsIt)
{
    const QString golden = DbTextFromNotation(ReadGoldenNotation("small-v80.txt"));
    ASSERT_FALSE(golden.isEmpty());
    const QString reordered = PeopleFirst(golden);
    ASSERT_FALSE(reordered.isEmpty());
    const qsizetype firstMovie = golden.indexOf(QStringLiteral("\"title\":"));
    ASSERT_GT(firstMovie, 0);
    const std::vector<std::pair<std::string, QString>> texts = {
        {"the golden file", golden},
        {"people before the movies", reordered},
        // A key that another writer put inside a movie is found there first,
        // as the search finds it.
        {"an actors key inside a movie",
         QString(golden).insert(firstMovie, QStringLiteral("\"actors\": [],\r\n        "))},
        // Names that begin as a key does, or with a character outside
        // ASCII, are no key.
        {"near misses inside a movie",
         QString(golden).insert(firstMovie, QStringLiteral("\"acto\": 1, \"actorsX\": 2, \"\u00e9actors\": 3, "
                                                           "\"\u6f22\": 4, \"c\": \"\", \"custom-genre\": [],\r\n"))},
        {"no tags", QString(golden).replace(QStringLiteral("\"tags\":"), QStringLiteral("\"tagz\":"))},
        {"a text ending inside a pattern", golden.left(golden.indexOf(QStringLiteral("\"directors\":")) + 6)},
        {"a text ending before the colon", golden.left(golden.indexOf(QStringLiteral("\"composers\":")) + 11)},
        {"empty", QString()},
    };
    for (const qsizetype minimum : {qsizetype(1), qsizetype(1000)}) {
        ParallelPartMinimumOverride().Set(minimum);
        for (const auto& [name, text] : texts) {
            SCOPED_TRACE(name + ", parts of at least " + std::to_string(minimum));
            ExpectSameAsSearches(text);
        }
    }
    ParallelPartMinimumOverride().Set(std::nullopt);
}

// The text is cut into parts on all cores: a pattern that begins at the
// last character of one part and ends in the next, or that repeats in a
// later part, is found where it first begins.
TEST(TopLevelKeyPositions, PatternsAcrossThePartsEdgesAreFoundWhereTheyFirstBegin)
{
    ParallelPartMinimumOverride().Set(1);
    const qsizetype size = qsizetype(64) << 10;
    const QString pattern = QStringLiteral("\"composers\":");
    const qsizetype parts = ParallelPartCount(size >> 10);
    ASSERT_GT(parts, 1);
    for (qsizetype part = 1; part < parts; ++part) {
        const qsizetype edge = size * part / parts;
        for (qsizetype shift = -qsizetype(pattern.size()); shift <= 1; ++shift) {
            QString text(size, u'x');
            text.replace(edge + shift, pattern.size(), pattern);
            text.replace(size - pattern.size() - 1, pattern.size(), pattern);
            const TopLevelKeyPositions keys = ObjectFormOutline::Find(text).keys;
            ASSERT_EQ(keys.Position(u"composers", text), edge + shift) << "edge " << edge << " shift " << shift;
            ASSERT_EQ(keys.Position(u"writers", text), -1);
        }
    }
    ParallelPartMinimumOverride().Set(std::nullopt);
}

TEST(TopLevelKeyPositions, AKeyOutsideTheFormsOwnAndNoPassAreSearchedFor)
{
    const QString text = QStringLiteral("{\r\n    \"other\": \"1\",\r\n    \"movies\": []\r\n}");
    const TopLevelKeyPositions found = ObjectFormOutline::Find(text).keys;
    EXPECT_EQ(found.Position(u"other", text), 7);
    const TopLevelKeyPositions none;
    EXPECT_EQ(none.Position(u"movies", text), text.indexOf(QStringLiteral("\"movies\":")));
    EXPECT_EQ(none.Position(u"actors", text), -1);
}
