// Merging a scraped cast into the actor list: matching by name and key
// kind, typed and chosen keys, photo files that follow their keys, voice
// roles, unsafe keys, the cast limit.
#include "batch/CastMerge.h"
#include "batch/CastNameIndex.h"

#include "app/AppSettings.h"
#include "collection/MovieStore.h"
#include "scrapers/core/ScraperFields.h"
#include "tests/collection/support/ActorFixture.h"
#include "tests/collection/support/StoreTestSupport.h"

#include <QDir>
#include <QFile>

namespace {

class CastMergeTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        folder = tree->path(QStringLiteral("Actors"));
        QDir().mkpath(folder);
        settings.ImportActorPhotos = 1;
        settings.NuberOfActorsToImport = 5;
    }

    void AddActor(const QString& name, const QString& key, const QByteArray& photo = QByteArray())
    {
        AddActorWithPhoto(*tree, name, key, photo);
    }
    QByteArray Photo(const QString& key) const { return ActorPhotoBytes(folder, key); }
    static void AddMember(ScraperFields& s, const QString& name, const QString& id, const QString& url,
                          const QString& character)
    {
        s.castNames << name;
        s.castIds << id;
        s.castPhotoUrls << url;
        s.characters << character;
    }

    QString folder;
    AppSettings settings;
};

} // namespace

TEST_F(CastMergeTest, KeysPhotosAndVoiceRoles)
{
    AddActor(QStringLiteral("Keanu Reeves"), QStringLiteral("nm0000206"), "imdb photo");
    AddActor(QStringLiteral("Carrie-Anne Moss"), QStringLiteral("x000001"), "typed photo");
    AddActor(QStringLiteral("Laurence Fishburne"), QStringLiteral("cnm0000401"), "chosen photo");
    AddActor(QStringLiteral("Hugo Weaving"), QStringLiteral("tmdb-1331"));
    AddActor(QStringLiteral("John Smith"), QStringLiteral("tmdb-100"), "the other john");
    AddActor(QStringLiteral("Gloria Foster"), QStringLiteral("cx000002"), "her chosen photo");

    ScraperFields s;
    AddMember(s, QStringLiteral("Keanu Reeves"), QStringLiteral("tmdb-6384"), QStringLiteral("http://p/6384.jpg"), "Neo");
    AddMember(s, QStringLiteral("Carrie-Anne Moss*"), QStringLiteral("tmdb-530"), QStringLiteral("http://p/530.jpg"),
              "Trinity");
    AddMember(s, QStringLiteral("Laurence Fishburne"), QStringLiteral("tmdb-2975"), QString(), "Morpheus");
    AddMember(s, QStringLiteral("John Smith"), QStringLiteral("tmdb-200"), QStringLiteral("http://p/200.jpg"), "Agent");
    AddMember(s, QStringLiteral("Hugo Weaving"), QStringLiteral("tmdb-1331"), QStringLiteral("http://p/1331.jpg"),
              "Smith");
    AddMember(s, QStringLiteral("Evil Key"), QStringLiteral("../../etc/x"), QStringLiteral("http://p/evil.jpg"), "X");
    AddMember(s, QStringLiteral("Gloria Foster"), QStringLiteral("tmdb-9364"), QStringLiteral("http://p/9364.jpg"),
              "Oracle");

    const CastMergeResult merged = MergeCast(s, settings, folder);

    const MovieStore& store = Store();
    EXPECT_EQ(store.actorKeys.items(),
              (std::vector<QString>{"tmdb-6384", "tmdb-530", "ctmdb-2975", "tmdb-1331", "tmdb-100", "ctmdb-9364",
                                    "tmdb-200", "../../etc/x"}));
    EXPECT_EQ(store.actorNames.size(), 8);
    // The first five members only; actor 1 as a voice role.
    EXPECT_EQ(merged.cast, QStringLiteral("0,10000000,2,6,3"));
    EXPECT_EQ(merged.characters, QStringLiteral("Neo|Trinity|Morpheus|Agent|Smith"));

    // Old photos go when the source has new ones for the new keys; chosen
    // photos move with their keys and are not fetched again.
    EXPECT_EQ(Photo(QStringLiteral("nm0000206")), QByteArray("(none)"));
    EXPECT_EQ(Photo(QStringLiteral("x000001")), QByteArray("(none)"));
    EXPECT_EQ(Photo(QStringLiteral("ctmdb-2975")), QByteArray("chosen photo"));
    EXPECT_EQ(Photo(QStringLiteral("cnm0000401")), QByteArray("(none)"));
    EXPECT_EQ(Photo(QStringLiteral("tmdb-100")), QByteArray("the other john"));
    EXPECT_EQ(Photo(QStringLiteral("ctmdb-9364")), QByteArray("her chosen photo"));

    QStringList downloads;
    for (const CastPhotoDownload& d : merged.downloads)
        downloads << QStringLiteral("%1 %2 %3").arg(d.member).arg(d.url, QDir(folder).relativeFilePath(d.path));
    EXPECT_EQ(downloads, (QStringList{"0 http://p/6384.jpg tmdb-6384.jpg", "1 http://p/530.jpg tmdb-530.jpg",
                                      "3 http://p/200.jpg tmdb-200.jpg", "4 http://p/1331.jpg tmdb-1331.jpg"}));
}

TEST_F(CastMergeTest, PhotosOffAndNewNames)
{
    settings.ImportActorPhotos = 0;
    settings.NuberOfActorsToImport = 2;
    AddActor(QStringLiteral("Keanu Reeves"), QStringLiteral("nm0000206"), "imdb photo");
    ScraperFields s;
    AddMember(s, QStringLiteral("Keanu Reeves"), QStringLiteral("tmdb-6384"), QStringLiteral("http://p/6384.jpg"), "Neo");
    AddMember(s, QStringLiteral("New One"), QStringLiteral("tmdb-1"), QStringLiteral("http://p/1.jpg"), "A");
    AddMember(s, QStringLiteral("New Two"), QStringLiteral("tmdb-2"), QStringLiteral("http://p/2.jpg"), "B");
    const CastMergeResult merged = MergeCast(s, settings, folder);
    EXPECT_TRUE(merged.downloads.isEmpty());
    EXPECT_EQ(merged.cast, QStringLiteral("0,1"));
    EXPECT_EQ(Store().actorNames.size(), 3);
    // Without photo import the photo file follows the changed key.
    EXPECT_EQ(Photo(QStringLiteral("tmdb-6384")), QByteArray("imdb photo"));
}

namespace {

struct MergeOutcome {
    QString cast;
    QString characters;
    QStringList downloads;
    std::vector<QString> names;
    std::vector<QString> keys;
    bool operator==(const MergeOutcome&) const = default;
};

void PrintTo(const MergeOutcome& o, std::ostream* out)
{
    *out << o.cast.toStdString() << " | " << o.downloads.join(' ').toStdString() << " |";
    for (std::size_t i = 0; i < o.names.size(); ++i)
        *out << ' ' << o.names[i].toStdString() << '=' << o.keys[i].toStdString();
}

MergeOutcome Merge(const ScraperFields& s, const AppSettings& settings, const QString& folder, CastNameIndex* index)
{
    const CastMergeResult merged = MergeCast(s, settings, folder, index);
    MergeOutcome outcome{merged.cast, merged.characters, {}, Store().actorNames.items(), Store().actorKeys.items()};
    for (const CastPhotoDownload& d : merged.downloads)
        outcome.downloads << QStringLiteral("%1 %2").arg(d.member).arg(QDir(folder).relativeFilePath(d.path));
    return outcome;
}

} // namespace

// The index of names must find exactly what the search of the whole list
// finds: case variants are namesakes, accent variants are not, numbers
// compare as numbers, a namesake with another key of the same kind is
// passed over for a later one, and names the merge appends are found by
// the members after them.
TEST_F(CastMergeTest, NameIndexGivesTheResultsOfTheWholeListSearch)
{
    settings.NuberOfActorsToImport = 50;
    const auto actorList = [this] {
        Store().actorNames.clear();
        Store().actorKeys.clear();
        AddActor(QStringLiteral("Zo\u00EB Saldana"), QStringLiteral("tmdb-8691"));
        AddActor(QStringLiteral("Ren\u00E9e Zellweger"), QStringLiteral("nm0000250"));
        AddActor(QStringLiteral("Renee Zellweger"), QStringLiteral("tmdb-9137"));
        AddActor(QStringLiteral("JOHN SMITH"), QStringLiteral("tmdb-100"));
        AddActor(QStringLiteral("john smith"), QStringLiteral("tmdb-200"));
        AddActor(QStringLiteral("Agent 10"), QStringLiteral("x000005"));
        AddActor(QStringLiteral("Agent 9"), QStringLiteral("x000006"));
        AddActor(QStringLiteral("Ren\u00E9e Zellweger"), QStringLiteral("x000007"));
    };
    ScraperFields s;
    const QString members[][2] = {
        {QStringLiteral("zo\u00EB saldana"), QStringLiteral("tmdb-8691")},     // 0: case
        {QStringLiteral("Zoe Saldana"), QStringLiteral("tmdb-8691")},          // accent: new
        {QStringLiteral("JOHN SMITH"), QStringLiteral("tmdb-200")},            // 4: passes 3 over
        {QStringLiteral("John Smith"), QStringLiteral("tmdb-300")},            // new
        {QStringLiteral("AGENT 10"), QStringLiteral("tmdb-5")},                // 5: typed, as a number
        {QStringLiteral("agent 09"), QStringLiteral("tmdb-6")},                // the number 9
        {QStringLiteral("REN\u00C9E ZELLWEGER"), QStringLiteral("nm0000250")}, // 1
        {QStringLiteral("renee zellweger"), QStringLiteral("nm0000251")},      // 2: other kind, takes the key
        {QStringLiteral("Brand New"), QStringLiteral("tmdb-50")},              // new
        {QStringLiteral("BRAND NEW"), QStringLiteral("nm0000050")},            // the one just added
        {QStringLiteral("Brand New*"), QStringLiteral("tmdb-51")},             // the same, other kind again; voice
    };
    for (const auto& [name, key] : members)
        AddMember(s, name, key, QStringLiteral("http://p/") + key + QStringLiteral(".jpg"), QString());

    actorList();
    const MergeOutcome linear = Merge(s, settings, folder, nullptr);
    actorList();
    CastNameIndex index;
    index.Build(Store().actorNames.items());
    const MergeOutcome indexed = Merge(s, settings, folder, &index);
    EXPECT_EQ(indexed, linear);
    EXPECT_EQ(linear.cast, QStringLiteral("0,8,4,9,5,6,1,2,10,10,10000009"));
    EXPECT_EQ(linear.keys, (std::vector<QString>{"tmdb-8691", "nm0000250", "nm0000251", "tmdb-100", "tmdb-200",
                                                 "tmdb-5", "tmdb-6", "x000007", "tmdb-8691", "tmdb-300",
                                                 "tmdb-51"}));
    EXPECT_EQ(index.Size(), 11);

    // Changes made to the list elsewhere between merges: a renamed and an
    // appended actor are found as the whole list search finds them.
    ScraperFields again;
    AddMember(again, QStringLiteral("ZO\u00CB SALDANA"), QStringLiteral("tmdb-1"), QString(), QString());
    AddMember(again, QStringLiteral("outside"), QStringLiteral("tmdb-2"), QString(), QString());
    AddMember(again, QStringLiteral("agent 9"), QStringLiteral("tmdb-6"), QString(), QString());
    const auto changeElsewhere = [] {
        Store().actorNames[6] = QStringLiteral("Zo\u00EB Saldana");
        Store().actorNames.append(QStringLiteral("Outside"));
        Store().actorKeys.append(QStringLiteral("x000099"));
    };
    changeElsewhere();
    const MergeOutcome indexedAgain = Merge(again, settings, folder, &index);
    actorList();
    Merge(s, settings, folder, nullptr);
    changeElsewhere();
    const MergeOutcome linearAgain = Merge(again, settings, folder, nullptr);
    EXPECT_EQ(indexedAgain, linearAgain);
    // Zoë's namesakes (0 and the renamed 6) have other keys of her kind.
    EXPECT_EQ(linearAgain.cast, QStringLiteral("12,11,13"));
}
