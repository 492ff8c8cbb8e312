#pragma once
// The media-folder scan tests' set-up: a temporary tree, a data folder of
// the tests' own for the series files the scan saves, records of movies and
// series, and a scan over the tree's "movies" and "series" folders.
#include "media/MediaFolderScan.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "tests/support/TempTree.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

constexpr qint64 kMB = 1024 * 1024;

// A file of that many megabytes that takes no room (a sparse file).
inline void SparseFile(const TempTree& tree, const QString& relative, qint64 megabytes)
{
    tree.writeFile(relative, QByteArray());
    ASSERT_EQ(::truncate(QFile::encodeName(tree.path(relative)).constData(), megabytes * kMB), 0);
}

class MediaFolderScanTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The series files the scan saves go to a data folder of the test's own.
        SetDatabasePathOverride(tree.path(QStringLiteral("data")));
        ResetAllFolderCaches();
        ClearAllRecords();
        saved = Settings();
        Settings().IgnoreDriveLetters = 0;
        Settings().UseRelativePathsForPlayingMovies = 0;
    }
    void TearDown() override
    {
        ClearAllRecords();
        Settings() = saved;
        SetDatabasePathOverride(QString());
        ResetAllFolderCaches();
    }

    int AddMovie(const QString& title, const QString& location, int sizeMB = 0, bool series = false)
    {
        const int movie = AppendDefaultRecord();
        Store().title[movie] = title;
        Store().location[movie] = location;
        Store().fileSize[movie] = static_cast<quint32>(sizeMB);
        Store().movieId[movie] = static_cast<quint32>(movie + 1);
        if (series)
            Store().genres[movie] = QStringLiteral("#");
        return movie;
    }

    MediaScanResult Scan(const std::function<void(MediaScanInput&)>& adjust = {})
    {
        MediaScanInput input = MediaScanSnapshot(Settings(), false);
        input.movieFolders = {tree.path(QStringLiteral("movies"))};
        input.seriesFolders = {tree.path(QStringLiteral("series"))};
        input.newMedia = input.movedMedia = input.removedMedia = input.newSeries = true;
        input.newEpisodes = false;
        input.subFolders = true;
        if (adjust)
            adjust(input);
        return ScanMediaFolders(input);
    }

    QStringList Relative(const QStringList& paths) const
    {
        QStringList relative;
        for (const QString& path : paths)
            relative << QDir(tree.path()).relativeFilePath(path);
        return relative;
    }

    TempTree tree;
    AppSettings saved;
};
