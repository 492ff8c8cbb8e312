#include "collection/LeftoverPictures.h"

#include "app/Folders.h"
#include "collection/MovieFiles.h"
#include "collection/MovieStore.h"
#include "platform/FileEntries.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {
// The movie number that a picture name "%06d.jpg" gives; -1 for any
// other name.
qint64 PictureNumber(const char* name)
{
    const size_t length = std::strlen(name);
    if (length < 10 || length > 14 || std::strcmp(name + length - 4, ".jpg") != 0)
        return -1;
    qint64 number = 0;
    for (size_t i = 0; i < length - 4; ++i) {
        if (name[i] < '0' || name[i] > '9')
            return -1;
        number = number * 10 + (name[i] - '0');
    }
    return number <= std::numeric_limits<qint32>::max() ? number : -1;
}
} // namespace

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
    if (!m_listed && !m_listingFailed && ++m_deletions > kDeletionsBeforeListing)
        m_listed = List(number);
    if (!m_listed || number < m_lowestListed) {
        DeleteMovieImages(movie);
        return;
    }
    if (std::all_of(m_names.begin(), m_names.end(), [](const QSet<QString>& names) { return names.isEmpty(); }))
        return; // no picture is left under any number from the lowest listed up
    const QString name = MoviePictureName(number);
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
            const qint64 number = PictureNumber(name.constData());
            if (number >= lowestNumber && QString::fromLatin1(name) == MoviePictureName(qint32(number)))
                m_names[f].insert(QString::fromLatin1(name));
        }
    }
    return true;
}
