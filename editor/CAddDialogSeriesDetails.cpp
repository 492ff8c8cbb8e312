// The editor's Details command for a TV series.
#include "editor/CAddDialog.h"
#include "editor/CTVSeriesDialog.h"
#include "editor/model/EditorControlIds.h"

#include "app/AppSettings.h"
#include "collection/TextUtilities.h"
#include "collection/MovieStore.h"

void CAddDialog::OnSeriesDetails()
{
    ReadControls();
    MovieEditorModel& m = m_model;
    // Only a stored record has an index: a title being added passes -1, so
    // the series window never writes the watched state into a free slot.
    const int index = m.EditMode() == 1 && m.Row() != -1 && m.GetMovieIndex() >= 0 &&
                              m.GetMovieIndex() < Store().SlotCount()
                          ? m.GetMovieIndex()
                          : -1;
    const QString info = m.GetSeasonInfo(); // seasons@status@episodes
    CTVSeriesDialog dialog(this);
    dialog.SetMovie(m.MovieId(), index);
    dialog.SetOwnedSeasons(GetDelimitedField(info, 0, QChar('@')));
    dialog.SetStatus(GetDelimitedField(info, 1, QChar('@')).toInt());
    dialog.SetSeenState((m.GetCollectionFlags() >> 8) > 0, m.GetLastPlayed());
    dialog.SetTitle(m.GetTitle());
    dialog.SetYear(m.GetYear());
    dialog.SetImdbId(m.GetImdbId());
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
