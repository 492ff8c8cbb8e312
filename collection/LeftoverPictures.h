#pragma once
// Deleting the pictures left under the numbers of new records: a number
// given out anew may still name pictures of a record that was never saved,
// and those go before the new record is shown. A run that makes many
// records (a hard-disk scan) lists the three picture folders once, after
// its first few records, and from then on deletes only the pictures that
// one of its numbers still has, instead of trying three deletions a record.
#include <QSet>
#include <QString>
#include <array>

class LeftoverPictures
{
public:
    // Records made before the folders are listed; each tries its three
    // deletions (DeleteMovieImages).
    static constexpr int kDeletionsBeforeListing = 16;
    // No more names than this are taken from a folder; past it, every
    // record tries its deletions again.
    static constexpr int kMaxListedNames = 4000000;

    // A new run: nothing listed yet.
    void Reset();
    // Deletes the movie's pictures, as DeleteMovieImages does.
    void DeleteFor(int movie);

private:
    bool List(qint32 lowestNumber);

    int m_deletions = 0;
    bool m_listed = false;
    bool m_listingFailed = false;
    qint32 m_lowestListed = 0;
    std::array<QString, 3> m_folders;
    // Per folder: the names of the movie numbers from m_lowestListed up.
    std::array<QSet<QString>, 3> m_names;
};
