// The editor's Details command for a TV series.
#include "editor/CAddDialog.h"
#include "editor/CTVSeriesDialog.h"
#include "editor/model/EditorControlIds.h"

#include "app/AppSettings.h"
#include "collection/MovieStore.h"

void CAddDialog::PrepareSeriesDialog(CTVSeriesDialog& dialog, const SeriesRetrievalRequest& r)
{
    dialog.SetMovie(r.movieId, r.movieIndex);
    dialog.SetOwnedSeasons(r.ownedSeasons);
    dialog.SetStatus(r.status);
    dialog.SetSeenState(r.seen, r.lastPlayed);
    dialog.SetTitle(r.title);
    dialog.SetYear(r.year);
    dialog.SetImdbId(r.imdbId);
}

void CAddDialog::OnSeriesDetails()
{
    ReadControls();
    MovieEditorModel& m = m_model;
    // Only a stored record has an index: a title being added passes -1, so
    // the series window never writes the watched state into a free slot.
    const SeriesRetrievalRequest r = MakeSeriesRequest(m);
    const int index = r.movieIndex;
    CTVSeriesDialog dialog(this);
    PrepareSeriesDialog(dialog, r);
    dialog.SetReadOnly(m.Checked(EditorId::Locked));
    const int result = dialog.exec();
    if (index != -1) {
        // The window may have changed the stored watched state.
        m.SetCollectionFlags(Store().flags[index]);
        m.SetLastPlayed(Store().lastPlayed[index]);
    }
    if (result == QDialog::Accepted) {
        if (dialog.IsLocationScanned()) {
            m.SetLocation(dialog.GetLocation());
            m.SetFileSize(dialog.GetFileSize());
        }
        m.SetSeasonInfo(dialog.GetOwnedSeasons() + QChar('@') + QString::number(dialog.GetStatus()) + QChar('@') +
                        QString::number(dialog.GetEpisodeCount()));
        m.SetRunningTime(dialog.GetTotalRuntime());
    }
    ShowFields();
}
