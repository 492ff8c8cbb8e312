// Files and folders dropped on the bookshelf: the video files and folders of
// the drop become new titles through the hard-disk dialog, which runs on
// them at once and closes; the list shows them afterwards. What a stranger's
// folder may hold beside them - a pipe and a link to a device named like
// videos, a link to a folder, a text file, a name already in the collection,
// addresses that are no local files - adds nothing and is never opened. A
// drop with nothing to add is refused and opens no dialog, and so is any
// drop while a database loads.
#include "mainwindow/bookshelf/CBookShelf.h"

#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "mainwindow/model/DroppedMediaPaths.h"
#include "mainwindow/dialog/MainDialog.h"
#include "media/widgets/CAddFromHardDiskDialog.h"
#include "tests/mainwindow/support/MainWindowFixture.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTest>

#include <sys/stat.h>

namespace {

class BookshelfDropTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        QDir().mkpath(tree.path(QStringLiteral("Drop")));
        File(QStringLiteral("Drop/Alien (1979).mkv"));
        File(QStringLiteral("Drop/notes.txt"));
        File(QStringLiteral("Elsewhere/Heat (1995).mp4"));
        File(QStringLiteral("Films/Brazil (1985).avi"));
        File(QStringLiteral("Films/Extras/Gattaca (1997).mkv"));
        File(QStringLiteral("Known/Known Film.mkv"));
        ASSERT_EQ(mkfifo(tree.path(QStringLiteral("Drop/pipe.mkv")).toLocal8Bit().constData(), 0600), 0);
        ASSERT_EQ(mkfifo(tree.path(QStringLiteral("Films/also a pipe.mkv")).toLocal8Bit().constData(), 0600), 0);
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), tree.path(QStringLiteral("Drop/zero.mkv"))));
        ASSERT_TRUE(QFile::link(tree.path(QStringLiteral("Elsewhere/Heat (1995).mp4")),
                                tree.path(QStringLiteral("Drop/Heat (1995).mp4"))));
        ASSERT_TRUE(QFile::link(tree.path(QStringLiteral("Elsewhere")), tree.path(QStringLiteral("Drop/folder link"))));
        ASSERT_TRUE(QFile::link(tree.path(QStringLiteral("gone.mkv")), tree.path(QStringLiteral("Drop/dangling.mkv"))));
    }

    void File(const QString& relative) { tree.writeFile(relative, QByteArray(1000, 'x')); }
    QUrl Local(const QString& relative) const { return QUrl::fromLocalFile(tree.path(relative)); }

    // Runs the window over one movie that already points at Known/Known
    // Film.mkv, the bookshelf shown, the web lookup and MediaInfo off.
    void RunOnShelf(const std::function<void(MainDialog&, CBookShelf&)>& body)
    {
        WriteCollectionFile(dataPath(QStringLiteral("kivo.dat")),
                            {{QStringLiteral("Known Film"), QStringLiteral("2001"),
                              tree.path(QStringLiteral("Known/Known Film.mkv")), QString()}});
        setSetting(QStringLiteral("Bookshelf"), 0);
        setSetting(QStringLiteral("BrowseQueryIMDB"), 0);
        setSetting(QStringLiteral("BrowseCreateNFO"), 0);
        setSetting(QStringLiteral("UseMediaInfo"), 0);
        setSetting(QStringLiteral("ScanSubFolders"), 1);
        startUp();
        runUntilShown([&](MainDialog& dialog) {
            auto* shelf = qobject_cast<CBookShelf*>(dialog.GetDlgItem(MainDialog::BookshelfId));
            ASSERT_NE(shelf, nullptr);
            body(dialog, *shelf);
        });
    }

    // Drops the addresses on the shelf as a file manager does; true when
    // the shelf took the drop.
    static bool Drop(CBookShelf& shelf, const QList<QUrl>& urls)
    {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&shelf, &enter);
        QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&shelf, &drop);
        return drop.isAccepted();
    }

    static QStringList Titles()
    {
        QStringList titles;
        const MovieStore& store = Store();
        for (int i = 0; i < store.SlotCount(); ++i)
            if (!store.title[i].isEmpty())
                titles << store.title[i];
        titles.sort();
        return titles;
    }

    // Handles events (the dialog runs among them) until done or 10 s passed.
    static bool WaitUntil(const std::function<bool()>& done)
    {
        QDeadlineTimer deadline(10000);
        while (!done() && !deadline.hasExpired())
            QTest::qWait(20);
        return done();
    }

    static bool HardDiskDialogOpen()
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<CAddFromHardDiskDialog*>(top) && top->isVisible())
                return true;
        return false;
    }
};

TEST_F(BookshelfDropTest, OnlyVideoFilesAndRealFoldersOfTheDropArePassedOn)
{
    const QString longName = QStringLiteral("/") + QString(1100, QLatin1Char('a')) + QStringLiteral(".mkv");
    const QList<QUrl> urls = {Local(QStringLiteral("Drop/Alien (1979).mkv")),
                              Local(QStringLiteral("Drop/notes.txt")),
                              Local(QStringLiteral("Drop/pipe.mkv")),
                              Local(QStringLiteral("Drop/zero.mkv")),
                              Local(QStringLiteral("Drop/Heat (1995).mp4")),
                              Local(QStringLiteral("Drop/folder link")),
                              Local(QStringLiteral("Drop/dangling.mkv")),
                              Local(QStringLiteral("Films")),
                              Local(QStringLiteral("Drop/Alien (1979).mkv")),
                              QUrl(QStringLiteral("https://example.com/movie.mkv")),
                              QUrl::fromLocalFile(longName)};
    EXPECT_EQ(DroppedMediaPaths(urls),
              (QStringList{tree.path(QStringLiteral("Drop/Alien (1979).mkv")),
                           tree.path(QStringLiteral("Drop/Heat (1995).mp4")), tree.path(QStringLiteral("Films"))}));

    // A drop of more videos than that passes on the first ones only.
    QList<QUrl> many;
    for (int i = 0; i < MostDroppedItems + 50; ++i) {
        const QString name = QStringLiteral("Many/%1.mkv").arg(i, 4, 10, QLatin1Char('0'));
        tree.writeFile(name, QByteArray());
        many << Local(name);
    }
    const QStringList passed = DroppedMediaPaths(many);
    ASSERT_EQ(passed.size(), MostDroppedItems);
    EXPECT_EQ(passed.first(), tree.path(QStringLiteral("Many/0000.mkv")));
    EXPECT_EQ(passed.last(), tree.path(QStringLiteral("Many/0999.mkv")));
}

TEST_F(BookshelfDropTest, DroppedMediaBecomeNewTitlesAndTheRestAddsNothing)
{
    RunOnShelf([&](MainDialog& dialog, CBookShelf& shelf) {
        ASSERT_TRUE(shelf.isVisible());
        ASSERT_EQ(Titles(), QStringList{QStringLiteral("Known Film")});

        // Nothing to add: refused, and no dialog opens.
        EXPECT_FALSE(Drop(shelf, {Local(QStringLiteral("Drop/notes.txt")), Local(QStringLiteral("Drop/pipe.mkv")),
                                  Local(QStringLiteral("Drop/zero.mkv")), Local(QStringLiteral("Drop/folder link")),
                                  QUrl(QStringLiteral("https://example.com/movie.mkv"))}));
        QApplication::processEvents();
        EXPECT_FALSE(HardDiskDialogOpen());
        EXPECT_EQ(Titles(), QStringList{QStringLiteral("Known Film")});

        // While a database loads, a drop adds nothing.
        LoadingDatabase = 1;
        EXPECT_TRUE(Drop(shelf, {Local(QStringLiteral("Drop/Alien (1979).mkv"))}));
        QApplication::processEvents();
        LoadingDatabase = 0;
        EXPECT_FALSE(HardDiskDialogOpen());
        EXPECT_EQ(Titles(), QStringList{QStringLiteral("Known Film")});

        // A stranger's folder: two videos (one through a link), a folder
        // with a movie in it and one in a sub folder, the movie already in
        // the collection, and the rest of the fixture.
        EXPECT_TRUE(Drop(shelf, {Local(QStringLiteral("Drop/Alien (1979).mkv")), Local(QStringLiteral("Drop/notes.txt")),
                                 Local(QStringLiteral("Drop/pipe.mkv")), Local(QStringLiteral("Drop/zero.mkv")),
                                 Local(QStringLiteral("Drop/Heat (1995).mp4")), Local(QStringLiteral("Drop/folder link")),
                                 Local(QStringLiteral("Films")), Local(QStringLiteral("Known/Known Film.mkv"))}));
        EXPECT_FALSE(HardDiskDialogOpen()) << "the dialog runs after the drop has ended";
        const QStringList expected = {QStringLiteral("Alien"), QStringLiteral("Brazil"), QStringLiteral("Gattaca"),
                                      QStringLiteral("Heat"), QStringLiteral("Known Film")};
        EXPECT_TRUE(WaitUntil([&] { return Titles() == expected && !HardDiskDialogOpen(); }));
        EXPECT_EQ(Titles(), expected);
        EXPECT_FALSE(HardDiskDialogOpen());
        const MovieStore& store = Store();
        for (int i = 0; i < store.SlotCount(); ++i) {
            if (store.title[i] == QLatin1String("Alien")) {
                EXPECT_EQ(store.year[i], QStringLiteral("1979"));
                EXPECT_EQ(store.location[i], tree.path(QStringLiteral("Drop/Alien (1979).mkv")));
            }
        }
        // The list and the shelf show the new titles.
        EXPECT_EQ(ShownTitles(dialog).size(), expected.size());
        EXPECT_EQ(shelf.GetItemCount(), expected.size());
    });
}

} // namespace
