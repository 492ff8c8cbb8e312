/*
 * Turns ids held in the movie store into picture names and paths, and deletes or recycles the
 * files found there. The movie parameter is a row of the store, not a movie id: the id or location
 * is read from that row, so these calls must come while the row still holds its record. Pictures
 * and series folders are deleted directly, whereas a movie's own media goes to the trash and only
 * after its location has passed a series of checks. The cleanup of unused pictures works the other
 * way round, from the file names back to the ids in the store.
 */
#include "collection/MovieFiles.h"

#include "app/FileHelpers.h"
#include "app/Folders.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "app/AppSettings.h"
#include "collection/TextUtilities.h"
#include "vocabulary/OtherTables.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <limits>

QString MoviePictureName(qint32 movieId)
{
    // Six digits are a minimum width: id 42 gives "000042.jpg", id 1234567 gives "1234567.jpg".
    return QString::asprintf("%06d.jpg", movieId);
}

QString CollectionPictureName(qint32 collectionId)
{
    return QString::asprintf("c%06d.jpg", collectionId);
}

qint32 MovieNumberOfName(QByteArrayView name, QByteArrayView suffix)
{
    if (!name.endsWith(suffix))
        return -1;
    const QByteArrayView digits = name.chopped(suffix.size());
    // Six is the padded minimum and ten the length of the largest qint32, 2147483647. The upper
    // bound also keeps the sum below from overflowing its qint64.
    if (digits.size() < 6 || digits.size() > 10)
        return -1;
    qint64 number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return -1;
        number = number * 10 + (c - '0');
    }
    // Printing the number again rejects extra padding: "0000042" parses to 42, prints as "000042"
    // and so gives -1. The range test comes first so that the cast loses nothing.
    if (number > std::numeric_limits<qint32>::max()
        || QString::asprintf("%06d", qint32(number)).toLatin1() != digits)
        return -1;
    return qint32(number);
}

QString GetThumbnailPath(int movie, bool ignoreCollection)
{
    const MovieStore& s = Store();
    const MovieViews& v = Views();
    const qint32 collection = s.collectionId.Signed(movie);
    const bool useCollection = !ignoreCollection && Settings().ShowCollections && !v.ShowCollectionRows
                               && collection != -1 && (!v.ShowResultRows || v.ResultsFiltered);
    const QString name = useCollection ? CollectionPictureName(collection)
                                       : MoviePictureName(s.movieId.Signed(movie));
    return GetCoversFolder() + QLatin1Char('/') + name;
}

void DeleteMovieImages(int movie)
{
    const QString name = QLatin1Char('/') + MoviePictureName(Store().movieId.Signed(movie));
    for (const QString& folder : {GetCoversFolder(), GetPostersFolder(), GetBackdropsFolder()})
        QFile::remove(folder + name);
}

void DeleteSeriesFolder(int movie)
{
    const QString folder =
        GetTVSeriesFolder() + QString::asprintf("/%06d", Store().movieId.Signed(movie));
    if (IsFolder(folder))
        SafeDeleteFolder(folder);
}

namespace {
// Resolves links, so that two spellings of one folder compare equal. canonicalFilePath is empty
// for a path that does not exist; the cleaned text stands in for it.
QString Canonical(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

// True when a is b or lies inside b, or b lies inside a.
bool Overlaps(const QString& a, const QString& b)
{
    // An empty b would turn into the prefix "/" below and match every absolute path.
    if (a.isEmpty() || b.isEmpty())
        return false;
    // The added slash limits the match to whole folder names: "/data/films2" does not lie inside
    // "/data/films".
    return a == b || a.startsWith(b + QLatin1Char('/')) || b.startsWith(a + QLatin1Char('/'));
}

bool HoldsVideoFile(const QString& folder)
{
    QDirIterator it(folder, QDir::Files | QDir::NoSymLinks | QDir::Hidden,
                    QDirIterator::Subdirectories);
    // Stops at the first hit, so a large tree is walked to its end only when it holds no video.
    while (it.hasNext())
        if (IsVideoFile(it.next()))
            return true;
    return false;
}

// The companion of a media file: its name with the extension replaced.
QString Companion(const QString& path, const QString& extension)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    // A dot before the last slash belongs to a folder: "/films.old/movie" becomes
    // "/films.old/movie.nfo".
    const QString base = dot > slash ? path.left(dot) : path;
    return base + extension;
}
} // namespace

bool IsRecyclableMediaLocation(const QString& location)
{
    const QFileInfo info(location);
    if (location.isEmpty() || !info.isAbsolute() || !info.exists())
        return false;
    const QString path = Canonical(location);
    // Refuses entries directly under the root as well: "/media" has one slash, "/media/film.mkv"
    // has two.
    if (path == QLatin1String("/") || path.count(QLatin1Char('/')) < 2)
        return false;
    const QString home = Canonical(QDir::homePath());
    // A folder that contains the home folder is refused too, while a path inside home may pass.
    if (path == home || home.startsWith(path + QLatin1Char('/')))
        return false;
    for (const QString& own : {GetProgramFolder(), GetResourcesFolder(), GetDataFolder(),
                               GetDatabaseFolder(), GetTempFolder(), GetAppDataFolder()})
        if (Overlaps(path, Canonical(own)))
            return false;
    if (info.isDir() && !HoldsVideoFile(path))
        return false;
    return true;
}

void RecycleMovieMedia(int movie)
{
    const QString location = Store().location[movie];
    if (Settings().DeleteMediaFiles && !location.isEmpty() && IsRecyclableMediaLocation(location)) {
        if (IsTVSeries(movie) && IsFolder(location)) {
            RecycleFolderTree(location);
        } else {
            RecycleFile(location);
            for (const char* extension : {".nfo", ".jpg", ".srt"}) {
                const QString companion = Companion(location, QLatin1String(extension));
                // A location that itself ends in one of these extensions is its own companion and
                // has already been recycled above.
                if (companion != location && QFileInfo(companion).isFile())
                    RecycleFile(companion);
            }
        }
    }
}

void DeleteMovieFiles(int movie)
{
    RecycleMovieMedia(movie);
    DeleteSeriesFolder(movie);
}

int RemoveUnusedImages(int kind)
{
    QString folder;
    switch (kind) {
    case 0: folder = GetCoversFolder(); break;
    case 1: folder = GetPostersFolder(); break;
    case 2: folder = GetBackdropsFolder(); break;
    default: return 0;
    }
    const MovieStore& s = Store();
    QSet<qint32> usedMovies;
    // A slot with an empty title counts as free, so its id does not protect a picture.
    for (int i = 0; i < s.SlotCount(); ++i)
        if (!s.title[i].isEmpty())
            usedMovies.insert(s.movieId.Signed(i));
    const QSet<quint32> collections(s.collectionIds.begin(), s.collectionIds.end());
    const int lastId = LastMovieId;

    int deleted = 0;
    const QDir dir(folder);
    // Without QDir::CaseSensitive the pattern matches "*.JPG" too.
    const QStringList names = dir.entryList({QStringLiteral("*.jpg")}, QDir::Files | QDir::Hidden);
    // The names were collected before the loop, so removing files does not disturb the iteration.
    for (const QString& name : names) {
        bool keep;
        if (name.startsWith(QLatin1Char('c')))
            keep = collections.contains(static_cast<quint32>(TextToInt(name.mid(1))));
        else {
            const qint32 number = TextToInt(name);
            // Both tests must hold: a number above LastMovieId is not kept, even when a slot
            // carries it.
            keep = number <= lastId && usedMovies.contains(number);
        }
        if (!keep) {
            QFile::remove(dir.filePath(name));
            ++deleted;
        }
    }
    return deleted;
}

int RemoveUnusedPosters()
{
    return RemoveUnusedImages(1);
}

int RemoveUnusedBackdrops()
{
    return RemoveUnusedImages(2);
}
