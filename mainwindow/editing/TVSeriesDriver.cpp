/*
 * Copies a stored series into the TV-series dialog, runs it modally, and writes the results back
 * only after OK. Saving and redrawing are left to the caller, who learns from the return value
 * whether the record changed.
 */
#include "mainwindow/editing/TVSeriesDriver.h"

#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "collection/TextUtilities.h"
#include "editor/CTVSeriesDialog.h"

bool OpenTVSeriesWindow(QWidget* parent, int movie, bool readOnly, const std::function<int(CTVSeriesDialog&)>& run)
{
    MovieStore& s = Store();
    if (movie < 0 || movie >= s.SlotCount())
        return false;
    const QString info = s.season[movie]; // seasons@status@episodes
    CTVSeriesDialog dialog(parent);
    dialog.SetMovie(s.movieId.Signed(movie), movie);
    dialog.SetOwnedSeasons(GetDelimitedField(info, 0, QChar('@')));
    // Any bit above the low byte of the flags counts as seen: 0x0100 gives 1, 0x00FF gives 0.
    dialog.SetSeenState((s.flags[movie] >> 8) > 0, s.lastPlayed[movie]);
    dialog.SetStatus(GetDelimitedField(info, 1, QChar('@')).toInt());
    dialog.SetTitle(s.title[movie]);
    dialog.SetYear(s.year[movie]);
    dialog.SetImdbId(s.imdbId[movie]);
    dialog.SetReadOnly(readOnly || IsLocked(movie));
    const int result = run ? run(dialog) : dialog.exec();
    if (result != QDialog::Accepted)
        return false;
    // The field order must match the reads above, seasons first and status second.
    s.season[movie] = dialog.GetOwnedSeasons() + QChar('@') + QString::number(dialog.GetStatus()) + QChar('@') +
                      QString::number(dialog.GetEpisodeCount());
    // Clamped before the cast, since -1 would become 4294967295.
    s.runningTime[movie] = static_cast<quint32>(std::max(0, dialog.GetTotalRuntime()));
    if (dialog.IsLocationScanned()) {
        s.location[movie] = dialog.GetLocation();
        s.fileSize[movie] = static_cast<quint32>(std::max(0, dialog.GetFileSize()));
    }
    return true;
}
