/*
 * Keeps decoded covers in a list in order of insertion, with a hash of list iterators beside it,
 * and decodes new ones on a worker thread that takes jobs from a mutex-guarded queue. Request
 * hands over jobs, Run decodes one at a time without holding the lock and emits the result for the
 * receiver to insert into the cache. The queue, the stop flag and the generation counter are
 * shared between the threads; the cache itself has no lock.
 */
#include "mainwindow/bookshelf/BookshelfCoverCache.h"

#include "platform/ThreadPriority.h"
#include "platform/picture/JpegCodec.h"
#include "ui/NamedPictures.h"

#include <QFile>

#include <algorithm>

namespace {

// How much nicer than the thread that made it the loader thread runs.
constexpr int kLoaderNiceness = 10;

} // namespace

size_t qHash(const BookshelfCoverKey& key, size_t seed)
{
    return qHashMulti(seed, key.path, key.modified);
}

Picture* BookshelfCoverCache::Find(const BookshelfCoverKey& key)
{
    // A hit does not move the entry, so age counts from the insertion and not from the last use.
    const auto found = m_index.constFind(key);
    return found == m_index.constEnd() ? nullptr : &found.value()->picture;
}

void BookshelfCoverCache::Insert(const BookshelfCoverKey& key, const Picture& picture)
{
    const auto found = m_index.find(key);
    if (found != m_index.end()) {
        // The old entry goes first, so its bytes are not counted twice and no stale iterator stays
        // in the index.
        m_bytes -= found.value()->bytes;
        m_order.erase(found.value());
        m_index.erase(found);
    }
    // The 64 bytes on top give even an empty picture a cost, so failed covers count towards the
    // limit too.
    const qint64 bytes = picture.GetImage().sizeInBytes() + 64;
    m_order.push_back(Entry{key, picture, bytes});
    m_index.insert(key, std::prev(m_order.end()));
    m_bytes += bytes;
    Trim();
}

void BookshelfCoverCache::Clear()
{
    m_order.clear();
    m_index.clear();
    m_bytes = 0;
}

void BookshelfCoverCache::SetLimit(qint64 bytes)
{
    m_limit = bytes;
    Trim();
}

void BookshelfCoverCache::Trim()
{
    while (m_bytes > m_limit && m_order.size() > 1) {
        m_bytes -= m_order.front().bytes;
        // The index goes first, because the key it is removed by lives in the front entry.
        m_index.remove(m_order.front().key);
        m_order.pop_front();
    }
}

BookshelfCoverLoader::BookshelfCoverLoader(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<BookshelfCoverKey>();
    qRegisterMetaType<Picture>();
    m_thread = QThread::create([this] { Run(); });
    m_thread->start();
}

BookshelfCoverLoader::~BookshelfCoverLoader()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    m_thread->wait();
    delete m_thread;
}

void BookshelfCoverLoader::Request(const std::vector<BookshelfCoverJob>& jobs)
{
    {
        std::lock_guard lock(m_mutex);
        m_jobs.assign(jobs.begin(), jobs.end());
    }
    m_wake.notify_all();
}

void BookshelfCoverLoader::Cancel()
{
    std::lock_guard lock(m_mutex);
    m_jobs.clear();
    // Emptying the queue cannot reach the job being decoded; the raised number makes Run drop its
    // result. Request leaves the number alone, so there a running job still delivers.
    ++m_generation;
}

int BookshelfCoverLoader::Waiting() const
{
    std::lock_guard lock(m_mutex);
    return int(m_jobs.size());
}

Picture BookshelfCoverLoader::DecodeCover(const QString& path, int height)
{
    QFile file(path);
    if (height <= 0 || !file.open(QIODevice::ReadOnly))
        return {};
    DecodedPicture decoded;
    QString error;
    if (!DecodeJpeg(file.readAll(), height, decoded, error) || decoded.image.isNull())
        return {};
    Picture picture(decoded.image, decoded.bitsPerPixel);
    if (picture.GetHeight() > height) {
        // The product is taken in 64 bits; a 1000 x 1500 picture at height 161 becomes 1000 * 161
        // / 1500 = 107 wide.
        const int width = std::max(1, int(qint64(picture.GetWidth()) * height / picture.GetHeight()));
        picture.Resample(width, height);
    }
    // Kept in the layout the shelf paints from, so no frame converts it.
    picture.SetImage(PaintableImage(picture), decoded.bitsPerPixel);
    return picture;
}

void BookshelfCoverLoader::Run()
{
    // Below the user-interface thread: on a busy machine a frame is not
    // held up by decoding the covers of later frames.
    LowerCurrentThreadPriority(kLoaderNiceness);
    for (;;) {
        BookshelfCoverJob job;
        quint64 generation = 0;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
            if (m_stop)
                return;
            job = m_jobs.front();
            m_jobs.pop_front();
            generation = m_generation;
        }
        const Picture picture = DecodeCover(job.key.path, job.height);
        {
            std::lock_guard lock(m_mutex);
            if (m_stop)
                return;
            if (generation != m_generation)
                continue;
        }
        emit Decoded(job.key, job.height, picture);
    }
}
