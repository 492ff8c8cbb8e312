#pragma once
// Starting the writing of a file's new bytes to its disk while the program
// goes on writing more of them: a long write that is synced at its end
// (QSaveFile::commit) then finds most of its bytes already on the disk
// instead of waiting for all of them there.
#include <QtGlobal>

// Asks the system to begin writing the given range of the open file to its
// disk, without waiting for it to end. Does nothing where the system cannot;
// the closing sync stays what makes the bytes safe.
void StartFileWriteback(int fd, qint64 offset, qint64 length);
