// The people arrays of the object form (actors with their keys, directors,
// writers, composers), read in parts on several threads: whatever the parts
// and wherever their seams fall, the lists are those the file holds, in file
// order, with odd names and elements read as a single read reads them.
#include "collection/DatabaseLoader.h"
#include "collection/DatabaseWriter.h"
#include "collection/MovieStore.h"
#include "collection/ParallelParts.h"
#include "collection/RecordOperations.h"
#include "tests/collection/support/DatabaseTestSupport.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace {
// A file of the version around the people arrays (each array's text as it
// stands in the file; an empty text leaves its key out).
QString FileText(const QString& version, const QString& actors, const QString& directors, const QString& writers,
                 const QString& composers)
{
    QString text = QStringLiteral("{\r\n    \"version\": \"%1\",\r\n    \"custom-genres\": {},\r\n"
                                  "    \"collections\": [],\r\n    \"tags\": [],\r\n    \"movies\": []")
                       .arg(version);
    const std::pair<const char*, const QString*> arrays[] = {
        {"actors", &actors}, {"directors", &directors}, {"writers", &writers}, {"composers", &composers}};
    for (const auto& [key, value] : arrays)
        if (!value->isEmpty())
            text += QStringLiteral(",\r\n    \"%1\": %2").arg(QLatin1StringView(key), *value);
    return text + QStringLiteral("\r\n}\r\n");
}

// An array of {"name": ...} elements of the names as they stand in the file.
QString NameElements(const QStringList& names)
{
    QStringList elements;
    for (const QString& name : names)
        elements.append(QStringLiteral("{\r\n        \"name\": \"%1\"\r\n        }").arg(name));
    return QStringLiteral("[") + elements.join(QStringLiteral(", ")) + QStringLiteral("\r\n    ]");
}

QStringList Numbered(const QString& stem, int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(stem + QString::number(i));
    return names;
}

// A file of the version with the actors array as it stands (none for an
// empty text) and a movie for each cast, given as the file holds it.
QString FileWithCasts(const QString& actors, const QStringList& casts)
{
    QStringList movies;
    for (int m = 0; m < casts.size(); ++m)
        movies.append(QStringLiteral("{\r\n        \"title\": \"Movie %1\",\r\n        \"cast\": \"%2\"\r\n    }")
                          .arg(m)
                          .arg(casts[m]));
    QString text = QStringLiteral("{\r\n    \"version\": \"80\",\r\n    \"collections\": [],\r\n    \"tags\": [],\r\n");
    if (!actors.isEmpty())
        text += QStringLiteral("    \"actors\": %1,\r\n").arg(actors);
    return text + QStringLiteral("    \"movies\": [") + movies.join(QStringLiteral(", ")) + QStringLiteral("]\r\n}\r\n");
}

QStringList Texts(const TextArray& list)
{
    QStringList texts;
    for (const QString& text : list.items())
        texts.append(text);
    return texts;
}
} // namespace

class PeopleArraysTest : public DatabaseTest
{
protected:
    void TearDown() override
    {
        ParallelPartMinimumOverride().Set(std::nullopt);
        DatabaseTest::TearDown();
    }
    // Loads the current database's file whole, then in as many parts as
    // there are cores with seams every few characters, and runs check after
    // each load.
    template <typename Check>
    void LoadUnderEveryParting(const Check& check)
    {
        const std::optional<qsizetype> minimums[] = {std::nullopt, qsizetype(1), qsizetype(3)};
        for (const std::optional<qsizetype>& minimum : minimums) {
            SCOPED_TRACE(testing::Message() << "part minimum " << minimum.value_or(0));
            ParallelPartMinimumOverride().Set(minimum);
            DatabaseLoadRequest request;
            request.path = DatabasePath();
            ASSERT_EQ(LoadDatabaseFile(request).status, DatabaseLoadStatus::Loaded);
            check();
        }
        ParallelPartMinimumOverride().Set(std::nullopt);
    }
    MovieStore& s = Store();
};

// Names the writer saved come back as they were: unicode, the characters
// the format escapes, a very long one, empty ones.
TEST_F(PeopleArraysTest, SavedNamesComeBackUnderEveryParting)
{
    const QStringList names = {QStringLiteral("Zoë \"Z\" Ünal"),    QStringLiteral("黒澤 明"),
                               QStringLiteral("😀 emoji"),            QStringLiteral("Back\\slash {brace}"),
                               QStringLiteral("Line\r\nbreak\ttab"), QString(100000, u'x'),
                               QString(),                             QStringLiteral("\\u00e9 / \\n")};
    const QStringList keys = Numbered(QStringLiteral("nm"), int(names.size()));
    for (int i = 0; i < names.size(); ++i) {
        s.actorNames.append(names[i]);
        s.actorKeys.append(i == 6 ? QString() : keys[i]);
        s.directorNames.append(names[i]);
        s.writerNames.append(names[names.size() - 1 - i]);
        s.composerNames.append(names[i]);
    }
    const QStringList actorKeys = Texts(s.actorKeys);
    QStringList reversed(names.rbegin(), names.rend());
    ASSERT_EQ(WriteDatabase(DatabasePath(), false, false), DatabaseSaveStatus::Saved);
    ClearAllRecords();
    LoadUnderEveryParting([&] {
        EXPECT_EQ(Texts(s.actorNames), names);
        EXPECT_EQ(Texts(s.actorKeys), actorKeys);
        EXPECT_EQ(Texts(s.directorNames), names);
        EXPECT_EQ(Texts(s.writerNames), reversed);
        EXPECT_EQ(Texts(s.composerNames), names);
    });
}

// Files as they stand: empty and missing arrays, elements without a field,
// composers of an old version, long arrays cut at every seam.
TEST_F(PeopleArraysTest, EveryPartingReadsTheArraysAsTheFileHoldsThem)
{
    const QString longName(100000, u'x');
    const QStringList many = Numbered(QStringLiteral("Actor "), 3000);
    QStringList manyKeys;
    QStringList manyElements;
    for (int i = 0; i < many.size(); ++i) {
        manyKeys.append(QStringLiteral("nm%1").arg(i, 7, 10, QChar(u'0')));
        manyElements.append(QStringLiteral("{\r\n        \"name\": \"%1\",\r\n        \"id\": \"%2\"\r\n        }")
                                .arg(many[i], manyKeys.last()));
    }
    const QString manyActors = QStringLiteral("[") + manyElements.join(QStringLiteral(", ")) + QStringLiteral("]");
    struct Case
    {
        const char* name;
        QString version, actors, directors, writers, composers; // as they stand in the file
        QStringList actorNames, actorKeys, directorNames, writerNames, composerNames;
    };
    const Case cases[] = {
        {"empty arrays", QStringLiteral("80"), QStringLiteral("[]"), QStringLiteral("[]"), QStringLiteral("[]"),
         QStringLiteral("[]"), {}, {}, {}, {}, {}},
        {"no people keys", QStringLiteral("80"), {}, {}, {}, {}, {}, {}, {}, {}, {}},
        {"a very long name", QStringLiteral("80"),
         QStringLiteral("[{\"name\": \"%1\", \"id\": \"nm9\"}]").arg(longName),
         NameElements({longName}), QStringLiteral("[]"), QStringLiteral("[]"), {longName}, {QStringLiteral("nm9")},
         {longName}, {}, {}},
        {"elements without a name or a key", QStringLiteral("80"),
         QStringLiteral("[{\"id\": \"nm2\"}, {\"name\": \"No key\"}, {}]"), QStringLiteral("[{}]"),
         QStringLiteral("[]"), QStringLiteral("[]"), {QString(), QStringLiteral("No key"), QString()},
         {QStringLiteral("nm2"), QString(), QString()}, {}, {}, {}},
        {"composers before version 53 are not read", QStringLiteral("52"), QStringLiteral("[]"),
         NameElements({QStringLiteral("D")}), NameElements({QStringLiteral("W")}),
         NameElements({QStringLiteral("C")}), {}, {}, {QStringLiteral("D")}, {QStringLiteral("W")}, {}},
        {"long arrays, cut anywhere", QStringLiteral("80"), manyActors,
         NameElements(Numbered(QStringLiteral("Director "), 500)), NameElements(Numbered(QStringLiteral("W"), 7)),
         NameElements(Numbered(QStringLiteral("Composer "), 1200)), many, manyKeys,
         Numbered(QStringLiteral("Director "), 500), Numbered(QStringLiteral("W"), 7),
         Numbered(QStringLiteral("Composer "), 1200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(DatabasePath(), DbFileBytes(FileText(c.version, c.actors, c.directors, c.writers, c.composers)));
        LoadUnderEveryParting([&] {
            EXPECT_EQ(Texts(s.actorNames), c.actorNames);
            EXPECT_EQ(Texts(s.actorKeys), c.actorKeys);
            EXPECT_EQ(Texts(s.directorNames), c.directorNames);
            EXPECT_EQ(Texts(s.writerNames), c.writerNames);
            EXPECT_EQ(Texts(s.composerNames), c.composerNames);
        });
    }
}

// The records are decoded while the people arrays are read beside them: a
// cast keeps exactly the entries below the number of actors the array gives
// as it is read, braces inside names included, and loses all without an
// actors array; under every parting.
TEST_F(PeopleArraysTest, CastsAreCheckedAgainstTheActorsReadBesideThem)
{
    const QChar sep(30);
    QStringList manyElements;
    for (int i = 0; i < 3000; ++i)
        manyElements.append(QStringLiteral("{\"name\": \"Actor %1\", \"id\": \"nm%1\"}").arg(i));
    const QString manyActors = QStringLiteral("[") + manyElements.join(QStringLiteral(", ")) + QStringLiteral("]");
    struct Case
    {
        const char* name;
        QString actors; // as it stands in the file, empty for none
        QStringList casts, expected;
        int actorCount;
    };
    const Case cases[] = {
        {"three actors",
         QStringLiteral("[{\"name\": \"A\", \"id\": \"a\"}, {\"name\": \"B\"}, {\"name\": \"C\"}]"),
         {QStringLiteral("0,2,3"), QStringLiteral("2")},
         {QStringLiteral("0,2"), QStringLiteral("2")},
         3},
        // The reader takes every "{" for an element's start.
        {"a brace inside a name",
         QStringLiteral("[{\"name\": \"A {x\", \"id\": \"a\"}, {\"name\": \"B}y\", \"id\": \"b\"}]"),
         {QStringLiteral("0,1,2,3")},
         {QStringLiteral("0,1,2")},
         3},
        {"no actors array", QString(), {QStringLiteral("0,1") + sep + QStringLiteral("Hero|Cop")}, {QString()}, 0},
        {"an empty actors array", QStringLiteral("[]"), {QStringLiteral("0")}, {QString()}, 0},
        {"many actors, cut anywhere",
         manyActors,
         {QStringLiteral("2999,3000,0"), QStringLiteral("1500") + sep + QStringLiteral("Hero")},
         {QStringLiteral("2999,0"), QStringLiteral("1500")},
         3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(DatabasePath(), DbFileBytes(FileWithCasts(c.actors, c.casts)));
        LoadUnderEveryParting([&] {
            EXPECT_EQ(s.actorNames.size(), c.actorCount);
            ASSERT_EQ(s.SlotCount(), c.casts.size());
            for (int m = 0; m < s.SlotCount(); ++m)
                EXPECT_EQ(s.cast[m], c.expected[m]) << "movie " << m;
        });
    }
    // Without actors the characters go too.
    WriteBytes(DatabasePath(), DbFileBytes(FileWithCasts(QString(), {QStringLiteral("0") + sep + QStringLiteral("Hero")})));
    LoadUnderEveryParting([&] { EXPECT_EQ(s.characters[0], QString()); });
}
