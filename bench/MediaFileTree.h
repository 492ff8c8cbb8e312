#pragma once
// The benchmarks' trees of new media files: empty files with movie-like
// names, 100 a folder, the folders in seven genre folders; and find listing
// a tree's files, the least any walk of it must cost.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace {

constexpr int MediaFilesPerFolder = 100;

// Writes count files below root; the paths of the files written.
inline QStringList WriteMediaFileTree(const QString& root, int count)
{
    static const QStringList extensions = {"mkv", "avi", "mp4", "mov"};
    QStringList files;
    for (int i = 0; i < count; ++i) {
        const QString folder =
            root + QStringLiteral("/Genre %1/Set %2").arg(i / MediaFilesPerFolder % 7).arg(i / MediaFilesPerFolder);
        if (i % MediaFilesPerFolder == 0)
            QDir().mkpath(folder);
        const QString path = QStringLiteral("%1/Some.Movie.Title.%2.%3.1080p.x264.%4")
                                 .arg(folder)
                                 .arg(i)
                                 .arg(1950 + i % 75)
                                 .arg(extensions[i % extensions.size()]);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            files.append(path);
    }
    return files;
}

// Milliseconds of one run of find listing the tree's files.
inline double FindListingMs(const QString& root)
{
    static const QString find = QStandardPaths::findExecutable(QStringLiteral("find"));
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.start(find, {root, QStringLiteral("-type"), QStringLiteral("f")});
    process.waitForFinished(-1);
    process.readAllStandardOutput();
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace
