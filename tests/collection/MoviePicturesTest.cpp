// A movie's picture files: which cover a row shows, loading it with its
// fallbacks, saving and deleting pictures, the series folder, and the
// clean-up of pictures that no movie or collection uses.
#include "collection/MovieFiles.h"
#include "collection/MoviePictures.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "platform/picture/CoverPicture.h"
#include "platform/picture/Picture.h"
#include "tests/collection/support/StoreTestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace {

// The whole image has one colour, so the single pixel read by CentreOf is enough to tell which
// picture was loaded.
Picture SolidPicture(QRgb colour)
{
    QImage image(32, 48, QImage::Format_RGB888);
    image.fill(colour);
    return Picture(image);
}

// A failed ASSERT_TRUE only leaves this helper, not the calling test, which goes on with the
// failure recorded.
void WriteJpeg(const QString& path, QRgb colour)
{
    // Saving needs an existing folder; mkpath creates missing parents and accepts a folder that is
    // already there.
    QDir().mkpath(QFileInfo(path).absolutePath());
    Picture picture = SolidPicture(colour);
    ASSERT_TRUE(picture.SaveJpeg(path, 90));
}

QRgb CentreOf(const Picture& picture)
{
    // For a 32 by 48 picture this is pixel (16, 24). JPEG changes colours slightly, so callers
    // compare a channel with a threshold, such as more than 200 for a saved 250, and not with the
    // exact value.
    return picture.GetImage().pixel(picture.GetWidth() / 2, picture.GetHeight() / 2);
}

// Each test starts with one movie that belongs to a collection, so two cover names compete for its
// row: 000001.jpg from the movie id and c000012.jpg from the collection id.
class MoviePicturesTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        AddCollection("Alien Collection", 12);
        member = AddMovie("Alien"); // movie id 1
        // Membership is stored as the collection's id, 12, and not as its position in the list of
        // collections.
        Store().collectionId[member] = 12;
    }

    // The index into the store's columns, not the movie id that names the picture files.
    int member = -1;
};

// GetThumbnailPath only builds a name here: no cover file is written, yet each case expects a full
// path.
TEST_F(MoviePicturesTest, CollectionCoverOnlyWhereTheRowStandsForTheCollection)
{
    struct Case
    {
        const char* what;
        int showCollections;
        bool showCollectionRows, showResultRows, resultsFiltered, ignoreCollection;
        const char* name;
    };
    // Each of the last four rows differs from "all movies" in a single setting, and that one
    // change is enough to switch to the movie's own cover. "Filtered results" adds ResultsFiltered
    // to "search results" and so gets the collection's cover back.
    const Case cases[] = {
        {"all movies", 1, false, false, false, false, "c000012.jpg"},
        {"filtered results", 1, false, true, true, false, "c000012.jpg"},
        {"search results", 1, false, true, false, false, "000001.jpg"},
        {"inside the collection", 1, true, false, false, false, "000001.jpg"},
        {"collections not shown", 0, false, false, false, false, "000001.jpg"},
        {"ignore collection", 1, false, false, false, true, "000001.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All four settings are written in each round, so no case depends on what the one before
        // it left behind.
        Settings().ShowCollections = c.showCollections;
        Views().ShowCollectionRows = c.showCollectionRows;
        Views().ShowResultRows = c.showResultRows;
        Views().ResultsFiltered = c.resultsFiltered;
        EXPECT_EQ(GetThumbnailPath(member, c.ignoreCollection),
                  GetCoversFolder() + "/" + QString::fromLatin1(c.name));
    }
    // The last case leaves the settings as in the first one, which gave the collection's cover.
    // Here only the lack of a collection leads to the movie's own file, 000002.jpg for id 2.
    const int loose = AddMovie("Heat");
    EXPECT_EQ(GetThumbnailPath(loose, false), GetCoversFolder() + "/000002.jpg");
}

// The returned path and the picture in the holder are separate results: an empty path means that
// no cover was found, while the holder still receives something to draw.
TEST_F(MoviePicturesTest, LoadingACoverFallsBackToTheDefaultPicture)
{
    const QString own = GetCoversFolder() + "/000001.jpg";
    WriteJpeg(own, qRgb(250, 0, 0));

    CoverPicture holder;
    EXPECT_EQ(LoadThumbnail(&holder, member, true), own);
    EXPECT_GT(qRed(CentreOf(holder.GetImage())), 200);
    // Without a holder the call still looks for the cover and returns its path.
    EXPECT_EQ(LoadThumbnail(nullptr, member, true), own);
    // The collection's cover does not exist: no path, but a picture to show.
    EXPECT_EQ(LoadThumbnail(nullptr, member, false), "");
    CoverPicture fallback;
    // The movie's own cover does exist at this point, but it does not step in for the collection's
    // missing one.
    EXPECT_EQ(LoadThumbnail(&fallback, member, false), "");
    EXPECT_TRUE(fallback.GetImage().IsValid());

    // Movie -1: the default picture, or nothing at all without a holder.
    CoverPicture none;
    EXPECT_EQ(LoadThumbnail(&none, -1, true), "");
    EXPECT_TRUE(none.GetImage().IsValid());
    EXPECT_EQ(LoadThumbnail(nullptr, -1, true), "");

    // A cover that does not decode counts as missing; the DefaultThumbnail
    // setting is shown in its place.
    tree->writeFile("data/Covers/000001.jpg", "not a picture");
    const QString chosen = tree->path("default.jpg");
    WriteJpeg(chosen, qRgb(0, 0, 250));
    Settings().DefaultThumbnail = chosen;
    CoverPicture broken;
    EXPECT_EQ(LoadThumbnail(&broken, member, true), "");
    // The file at the movie's path was red before it was overwritten, so a strong blue can only
    // come from the chosen default picture.
    EXPECT_GT(qBlue(CentreOf(broken.GetImage())), 200);
}

TEST_F(MoviePicturesTest, SavingFollowsTheImportSettingsAndTheMovieId)
{
    const Picture picture = SolidPicture(qRgb(0, 250, 0));
    Settings().ImportPosters = 0;
    Settings().ImportBackdrops = 0;
    // A switch that is off makes the call return false and leaves no file in the folder.
    EXPECT_FALSE(SavePosterImage(picture, member));
    EXPECT_FALSE(SaveBackdropImage(picture, member));
    EXPECT_FALSE(QFile::exists(GetPostersFolder() + "/000001.jpg"));
    EXPECT_FALSE(QFile::exists(GetBackdropsFolder() + "/000001.jpg"));
    // An empty picture is refused, so false here has nothing to do with the two import switches.
    EXPECT_FALSE(SaveCoverImage(Picture(), member));

    // A cover is always the movie's own, even for a collection member.
    EXPECT_TRUE(SaveCoverImage(picture, member));
    EXPECT_TRUE(QFile::exists(GetCoversFolder() + "/000001.jpg"));
    EXPECT_FALSE(QFile::exists(GetCoversFolder() + "/c000012.jpg"));
    Settings().ImportPosters = 1;
    Settings().ImportBackdrops = 1;
    EXPECT_TRUE(SavePosterImage(picture, member));
    EXPECT_TRUE(SaveBackdropImage(picture, member));
    Picture back;
    // The file is read back from disk because the return value alone does not show which picture
    // was written.
    ASSERT_TRUE(back.Load(GetBackdropsFolder() + "/000001.jpg"));
    EXPECT_GT(qGreen(CentreOf(back)), 200);

    // Saving again replaces the file.
    EXPECT_TRUE(SaveCoverImage(SolidPicture(qRgb(0, 0, 250)), member));
    ASSERT_TRUE(back.Load(GetCoversFolder() + "/000001.jpg"));
    EXPECT_GT(qBlue(CentreOf(back)), 200);

    DeleteMovieImages(member);
    for (const QString& folder : {GetCoversFolder(), GetPostersFolder(), GetBackdropsFolder()})
        EXPECT_FALSE(QFile::exists(folder + "/000001.jpg")) << folder.toStdString();
    DeleteMovieImages(member); // missing files are no error
}

TEST_F(MoviePicturesTest, WithoutMediaDeletionOnlyTheSeriesFolderGoes)
{
    Settings().DeleteMediaFiles = 0;
    tree->writeFile("media/Wire/e1.mkv", "video");
    tree->writeFile("data/TVSeries/000001/000001.dat", "series");
    tree->writeFile("data/TVSeries/000002/000002.dat", "other series");
    // The # in the genres makes this record a TV series, and its location is a folder instead of a
    // single video file.
    Store().genres[member] = "#";
    Store().location[member] = tree->path("media/Wire");
    // This movie gets id 2 and so owns the folder 000002, which must outlast the deletion for id
    // 1.
    AddMovie("Other");
    DeleteMovieFiles(member);
    EXPECT_TRUE(QFile::exists(tree->path("media/Wire/e1.mkv")));
    EXPECT_FALSE(QDir(GetTVSeriesFolder() + "/000001").exists());
    EXPECT_TRUE(QDir(GetTVSeriesFolder() + "/000002").exists());

    // With it on, a series folder that holds videos goes to the trash whole.
    Settings().DeleteMediaFiles = 1;
    // The record is still in its slot, so the same call can run again. Its series folder is
    // already gone by now, and only the media folder is left to remove.
    DeleteMovieFiles(member);
    EXPECT_FALSE(QDir(tree->path("media/Wire")).exists());
}

TEST_F(MoviePicturesTest, UnusedPicturesAreRemovedAndUsedOnesKept)
{
    // Clearing this slot leaves id 2 below LastMovieId but used by no movie. A check against the
    // highest id alone would wrongly keep 000002.jpg.
    const int freeSlot = AddMovie("Gone");   // id 2, then cleared below
    const int third = AddMovie("Heat");      // id 3
    ClearRecord(freeSlot);
    ASSERT_EQ(LastMovieId, 3);
    (void)third;
    // The case of the extension does not matter, so 000003.JPG counts as the picture of movie 3.
    const char* const kept[] = {"000001.jpg", "000003.JPG", "c000012.jpg"};
    // In order: the id of a cleared record, an id above the last one, an unknown collection, a
    // capital C where the prefix must be small, and a name without a number. As c000012.jpg has to
    // stay beside C000012.jpg, the test needs a file system that tells the two apart.
    const char* const removed[] = {"000002.jpg", "000099.jpg", "c000013.jpg", "C000012.jpg",
                                   "notes.jpg"};
    for (const char* name : kept)
        tree->writeFile(QString("data/Posters/") + name, "x");
    for (const char* name : removed)
        tree->writeFile(QString("data/Posters/") + name, "x");
    tree->writeFile("data/Posters/readme.txt", "not a picture");

    // The result counts deleted files, five here; readme.txt is neither counted nor touched.
    EXPECT_EQ(RemoveUnusedPosters(), static_cast<int>(std::size(removed)));
    for (const char* name : kept)
        EXPECT_TRUE(QFile::exists(GetPostersFolder() + "/" + name)) << name;
    for (const char* name : removed)
        EXPECT_FALSE(QFile::exists(GetPostersFolder() + "/" + name)) << name;
    EXPECT_TRUE(QFile::exists(GetPostersFolder() + "/readme.txt"));

    // When the collection goes, so does its picture.
    Store().collectionIds.clear();
    Store().collectionNames.clear();
    // Movies 1 and 3 still exist, so the collection's picture is the only one that has become
    // unused.
    EXPECT_EQ(RemoveUnusedImages(1), 1);
    EXPECT_FALSE(QFile::exists(GetPostersFolder() + "/c000012.jpg"));
    EXPECT_EQ(RemoveUnusedImages(7), 0);
}

} // namespace
