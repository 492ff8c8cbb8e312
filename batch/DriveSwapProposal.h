#pragma once
// The drive letters that the "Swap Drive Letters" command proposes: the
// drive of the last movie whose video file is missing, and the first drive
// from C to Z on which the same path exists.
#include <QChar>
#include <QStringList>
#include <functional>

struct DriveSwapProposal {
    QChar previous = QLatin1Char('C');
    QChar next = QLatin1Char('D');
};

// Locations in movie-index order; the last ones are looked at first.
// Without such a movie, or without a drive that has the file, C to D.
DriveSwapProposal ProposeDriveSwap(const QStringList& locations,
                                   const std::function<bool(const QString&)>& fileExists);
