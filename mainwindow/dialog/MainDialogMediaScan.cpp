// The main window's side of the media-folder scan: the snapshot the worker
// scans against, the worker itself, and what is done with its findings on
// the user-interface thread, in this order: the new episodes' notice, the
// moved movies repaired (and the database saved), the question whether to
// add the new media (the hard-disk dialog in its found-files mode, then a
// second pass for the removed media), and the removed media's checklist.
#include "mainwindow/dialog/MainDialog.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "batch/NewEpisodeTexts.h"
#include "collection/MovieStore.h"
#include "collection/NumberedFilesTrash.h"
#include "collection/RecordOperations.h"
#include "editor/CDeleteMoviesDialog.h"
#include "mainwindow/editing/CollectionEditCommands.h"
#include "mainwindow/dialog/MainDialogWorkers.h"
#include "media/MediaFolderScan.h"
#include "options/OptionsChanges.h"
#include "platform/JobSteps.h"
#include "platform/UiThread.h"
#include "ui/FancyMessageBox.h"

#include <QTimer>
#include <utility>

namespace {

constexpr int kMoviesText = 3276, kTVSeriesText = 3277;

QList<int> ChooseWithChecklist(QWidget* parent, const QList<int>& movies)
{
    CDeleteMoviesDialog dialog(parent);
    dialog.AddEntries(movies);
    QList<int> checked;
    if (dialog.exec() == QDialog::Accepted)
        dialog.GetCheckedEntries(checked);
    return checked;
}

MainDialog::RemovedMediaChooser& RemovedMediaChooserHook()
{
    static MainDialog::RemovedMediaChooser chooser = &ChooseWithChecklist;
    return chooser;
}

// "A, B and C": at most six titles, the last of two to six after "and";
// more than six: the first six joined by commas only.
QString JoinedTitles(const QStringList& titles)
{
    const QStringList shown = titles.mid(0, 6);
    if (titles.size() > 6 || shown.size() < 2)
        return shown.join(QStringLiteral(", "));
    return shown.mid(0, shown.size() - 1).join(QStringLiteral(", ")) + QLatin1Char(' ') + GetText(SharedText::And)
           + QLatin1Char(' ') + shown.last();
}

} // namespace

void MainDialog::SetRemovedMediaChooser(RemovedMediaChooser chooser)
{
    RemovedMediaChooserHook() = chooser ? std::move(chooser) : RemovedMediaChooser(&ChooseWithChecklist);
}

bool MainDialog::IsMediaScanRunning() const
{
    return m_mediaScan && m_mediaScan->running.load();
}

bool MainDialog::AreMediaScanFindingsWaiting() const
{
    return m_mediaScan && !m_mediaScan->running.load();
}

void MainDialog::StopMediaScan()
{
    m_mediaScan.reset();
}

void MainDialog::StartMediaScan()
{
    const AppSettings& settings = Settings();
    if (IsMediaScanRunning())
        return;
    if (!m_removedMediaOnly && !settings.ScanForNewMedia && !settings.ScanForMovedMedia && !settings.ScanForRemovedMedia
        && !settings.ScanForNewTVSeries)
        return;
    StopMediaScan();

    // The snapshot: what the worker may know of the collection.
    auto input = std::make_shared<MediaScanInput>(MediaScanSnapshot(settings, m_removedMediaOnly));
    input->fillEpisodeTexts = NewEpisodeTextsFromTvdb(settings.TVDBLanguageId);

    m_mediaScan = std::make_unique<MediaScanWorker>();
    MediaScanWorker* worker = m_mediaScan.get();
    PublishSettings(); // the worker reads the settings as they are now
    worker->thread = std::thread([this, worker, input] {
        MediaScanResult result = ScanMediaFolders(*input, &worker->stop);
        worker->running = false;
        if (!worker->stop.load())
            PostCall(this, [this, result = std::move(result)] { DeliverMediaScan(result); });
    });
}

void MainDialog::DeliverMediaScan(const MediaScanResult& result)
{
    // Another window of the program works on the collection (the editor, a
    // dialog): the findings wait until the main window is the one in front.
    if (IsAnotherWindowInFront()) {
        QTimer::singleShot(500, this, [this, result] { DeliverMediaScan(result); });
        return;
    }
    ApplyMediaScan(result);
}

void MainDialog::ApplyMediaScan(const MediaScanResult& result)
{
    StopMediaScan(); // its thread has handed over and ends
    ++m_mediaScansApplied;
    MovieStore& store = Store();
    const bool removedOnly = m_removedMediaOnly;

    if (!removedOnly) {
        // New episodes: the series are no longer seen.
        QStringList titles;
        for (const NewEpisodes& found : result.seriesWithNewEpisodes) {
            if (found.movie >= store.SlotCount() || store.movieId.Signed(found.movie) != found.movieNumber)
                continue;
            SetWatchedState(found.movie, false);
            DatabaseModified = 1;
            titles.append(store.title[found.movie]);
        }
        OnNewEpisodes(titles);

        // Moved movies, repaired at once where the record still names the
        // place the scan saw gone.
        int moved = 0;
        for (const MovedMedia& one : result.moved) {
            if (one.movie < store.SlotCount() && store.location[one.movie] == one.from) {
                store.location[one.movie] = one.to;
                ++moved;
            }
        }
        if (moved > 0) {
            DatabaseModified = 1;
            if (SaveDatabase())
                PassJobStep("media scan: moved movies saved");
            ShowCurrentMovie(true);
            ShowFancyMessageBoxWithCaption(GetText(4338), FormatText(4339, QStringLiteral("%d"), moved),
                                           FancyIconInformation);
        }

        if (!result.newMedia.isEmpty() || !result.newSeriesEpisodeFiles.isEmpty()) {
            QString what = GetText(kMoviesText);
            if (result.newMedia.isEmpty())
                what = GetText(kTVSeriesText);
            else if (!result.newSeriesEpisodeFiles.isEmpty())
                what = GetText(kMoviesText) + QLatin1Char(' ') + GetText(SharedText::And) + QLatin1Char(' ') + GetText(kTVSeriesText);
            const int answer = ShowFancyMessageBoxWithCaption(FormatText(4083, QStringLiteral("%s"), what),
                                                              FormatText(4084, QStringLiteral("%s"), what),
                                                              FancyButtonsYesNo | FancyIconQuestion);
            if (answer == FancyResultYes) {
                // The removed media are looked for again once the new ones
                // are in.
                m_foundMedia = result.newMedia;
                m_foundEpisodeFiles = result.newSeriesEpisodeFiles;
                StartTimer(AddFoundMediaTimer, 100);
                return;
            }
        }
    }
    // Only what is still recorded where the scan saw it gone.
    QVector<int> removed;
    for (qsizetype i = 0; i < result.removedMovies.size(); ++i) {
        const int movie = result.removedMovies[i];
        if (movie < store.SlotCount() && store.location[movie] == result.removedLocations.value(i))
            removed.append(movie);
    }
    AskAboutRemovedMedia(removed);
}

void MainDialog::OnNewEpisodes(const QStringList& titles)
{
    if (titles.isEmpty())
        return;
    ShowNotification(FormatText(4354, QStringLiteral("%s"), JoinedTitles(titles)), 10000);
}

void MainDialog::AskAboutRemovedMedia(const QVector<int>& removed)
{
    if (removed.isEmpty() || !Settings().ScanForRemovedMedia)
        return;
    const int answer = ShowFancyMessageBoxWithCaption(GetText(4085), GetText(4086),
                                                      FancyButtonsCustom | FancyIconQuestion | FancyDefaultLeft,
                                                      QString(), GetText(SharedText::No), GetText(4346));
    if (answer != FancyResultYes)
        return;
    const QList<int> ticked = RemovedMediaChooserHook()(this, QList<int>(removed.begin(), removed.end()));
    if (ticked.isEmpty())
        return;
    m_removedToDelete = ticked;
    StartTimer(DeleteRemovedMediaTimer, 100);
}

void MainDialog::DeleteTickedRemovedMedia()
{
    const QList<int> movies = std::exchange(m_removedToDelete, {});
    const QList<qint32> numbers = MovieNumbersOf(movies);
    if (!m_editing->DeleteMovies(movies, {}, true, MediaFiles::MediaOnly) || !SaveDatabase())
        return;
    PassJobStep("database saved");
    FileJobReport report;
    TrashFilesOfUnheldNumbers(numbers, report);
}
