/*
 * Passes a valid range on to sync_file_range where the system headers offer it; a failure is
 * ignored because the call is only a hint.
 */
#include "platform/FileWriteback.h"

#include <fcntl.h>

void StartFileWriteback(int fd, qint64 offset, qint64 length)
{
#ifdef SYNC_FILE_RANGE_WRITE
    if (fd >= 0 && offset >= 0 && length > 0)
        (void)sync_file_range(fd, offset, length, SYNC_FILE_RANGE_WRITE);
#else
    Q_UNUSED(fd);
    Q_UNUSED(offset);
    Q_UNUSED(length);
#endif
}
