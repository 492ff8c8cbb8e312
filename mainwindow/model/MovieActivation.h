#pragma once
// What the main window does when the user wants to see or use the current
// movie rather than edit its data: the double-click action (a list row, a
// shelf case, Enter), the cover click, and Play with its playlist for
// several selected video files.
#include <QString>
#include <QVector>

#include <functional>

enum class DoubleClickAction {
    Nothing,
    OpenCollection, // the collection's own view
    Play,
    ShowPoster,
    Edit,           // the editor (the TV-series dialog for a series)
    View,           // the same, read-only
};

// By "DoubleClickMode" (0 edit, 1 play, 2 view, 3 poster, other nothing);
// a row that stands for its collection opens the collection whatever the
// mode.
DoubleClickAction ChooseDoubleClickAction(int mode, bool collectionRow);

// By "DoubleClickThumbnailMode": 0 plays when the movie is playable, 1
// shows the poster, other nothing.
DoubleClickAction ChooseCoverClickAction(int mode, bool playable);

struct PlayRequest
{
    QVector<int> selectedMovies; // in row order
    int currentMovie = -1;
    bool currentPlayable = false; // a video file or a web address
    // Asked when several video files are selected: true plays them all in
    // a playlist.
    std::function<bool()> askPlaylist;
    // The folder "playlist.m3u" is written to.
    QString playlistFolder;
};

enum class PlayResult {
    Nothing,          // no video file and no playable current movie
    PlaylistStarted,
    PlaylistFailed,
    Started,          // the current movie
    Failed,
};

// Plays as the Play command does: several selected video files in a
// playlist (when the user agrees; nobody is marked as seen), else the
// current movie's location with "&&" read as "&", marked as played (with
// "MarkAsSeenWhenPlaying") only when the player started.
PlayResult PlaySelection(const PlayRequest& request);
