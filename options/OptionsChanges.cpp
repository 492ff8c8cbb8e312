#include "options/OptionsChanges.h"

#include <utility>

namespace {

MediaScanRequestHandler& ScanHandler()
{
    static MediaScanRequestHandler handler;
    return handler;
}

} // namespace

OptionsChanges& PendingOptionsChanges()
{
    static OptionsChanges changes;
    return changes;
}

void SetMediaScanRequestHandler(MediaScanRequestHandler handler)
{
    ScanHandler() = std::move(handler);
}

void RequestMediaScan()
{
    if (ScanHandler())
        ScanHandler()();
}
