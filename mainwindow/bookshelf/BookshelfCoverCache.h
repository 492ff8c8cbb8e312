#pragma once
// The bookshelf's decoded covers: a cache that only the user-interface
// thread touches, and one loader thread that decodes cover files at the
// height the shelf draws them.
//
// The cache is keyed by cover path and modification time and holds at most
// a byte budget of pixels; the oldest entry goes first. A cover that did
// not decode is kept as an empty entry so that it is not tried again until
// the cache is cleared.
//
// The loader gets jobs (path, modification time, height) from the
// user-interface thread and never reads the collection. Each Request
// replaces the jobs still waiting, so covers of rows scrolled away are not
// decoded; results arrive by the queued signal Decoded. The destructor
// stops and joins the thread.
#include "platform/picture/Picture.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>
#include <QThread>

#include <condition_variable>
#include <deque>
#include <list>
#include <mutex>

// The byte budget of the decoded covers (tests lower it per cache).
inline constexpr qint64 kBookshelfCoverCacheBytes = qint64(192) * 1024 * 1024;

struct BookshelfCoverKey
{
    QString path;
    qint64 modified = 0; // milliseconds since the epoch
    bool operator==(const BookshelfCoverKey&) const = default;
};
size_t qHash(const BookshelfCoverKey& key, size_t seed = 0);

class BookshelfCoverCache
{
public:
    explicit BookshelfCoverCache(qint64 byteLimit = kBookshelfCoverCacheBytes) : m_limit(byteLimit) {}

    // The cached cover (an empty picture for one that did not decode), or
    // null when the key is not cached.
    Picture* Find(const BookshelfCoverKey& key);
    // Adds or replaces; drops the oldest entries beyond the budget (the new
    // one always stays).
    void Insert(const BookshelfCoverKey& key, const Picture& picture);
    void Clear();

    int Count() const { return int(m_order.size()); }
    qint64 Bytes() const { return m_bytes; }
    qint64 Limit() const { return m_limit; }
    void SetLimit(qint64 bytes);

private:
    struct Entry
    {
        BookshelfCoverKey key;
        Picture picture;
        qint64 bytes = 0;
    };
    void Trim();

    std::list<Entry> m_order; // oldest first
    QHash<BookshelfCoverKey, std::list<Entry>::iterator> m_index;
    qint64 m_bytes = 0;
    qint64 m_limit;
};

struct BookshelfCoverJob
{
    BookshelfCoverKey key;
    int height = 0; // the drawn height; the cover is reduced to it
};

class BookshelfCoverLoader : public QObject
{
    Q_OBJECT
public:
    explicit BookshelfCoverLoader(QObject* parent = nullptr);
    ~BookshelfCoverLoader() override;

    // Replaces the waiting jobs by these, in order.
    void Request(const std::vector<BookshelfCoverJob>& jobs);
    // Drops the waiting jobs; a result of a job begun before is dropped too.
    void Cancel();
    // Jobs waiting (for tests).
    int Waiting() const;

    // Decodes the file reduced to the height (keeping its proportion); an
    // empty picture when it cannot be read or decoded.
    static Picture DecodeCover(const QString& path, int height);

signals:
    void Decoded(const BookshelfCoverKey& key, int height, const Picture& picture);

private:
    void Run();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<BookshelfCoverJob> m_jobs;
    quint64 m_generation = 0;
    bool m_stop = false;
    QThread* m_thread = nullptr;
};

Q_DECLARE_METATYPE(BookshelfCoverKey)
