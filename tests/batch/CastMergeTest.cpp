// Merging a scraped cast into the actor list: matching by name and key
// kind, typed and chosen keys, photo files that follow their keys, voice
// roles, unsafe keys, the cast limit.
#include "batch/CastMerge.h"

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
