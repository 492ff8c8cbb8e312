#pragma once
// The notice of a web search that failed. One that could not ask
// TheMovieDb for want of a key names the page where the key is entered and
// offers to open it there.
#include <QString>
#include <functional>

// Opens Options > Data sources; the main window sets it while it runs (an
// empty one: the notice asks nothing). It is called on the thread that
// shows the notice, a worker's included.
void SetDataSourcesPageOpener(std::function<void()> opener);

// Shows the text with the message-box flags. The text of a missing
// TheMovieDb key (NoTmdbKeyText) instead asks whether to open Options >
// Data sources, and the opener is called when the user says Yes.
void ShowSearchFailureNotice(const QString& text, unsigned flags);
