#include "media/MediaAnalysisStore.h"

#include "collection/MovieStore.h"
#include "media/CMediaInfo.h"
#include "vocabulary/VideoTables.h"

namespace {

// The feature flags that an analysis decides: HDR10, HDR10+, Dolby Vision
// and the two Dolby Vision pairs (HLG, 3D and the rest are the user's).
constexpr quint32 kHdrBits = 0x700u | 0x20000u | 0x40000u;

} // namespace

void StoreMediaAnalysis(int movie, const CMediaInfo& info)
{
    MovieStore& store = Store();
    // Bit depth, container and codec each as the analysis knows it.
    const VideoFormatParts stored = SplitVideoFormat(store.videoFormat[movie]);
    const int bitDepth = info.bitDepth > 0 ? info.bitDepth : stored.bitDepth * 10000;
    const int container = info.container > 0 ? info.container : stored.container * 100;
    const int codec = info.codec > 0 ? info.codec : stored.codec;
    store.videoFormat[movie] = static_cast<quint32>(bitDepth + container + codec);
    if (!info.audioFormatCodes.isEmpty()) {
        store.audioFormats[movie] = info.audioFormatCodes;
        store.audioLanguages[movie] = info.audioLanguageCodes;
    }
    if (!info.resolution.isEmpty())
        store.resolution[movie] = info.resolution;
    if (info.aspectRatio > 0)
        store.aspectRatio[movie] = static_cast<quint32>(info.aspectRatio);
    if (!info.subtitles.isEmpty())
        store.subtitleLanguages[movie] = info.subtitles;
    if (info.runningTime > 0)
        store.runningTime[movie] = static_cast<quint32>(info.runningTime);
    store.features[movie] = (store.features[movie] & ~kHdrBits) | (static_cast<quint32>(info.hdr) & kHdrBits);
    if (info.frameRate > 0)
        store.colorAndFrameRate[movie] =
            store.colorAndFrameRate[movie] % 100 + static_cast<quint32>(info.frameRate) * 100;
    DatabaseModified = 1;
}
