// The drive letters proposed for swapping, over a fake file system.
#include "batch/DriveSwapProposal.h"

#include <QSet>
#include <gtest/gtest.h>

TEST(DriveSwapProposal, LastMissingVideoFileAndTheDriveThatHasIt)
{
    const QSet<QString> files = {
        QStringLiteral("D:\\Movies\\Here.mkv"), QStringLiteral("F:\\Films\\Moved.avi"),
        QStringLiteral("G:\\Films\\Moved.avi"), QStringLiteral("H:\\Old\\Earlier.mkv"),
    };
    const auto exists = [&files](const QString& path) { return files.contains(path); };
    struct Case { QStringList locations; char previous; char next; };
    const Case cases[] = {
        // The last index is looked at first; its drive E has moved to F (the
        // first of F and G).
        {{QStringLiteral("e:\\Old\\Earlier.mkv"), QStringLiteral("e:\\Films\\Moved.avi")}, 'E', 'F'},
        // Present files, other file kinds and paths without a drive are passed over.
        {{QStringLiteral("e:\\Old\\Earlier.mkv"), QStringLiteral("D:\\Movies\\Here.mkv"),
          QStringLiteral("E:\\Films\\Moved.txt"), QStringLiteral("/media/Films/Moved.avi")},
         'E', 'H'},
        // Nothing missing, or the missing file on no drive: C to D.
        {{QStringLiteral("D:\\Movies\\Here.mkv")}, 'C', 'D'},
        {{QStringLiteral("e:\\Old\\Earlier.mkv"), QStringLiteral("E:\\Nowhere.mkv")}, 'C', 'D'},
        {{}, 'C', 'D'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locations.join(QLatin1Char('|')).toStdString());
        const DriveSwapProposal proposal = ProposeDriveSwap(c.locations, exists);
        EXPECT_EQ(proposal.previous, QLatin1Char(c.previous));
        EXPECT_EQ(proposal.next, QLatin1Char(c.next));
    }
}
