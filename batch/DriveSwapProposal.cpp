/*
 * Searches backwards for a missing video file with a drive-letter path, then tries its path on the
 * drives C to Z. If "D:\a.mkv" is missing but "E:\a.mkv" exists, the proposal is D to E.
 */
#include "batch/DriveSwapProposal.h"

#include "vocabulary/OtherTables.h"

DriveSwapProposal ProposeDriveSwap(const QStringList& locations,
                                   const std::function<bool(const QString&)>& fileExists)
{
    DriveSwapProposal proposal;
    for (qsizetype i = locations.size() - 1; i >= 0; --i) {
        const QString& location = locations[i];
        if (location.mid(1, 2) != QLatin1String(":\\") || !IsVideoFile(location) || fileExists(location))
            continue;
        // Keeps the colon and the path, so that prefixing a letter gives a full location.
        const QString rest = location.mid(1);
        for (char letter = 'C'; letter <= 'Z'; ++letter) {
            if (fileExists(QLatin1Char(letter) + rest)) {
                proposal.previous = location[0].toUpper();
                proposal.next = QLatin1Char(letter);
                return proposal;
            }
        }
        // The first missing file found decides; earlier movies are not tried, and the defaults
        // stand.
        return proposal;
    }
    return proposal;
}
