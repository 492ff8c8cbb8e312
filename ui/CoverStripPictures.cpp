/*
 * Decodes covers on one worker and passes each result to this object's thread, which alone touches
 * m_entries. Request raises m_generation, drops unwanted entries and starts Run; Run checks each
 * file and queues Store, which keeps the picture and emits Decoded. The generation travels along,
 * so a replaced request stops at its next file and its late results are ignored.
 */
#include "ui/CoverStripPictures.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>

CoverStripPictures::CoverStripPictures(QObject* parent) : QObject(parent)
{
    m_pool.setMaxThreadCount(1);
}

CoverStripPictures::~CoverStripPictures()
{
    // The flag comes first, so the wait lasts no longer than the file in progress. The worker uses
    // members of this object and must end before they are destroyed.
    m_stop = true;
    m_pool.waitForDone();
}

Picture* CoverStripPictures::Find(const QString& path)
{
    const auto it = m_entries.find(path);
    if (it == m_entries.end() || !it->picture.IsValid())
        return nullptr;
    // Points into the hash, so it must not be kept across a later Request or Store.
    return &it->picture;
}

void CoverStripPictures::Request(const QStringList& paths, int height)
{
    // Raised before the early return below, so an empty list also ends a running request.
    const quint64 generation = ++m_generation;
    // Entries of files the strip no longer shows go.
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (paths.contains(it.key()))
            ++it;
        else
            it = m_entries.erase(it);
    }
    QVector<Job> jobs;
    for (const QString& path : paths) {
        if (path.isEmpty())
            continue;
        const auto it = m_entries.constFind(path);
        // -1 means no usable entry, which makes Run decode the file when it is new or its height
        // changed.
        jobs.append({path, it != m_entries.cend() && it->height == height ? it->modified : -1});
    }
    if (jobs.isEmpty() || height <= 0)
        return;
    m_pool.start([this, jobs, height, generation] { Run(jobs, height, generation); });
}

void CoverStripPictures::Run(const QVector<Job>& jobs, int height, quint64 generation)
{
    for (const Job& job : jobs) {
        if (m_stop || generation != m_generation)
            return;
        const QFileInfo info(job.path);
        // 0 stands for a missing file. It differs from -1, so an invalid picture is stored once;
        // when the file appears, its time differs from 0 and the next request decodes it.
        const qint64 modified = info.isFile() ? info.lastModified().toMSecsSinceEpoch() : 0;
        if (modified == job.knownModified)
            continue;
        Picture picture;
        if (modified != 0 && !picture.LoadThumbnail(job.path, height))
            picture.Clear();
        // Queued to this object's thread; dropped when the object is gone
        // (the destructor waits for this worker first).
        QMetaObject::invokeMethod(
            this, [this, path = job.path, modified, height, picture, generation] {
                Store(path, modified, height, picture, generation);
            },
            Qt::QueuedConnection);
    }
}

void CoverStripPictures::Store(const QString& path, qint64 modified, int height, const Picture& picture,
                               quint64 generation)
{
    if (generation != m_generation)
        return;
    m_entries.insert(path, Entry{picture, modified, height});
    emit Decoded();
}

void CoverStripPictures::WaitForIdle()
{
    // The worker must finish first, as it queues the Store calls that the next line delivers. Call
    // this on the object's own thread.
    m_pool.waitForDone();
    QCoreApplication::sendPostedEvents(this);
}
