#pragma once
// Where the movie-case drawing gets its movie facts and settings. The
// facts come from the collection; what the layers above the toolkit know
// (the high-definition and 4K tests of the media files, and whether the
// collections filter is active) comes from a hook the program installs.
#include "ui/MovieCaseRules.h"

#include <functional>

// The settings of the case drawing, from the live settings.
CaseDrawingSettings ReadCaseDrawingSettings();

struct MediaCasePredicates
{
    std::function<bool(int movie, int flags)> isHighDefinition;
    std::function<bool(int movie, int flags)> isUltraHD;
    std::function<bool()> collectionFilterActive;
};
void SetMediaCasePredicates(MediaCasePredicates predicates);

// The facts of a movie; tests (and other callers) may replace the source.
using MovieCaseFactsSource = std::function<MovieCaseFacts(int movie, const CaseDrawingSettings& settings)>;
MovieCaseFacts MovieCaseFactsOf(int movie, const CaseDrawingSettings& settings);
MovieCaseFactsSource SetMovieCaseFactsSource(MovieCaseFactsSource source);
