// One movie record's values decoded into a slot of the store, field by
// field: plain texts, empty ones, texts outside Latin-1, tag and
// backslash-u escapes, markers that the loader reads as something else,
// texts longer than any the loader shares, and malformed numbers and lists.
// Repeated short texts of many records share one copy.
#include "collection/DatabaseLoadState.h"
#include "collection/DatabaseRecordDecoder.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "tests/collection/support/StoreTestSupport.h"
#include "vocabulary/VideoTables.h"

#include <functional>

namespace {
// Builds movie records as the loader receives them, one text per key with sub-fields joined by
// character 30, and checks what DecodeMovieRecordAt writes into the store. Decode appends a
// default slot, decodes into it and returns its index, and the tests then read single columns of
// that slot. Two tables drive most of the checks: kTextFields crossed with kTextCases for plain
// texts, and a list of markers and malformed values with a reader each. The load state lives in
// the fixture, so its version must be set before a Decode, and its repaired flag carries over from
// one record to the next.
const QString kSep(QChar(30));

// Sub-fields joined with the separator.
QString Fields(const QStringList& fields)
{
    return fields.join(kSep);
}

class RecordDecoderFieldsTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        // Five actors make 0 to 4 the known cast numbers. The cast cases rely on this: 5, 99 and
        // -1 name nobody and are dropped.
        for (int a = 0; a < 5; ++a)
            Store().actorNames.append(QStringLiteral("Actor %1").arg(a));
        Store().actorKeys.resize(5);
        // Cast numbers of voice roles are taken as written at this version; the test of old voice
        // roles lowers it to 49 to get them converted.
        state.version = 80;
    }

    // Decodes one record of the given values (the others missing) into a
    // new slot and gives the slot.
    int Decode(const std::vector<std::pair<MovieKey, QString>>& values)
    {
        // Emptied for each record, or a key left out here would still carry the text of the record
        // decoded before.
        texts.fill(QString());
        for (const auto& [key, value] : values)
            texts[size_t(key)] = value;
        MovieKeyValues views;
        for (size_t k = 0; k < texts.size(); ++k)
            views[k] = texts[k];
        // The set tells a key that is present with an empty value from one that is missing, which
        // the texts alone cannot do. If a key is listed twice, the later value wins.
        MovieKeySet keys;
        for (const auto& entry : values)
            keys.set(size_t(entry.first));
        // The slot starts with the defaults of a new record, so whatever the decoder does not
        // write keeps its default instead of being empty.
        const int slot = AppendDefaultRecord();
        DecodeMovieRecordAt(state, slot, views, keys);
        return slot;
    }

    DatabaseLoadState state;
    std::array<QString, MovieKeyCount> texts;
};

struct TextCase
{
    const char* name;
    QString value;
    QString expected;
};

// The long text runs past what the loader shares; "\u00E9" escapes "é".
const QString kLong = QString(300, u'ä') + QStringLiteral("<DQ>") + QString(40, u'z');
// The escape is four characters in the record and one in the result, so 344 characters come out as
// 341.
const QString kLongText = QString(300, u'ä') + u'"' + QString(40, u'z');

// Each value is paired with the text it must decode to. The escaped "<" in the backslash-u case
// has to come out as a plain character and must not open a tag, and a "<" that begins no known tag
// stays as it is.
const std::vector<TextCase> kTextCases = {
    {"plain", QStringLiteral("Acme"), QStringLiteral("Acme")},
    {"empty", QString(), QString()},
    {"unicode", QStringLiteral("Кино 東宝 \U0001F3AC"), QStringLiteral("Кино 東宝 \U0001F3AC")},
    {"tags", QStringLiteral("<DQ>a<CB>b<CCB><SC><SCB>"), QStringLiteral("\"a{b}[]")},
    {"backslash-u", QStringLiteral("Caf\\u00E9 \\u003Cx"), QStringLiteral("Café <x")},
    {"a lone tag opener", QStringLiteral("a<b"), QStringLiteral("a<b")},
    {"long", kLong, kLongText},
};

// Each text field of the records that the loader shares or takes without a
// copy, with the key that holds it and its sub-field.
struct TextField
{
    const char* name;
    MovieKey key;
    // Zero-based position within the key's value. For resolution it is 6, so six empty sub-fields
    // and their separators go in front of the value.
    int field;
    // A pointer to the member lets one loop read a different column for each entry.
    TextColumn MovieStore::*column;
};

const std::vector<TextField> kTextFields = {
    {"title", KeyTitle, 0, &MovieStore::title},
    {"studio", KeyTitle, 2, &MovieStore::studio},
    {"year", KeyYear, 0, &MovieStore::year},
    {"directors", KeyYear, 1, &MovieStore::directors},
    {"country", KeyYear, 3, &MovieStore::country},
    {"resolution", KeyYear, 6, &MovieStore::resolution},
    {"genres", KeyGenres, 0, &MovieStore::genres},
    {"dateAdded", KeyGenres, 2, &MovieStore::dateAdded},
    {"certification", KeyGenres, 3, &MovieStore::certification},
    {"season", KeyGenres, 4, &MovieStore::season},
    {"lastPlayed", KeyGenres, 8, &MovieStore::lastPlayed},
    {"audioFormats", KeyAudio, 0, &MovieStore::audioFormats},
    {"audioLanguages", KeyAudio, 1, &MovieStore::audioLanguages},
    {"awards", KeyAudio, 3, &MovieStore::awards},
    {"spokenLanguages", KeyRating, 5, &MovieStore::spokenLanguages},
    {"subtitleLanguages", KeyRating, 6, &MovieStore::subtitleLanguages},
    {"tags", KeyTagline, 1, &MovieStore::tags},
    {"plot", KeyPlot, 0, &MovieStore::plot},
};

TEST_F(RecordDecoderFieldsTest, TextFieldsComeOutAsWritten)
{
    // Each of the 18 fields meets each of the 7 cases, which leaves 126 records in the store. The
    // empty case also shows that a sub-field that is present but empty replaces the slot's
    // default, as with season, which can start as "1".
    for (const TextField& field : kTextFields) {
        for (const TextCase& c : kTextCases) {
            // A title of its own, so that the record is no free slot.
            QStringList fields(field.field + 1);
            if (field.key == KeyTitle && field.field != 0)
                fields[0] = QStringLiteral("T");
            fields[field.field] = c.value;
            std::vector<std::pair<MovieKey, QString>> values = {{field.key, Fields(fields)}};
            // The title sits under a key of its own here. Where it is in the row for KeyTitle
            // itself, it was put into sub-field 0 above, since a second entry for that key would
            // replace the value under test.
            if (field.key != KeyTitle)
                values.push_back({KeyTitle, QStringLiteral("T")});
            const int slot = Decode(values);
            EXPECT_EQ((Store().*field.column)[slot], c.expected) << field.name << ": " << c.name;
        }
    }
}

TEST_F(RecordDecoderFieldsTest, MarkersAndMalformedValues)
{
    struct Case
    {
        const char* name;
        MovieKey key;
        QString value;
        // Gives the decoded value as text, so that number and text columns fit into one table and
        // one comparison.
        std::function<QString(const MovieStore&, int)> read;
        QString expected;
    };
    const auto text = [](TextColumn MovieStore::*column) {
        // The column is captured by value because the reader runs long after the parameter is
        // gone.
        return [column](const MovieStore& s, int i) { return (s.*column)[i]; };
    };
    const auto number = [](NumberColumn MovieStore::*column) {
        return [column](const MovieStore& s, int i) { return QString::number(qint64((s.*column)[i])); };
    };
    // An empty collection sub-field means no collection and gives kNone, while one that holds text
    // without a leading digit gives 0. The two must stay apart.
    const QString none = QString::number(qint64(kNone));
    const std::vector<Case> cases = {
        {"title #A", KeyTitle, Fields({"#A", "Other"}), text(&MovieStore::title), QString()},
        {"title #A's other title", KeyTitle, Fields({"#A", "Other"}), text(&MovieStore::alsoKnownAs), "Other"},
        {"escaped #A is a title", KeyTitle, Fields({"#A<DQ>"}), text(&MovieStore::title), "#A\""},
        {"collection id", KeyTitle, Fields({"T", "", "", "12"}), number(&MovieStore::collectionId), "12"},
        {"no collection", KeyTitle, Fields({"T", "", "", ""}), number(&MovieStore::collectionId), none},
        {"collection after a tag", KeyTitle, Fields({"T", "", "", "<DQ>5"}), number(&MovieStore::collectionId),
         "0"},
        {"escaped collection digit", KeyTitle, Fields({"T", "", "", "\\u00351"}),
         number(&MovieStore::collectionId), "51"},
        {"collection with junk", KeyTitle, Fields({"T", "", "", " 7x"}), number(&MovieStore::collectionId), "7"},
        {"directors of a tag opener", KeyYear, Fields({"1999", "<3"}), text(&MovieStore::directors), QString()},
        {"directors after a tag", KeyYear, Fields({"1999", "<DQ>3"}), text(&MovieStore::directors), "\"3"},
        {"year escaped", KeyYear, Fields({"\\u00319\\u00399"}), text(&MovieStore::year), "1999"},
        {"resolution by index", KeyYear, Fields({"", "", "", "", "", "", "@3"}), text(&MovieStore::resolution),
         ResolutionNames[3].toString()},
        {"resolution index after a tag", KeyYear, Fields({"", "", "", "", "", "", "@<DQ>"}),
         text(&MovieStore::resolution), ResolutionNames[0].toString()},
        {"resolution index too large", KeyYear, Fields({"", "", "", "", "", "", "@999"}),
         text(&MovieStore::resolution), "@999"},
        {"resolution tag then @", KeyYear, Fields({"", "", "", "", "", "", "<DQ>@3"}),
         text(&MovieStore::resolution), "\"@3"},
        {"running time", KeyYear, Fields({"", "", "  95min"}), number(&MovieStore::runningTime), "95"},
        {"running time escaped", KeyYear, Fields({"", "", "\\u00395"}), number(&MovieStore::runningTime), "95"},
        {"running time malformed", KeyYear, Fields({"", "", "x95"}), number(&MovieStore::runningTime), "0"},
        {"running time too large", KeyYear, Fields({"", "", "99999999999"}), number(&MovieStore::runningTime),
         "2147483647"},
        {"movie id", KeyYear, Fields({"", "", "", "", "", "", "", "", "", "", "", "", "", "", "42"}),
         number(&MovieStore::movieId), "42"},
        {"imdb id", KeyGenres, Fields({"", "tt0111161"}), text(&MovieStore::imdbId), "0111161"},
        {"imdb id with place", KeyGenres, Fields({"", "tt0111161|42"}), text(&MovieStore::imdbId), "0111161"},
        {"top 250 place", KeyGenres, Fields({"", "tt0111161|42"}), number(&MovieStore::top250), "42"},
        {"top 250 malformed", KeyGenres, Fields({"", "0111161|<DQ>"}), number(&MovieStore::top250), "0"},
        {"imdb id only tt", KeyGenres, Fields({"", "tt"}), text(&MovieStore::imdbId), QString()},
        {"imdb id empty before bar", KeyGenres, Fields({"", "|7"}), text(&MovieStore::imdbId), QString()},
        {"imdb id escaped", KeyGenres, Fields({"", "tt\\u0030<DQ>|\\u0037"}), text(&MovieStore::imdbId), "0\""},
        {"top 250 escaped", KeyGenres, Fields({"", "tt\\u0030<DQ>|\\u0037"}), number(&MovieStore::top250), "7"},
        {"imdb id tag then tt", KeyGenres, Fields({"", "<DQ>tt1"}), text(&MovieStore::imdbId), "\"tt1"},
        {"two bars", KeyGenres, Fields({"", "tt1|2|3"}), number(&MovieStore::top250), "2"},
        {"date added of a tag opener", KeyGenres, Fields({"", "", "<20240101"}), text(&MovieStore::dateAdded),
         QString()},
        {"season 0", KeyGenres, Fields({"", "", "", "", "0"}), text(&MovieStore::season), "!"},
        {"season 0 after a tag", KeyGenres, Fields({"", "", "", "", "<DQ>0"}), text(&MovieStore::season), "\"0"},
        {"season text", KeyGenres, Fields({"", "", "", "", "2@1@10"}), text(&MovieStore::season), "2@1@10"},
        {"cast all known", KeyCast, "1,2,3", text(&MovieStore::cast), "1,2,3"},
        {"cast with an unknown actor", KeyCast, "1,99,2", text(&MovieStore::cast), "1,2"},
        {"cast with empty entries", KeyCast, "1,,2", text(&MovieStore::cast), "1,,2"},
        {"cast with junk entries", KeyCast, "x,2", text(&MovieStore::cast), "x,2"},
        {"cast of a voice role", KeyCast, "4,10000002", text(&MovieStore::cast), "4,10000002"},
        {"cast negative", KeyCast, "-1,3", text(&MovieStore::cast), "3"},
        {"cast empty", KeyCast, QString(), text(&MovieStore::cast), QString()},
        {"cast only commas", KeyCast, ",,", text(&MovieStore::cast), ",,"},
        {"cast escaped", KeyCast, "\\u0031,2", text(&MovieStore::cast), "1,2"},
        {"characters padded", KeyCast, "1,2,3" + kSep + "Hero", text(&MovieStore::characters), "Hero||||"},
        {"plot plain", KeyPlot, "A story", text(&MovieStore::plot), "A story"},
        {"plot line breaks", KeyPlot, "a<br/>b<DQ>\\u00E9", text(&MovieStore::plot), "a\r\nb\"é"},
        {"plot empty", KeyPlot, QString(), text(&MovieStore::plot), QString()},
        {"comments line breaks", KeyComments, "x<br/><br/>y", text(&MovieStore::comments), "x\r\n\r\ny"},
        {"imdb rating", KeyRating, Fields({"4B"}), number(&MovieStore::imdbRating), "75"},
        {"imdb votes malformed", KeyRating, Fields({"", "", "", "", "", "", "", "12x"}),
         number(&MovieStore::imdbVotes), "12"},
    };
    for (const Case& c : cases) {
        // Records for other keys get the title "T", since a free slot's title would end the
        // decoding before the value under test.
        const int slot = c.key == KeyTitle ? Decode({{c.key, c.value}})
                                           : Decode({{KeyTitle, QStringLiteral("T")}, {c.key, c.value}});
        EXPECT_EQ(c.read(Store(), slot), c.expected) << c.name;
    }
}

TEST_F(RecordDecoderFieldsTest, RepairedCastMarksTheCollectionRepaired)
{
    // The intact cast comes first because the flag belongs to the load state and stays set once a
    // record has raised it.
    Decode({{KeyTitle, QStringLiteral("T")}, {KeyCast, QStringLiteral("1,2")}});
    EXPECT_FALSE(state.recordsRepaired);
    // With five actors, 5 is the first number past the end, which makes it the smallest one that
    // has to be repaired.
    Decode({{KeyTitle, QStringLiteral("T")}, {KeyCast, QStringLiteral("1,5")}});
    EXPECT_TRUE(state.recordsRepaired);
}

TEST_F(RecordDecoderFieldsTest, OldVoiceRolesGetTheNewOffset)
{
    state.version = 49;
    // Version 49 used a smaller offset for voice roles. The 100002 written with it is the role
    // that now reads kVoiceRoleOffset + 3, and the plain actor 1 before it is unchanged.
    const int slot = Decode({{KeyTitle, QStringLiteral("T")}, {KeyCast, QStringLiteral("1,100002")}});
    EXPECT_EQ(Store().cast[slot], QString::number(kVoiceRoleOffset + 3).prepend(u"1,"));
}

TEST_F(RecordDecoderFieldsTest, AFreeSlotTitleEndsTheRecord)
{
    const int free = Decode({{KeyTitle, QStringLiteral("#")}, {KeyYear, QStringLiteral("1999")}});
    EXPECT_TRUE(Store().title[free].isEmpty());
    // Compared with the value in the record and not with an empty text, since the slot may keep a
    // default year.
    EXPECT_NE(Store().year[free], QStringLiteral("1999")) << "decoded past a free slot";
    // Only the whole value "#" is a free slot.
    for (const QString& title : {QStringLiteral("#<DQ>"), QStringLiteral("#") + kSep + QStringLiteral("x")}) {
        // The first title has more text after the "#", the second a further sub-field. Either one
        // makes it an ordinary title, so the year behind it must be decoded.
        const int slot = Decode({{KeyTitle, title}, {KeyYear, QStringLiteral("1999")}});
        EXPECT_FALSE(Store().title[slot].isEmpty()) << title.toStdString();
        EXPECT_EQ(Store().year[slot], QStringLiteral("1999")) << title.toStdString();
    }
}

// Years, countries, studios and codes repeat across a collection: the
// records that hold the same one share its text, where a copy each would
// cost a collector's collection an allocation a field and record.
TEST_F(RecordDecoderFieldsTest, RepeatedShortTextsShareOneCopy)
{
    const QString year = Fields({"1999", "", "", "US", "", "", "1920×1080 (BLURAY)"});
    const QString genres = Fields({"DA", "tt1", "20240101", "PG-13"});
    const QString rating = Fields({"", "", "", "", "", "EG", "E"});
    const QString tagline = Fields({"", "3,17"});
    std::vector<int> records;
    // The three records are decoded with the same load state. Their sub-fields are cut out of
    // longer values, and a text cut out that way gets its own storage in Qt, so the sharing
    // checked below has to come from the loader.
    for (int r = 0; r < 3; ++r) {
        records.push_back(Decode({{KeyTitle, Fields({"T", "", "Acme Pictures"})},
                                {KeyYear, year},
                                {KeyGenres, genres},
                                {KeyRating, rating},
                                {KeyTagline, tagline}}));
    }
    const MovieStore& s = Store();
    for (TextColumn MovieStore::*column :
         {&MovieStore::year, &MovieStore::country, &MovieStore::resolution, &MovieStore::studio,
          &MovieStore::genres, &MovieStore::certification, &MovieStore::dateAdded, &MovieStore::spokenLanguages,
          &MovieStore::subtitleLanguages, &MovieStore::tags}) {
        // Checked first because empty texts may count as shared without any work by the loader,
        // and the next two checks would then prove nothing.
        EXPECT_FALSE((s.*column)[records[0]].isEmpty());
        EXPECT_TRUE((s.*column)[records[0]].isSharedWith((s.*column)[records[1]]));
        EXPECT_TRUE((s.*column)[records[0]].isSharedWith((s.*column)[records[2]]));
    }
    // A shared text changed in one record stays in the others.
    Store().year[records[1]].append(u'!');
    // QString copies on write, so the append gave record 1 a text of its own and record 0 still
    // reads the shared one.
    EXPECT_EQ(s.year[records[0]], QStringLiteral("1999"));
    EXPECT_EQ(s.year[records[1]], QStringLiteral("1999!"));
    // Titles are the records' own.
    EXPECT_FALSE(s.title[records[0]].isSharedWith(s.title[records[1]]));
}
} // namespace
