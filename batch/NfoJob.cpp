#include "batch/NfoJob.h"

#include "app/FileHelpers.h"
#include "app/LanguageTable.h"
#include "batch/BatchJobState.h"
#include "batch/BatchLog.h"
#include "collection/MovieStore.h"
#include "media/MediaPaths.h"
#include "media/NfoFile.h"
#include "platform/UiThread.h"

namespace {

struct NfoInputs {
    QString location;
    QString text;
};

} // namespace

int RunNfoJob(const QVector<int>& targets, BatchJobState& state, BatchLog& log)
{
    int created = 0;
    for (qsizetype i = 0; i < targets.size(); ++i) {
        const int movie = targets[i];
        const NfoInputs inputs =
            RunOnUiThreadWithResult([movie] { return NfoInputs{Store().location[movie], NfoText(movie)}; });
        log.SetPosition(static_cast<int>(i) + 1);
        const QString local = LocalMediaPath(inputs.location);
        if (!local.isEmpty() && FileExists(local) && !NfoFileExists(inputs.location)
            && WriteNfoFileAt(inputs.location, inputs.text))
            ++created;
        if (state.IsStopRequested())
            return created;
    }
    state.SetFinished();
    return created;
}

QString NfoJobTitle()
{
    return GetText(4303);
}

void WriteNfoClosingLines(BatchLog& log, int created)
{
    log.AddLine(FormatText(4304, QStringLiteral("%d"), created));
}
