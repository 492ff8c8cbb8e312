// "Copy Media File To..." killed at each of its steps, then a new start
// (support/MediaTransferKillFixture.h): the records stay, the sources stay
// whole, each copy at the target is whole or not there, and no partial copy
// under a private name is left (on one file system and, when the machine
// has one, on another).
#include "tests/mainwindow/support/MediaTransferKillFixture.h"

namespace {

using MediaTransferKill::MediaTransferKillProcess;

TEST_F(MediaTransferKillProcess, ACopyWithinOneFileSystem)
{
    RunWithinOneFileSystem(false);
}

TEST_F(MediaTransferKillProcess, ACopyToAnotherFileSystem)
{
    RunToAnotherFileSystem(false);
}

} // namespace
