// The main window's Hard Disk command: the hard-disk scan dialog, the
// TV-series dialog that the scan shows for each new series and the web
// lookup of the new titles; media dropped on the bookshelf run the same
// dialog on them.
#include "mainwindow/dialog/MainDialog.h"

#include "collection/MovieStore.h"
#include "editor/CTVSeriesDialog.h"
#include "mainwindow/commands/CommandDispatch.h"
#include "mainwindow/model/CommandTable.h"
#include "mainwindow/commands/HardDiskLookupRunner.h"
#include "media/KnownMediaList.h"
#include "media/widgets/CAddFromHardDiskDialog.h"
#include "options/OptionsChanges.h"
#include "platform/JobSteps.h"

#include <QTimer>

namespace {

SeriesDialogAnswer RunSeriesDialogForScan(QWidget* parent, int movieNumber, int movie, const QString& folder,
                                          const QString& imdbId, int autoRun)
{
    CTVSeriesDialog dialog(parent);
    dialog.SetMovie(movieNumber, movie);
    dialog.SetTitle(Store().title[movie]);
    dialog.SetLocation(folder);
    dialog.SetImdbId(imdbId);
    dialog.SetAutoRun(autoRun);
    dialog.exec();
    SeriesDialogAnswer answer;
    answer.fileSizeMB = std::max(0, dialog.GetFileSize());
    answer.ownedSeasons = dialog.GetOwnedSeasons();
    answer.status = dialog.GetStatus();
    answer.episodeCount = dialog.GetEpisodeCount();
    answer.totalRuntime = std::max(0, dialog.GetTotalRuntime());
    return answer;
}

} // namespace

void MainDialog::CreateHardDiskCommand()
{
    CAddFromHardDiskDialog::SetSeriesDialogRunner(
        [this](int movieNumber, int movie, const QString& folder, const QString& imdbId, int autoRun) {
            return RunSeriesDialogForScan(this, movieNumber, movie, folder, imdbId, autoRun);
        });
    CAddFromHardDiskDialog::SetLookupRunner(LookUpNewTitles);
    m_dispatch->Register(Cmd::HardDisk, [this](int) { OnAddFromHardDisk(); });
    // The Startup page's Scan Now: a whole scan with the settings as they
    // stand, once the event loop runs again.
    SetMediaScanRequestHandler([this] {
        QTimer::singleShot(0, this, [this] {
            m_removedMediaOnly = false;
            StartMediaScan();
        });
    });
}

void MainDialog::OnAddFromHardDisk(const QStringList& droppedMedia, const QStringList& episodeFiles)
{
    CAddFromHardDiskDialog dialog(this);
    if (!droppedMedia.isEmpty() || !episodeFiles.isEmpty()) {
        // Media already in the collection are not added again.
        BuildKnownMediaList();
        dialog.SetAutoProcessMode(true, droppedMedia, episodeFiles);
    }
    if (dialog.exec() == CAddFromHardDiskDialog::IdOk) {
        // New titles: the views are built and sorted again, row 0 selected.
        SortAfterLoad(false);
        if (DatabaseModified && SaveDatabase())
            PassJobStep("add from hard disk: database saved");
    }
    RestartIdleTimer();
}
