// The pictures left under the numbers of new records: a run of many new
// records deletes those its numbers still have, before and after it lists
// the picture folders, and nothing else.
#include "collection/LeftoverPictures.h"

#include "app/Folders.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "tests/collection/support/StoreTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

class LeftoverPicturesTest : public StoreTest
{
protected:
    static QString Put(const QString& folder, const QString& name)
    {
        QDir().mkpath(folder);
        QFile file(folder + "/" + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        return file.fileName();
    }
};

TEST_F(LeftoverPicturesTest, NewNumbersLoseTheirPicturesOthersKeepTheirs)
{
    const int kept = AddMovie("Kept"); // number 1
    const int runLength = 3 * LeftoverPictures::kDeletionsBeforeListing;
    const int lastOfRun = Store().movieId.Signed(kept) + runLength;
    const QString covers = GetCoversFolder();
    const QString posters = GetPostersFolder();
    const QString backdrops = GetBackdropsFolder();
    const QString early = QString::asprintf("%06d.jpg", 3); // before the folders are listed
    // The record whose deletion lists the folders.
    const QString listing =
        QString::asprintf("%06d.jpg", Store().movieId.Signed(kept) + LeftoverPictures::kDeletionsBeforeListing + 1);
    const QString late = QString::asprintf("%06d.jpg", lastOfRun - 2);
    const QStringList gone = {Put(covers, early), Put(posters, early), Put(covers, listing), Put(covers, late),
                              Put(backdrops, late),
                              Put(posters, QString::asprintf("%06d.jpg", lastOfRun))};
    const QStringList staying = {
        Put(covers, "000001.jpg"),                                   // the kept record's
        Put(covers, QString::asprintf("%06d.jpg", lastOfRun + 1)),   // a number not given out
        Put(posters, QString::asprintf("%d.jpg", lastOfRun - 3)),    // not a picture name
        Put(posters, QString::asprintf("%06d.jpg.bak", lastOfRun - 3)),
        Put(backdrops, QString::asprintf("%06d.png", lastOfRun - 3)),
        Put(backdrops, "c000030.jpg"),                               // a collection's
    };

    LeftoverPictures pictures;
    pictures.Reset();
    for (int i = 0; i < runLength; ++i)
        pictures.DeleteFor(AppendDefaultRecord());

    for (const QString& path : gone)
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    for (const QString& path : staying)
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();

    // A new run lists the folders again: what was left since is found.
    const QString again = Put(covers, QString::asprintf("%06d.jpg", lastOfRun + runLength));
    pictures.Reset();
    for (int i = 0; i < runLength; ++i)
        pictures.DeleteFor(AppendDefaultRecord());
    EXPECT_FALSE(QFileInfo::exists(again));
    EXPECT_FALSE(QFileInfo::exists(staying[1]));
    EXPECT_TRUE(QFileInfo::exists(staying[0]));
}

} // namespace
