/*
 * Gathers the facts that decide how a movie's case is drawn, and copies the settings that go with
 * them. MovieCaseFactsOf asks an installed source first; without one it reads the collection and
 * adds what the installed predicates report. Both hooks are held without a lock, so installing
 * them must not overlap with a read on another thread.
 */
#include "ui/CaseDrawingSources.h"

#include "app/AppSettings.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"

namespace {

// Built on first use, so a hook can be installed early without depending on the order of static
// initialisation. It starts with three empty functions.
MediaCasePredicates& Predicates()
{
    static MediaCasePredicates predicates;
    return predicates;
}

MovieCaseFactsSource& Source()
{
    static MovieCaseFactsSource source;
    return source;
}

// The movie number is used directly as the position in the store's columns, so it must be a valid
// row there.
MovieCaseFacts FactsFromCollection(int movie, const CaseDrawingSettings& settings)
{
    MovieCaseFacts facts;
    MovieStore& store = Store();
    facts.medium = static_cast<int>(store.medium.at(movie));
    facts.caseType = static_cast<int>(store.caseType.at(movie));
    // Only the last two decimal digits count: a stored 203 gives 3, and a stored 3 stays 3.
    facts.videoCodec = static_cast<int>(store.videoFormat.at(movie)) % 100;
    facts.collectionId = static_cast<int>(store.collectionId.at(movie));
    facts.isTVSeries = IsTVSeries(movie);
    facts.is3D = Is3D(movie);
    const MediaCasePredicates& media = Predicates();
    // Calling an empty std::function throws, so each predicate is tested first, and one that is
    // not installed gives false.
    facts.isHighDefinition = media.isHighDefinition && media.isHighDefinition(movie, settings.showBluRayBoxes);
    facts.isUltraHD = media.isUltraHD && media.isUltraHD(movie, settings.show4KBoxes);
    facts.collectionFilterActive = media.collectionFilterActive && media.collectionFilterActive();
    facts.collectionShown = Views().ShowCollectionRows;
    facts.resultsShown = Views().ShowResultRows;
    return facts;
}

} // namespace

// The result is a separate copy: a later change of the live settings reaches the drawing only
// through a new call.
CaseDrawingSettings ReadCaseDrawingSettings()
{
    const AppSettings& live = Settings();
    CaseDrawingSettings settings;
    settings.showTVSeriesBoxes = live.ShowTVSeriesBoxes;
    settings.showBluRayBoxes = live.ShowBluRayBoxes;
    settings.show4KBoxes = live.Show4KBoxes;
    settings.showVHSBoxes = live.ShowVHSBoxes;
    settings.showCollections = live.ShowCollections;
    settings.coverAspectMode = live.CoverAspectMode;
    settings.glowColor = live.GlowColor;
    settings.useFixedGlowColors = live.UseFixedGlowColors;
    settings.seenLabelColor = static_cast<unsigned int>(live.SeenLabelColor);
    settings.seenLabelTextColor = static_cast<unsigned int>(live.SeenLabelTextColor);
    settings.loanedLabelColor = static_cast<unsigned int>(live.LoanedLabelColor);
    settings.loanedLabelTextColor = static_cast<unsigned int>(live.LoanedLabelTextColor);
    settings.completeLabelColor = static_cast<unsigned int>(live.CompleteLabelColor);
    settings.completeLabelTextColor = static_cast<unsigned int>(live.CompleteLabelTextColor);
    return settings;
}

// Replaces all three predicates together; a member left empty turns its fact to false.
void SetMediaCasePredicates(MediaCasePredicates predicates)
{
    Predicates() = std::move(predicates);
}

MovieCaseFacts MovieCaseFactsOf(int movie, const CaseDrawingSettings& settings)
{
    return Source() ? Source()(movie, settings) : FactsFromCollection(movie, settings);
}

// Returns the former source so that the caller can put it back. Passing an empty function goes
// back to reading the collection.
MovieCaseFactsSource SetMovieCaseFactsSource(MovieCaseFactsSource source)
{
    MovieCaseFactsSource previous = std::move(Source());
    Source() = std::move(source);
    return previous;
}
