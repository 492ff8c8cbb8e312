#include "batch/MediaInfoJob.h"

#include "app/FileHelpers.h"
#include "app/LanguageTable.h"
#include "batch/BatchJobState.h"
#include "batch/BatchLog.h"
#include "collection/MovieStore.h"
#include "media/CMediaInfo.h"
#include "media/MediaPaths.h"
#include "platform/UiThread.h"
#include "vocabulary/OtherTables.h"

namespace {

// The feature flags that an analysis decides: HDR10, HDR10+, Dolby Vision
// and the two Dolby Vision pairs (HLG, 3D and the rest are the user's).
constexpr quint32 kAnalysedHdrFlags = 0x700 | 0x20000 | 0x40000;

struct MediaInputs {
    QString title;
    QString location;
};

} // namespace

void ApplyMediaInfo(int movie, const CMediaInfo& info)
{
    MovieStore& store = Store();
    store.videoFormat[movie] = static_cast<quint32>(info.bitDepth + info.container + info.codec);
    store.audioFormats[movie] = info.audioFormatCodes;
    store.audioLanguages[movie] = info.audioLanguageCodes;
    store.resolution[movie] = info.resolution;
    store.subtitleLanguages[movie] = info.subtitles;
    store.aspectRatio[movie] = static_cast<quint32>(info.aspectRatio);
    store.runningTime[movie] = static_cast<quint32>(info.runningTime);
    store.features[movie] = (store.features[movie] & ~kAnalysedHdrFlags) | static_cast<quint32>(info.hdr);
    store.colorAndFrameRate[movie] = store.colorAndFrameRate[movie] % 100 + static_cast<quint32>(info.frameRate) * 100;
}

void RunMediaInfoJob(const QVector<int>& targets, BatchJobState& state, BatchLog& log)
{
    CMediaInfo info;
    info.SetStopFlag(state.stopFlag());
    for (qsizetype i = 0; i < targets.size(); ++i) {
        const int movie = targets[i];
        const MediaInputs inputs = RunOnUiThreadWithResult([movie] {
            return MediaInputs{Store().title[movie], Store().location[movie]};
        });
        log.SetPosition(static_cast<int>(i) + 1);
        const QString local = LocalMediaPath(inputs.location);
        if (!IsVideoFile(inputs.location) || local.isEmpty() || !FileExists(local)) {
            log.AddLine(FormatText(4317, QStringLiteral("%s"), inputs.title));
            log.AddLine(GetText(4318));
        } else {
            log.AddLine(FormatText(4315, QStringLiteral("%s"), inputs.title));
            const auto size = static_cast<quint32>(GetMediaSize(inputs.location, true));
            const bool analysed = info.Analyse(inputs.location);
            if (state.IsStopRequested())
                return;
            RunOnUiThread([&] {
                Store().fileSize[movie] = size;
                if (analysed)
                    ApplyMediaInfo(movie, info);
                DatabaseModified = 1;
            });
            log.AddLine(GetText(analysed ? 4316 : 5502));
        }
        log.AddLine(QString());
        if (state.IsStopRequested())
            return;
    }
    state.SetFinished();
}

void WriteMediaInfoClosingLines(BatchLog& log, int total)
{
    log.AddLine(GetText(4319));
    log.SetPosition(total);
}
