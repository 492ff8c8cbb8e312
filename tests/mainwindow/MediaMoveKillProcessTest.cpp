// "Move Media File To..." killed at each of its steps, then a new start
// (support/MediaTransferKillFixture.h): within one file system the files
// are renamed; to another file system (when the machine has one) each is
// copied whole, placed, and only then removed at its old place.
#include "tests/mainwindow/support/MediaTransferKillFixture.h"

namespace {

using MediaTransferKill::MediaTransferKillProcess;

TEST_F(MediaTransferKillProcess, AMoveWithinOneFileSystem)
{
    RunWithinOneFileSystem(true);
}

TEST_F(MediaTransferKillProcess, AMoveToAnotherFileSystem)
{
    RunToAnotherFileSystem(true);
}

} // namespace
