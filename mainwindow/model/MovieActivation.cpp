/*
 * Maps click settings to actions and starts playback. The two choosers are pure functions that
 * leave the acting to their caller. PlaySelection does act: it tries a playlist first, then falls
 * back to the current movie, and may write a file and change the movie's record.
 */
#include "mainwindow/model/MovieActivation.h"

#include "app/AppSettings.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "media/PlayList.h"
#include "media/PlayMedia.h"
#include "vocabulary/OtherTables.h"

#include <QDir>

DoubleClickAction ChooseDoubleClickAction(int mode, bool collectionRow)
{
    if (collectionRow)
        return DoubleClickAction::OpenCollection;
    switch (mode) {
    case 0: return DoubleClickAction::Edit;
    case 1: return DoubleClickAction::Play;
    case 2: return DoubleClickAction::View;
    case 3: return DoubleClickAction::ShowPoster;
    default: return DoubleClickAction::Nothing;
    }
}

DoubleClickAction ChooseCoverClickAction(int mode, bool playable)
{
    if (mode == 0)
        return playable ? DoubleClickAction::Play : DoubleClickAction::Nothing;
    if (mode == 1)
        return DoubleClickAction::ShowPoster;
    return DoubleClickAction::Nothing;
}

PlayResult PlaySelection(const PlayRequest& request)
{
    const MovieStore& store = Store();
    QStringList videos;
    for (const int movie : request.selectedMovies) {
        // The range check must come first, because the slot number indexes the location list.
        if (movie >= 0 && movie < store.SlotCount() && IsVideoFile(store.location[movie]))
            videos.append(store.location[movie]);
    }
    // A single video, a missing callback or a refusal falls through to the current movie.
    if (videos.size() > 1 && request.askPlaylist && request.askPlaylist()) {
        PlayList list;
        for (const QString& path : std::as_const(videos))
            list.Add(path);
        const QString file = QDir(request.playlistFolder).filePath(QStringLiteral("playlist.m3u"));
        // An empty folder is refused before Save runs, so no playlist lands in the working
        // directory.
        if (request.playlistFolder.isEmpty() || !list.Save(file))
            return PlayResult::PlaylistFailed;
        return PlayMovieFile(file) > 32 ? PlayResult::PlaylistStarted : PlayResult::PlaylistFailed;
    }
    const int movie = request.currentMovie;
    if (movie < 0 || !request.currentPlayable)
        return PlayResult::Nothing;
    QString path = store.location[movie];
    path.replace(QLatin1String("&&"), QLatin1String("&"));
    // The player's result counts as a start only above 32; 32 itself is a failure.
    if (PlayMovieFile(path) <= 32)
        return PlayResult::Failed;
    if (Settings().MarkAsSeenWhenPlaying)
        MarkMoviePlayed(movie);
    return PlayResult::Started;
}
