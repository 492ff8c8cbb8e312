#pragma once
// The decoded covers of a cover strip: a small cache that only the
// user-interface thread touches, filled by one worker that reads and
// decodes the files at the strip's drawn height. Painting never waits for
// a file: a cover not decoded yet is simply not found until it arrives, and
// Decoded tells the strip to paint again.
//
// Each entry remembers the file's modification time; a new request decodes
// a file again only when its time or the height changed. The destructor
// stops the worker and waits for it.
#include "platform/picture/Picture.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <atomic>
#include <memory>

class CoverStripPictures : public QObject
{
    Q_OBJECT
public:
    explicit CoverStripPictures(QObject* parent = nullptr);
    ~CoverStripPictures() override;

    // The decoded cover of the file, or null (not decoded yet, missing, or
    // not a picture).
    Picture* Find(const QString& path);
    // Decodes these files at the height in the background (entries of other
    // files are dropped). A request replaces one still running.
    void Request(const QStringList& paths, int height);
    // Waits until the worker has finished the last request and its results
    // are in the cache (tests).
    void WaitForIdle();

signals:
    void Decoded();

private:
    struct Entry
    {
        Picture picture;
        qint64 modified = -1;
        int height = 0;
    };
    struct Job
    {
        QString path;
        qint64 knownModified = -1;
    };
    void Run(const QVector<Job>& jobs, int height, quint64 generation);
    void Store(const QString& path, qint64 modified, int height, const Picture& picture, quint64 generation);

    QHash<QString, Entry> m_entries;
    QThreadPool m_pool;
    std::atomic<quint64> m_generation{0};
    std::atomic<bool> m_stop{false};
};
