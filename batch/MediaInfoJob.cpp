#include "batch/MediaInfoJob.h"

#include "app/FileHelpers.h"
#include "app/LanguageTable.h"
#include "batch/BatchJobState.h"
#include "batch/BatchLog.h"
#include "collection/MovieStore.h"
#include "media/CMediaInfo.h"
#include "media/MediaAnalysisStore.h"
#include "media/MediaPaths.h"
#include "platform/UiThread.h"
#include "vocabulary/OtherTables.h"

namespace {

struct MediaInputs {
    QString title;
    QString location;
};

} // namespace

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
            const auto size = static_cast<quint32>(GetMediaSize(inputs.location, true, state.stopFlag()));
            const bool analysed = info.Analyse(inputs.location);
            if (state.IsStopRequested())
                return;
            RunOnUiThread([&] {
                Store().fileSize[movie] = size;
                if (analysed)
                    StoreMediaAnalysis(movie, info);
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
