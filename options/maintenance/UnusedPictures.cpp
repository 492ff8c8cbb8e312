/*
 * Compares the picture files in a folder with the numbers in use and sends the rest to the trash.
 * UsedNumbers copies the movie and collection numbers out of the store once; RemoveIn then passes
 * each listed file through the name test, the lookup and a file type check. The full job uses one
 * such copy for its three folders, as moving files changes nothing in the store.
 */
#include "options/maintenance/UnusedPictures.h"

#include "app/Folders.h"
#include "collection/MovieStore.h"
#include "collection/TextUtilities.h"
#include "platform/JobSteps.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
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

    // Expects a name that IsProgramPictureName accepts, and relies on TextToInt reading the digits
    // before ".jpg". "C000040.jpg" looks up collection 40; "000012.jpg" looks up movie 12.
    bool Uses(const QString& name) const
    {
        if (name.startsWith(QLatin1Char('c'), Qt::CaseInsensitive))
            return collections.contains(static_cast<quint32>(TextToInt(name.mid(1))));
        const qint32 number = TextToInt(name);
        return number <= last && movies.contains(number);
    }
};

// The names the program itself gives pictures here: a movie number of six
// digits or more ("000012.jpg") or a collection's ("c000040.jpg"), without
// regard to case. Every other file is the user's and is left alone.
bool IsProgramPictureName(const QString& name)
{
    // Both ends are anchored, so "000012 copy.jpg" and the five-digit "00012.jpg" don't match.
    static const QRegularExpression pattern(QStringLiteral("^c?[0-9]{6,10}\\.jpg$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(name).hasMatch();
}

void RemoveIn(const QString& folder, const UsedNumbers& used, UnusedPicturesResult& result)
{
    const QDir dir(folder);
    // Without QDir::CaseSensitive the pattern matches "*.JPG" too; folders
    // and special files are never listed.
    const QStringList names =
        dir.entryList({QStringLiteral("*.jpg")}, QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        // The name test comes first because Uses can only make sense of names in that form.
        if (!IsProgramPictureName(name) || used.Uses(name))
            continue;
        const QString path = dir.filePath(name);
        const QFileInfo info(path);
        // For a symbolic link isFile answers for the target, so a link whose target is missing is
        // let through by isSymLink alone.
        if (!info.isSymLink() && !info.isFile())
            continue;
        if (TrashInside(path, folder, result.report)) {
            ++result.deleted;
            PassJobStep("unused picture to the trash");
        }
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
