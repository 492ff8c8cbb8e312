// Finishing a move of media files from its journal, as a start after a
// kill does, over the states a kill can leave: the media not yet moved, the
// media moved and its side files not, a copy across file systems placed but
// its source not yet removed; with a name at the target that a file of the
// user's own held before the run, and private files of this run and of
// another.
#include "media/MediaTransferJournal.h"

#include "app/LanguageTable.h"
#include "tests/support/TempTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// The copy gets the source's modification time to the nanosecond, as the
// run's own copy does.
void TakeTimes(const QString& from, const QString& to)
{
    struct stat info;
    ASSERT_EQ(::stat(QFile::encodeName(from).constData(), &info), 0);
    const struct timespec times[2] = {info.st_atim, info.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(to).constData(), times, 0), 0);
}

class MediaTransferJournalTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { LanguageTable::Instance().LoadBuiltInTexts(); }

    QString films(const QString& name) const { return tree.path(QStringLiteral("films/") + name); }
    QString target(const QString& name = QString()) const
    {
        return tree.path(QStringLiteral("target") + (name.isEmpty() ? QString() : QStringLiteral("/") + name));
    }
    QString journal() const { return tree.path(QStringLiteral("data/media-transfer.journal")); }
    // A file of the tree by its full path.
    void write(const QString& path, const QByteArray& bytes) const
    {
        tree.writeFile(QDir(tree.path()).relativeFilePath(path), bytes);
    }
    QByteArray read(const QString& path) const
    {
        return QFileInfo::exists(path) ? tree.readFile(QDir(tree.path()).relativeFilePath(path)) : QByteArray("<missing>");
    }
    // The journal of a move of the movies to the target, as the run writes
    // it before it touches a file; the job keeps its run id.
    MediaTransferJob Planned(const QVector<MediaTransferMovie>& movies)
    {
        MediaTransferJob job;
        job.mode = MediaTransferMode::Move;
        job.targetFolder = target();
        job.movies = movies;
        KeepMediaTransferJournal(job, journal());
        QVector<MediaTransferPlan> plan;
        for (const MediaTransferMovie& movie : movies)
            plan.append({movie, MediaTransferItemsOf(movie.location)});
        EXPECT_TRUE(job.planned(target(), plan));
        return job;
    }
    static bool Rename(const QString& from, const QString& to) { return QFile::rename(from, to); }

    TempTree tree;
};

TEST_F(MediaTransferJournalTest, EachMovieEndsWholeAtOnePlaceAndTheUsersFilesStay)
{
    QDir().mkpath(tree.path(QStringLiteral("data")));
    for (const char* name : {"Alien.mkv", "Alien.nfo", "Alien.srt", "Heat.mkv", "Heat.nfo", "Brazil.mkv", "Brazil.jpg"})
        write(films(QLatin1String(name)), QByteArray(name) + " bytes");
    // The user's own file holds a side file's name at the target.
    write(target(QStringLiteral("Alien.nfo")), "the user's own notes");
    const MediaTransferJob job = Planned({{1, films(QStringLiteral("Alien.mkv"))},
                                          {2, films(QStringLiteral("Heat.mkv"))},
                                          {3, films(QStringLiteral("Brazil.mkv"))}});

    // The kill: Alien's media was renamed, its side files not; Heat's media
    // was copied across file systems and placed, its source not yet removed;
    // Brazil had not begun. A partial copy of this run and a private file of
    // another run are at the target.
    ASSERT_TRUE(Rename(films(QStringLiteral("Alien.mkv")), target(QStringLiteral("Alien.mkv"))));
    ASSERT_TRUE(QFile::copy(films(QStringLiteral("Heat.mkv")), target(QStringLiteral("Heat.mkv"))));
    TakeTimes(films(QStringLiteral("Heat.mkv")), target(QStringLiteral("Heat.mkv")));
    write(target(QStringLiteral(".kivo-transfer-%1-AbC123").arg(job.runId)), "half a copy");
    write(target(QStringLiteral(".kivo-transfer-otherrun-XyZ789")), "not this run's");

    const QVector<MediaTransferMove> moves = FinishMediaTransferJournal(journal());
    ASSERT_EQ(moves.size(), 2);
    EXPECT_EQ(moves[0].movie, 1);
    EXPECT_EQ(moves[0].from, films(QStringLiteral("Alien.mkv")));
    EXPECT_EQ(moves[0].to, target(QStringLiteral("Alien.mkv")));
    EXPECT_EQ(moves[1].movie, 2);
    EXPECT_EQ(moves[1].to, target(QStringLiteral("Heat.mkv")));

    // Alien's files followed its media, but for the name the user's file holds.
    EXPECT_EQ(read(target(QStringLiteral("Alien.srt"))), QByteArray("Alien.srt bytes"));
    EXPECT_FALSE(QFileInfo::exists(films(QStringLiteral("Alien.srt"))));
    EXPECT_EQ(read(target(QStringLiteral("Alien.nfo"))), QByteArray("the user's own notes"));
    EXPECT_EQ(read(films(QStringLiteral("Alien.nfo"))), QByteArray("Alien.nfo bytes"));
    // Heat's placed copy stands; its source and its side file are at the target alone.
    EXPECT_EQ(read(target(QStringLiteral("Heat.mkv"))), QByteArray("Heat.mkv bytes"));
    EXPECT_FALSE(QFileInfo::exists(films(QStringLiteral("Heat.mkv"))));
    EXPECT_EQ(read(target(QStringLiteral("Heat.nfo"))), QByteArray("Heat.nfo bytes"));
    // Brazil stays whole where it was.
    EXPECT_EQ(read(films(QStringLiteral("Brazil.mkv"))), QByteArray("Brazil.mkv bytes"));
    EXPECT_EQ(read(films(QStringLiteral("Brazil.jpg"))), QByteArray("Brazil.jpg bytes"));
    EXPECT_FALSE(QFileInfo::exists(target(QStringLiteral("Brazil.mkv"))));
    // Only this run's private file went.
    EXPECT_EQ(QDir(target()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".kivo-transfer-")),
              QStringList{QStringLiteral(".kivo-transfer-otherrun-XyZ789")});

    // Finishing again changes nothing; without a journal there is nothing to finish.
    EXPECT_EQ(FinishMediaTransferJournal(journal()).size(), 2);
    EXPECT_EQ(read(target(QStringLiteral("Alien.nfo"))), QByteArray("the user's own notes"));
    EXPECT_TRUE(RemoveMediaTransferJournal(journal()));
    EXPECT_TRUE(FinishMediaTransferJournal(journal()).isEmpty());
}

// A name the user's file held before the run, replaced by the run's media
// (the question said so) before the kill, counts as arrived once the source
// is gone; while the source is there it never does, and nothing is removed.
TEST_F(MediaTransferJournalTest, ANameTakenBeforeTheRunCountsOnlyOnceTheSourceIsGone)
{
    QDir().mkpath(tree.path(QStringLiteral("data")));
    write(films(QStringLiteral("Alien.mkv")), "alien");
    write(target(QStringLiteral("Alien.mkv")), "alien"); // the same size and bytes, another file
    TakeTimes(films(QStringLiteral("Alien.mkv")), target(QStringLiteral("Alien.mkv")));
    Planned({{1, films(QStringLiteral("Alien.mkv"))}});
    EXPECT_TRUE(FinishMediaTransferJournal(journal()).isEmpty());
    EXPECT_EQ(read(films(QStringLiteral("Alien.mkv"))), QByteArray("alien"));
    EXPECT_EQ(read(target(QStringLiteral("Alien.mkv"))), QByteArray("alien"));

    ASSERT_TRUE(QFile::remove(target(QStringLiteral("Alien.mkv"))));
    ASSERT_TRUE(Rename(films(QStringLiteral("Alien.mkv")), target(QStringLiteral("Alien.mkv"))));
    EXPECT_EQ(FinishMediaTransferJournal(journal()).size(), 1);
}

} // namespace
