#include "options/maintenance/UnusedPictures.h"

#include "app/Folders.h"
#include "collection/MovieStore.h"
#include "collection/TextUtilities.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

struct UsedNumbers
{
    QSet<qint32> movies;
    QSet<quint32> collections;
    qint32 last = 0;

    static UsedNumbers Now()
    {
        const MovieStore& s = Store();
        UsedNumbers used;
        used.movies.reserve(s.SlotCount());
        for (int i = 0; i < s.SlotCount(); ++i)
            if (!s.title[i].isEmpty())
                used.movies.insert(s.movieId.Signed(i));
        used.collections = QSet<quint32>(s.collectionIds.begin(), s.collectionIds.end());
        used.last = LastMovieId;
        return used;
    }

    bool Uses(const QString& name) const
    {
        if (name.startsWith(QLatin1Char('c')))
            return collections.contains(static_cast<quint32>(TextToInt(name.mid(1))));
        const qint32 number = TextToInt(name);
        return number <= last && movies.contains(number);
    }
};

void RemoveIn(const QString& folder, const UsedNumbers& used, UnusedPicturesResult& result)
{
    const QDir dir(folder);
    // Without QDir::CaseSensitive the pattern matches "*.JPG" too; folders
    // and special files are never listed.
    const QStringList names =
        dir.entryList({QStringLiteral("*.jpg")}, QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (used.Uses(name))
            continue;
        const QString path = dir.filePath(name);
        const QFileInfo info(path);
        if (!info.isSymLink() && !info.isFile())
            continue;
        if (DeleteInside(path, folder, result.report))
            ++result.deleted;
    }
}

} // namespace

void RemoveUnusedPicturesIn(const QString& folder, UnusedPicturesResult& result)
{
    RemoveIn(folder, UsedNumbers::Now(), result);
}

UnusedPicturesResult RemoveUnusedPictures()
{
    UnusedPicturesResult result;
    const UsedNumbers used = UsedNumbers::Now();
    for (const QString& folder : {GetCoversFolder(), GetPostersFolder(), GetBackdropsFolder()})
        RemoveIn(folder, used, result);
    return result;
}
