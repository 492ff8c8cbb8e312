#pragma once
// The movie editor's commands that change fields by the rules between them:
// the check-box couplings, the date pickers, the spins, the play-count and
// country edits, the user-rating click, the swap of title and also-known-as
// title, and clearing the ids. Each works on the model after the controls
// were read into it; the window then shows the fields again.
#include "editor/model/MovieEditorModel.h"

#include <QDate>

// 3D unchecked: its three kinds are cleared.
void ThreeDChanged(MovieEditorModel& model);
// Extras unchecked: the five extras kinds are cleared.
void ExtrasChanged(MovieEditorModel& model);
// An extras kind changed: Extras is checked exactly when any kind is.
void ExtrasKindChanged(MovieEditorModel& model);
// TV-Series checked: a movie without seasons gets "1" with status and
// episode count 0; unchecked: the season label is emptied.
void TVSeriesChanged(MovieEditorModel& model);
void DateAddedPicked(MovieEditorModel& model, const QDate& date);
// Also marks the movie watched (at least once) and off the short list.
void LastPlayedPicked(MovieEditorModel& model, const QDate& date);
// The play-count spin: one more or one less, never below 0; the first play
// dates the last-played field today, no play empties it.
void PlayCountSpun(MovieEditorModel& model, bool up);
// The disc-count spin within 0 to 999; false when it hit a bound.
bool DiscCountSpun(MovieEditorModel& model, bool up);
// The play-count edit was changed: its number written back; 0 empties the
// last-played date.
void PlayCountEdited(MovieEditorModel& model);
// A click on the user-rating bar: the movie counts as watched.
void UserRatingClicked(MovieEditorModel& model);
// Swaps title and also-known-as title ("Alien (1979)" becomes "Alien"; an
// untagged old title becomes the original title "#O").
void SwapTitleAndAlsoKnownAs(MovieEditorModel& model);
// Empties the IMDb id, the TheMovieDb id and the id edit.
void ClearIds(MovieEditorModel& model);
// Before a search: an id the user typed into the id edit becomes the id the
// search uses. An IMDb id ("tt" and 7 or 8 digits, or 7 or 8 digits with
// IMDb as the source) becomes the IMDb id (with TheMovieDb as the source the
// TheMovieDb id is emptied, so the search finds the title by it); with
// TheMovieDb as the source, digits or "movie/" or "tv/" and digits become the
// TheMovieDb id; an emptied edit empties the source's id. Other text leaves
// the ids as they were.
void ApplyTypedSearchId(MovieEditorModel& model, bool theMovieDb);
// The media started playing: one more play, off the short list, last
// played today; a locked record is left as it is.
void PlayStarted(MovieEditorModel& model);
