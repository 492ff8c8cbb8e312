#pragma once
// The web lookup that the Hard Disk dialog runs over its new titles: the
// batch lookup with the program's picker and questions, its lines written
// into the dialog's log.
#include "media/harddisk/HardDiskLookupRequest.h"

// On the scan's worker; returns at once when the request has no log or no
// abort flag.
void LookUpNewTitles(const HardDiskLookupRequest& request);
