/*
 * Deletes pictures by movie number, at first by trying each deletion and, from the seventeenth
 * call of a run, by looking the names up in sets filled from one listing of the folders.
 */
#include "collection/LeftoverPictures.h"

#include "app/Folders.h"
#include "collection/MovieFiles.h"
#include "collection/MovieStore.h"
#include "platform/FileEntries.h"

#include <QFile>

#include <algorithm>

void LeftoverPictures::Reset()
{
    m_deletions = 0;
    m_listed = false;
    m_listingFailed = false;
    for (QSet<QString>& names : m_names)
        names.clear();
}

void LeftoverPictures::DeleteFor(int movie)
{
    const qint32 number = Store().movieId.Signed(movie);
    // A listing that succeeded or failed ends the counting, so the folders are listed at most once
    // between two calls of Reset.
    if (!m_listed && !m_listingFailed && ++m_deletions > kDeletionsBeforeListing)
        m_listed = List(number);
    // Numbers below the lowest listed one were left out of the sets, so a missing name would prove
    // nothing there.
    if (!m_listed || number < m_lowestListed) {
        DeleteMovieImages(movie);
        return;
    }
    if (std::all_of(m_names.begin(), m_names.end(), [](const QSet<QString>& names) { return names.isEmpty(); }))
        return; // no picture is left under any number from the lowest listed up
    const QString name = MoviePictureName(number);
    // A name leaves its set as its file is deleted, so the sets can run empty and later calls end
    // early.
    for (size_t f = 0; f < m_folders.size(); ++f)
        if (m_names[f].remove(name))
            QFile::remove(m_folders[f] + QLatin1Char('/') + name);
}

bool LeftoverPictures::List(qint32 lowestNumber)
{
    m_lowestListed = lowestNumber;
    m_folders = {GetCoversFolder(), GetPostersFolder(), GetBackdropsFolder()};
    for (size_t f = 0; f < m_folders.size(); ++f) {
        m_names[f].clear();
        QList<QByteArray> names;
        if (!ListEntryNames(m_folders[f], kMaxListedNames, names)) {
            m_listingFailed = true;
            return false;
        }
        for (const QByteArray& name : names) {
            const qint32 number = MovieNumberOfName(name, ".jpg");
            if (number >= 0 && number >= lowestNumber)
                m_names[f].insert(QString::fromLatin1(name));
        }
    }
    return true;
}
