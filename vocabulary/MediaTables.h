#pragma once
// The copy and its origin: medium, case, source (with streaming service and
// cinema), disc features, edition, disc region and TV-series status.
#include "vocabulary/VocabularyTable.h"

extern const TextTable MediaTypeNames;         // 32
extern const TextTable CaseTypeNames;          // 22
extern const TextTable SourceNames;            // 17
extern const TextTable StreamingServiceNames;  // 32; slots 2-6 and 25-29 are custom services
extern const TextTable CinemaNames;            // 23, not translated; 13-22 are custom theaters
extern const TextTable ExtrasNames;            // 19: one per bit of the features field
extern const TextTable EditionNames;           // 17
extern const TextTable DiscRegionNames;        // 13
extern const TextTable SeriesStatusNames;      // 5

extern const TranslatedTable MediaTypeTexts;         // texts 2300 + index
extern const TranslatedTable CaseTypeTexts;          // texts 2350 + index
extern const TranslatedTable SourceTexts;            // texts 2400 + index
extern const TranslatedTable StreamingServiceTexts;  // texts 2550 + index
extern const TranslatedTable ExtrasTexts;            // texts 2500 + index
extern const TranslatedTable EditionTexts;           // texts 8100 + index
extern const TranslatedTable DiscRegionTexts;        // texts 2900 + index
extern const TranslatedTable SeriesStatusTexts;      // texts 8150 + index

// Sources completed by a second name: streaming by the service, a movie
// theater by the cinema.
inline constexpr int StreamingSourceIndex = 13;
inline constexpr int MovieTheaterSourceIndex = 16;

inline constexpr int CustomServiceCount = 10;
inline constexpr int FirstCustomCinema = 13;  // custom theater k is index 12 + k
inline constexpr int CustomCinemaCount = 10;

// The version field: -1 no edition, 0-16 EditionNames, 17-26 custom versions 1-10.
inline constexpr int NoEdition = -1;
inline constexpr int FirstCustomEdition = 17;
inline constexpr int CustomEditionCount = 10;

// The StreamingServiceNames index of custom service k (1 to 10): 2-6, then 25-29.
int CustomServiceSlot(int k);
// The text number that carries the user's name of custom service k:
// 2552-2556, then 2575-2579.
int CustomServiceTextNumber(int k);

// The source field packs cinema × 100000 + service × 100 + source.
struct SourceParts
{
    int source;   // SourceNames index
    int service;  // StreamingServiceNames index
    int cinema;   // CinemaNames index
};
SourceParts SplitSource(quint32 source);

// The SeriesStatusNames index of a series status word (compared ignoring
// case, the same in every locale); 0 ("UNKNOWN") when none matches.
int FindSeriesStatus(QStringView word);
