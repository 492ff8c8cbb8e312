#pragma once
// The search engine: narrows a row list in place to the movies that pass one
// request, keeping the survivors' order. It never builds a list of its own
// and reports nothing; an empty list is the sign that nothing matched.
// User-interface thread only (it reads the collection without a lock).
// Widget-free.
#include "collection/CheckedArray.h"
#include "search/SearchRequest.h"

#include <QStringList>
#include <functional>

// The word test: every word occurs in the target as a substring. With
// wholeWord the target is enclosed in blanks and each of : ; . , ? ! - ( )
// becomes a blank (the words are expected in the form " w "). No words pass.
bool MatchWords(QStringView target, const QStringList& words, bool wholeWord);

// Whether the TV series of a movie number has, in a season other than 0, an
// episode whose media file does not exist (files request "E"). The series
// files are read by the TV-series model, which the program installs at its
// start; until one is installed, no series counts.
using MissingEpisodeCheck = std::function<bool(int movieNumber)>;
void SetMissingEpisodeCheck(MissingEpisodeCheck check);

// What the last requests left behind for the window title.
struct SearchEngineState
{
    QStringList searchWords;       // the words of the request being run
    qint32 lastVersionSearched = -1;
    QString lastMediumNames;       // "Blu-ray, DVD" of the last medium request
};

// Narrows rows to the movies that pass the request. savedRows: the movies
// that the invert filter (42) removes. The IMDb top-250 filter (49) also
// sets the stored sort direction to ascending.
void RunSearchRequest(RowArray& rows, const SearchRequest& request, SearchEngineState& state,
                      const RowArray& savedRows);
