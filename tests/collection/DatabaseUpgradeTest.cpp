// Older database files in the object form: each version threshold read on
// both sides, the conversions of whole lists after the movie walk, and the
// question that files before version 25 ask.
#include "app/AppSettings.h"
#include "app/Folders.h"
#include "collection/DatabaseLoader.h"
#include "collection/MovieStore.h"
#include "tests/collection/support/DatabaseTestSupport.h"

#include <QFileInfo>
#include <functional>
#include <utility>
#include <vector>

namespace {
using Pairs = std::vector<std::pair<const char*, const char*>>;

// The cast to a signed number makes an unsigned column with all bits set print as "-1", which is
// how the expected texts below write an unset version or collection id.
QString N(quint32 value)
{
    return QString::number(qint32(value));
}

// Values go in as they are, without JSON escaping, so a case that needs a quote or a backslash has
// to bring its own escape. Keys are read as Latin-1 and values as UTF-8, because the values may
// hold the "␞" separator.
QString MovieObject(const Pairs& pairs)
{
    QStringList lines;
    // Passing both texts to one arg call replaces the two markers together, so a "%1" inside a key
    // or value would not be replaced again.
    for (const auto& [key, value] : pairs)
        lines.append(QStringLiteral("        \"%1\": \"%2\"").arg(QLatin1String(key), QString::fromUtf8(value)));
    return QStringLiteral("{\n") + lines.join(QStringLiteral(",\n")) + QStringLiteral("\n    }");
}

// Builds the array form that OldFile uses for directors, writers and composers: one object with a
// "name" per element.
QString NameArray(const QStringList& names)
{
    if (names.isEmpty())
        return QStringLiteral("[]");
    QStringList lines;
    for (const QString& name : names)
        lines.append(QStringLiteral("        {\"name\": \"%1\"}").arg(name));
    return QStringLiteral("[\n") + lines.join(QStringLiteral(",\n")) + QStringLiteral("\n    ]");
}

// An object-form file of the version with the given movies. Its people:
// ten actors "Actor 0" .. "Actor 9", directors and writers "D0" .. "D2" and
// "W0" .. "W2", composers "C0" .. "C2"; its collections "G0" and "G1" (ids 5
// and 6 from version 68, the old "groups" array before). Extra top-level
// entries go after the version line.
QString OldFile(int version, const QList<Pairs>& movies, const QString& extra = QString(),
                const QStringList& actors = {})
{
    // Movies keep the order of the argument, so the first one is meant for slot 0, the slot whose
    // columns the tests read.
    QStringList objects;
    for (const Pairs& movie : movies)
        objects.append(MovieObject(movie));
    QStringList actorElements;
    // An empty list selects the ten default actors, so this parameter cannot produce a file
    // without actors. WithoutTopLevelKey is the way to get one.
    const QStringList actorNames =
        actors.isEmpty() ? QStringList{QStringLiteral("Actor 0"), QStringLiteral("Actor 1"), QStringLiteral("Actor 2"),
                                       QStringLiteral("Actor 3"), QStringLiteral("Actor 4"), QStringLiteral("Actor 5"),
                                       QStringLiteral("Actor 6"), QStringLiteral("Actor 7"), QStringLiteral("Actor 8"),
                                       QStringLiteral("Actor 9")}
                         : actors;
    for (const QString& name : actorNames)
        actorElements.append(QStringLiteral("{\n        \"name\": \"%1\"\n        }").arg(name));
    // The version picks one of two spellings of the same two collections. Only the newer one
    // carries ids; in the older one a movie refers to a collection by its position, so "1" means
    // G1.
    const QString collections =
        version >= 68
            ? QStringLiteral("    \"collections\": [{\n        \"name\": \"G0\",\n        \"id\": \"5\"\n        }, {\n"
                             "        \"name\": \"G1\",\n        \"id\": \"6\"\n        }\n    ],\n")
            : QStringLiteral("    \"groups\": [{\n        \"name\": \"G0\"\n        }, {\n"
                             "        \"name\": \"G1\"\n        }\n    ],\n");
    // The arg call binds to the first literal alone, before the additions, so percent signs in the
    // movies or in the extra text are not touched. The extra text lands between two entries and
    // therefore has to end with its own comma and line break.
    return QStringLiteral("{\n    \"version\": \"%1\",\n").arg(version) + extra + collections
           + QStringLiteral("    \"tags\": [],\n    \"movies\": [") + objects.join(QStringLiteral(", "))
           + QStringLiteral("],\n    \"actors\": [") + actorElements.join(QStringLiteral(", "))
           + QStringLiteral("\n    ],\n    \"directors\": ")
           + NameArray({QStringLiteral("D0"), QStringLiteral("D1"), QStringLiteral("D2")})
           + QStringLiteral(",\n    \"writers\": ")
           + NameArray({QStringLiteral("W0"), QStringLiteral("W1"), QStringLiteral("W2")})
           + QStringLiteral(",\n    \"composers\": ")
           + NameArray({QStringLiteral("C0"), QStringLiteral("C1"), QStringLiteral("C2")}) + QStringLiteral("\n}\n");
}

// A full "year" value: year, directors, running time 120, country, video
// format 5, aspect ratio 3, resolution, location, version 2, flags 231
// (bits 5 to 7 set), 3 discs, colour 11, system 1, region 2, id 42,
// writers "0", composers "0". Separated by ";" before version 52.
QByteArray YearValue(int version, const char* resolution = "@4")
{
    // The three bytes are the UTF-8 form of "␞", the same character that the newer cases below
    // write directly in their texts.
    const QByteArray separator = version < 52 ? QByteArray(";") : QByteArray("\xE2\x90\x9E");
    // The position in this list is the sub-field number: running time is 2, resolution 6, flags 9,
    // movie id 14, writers 15 and composers 16. The tests that write only a few sub-fields count
    // their separators by the same numbering.
    QList<QByteArray> parts{"1999", "0",  "120", "US", "5", "3", resolution, "m.mkv", "2",
                            "231",  "3",  "11",  "1",  "2", "42", "0",       "0"};
    return parts.join(separator);
}

class DatabaseUpgradeTest : public DatabaseTest
{
protected:
    // Writes the notation to the test's database path and loads it from there, so a later call in
    // the same test replaces the file of the earlier one. The answer matters only to files old
    // enough to raise the rating question.
    DatabaseLoadResult Load(const QString& notation, RatingAnswer answer = RatingAnswer::PersonalRatings)
    {
        WriteDatabaseNotation(DatabasePath(), notation);
        DatabaseLoadRequest request;
        request.path = DatabasePath();
        // The callback counts its calls, which lets a test tell "asked and answered" apart from
        // "not asked". It holds the fixture's pointer, so the request must not outlive the
        // fixture; here it ends with this call.
        request.askRatingQuestion = [this, answer] {
            ++questionsAsked;
            return answer;
        };
        return LoadDatabaseFile(request);
    }

    // Counts over all loads of one test and is not reset by Load. Each test starts at 0, because
    // the framework builds a new fixture object for it.
    int questionsAsked = 0;
    // A reference and not a copy, so after each Load the tests see the newly loaded columns
    // through it.
    MovieStore& s = Store();
};

// One file version, one movie and the text expected from it. The column is a function returning
// text so that numbers, strings and several columns joined together can share one table.
struct SubFieldCase
{
    int version;
    Pairs movie;
    std::function<QString(const MovieStore&)> column;
    const char* expected;
};

// Runs each case as its own file with a second movie behind it (so that a
// free slot is not the trailing one) and compares the column of slot 0.
void RunCases(const std::vector<SubFieldCase>& cases, const std::function<DatabaseLoadResult(const QString&)>& load)
{
    for (const SubFieldCase& c : cases) {
        const Pairs after{{"title", "After"}};
        const DatabaseLoadResult result = load(OldFile(c.version, {c.movie, after}));
        ASSERT_EQ(result.status, DatabaseLoadStatus::Loaded) << "version " << c.version;
        // Guards the read of slot 0 below; with no slots the column function would index an empty
        // list.
        ASSERT_GE(Store().SlotCount(), 1) << "version " << c.version;
        EXPECT_EQ(c.column(Store()), QString::fromUtf8(c.expected)) << "version " << c.version;
    }
}
} // namespace

TEST_F(DatabaseUpgradeTest, YearSubFieldsByVersion)
{
    // Each row is loaded as a file of its own. Most rows come in pairs, the last version without a
    // feature and the first one with it, so a threshold that moves by one version breaks one of
    // the two.
    struct Row
    {
        int version;
        // The one sub-field of YearValue that varies between rows; the rest keep their fixed
        // values.
        const char* resolution;
        std::function<QString(const MovieStore&)> column;
        const char* expected;
    };
    // The flags show how conversions stack. 231 is 7 + 224, where 224 is bits 5 to 7. At version 6
    // those bits are dropped, leaving 7, and the repair before 74 adds 256, giving 263. At 77 only
    // the dropping applies and gives 7, and at 78 the 231 survives. Resolutions stack too: at 32
    // the "x" becomes "×" and the ending is repaired, while at 33 only the "x" changes. A video
    // format that was not read shows as 999999, not as 0.
    const std::vector<Row> rows{
        // Running time and country from version 2.
        {1, "@4", [](const MovieStore& s) { return N(s.runningTime[0]) + s.country[0]; }, "0"},
        {2, "@4", [](const MovieStore& s) { return N(s.runningTime[0]) + s.country[0]; }, "120US"},
        // Video format, aspect ratio, resolution and location from 3.
        {2, "@4", [](const MovieStore& s) { return N(s.videoFormat[0]) + s.location[0]; }, "999999"},
        {3, "@4", [](const MovieStore& s) { return N(s.videoFormat[0]) + N(s.aspectRatio[0]) + s.location[0]; },
         "53m.mkv"},
        // Version and flags from 6; bits 5 to 7 of the flags dropped before 78.
        {5, "@4", [](const MovieStore& s) { return N(s.version[0]) + u'/' + N(s.flags[0]); }, "-1/0"},
        {6, "@4", [](const MovieStore& s) { return N(s.version[0]) + u'/' + N(s.flags[0]); }, "2/263"},
        {77, "@4", [](const MovieStore& s) { return N(s.flags[0]); }, "7"},
        {78, "@4", [](const MovieStore& s) { return N(s.flags[0]); }, "231"},
        // Disc count from 7, colour from 11, system and region from 12.
        {6, "@4", [](const MovieStore& s) { return N(s.discCount[0]); }, "1"},
        {7, "@4", [](const MovieStore& s) { return N(s.discCount[0]); }, "3"},
        {10, "@4", [](const MovieStore& s) { return N(s.colorAndFrameRate[0]); }, "0"},
        {11, "@4", [](const MovieStore& s) { return N(s.colorAndFrameRate[0]); }, "11"},
        {11, "@4", [](const MovieStore& s) { return N(s.videoSystem[0]) + N(s.region[0]); }, "00"},
        {12, "@4", [](const MovieStore& s) { return N(s.videoSystem[0]) + N(s.region[0]); }, "12"},
        // Movie id from 19 (before 30 every slot then gets the next id
        // above the largest one read, for its renamed cover).
        {18, "@4", [](const MovieStore& s) { return N(s.movieId[0]); }, "1"},
        {19, "@4", [](const MovieStore& s) { return N(s.movieId[0]); }, "43"},
        {30, "@4", [](const MovieStore& s) { return N(s.movieId[0]); }, "42"},
        {49, "@4", [](const MovieStore& s) { return s.writers[0]; }, ""},
        {51, "@4", [](const MovieStore& s) { return s.writers[0]; }, "0"},
        {52, "@4", [](const MovieStore& s) { return s.composers[0]; }, ""},
        {53, "@4", [](const MovieStore& s) { return s.composers[0]; }, "0"},
        // Resolution repairs.
        {22, "#1", [](const MovieStore& s) { return s.resolution[0]; }, "720×576 (PAL DVD)"},
        {23, "#1", [](const MovieStore& s) { return s.resolution[0]; }, "#1"},
        {46, "1920x1080", [](const MovieStore& s) { return s.resolution[0]; }, "1920×1080"},
        {47, "1920x1080", [](const MovieStore& s) { return s.resolution[0]; }, "1920x1080"},
        {32, "1920x1080 BLU RAY)", [](const MovieStore& s) { return s.resolution[0]; }, "1920×1080 (BLURAY)"},
        {33, "1920x1080 BLU RAY)", [](const MovieStore& s) { return s.resolution[0]; }, "1920×1080 BLU RAY)"},
        {80, "@99", [](const MovieStore& s) { return s.resolution[0]; }, "@99"},
    };
    for (const Row& row : rows) {
        // The movie below stores only a pointer into these bytes, so they need a name that lives
        // until the file text has been built.
        const QByteArray year = YearValue(row.version, row.resolution);
        const Pairs movie{{"title", "M"}, {"year", year.constData()}};
        const Pairs after{{"title", "After"}};
        ASSERT_EQ(Load(OldFile(row.version, {movie, after})).status, DatabaseLoadStatus::Loaded)
            << "version " << row.version;
        EXPECT_EQ(row.column(s), QString::fromUtf8(row.expected)) << "version " << row.version;
    }
}

// Covers the keys other than the full "year" value, with the same rule of testing a threshold from
// both sides. Texts for versions before 52 use ";" (or "-" in "rating"), later ones "␞"; a case
// with the wrong separator would be read as one long sub-field.
TEST_F(DatabaseUpgradeTest, OtherSubFieldsByVersion)
{
    // Some results need arithmetic. Scores hold three groups of three digits: 72 at version 59
    // becomes 999 999 072, with audience and critics both unknown; at 60 the critics' 000 stays,
    // and at 73 the value 5072 is kept whole. In "rating", 4B and 50 are hexadecimal for 75 and
    // 80. Group positions 0 and 1 get the ids 999999 and 999998, and position 7 does not exist,
    // hence -1. Two cast entries give two characters, each closed by "|", so "Hero,Villain" left
    // unsplit is followed by an empty one.
    const std::vector<SubFieldCase> cases{
        // "title": "#" is a title before version 5, a free slot from 5.
        {4, {{"title", "#"}}, [](const MovieStore& s) { return s.title[0]; }, "#"},
        {5, {{"title", "#"}}, [](const MovieStore& s) { return s.title[0]; }, ""},
        // Version 28 only: repeated copies of the title cut off the end of the other title.
        {28, {{"title", "Up|Aka UpUp"}}, [](const MovieStore& s) { return s.alsoKnownAs[0]; }, "Aka "},
        {29, {{"title", "Up|Aka UpUp"}}, [](const MovieStore& s) { return s.alsoKnownAs[0]; }, "Aka UpUp"},
        // Before 68 the collection is a position in "groups" (new ids count down from 999999).
        {67, {{"title", "M␞␞␞1,0"}}, [](const MovieStore& s) { return N(s.collectionId[0]); }, "999998"},
        {67, {{"title", "M␞␞␞7"}}, [](const MovieStore& s) { return N(s.collectionId[0]); }, "-1"},
        {68, {{"title", "M␞␞␞6"}}, [](const MovieStore& s) { return N(s.collectionId[0]); }, "6"},
        // "genres": date parsing before 20.
        {19, {{"title", "M"}, {"genres", ";;March 12, 2003"}}, [](const MovieStore& s) { return s.dateAdded[0]; },
         "20030312"},
        {20, {{"title", "M"}, {"genres", ";;March 12, 2003"}}, [](const MovieStore& s) { return s.dateAdded[0]; },
         "March 12, 2003"},
        // Certification from 8, season from 16.
        {7, {{"title", "M"}, {"genres", ";;;PG;2"}}, [](const MovieStore& s) { return s.certification[0] + s.season[0]; },
         ""},
        {8, {{"title", "M"}, {"genres", ";;;PG;2"}}, [](const MovieStore& s) { return s.certification[0] + s.season[0]; },
         "PG"},
        {16, {{"title", "M"}, {"genres", ";;;PG;2"}}, [](const MovieStore& s) { return s.season[0]; }, "2"},
        // Season words and repeated "@" before 57.
        {56, {{"title", "M"}, {"genres", "␞␞␞␞Specials"}}, [](const MovieStore& s) { return s.season[0]; }, "S"},
        {56, {{"title", "M"}, {"genres", "␞␞␞␞Complete Series"}}, [](const MovieStore& s) { return s.season[0]; },
         "!"},
        {10, {{"title", "M"}, {"genres", ";;;;3@2@10"}}, [](const MovieStore& s) { return s.season[0]; }, ""},
        {56, {{"title", "M"}, {"genres", "␞␞␞␞3@2@10"}}, [](const MovieStore& s) { return s.season[0]; }, "3@2"},
        {57, {{"title", "M"}, {"genres", "␞␞␞␞3@2@10"}}, [](const MovieStore& s) { return s.season[0]; },
         "3@2@10"},
        // Price from 31, trailer from 36, last played from 42.
        {30, {{"title", "M"}, {"genres", ";;;;;x;1999;t;20200101"}},
         [](const MovieStore& s) { return N(s.price[0]) + s.trailer[0] + s.lastPlayed[0]; }, "0"},
        {31, {{"title", "M"}, {"genres", ";;;;;x;1999;t;20200101"}},
         [](const MovieStore& s) { return N(s.price[0]) + s.trailer[0] + s.lastPlayed[0]; }, "1999"},
        {36, {{"title", "M"}, {"genres", ";;;;;x;1999;t;20200101"}},
         [](const MovieStore& s) { return N(s.price[0]) + s.trailer[0] + s.lastPlayed[0]; }, "1999t"},
        {42, {{"title", "M"}, {"genres", ";;;;;x;1999;t;20200101"}},
         [](const MovieStore& s) { return N(s.price[0]) + s.trailer[0] + s.lastPlayed[0]; }, "1999t20200101"},
        // The play-count repair before 74 (flags 1, nothing played).
        {73, {{"title", "M"}, {"year", "␞␞␞␞␞␞␞␞␞1"}}, [](const MovieStore& s) { return N(s.flags[0]); }, "257"},
        {74, {{"title", "M"}, {"year", "␞␞␞␞␞␞␞␞␞1"}}, [](const MovieStore& s) { return N(s.flags[0]); }, "1"},
        {73, {{"title", "M"}, {"year", "␞␞␞␞␞␞␞␞␞260"}}, [](const MovieStore& s) { return N(s.flags[0]); },
         "260"},
        // IMDb id with the Top 250 place from 58; tomatoes link from 58, TheMovieDb id from 65.
        {57, {{"title", "M"}, {"genres", "␞tt0123|5"}}, [](const MovieStore& s) { return s.imdbId[0] + u'/' + N(s.top250[0]); },
         "0123|5/0"},
        {58, {{"title", "M"}, {"genres", "␞tt0123|5"}}, [](const MovieStore& s) { return s.imdbId[0] + u'/' + N(s.top250[0]); },
         "0123/5"},
        {57, {{"title", "M"}, {"genres", "␞␞␞␞␞␞␞␞␞rt␞550"}},
         [](const MovieStore& s) { return s.tomatoesLink[0] + s.tmdbId[0]; }, ""},
        {58, {{"title", "M"}, {"genres", "␞␞␞␞␞␞␞␞␞rt␞550"}},
         [](const MovieStore& s) { return s.tomatoesLink[0] + s.tmdbId[0]; }, "rt"},
        {65, {{"title", "M"}, {"genres", "␞␞␞␞␞␞␞␞␞rt␞550"}},
         [](const MovieStore& s) { return s.tomatoesLink[0] + s.tmdbId[0]; }, "rt550"},
        // "audio": none before 21; both streams in sub-field 0 before 52.
        {20, {{"title", "M"}, {"audio", "cLEG;7;O01"}}, [](const MovieStore& s) { return s.audioFormats[0] + s.customNumber[0]; },
         ""},
        {51, {{"title", "M"}, {"audio", "cLEG;7;O01;x"}},
         [](const MovieStore& s) {
             // The slashes show where one column ends. Version 51 has to cut "cLEG" into "cL" and
             // "EG", which moves the number and the awards one sub-field forward compared with
             // version 52; the trailing "x" must not reach the awards.
             return s.audioFormats[0] + u'/' + s.audioLanguages[0] + u'/' + s.customNumber[0] + u'/' + s.awards[0];
         },
         "cL/EG/7/O01"},
        {52, {{"title", "M"}, {"audio", "cL␞EG␞7␞O01"}},
         [](const MovieStore& s) {
             // The same four columns and the same expected text as for version 51, here from
             // separate sub-fields, so both layouts must end in identical columns.
             return s.audioFormats[0] + u'/' + s.audioLanguages[0] + u'/' + s.customNumber[0] + u'/' + s.awards[0];
         },
         "cL/EG/7/O01"},
        // "cast": characters split at "," before 36; voice roles from 99999 before 50.
        {35, {{"title", "M"}, {"cast", "1,2|Hero,Villain"}}, [](const MovieStore& s) { return s.characters[0]; },
         "Hero|Villain|"},
        {36, {{"title", "M"}, {"cast", "1,2|Hero,Villain"}}, [](const MovieStore& s) { return s.characters[0]; },
         "Hero,Villain||"},
        {49, {{"title", "M"}, {"cast", "1,100001,100099"}}, [](const MovieStore& s) { return s.cast[0]; },
         "1,10000001"},
        {50, {{"title", "M"}, {"cast", "1,10000001,100001"}}, [](const MovieStore& s) { return s.cast[0]; },
         "1,10000001"},
        // "comments" from 13.
        {12, {{"title", "M"}, {"comments", "Note"}}, [](const MovieStore& s) { return s.comments[0]; }, ""},
        {13, {{"title", "M"}, {"comments", "Note<br/>Two"}}, [](const MovieStore& s) { return s.comments[0]; },
         "Note\r\nTwo"},
        // "loaned" in the old form before 20.
        {19, {{"title", "M"}, {"loaned", "Bob - March 12, 2003|Ann"}}, [](const MovieStore& s) { return s.loan[0]; },
         "Bob/20030312|Ann/00000000"},
        {19, {{"title", "M"}, {"loaned", "|Bob"}}, [](const MovieStore& s) { return s.loan[0]; }, "|Bob/00000000"},
        {20, {{"title", "M"}, {"loaned", "Bob - March 12, 2003"}}, [](const MovieStore& s) { return s.loan[0]; },
         "Bob - March 12, 2003"},
        // "rating": not read before 45; "-" separated before 52.
        {44, {{"title", "M"}, {"rating", "4B-50"}}, [](const MovieStore& s) { return N(s.imdbRating[0]) + u'/' + N(s.userRating[0]); },
         "0/0"},
        {51, {{"title", "M"}, {"rating", "4B-50-7D3"}},
         [](const MovieStore& s) { return N(s.imdbRating[0]) + u'/' + N(s.userRating[0]) + u'/' + N(s.medium[0]); },
         "75/80/3"},
        // Scores: none before 55; critics part repaired 55 to 59; audience part unknown until 72.
        {54, {{"title", "M"}, {"rating", "0-0-0-0-0---0-0-72"}}, [](const MovieStore& s) { return N(s.scores[0]); }, "0"},
        {59, {{"title", "M"}, {"rating", "0␞0␞0␞0␞0␞␞␞0␞0␞72"}}, [](const MovieStore& s) { return N(s.scores[0]); },
         "999999072"},
        {60, {{"title", "M"}, {"rating", "0␞0␞0␞0␞0␞␞␞0␞0␞72"}}, [](const MovieStore& s) { return N(s.scores[0]); },
         "999000072"},
        {72, {{"title", "M"}, {"rating", "0␞0␞0␞0␞0␞␞␞0␞0␞5072"}}, [](const MovieStore& s) { return N(s.scores[0]); },
         "999005072"},
        {73, {{"title", "M"}, {"rating", "0␞0␞0␞0␞0␞␞␞0␞0␞5072"}}, [](const MovieStore& s) { return N(s.scores[0]); },
         "5072"},
        // EAN from 61.
        {60, {{"title", "M"}, {"rating", "0␞0␞0␞0␞0␞␞␞0␞0␞0␞4006"}}, [](const MovieStore& s) { return s.eanUpc[0]; },
         ""},
        {61, {{"title", "M"}, {"rating", "0␞0␞0␞0␞0␞␞␞0␞0␞0␞4006"}}, [](const MovieStore& s) { return s.eanUpc[0]; },
         "4006"},
        // "tagline": tags from 70, web link from 79.
        {69, {{"title", "M"}, {"tagline", "Go␞1,2␞w"}}, [](const MovieStore& s) { return s.tagline[0] + s.tags[0] + s.webLink[0]; },
         "Go"},
        {70, {{"title", "M"}, {"tagline", "Go␞1,2␞w"}}, [](const MovieStore& s) { return s.tagline[0] + s.tags[0] + s.webLink[0]; },
         "Go1,2"},
        {79, {{"title", "M"}, {"tagline", "Go␞1,2␞w"}}, [](const MovieStore& s) { return s.tagline[0] + s.tags[0] + s.webLink[0]; },
         "Go1,2w"},
    };
    // The lambda is created inside the test, where the protected Load can be reached. It leaves
    // out the answer, so cases before version 25 reply with PersonalRatings.
    RunCases(cases, [this](const QString& notation) { return Load(notation); });
}

// An upgraded store differs from its file, so the load itself has to flag it as changed. The
// versions are samples: no version at all, one in the middle and a recent one.
TEST_F(DatabaseUpgradeTest, EveryOlderVersionMarksTheStoreModified)
{
    for (int version : {0, 30, 79}) {
        // Cleared before each load; otherwise the 1 left by the previous version would satisfy the
        // check without the load setting it.
        DatabaseModified = 0;
        // From the outside in, the braces are the list of movies, one movie, and one pair of key
        // and value.
        ASSERT_EQ(Load(OldFile(version, {{{"title", "M"}}})).status, DatabaseLoadStatus::Loaded);
        EXPECT_EQ(DatabaseModified, 1) << version;
        // The version read from the file stays visible after the upgrade; it is not replaced by a
        // newer number.
        EXPECT_EQ(DatabaseVersion, version);
    }
}

// The answer decides a setting: ratings imported from IMDb turn ShowRatings off, personal ones
// turn it on.
TEST_F(DatabaseUpgradeTest, RatingQuestionBefore25)
{
    ASSERT_EQ(Load(OldFile(24, {{{"title", "M"}}}), RatingAnswer::ImportedFromImdb).status,
              DatabaseLoadStatus::Loaded);
    EXPECT_EQ(questionsAsked, 1);
    EXPECT_EQ(Settings().ShowRatings, 0);
    // The second answer has to differ from the first. ShowRatings is 0 by now, so the 1 checked
    // below can only come from this load.
    ASSERT_EQ(Load(OldFile(24, {{{"title", "M"}}}), RatingAnswer::PersonalRatings).status,
              DatabaseLoadStatus::Loaded);
    EXPECT_EQ(Settings().ShowRatings, 1);
    EXPECT_EQ(questionsAsked, 2);
    ASSERT_EQ(Load(OldFile(25, {{{"title", "M"}}})).status, DatabaseLoadStatus::Loaded);
    // Still 2: the count runs on from the two loads above, so an unchanged number means that
    // version 25 did not ask.
    EXPECT_EQ(questionsAsked, 2);
}

TEST_F(DatabaseUpgradeTest, CustomListsByVersion)
{
    // In the array form an element's position is its slot, so "Anime" goes to 0 and "Noir" to 1.
    // The services already have the object form here, so it is the version and not the notation
    // that keeps them from being read.
    const QString arrays = QStringLiteral(
        "    \"custom-genres\": [{\n        \"name\": \"Anime\"\n        }, {\n        \"name\": \"Noir\"\n        }\n    ],\n"
        "    \"custom-services\": {\n        \"00\": \"Old\"\n    },\n");
    ASSERT_EQ(Load(OldFile(68, {{{"title", "M"}}}, arrays)).status, DatabaseLoadStatus::Loaded);
    EXPECT_EQ(s.customGenres[0], QStringLiteral("Anime"));
    EXPECT_EQ(s.customGenres[1], QStringLiteral("Noir"));
    EXPECT_EQ(s.customServices[0], QString()); // not read before 69

    // In the object form the key is the slot number: "02" fills slot 2 whatever its place in the
    // list. The same text is loaded as version 74 and as 75, which leaves the version as the only
    // difference for the theaters.
    const QString objects = QStringLiteral(
        "    \"custom-genres\": {\n        \"02\": \"Anime\"\n    },\n"
        "    \"custom-services\": {\n        \"00\": \"Mine\"\n    },\n"
        "    \"custom-theaters\": {\n        \"01\": \"Rex\"\n    },\n");
    ASSERT_EQ(Load(OldFile(74, {{{"title", "M"}}}, objects)).status, DatabaseLoadStatus::Loaded);
    EXPECT_EQ(s.customGenres[2], QStringLiteral("Anime"));
    EXPECT_EQ(s.customServices[0], QStringLiteral("Mine"));
    // The index must be valid even though nothing was read: an unused custom slot holds an empty
    // name.
    EXPECT_EQ(s.customTheaters[1], QString()); // not read before 75
    ASSERT_EQ(Load(OldFile(75, {{{"title", "M"}}}, objects)).status, DatabaseLoadStatus::Loaded);
    EXPECT_EQ(s.customTheaters[1], QStringLiteral("Rex"));
}

// OldFile writes the three composers whatever the version, so the differing sizes come from the
// loader alone.
TEST_F(DatabaseUpgradeTest, ComposersFrom53AndTheirListCutBefore54)
{
    ASSERT_EQ(Load(OldFile(52, {{{"title", "M"}}})).status, DatabaseLoadStatus::Loaded);
    EXPECT_EQ(s.composerNames.size(), 0);
    // Version 53 reads three composers, and with one slot keeps only the first.
    ASSERT_EQ(Load(OldFile(53, {{{"title", "M"}}})).status, DatabaseLoadStatus::Loaded);
    // Stops the test here if the list has another size, since the next line reads its first
    // element.
    ASSERT_EQ(s.composerNames.size(), 1);
    EXPECT_EQ(s.composerNames[0], QStringLiteral("C0"));
    ASSERT_EQ(Load(OldFile(54, {{{"title", "M"}}})).status, DatabaseLoadStatus::Loaded);
    // Still a single movie, as for version 53, so the full list shows that the cut to the number
    // of slots ended with that version.
    EXPECT_EQ(s.composerNames.size(), 3);
}

TEST_F(DatabaseUpgradeTest, WriterListOfVersion50IsRebuilt)
{
    // Fifteen separators stand before the value in the calls below, which places it in sub-field
    // 15, the writers.
    const auto movie = [](const char* year) { return Pairs{{"title", "M"}, {"year", year}}; };
    // Before 52 the sub-fields of "year" are separated by ";".
    ASSERT_EQ(Load(OldFile(50, {movie(";;;;;;;;;;;;;;;2"), movie(";;;;;;;;;;;;;;;2"), movie("")})).status,
              DatabaseLoadStatus::Loaded);
    // The new list follows the movies, not the file. The first movie refers to writer 2, so W2
    // becomes entry 0; the second one reuses that entry; the third has no writer and adds an empty
    // name as entry 1. W0 and W1 are used by no movie and disappear.
    ASSERT_EQ(s.writerNames.size(), 2);
    EXPECT_EQ(s.writerNames[0], QStringLiteral("W2"));
    EXPECT_EQ(s.writerNames[1], QString());
    EXPECT_EQ(s.writers[0], QStringLiteral("0"));
    EXPECT_EQ(s.writers[1], QStringLiteral("0"));
    // A movie without writers does not keep an empty column: it points to the entry with the empty
    // name.
    EXPECT_EQ(s.writers[2], QStringLiteral("1"));

    // One version later the same reference is left alone, so the list keeps its three names and
    // the movie still says 2.
    ASSERT_EQ(Load(OldFile(51, {movie(";;;;;;;;;;;;;;;2")})).status, DatabaseLoadStatus::Loaded);
    EXPECT_EQ(s.writerNames.size(), 3);
    EXPECT_EQ(s.writers[0], QStringLiteral("2"));
}

TEST_F(DatabaseUpgradeTest, StarredActorsBefore24AreFoldedIntoTheirNames)
{
    // Actor 4 is actor 9's name with "*"; cast entries of 4 go to 8 (actor 9
    // after the removal), entries above 4 go down by one.
    const QStringList actors{QStringLiteral("A0"), QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3"),
                             QStringLiteral("A9*"), QStringLiteral("A5"), QStringLiteral("A6"), QStringLiteral("A7"),
                             QStringLiteral("A8"), QStringLiteral("A9")};
    const Pairs movie{{"title", "M"}, {"cast", "4,5,9,3"}};
    // Written here and not through Load, because the file's bytes have to be captured between
    // writing and loading.
    WriteDatabaseNotation(DatabasePath(), OldFile(23, {movie}, QString(), actors));
    const QByteArray original = ReadBytes(DatabasePath());
    // No rating callback is set, although version 23 lies below 25. The load is still expected to
    // succeed, so a request may leave the callback empty.
    DatabaseLoadRequest request;
    request.path = DatabasePath();
    ASSERT_EQ(LoadDatabaseFile(request).status, DatabaseLoadStatus::Loaded);
    ASSERT_EQ(s.actorNames.size(), 9);
    // A5 moves from 5 to 4 and A9 from 9 to 8, because the starred name is removed from the list
    // and not blanked.
    EXPECT_EQ(s.actorNames[4], QStringLiteral("A5"));
    EXPECT_EQ(s.actorNames[8], QStringLiteral("A9"));
    // Traced through: 4 is the starred name and goes to its twin, 9, which is 8 after the removal;
    // 5 becomes 4; 9 becomes 8; 3 lies below the removed entry and stays. The two 8s are not
    // merged, so the cast keeps its length and order.
    EXPECT_EQ(s.cast[0], QStringLiteral("8,4,8,3"));
    // This conversion changes the actor list for good, so the file as it was before the load must
    // be set aside byte for byte.
    EXPECT_EQ(ReadBytes(GetDatabaseFolder() + QStringLiteral("/damaged.dat")), original);

    // A name with "*" and no plain twin becomes a new actor at the end.
    const QStringList lone{QStringLiteral("A0"), QStringLiteral("Solo*"), QStringLiteral("A2")};
    ASSERT_EQ(Load(OldFile(23, {{{"title", "M"}, {"cast", "1,2"}}}, QString(), lone)).status,
              DatabaseLoadStatus::Loaded);
    // "Solo*" leaves slot 1, A2 moves up into it, and "Solo" is appended as 2. The cast "1,2"
    // therefore turns into "2,1" below.
    EXPECT_EQ(s.actorNames.items(), (std::vector<QString>{QStringLiteral("A0"), QStringLiteral("A2"), QStringLiteral("Solo")}));
    EXPECT_EQ(s.cast[0], QStringLiteral("2,1"));

    // From version 24 the name stays as it is.
    QFile::remove(GetDatabaseFolder() + QStringLiteral("/damaged.dat"));
    ASSERT_EQ(Load(OldFile(24, {movie}, QString(), actors)).status, DatabaseLoadStatus::Loaded);
    EXPECT_EQ(s.actorNames[4], QStringLiteral("A9*"));
    EXPECT_FALSE(QFileInfo::exists(GetDatabaseFolder() + QStringLiteral("/damaged.dat")));
}

TEST_F(DatabaseUpgradeTest, TitlePrefixesMoveToTheFrontBefore48)
{
    // Has to be in the list before the load, since the conversion moves the prefixes known to the
    // store. The entry must also survive the load, which otherwise replaces the store's contents.
    s.titlePrefixes.append(QStringLiteral("The"));
    ASSERT_EQ(Load(OldFile(47, {{{"title", "Matrix, The"}}, {{"title", "Other, A"}}})).status,
              DatabaseLoadStatus::Loaded);
    EXPECT_EQ(s.title[0], QStringLiteral("The Matrix"));
    // "A" was not added as a prefix, so a comma followed by a short word is not enough to reorder
    // a title.
    EXPECT_EQ(s.title[1], QStringLiteral("Other, A"));
    ASSERT_EQ(Load(OldFile(48, {{{"title", "Matrix, The"}}})).status, DatabaseLoadStatus::Loaded);
    // From version 48 the trailing form is taken as the title the user wants, even though "The" is
    // still in the list.
    EXPECT_EQ(s.title[0], QStringLiteral("Matrix, The"));
}

// Older covers are found by title, later ones by movie id. The load has to work out the old name
// of each movie's cover and rename the file to the new id.
TEST_F(DatabaseUpgradeTest, CoverNamesBefore30BecomeIdNames)
{
    const QString covers = GetCoversFolder();
    // The name matches the first movie below: the title with an underscore for its space, then S02
    // for season 2 and 12 for its id. The second movie has id 0 and no season, so its cover
    // carries the bare title.
    WritePicture(covers + QStringLiteral("/My_Title S0212.jpg"));
    WritePicture(covers + QStringLiteral("/Plain.jpg"));
    WritePicture(covers + QStringLiteral("/Unused.jpg"));
    // Read before the load, because the file is gone under this name afterwards. Comparing the
    // bytes later shows that the new file is the old picture and not another one.
    const QByteArray seriesBytes = ReadBytes(covers + QStringLiteral("/My_Title S0212.jpg"));
    // Fourteen separators put the value in sub-field 14, the movie id. The variable also keeps the
    // bytes alive while the movie refers to them by pointer.
    const QByteArray year = QByteArray(";;;;;;;;;;;;;;12");
    const QByteArray yearPlain = QByteArray(";;;;;;;;;;;;;;0");
    ASSERT_EQ(Load(OldFile(29, {{{"title", "My Title"}, {"year", year.constData()}, {"genres", "#;;;;2"}},
                                {{"title", "Plain"}, {"year", yearPlain.constData()}}}))
                  .status,
              DatabaseLoadStatus::Loaded);
    // The largest id read was 12: the slots become 13 and 14.
    EXPECT_EQ(s.movieId[0], 13u);
    // The movie that had no id gets the next one in slot order, so new ids are given to the whole
    // list and not only to the gaps.
    EXPECT_EQ(s.movieId[1], 14u);
    // The counter ends at the highest id handed out, so the next movie added would not take the
    // id, and with it the cover name, of an existing one.
    EXPECT_EQ(LastMovieId, 14);
    // The new name is the id padded to six digits: 13 becomes 000013.
    EXPECT_EQ(ReadBytes(covers + QStringLiteral("/000013.jpg")), seriesBytes);
    EXPECT_TRUE(QFileInfo::exists(covers + QStringLiteral("/000014.jpg")));
    EXPECT_FALSE(QFileInfo::exists(covers + QStringLiteral("/My_Title S0212.jpg")));
    // A picture that matches no movie is deleted by the conversion, not left under its old name.
    EXPECT_FALSE(QFileInfo::exists(covers + QStringLiteral("/Unused.jpg")));
}

namespace {
// The file without one of its top-level entries ("key": value), its comma
// included.
QString WithoutTopLevelKey(const QString& file, const QString& key)
{
    const qsizetype start = file.indexOf(QStringLiteral("\n    \"%1\": ").arg(key));
    // An absent key gives back the text unchanged, which the caller uses to recognise it.
    if (start < 0)
        return file;
    // Searching from one character further on skips the entry just found and stops at the next
    // top-level key.
    const qsizetype next = file.indexOf(QStringLiteral("\n    \""), start + 1);
    // The cut runs up to the line break of the next entry and so takes the removed entry's comma
    // along. It works for the first entry too, leaving the opening brace directly before the next
    // line.
    if (next >= 0)
        return file.left(start) + file.mid(next);
    // The last entry: the comma of the one before goes as well.
    return file.left(file.lastIndexOf(u',', start)) + file.mid(file.lastIndexOf(QStringLiteral("\n}")));
}
} // namespace

TEST_F(DatabaseUpgradeTest, EveryVersionLoadsWithAndWithoutEachTopLevelKey)
{
    // A missing key reads as none, a missing "version" as 0: which keys a
    // file has depends on the version that wrote it, so no missing key makes
    // a file damaged.
    const QString keys[] = {QString(),
                            QStringLiteral("version"),
                            QStringLiteral("groups"),
                            QStringLiteral("collections"),
                            QStringLiteral("tags"),
                            QStringLiteral("movies"),
                            QStringLiteral("actors"),
                            QStringLiteral("directors"),
                            QStringLiteral("writers"),
                            QStringLiteral("composers")};
    const QString damagedCopy = DataFolder() + QStringLiteral("/damaged.dat");
    for (int version = 1; version <= 80; ++version) {
        const QByteArray year = YearValue(version);
        const QString file = OldFile(version, {{{"title", "Heat"}, {"year", year.constData()}}});
        for (const QString& key : keys) {
            const QString text = WithoutTopLevelKey(file, key);
            // The complete file also equals itself, so the test for an empty key is what keeps it
            // from being skipped.
            if (!key.isEmpty() && text == file)
                continue; // this version's file has no such key
            // Lasts until the end of this pass, so a failure in any check below names the version
            // and the key.
            SCOPED_TRACE(("version " + QString::number(version) + " without " + key).toStdString());
            const DatabaseLoadResult result = Load(text);
            ASSERT_EQ(result.status, DatabaseLoadStatus::Loaded);
            // No actor here ends in "*", so the conversion before version 24 has no reason to set
            // a copy aside either.
            EXPECT_FALSE(QFileInfo::exists(damagedCopy));
            // Without its version the file is read by the oldest rules, whatever it was written
            // as. The title holds no separator, so it reads the same under old and new rules.
            EXPECT_EQ(DatabaseVersion, key == QStringLiteral("version") ? 0 : version);
            if (key == QStringLiteral("movies")) {
                EXPECT_EQ(s.SlotCount(), 0);
                // With no slots there is no title to read, so the remaining checks have to be left
                // out.
                continue;
            }
            ASSERT_EQ(s.SlotCount(), 1);
            EXPECT_EQ(s.title[0], QStringLiteral("Heat"));
            // Only the list whose key was removed may be empty; the absence of any other key must
            // not cost the file its ten actors.
            EXPECT_EQ(s.actorNames.size(), key == QStringLiteral("actors") ? 0 : 10);
            // (Version 50 builds its writer list anew from the movies.)
            if (version != 50) {
                EXPECT_EQ(s.writerNames.size(), key == QStringLiteral("writers") ? 0 : 3);
            }
        }
    }
}
