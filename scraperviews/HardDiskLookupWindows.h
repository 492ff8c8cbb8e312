#pragma once
// The windows of the hard-disk scan's web lookup: the result picker
// (CIMDBResultsDialog), the question whether to cancel the remaining titles
// and the connection failure, each shown on the user-interface thread while
// the lookup's worker waits.
#include "batch/HardDiskLookup.h"

HardDiskLookupHooks HardDiskLookupWindows();
