/*
 * Holds the word lists for a movie's medium, case, source, streaming service, theater, extras,
 * edition, disc region and series state. Numbered rows are checked at compile time, reduced to
 * their text column and published as English tables; all but the theaters also get a translated
 * table that adds text numbers. The functions at the end do the work that a plain index cannot:
 * they find the split block of custom services, take a packed source number apart and read a
 * status word.
 */
#include "vocabulary/MediaTables.h"

#include "vocabulary/TableColumns.h"

namespace {

using vocabulary_detail::Column;
using vocabulary_detail::NumberedInOrder;
using vocabulary_detail::NumberedText;

// Indexes belong to one list and cannot be carried to another: "HD DVD" is 9 here but 10 among the
// sources, and "Ultra HD Bluray" is 24 here but 15 there.
constexpr NumberedText kMediaTypes[] = {
    {0,  u"Unknown"},
    {1,  u"Original DVD"},
    {2,  u"DVD R/RW"},
    {3,  u"SVCD"},
    {4,  u"VCD"},
    {5,  u"VHS tape"},
    {6,  u"Hi8 tape"},
    {7,  u"Betamax tape"},
    {8,  u"Bluray"},
    {9,  u"HD DVD"},
    {10, u"Digital Copy"},
    {11, u"LaserDisc"},
    {12, u"D-Theater (D-VHS)"},
    {13, u"CD-R/RW"},
    {14, u"DVD5"},
    {15, u"DVD9"},
    {16, u"BD25"},
    {17, u"BD50"},
    {18, u"Bluray + DVD"},
    {19, u"BD25 + DVD5"},
    {20, u"Streaming"},
    {21, u"DVD + Digital Copy"},
    {22, u"Bluray + Digital Copy"},
    {23, u"Bluray + DVD + Digital Copy"},
    {24, u"Ultra HD Bluray"},
    {25, u"Media file"},
    {26, u"UHD + BD + Digital Copy"},
    {27, u"UHD + BD"},
    {28, u"CED Video Disc"},
    {29, u"UHD + Digital Copy"},
    {30, u"UMD (Universal Media Disc)"},
    {31, u"Video 2000 tape"},
};
static_assert(NumberedInOrder(kMediaTypes));

constexpr NumberedText kCaseTypes[] = {
    {0,  u"Unknown"},
    {1,  u"DVD Case"},
    {2,  u"Slimline DVD Case"},
    {3,  u"Bluray Case"},
    {4,  u"Slimline Bluray Case"},
    {5,  u"Bluray Steelbook"},
    {6,  u"Cardboard Sleeve"},
    {7,  u"Spindle"},
    {8,  u"Media File"},
    {9,  u"CD Jewel Case"},
    {10, u"Bluray book"},
    {11, u"Digipak"},
    {12, u"Steelcase"},
    {13, u"DVD Steelbook"},
    {14, u"4K UltraHD Case"},
    {15, u"DVD Snap Case"},
    {16, u"VHS Clamshell"},
    {17, u"VHS Sleeve"},
    {18, u"MediaBook"},
    {19, u"Plastic sleeve"},
    {20, u"Redbox"},
    {21, u"4K UHD Steelbook"},
};
static_assert(NumberedInOrder(kCaseTypes));

constexpr NumberedText kSources[] = {
    {0,  u"Unknown"},
    {1,  u"DVD"},
    {2,  u"DivX / XviD"},
    {3,  u"TV"},
    {4,  u"CAM"},
    {5,  u"Telecine"},
    {6,  u"Video tape"},
    {7,  u"Digital TV"},
    {8,  u"Satellite"},
    {9,  u"BluRay Disc"},
    {10, u"HD DVD"},
    {11, u"LaserDisc"},
    {12, u"D-Theater (D-VHS)"},
    {13, u"Streaming"},
    {14, u"HDTV"},
    {15, u"Ultra HD Bluray"},
    {16, u"Movie Theater"},
};
static_assert(NumberedInOrder(kSources));

// The custom services lie in two blocks, #1 to #5 at 2 to 6 and #6 to #10 at 25 to 29.
// CustomServiceSlot has these places built in, so moving a block means changing it too.
constexpr NumberedText kStreamingServices[] = {
    {0,  u"Unknown"},
    {1,  u"Netflix"},
    {2,  u"#1"},
    {3,  u"#2"},
    {4,  u"#3"},
    {5,  u"#4"},
    {6,  u"#5"},
    {7,  u"Hulu"},
    {8,  u"Max"},
    {9,  u"Amazon Prime"},
    {10, u"Starz"},
    {11, u"Film1"},
    {12, u"Videoland"},
    {13, u"Paramount+"},
    {14, u"Sling TV"},
    {15, u"Sony Crackle"},
    {16, u"Direct TV"},
    {17, u"Apple TV+"},
    {18, u"Disney+"},
    {19, u"iTunes"},
    {20, u"Google Play"},
    {21, u"Youtube"},
    {22, u"VUDU"},
    {23, u"Movies Anywhere"},
    {24, u"NOW TV"},
    {25, u"#6"},
    {26, u"#7"},
    {27, u"#8"},
    {28, u"#9"},
    {29, u"#10"},
    {30, u"Peacock"},
    {31, u"ESPN+"},
};
static_assert(NumberedInOrder(kStreamingServices));

// The custom theaters form one block, unlike the custom services: theater #k is entry 12 + k.
constexpr NumberedText kCinemas[] = {
    {0,  u"Unknown"},
    {1,  u"AMC"},
    {2,  u"Cineworld"},
    {3,  u"Cinemark"},
    {4,  u"Cinépolis"},
    {5,  u"CGV"},
    {6,  u"Cinemex"},
    {7,  u"Vue"},
    {8,  u"Cineplex"},
    {9,  u"Wanda"},
    {10, u"Pathé"},
    {11, u"Metropolis"},
    {12, u"Kinepolis"},
    // Custom theaters 1 to 10.
    {13, u"#1"},
    {14, u"#2"},
    {15, u"#3"},
    {16, u"#4"},
    {17, u"#5"},
    {18, u"#6"},
    {19, u"#7"},
    {20, u"#8"},
    {21, u"#9"},
    {22, u"#10"},
};
static_assert(NumberedInOrder(kCinemas));

// Entry i names bit i of the features field.
constexpr NumberedText kExtras[] = {
    {0,  u"Menu"},
    {1,  u"Extras"},
    {2,  u"Subtitles"},
    {3,  u"3D"},
    {4,  u"3D Side By Side (SBS)"},
    {5,  u"2D + 3D"},
    {6,  u"D-Box"},
    {7,  u"3D Over/Under (OU)"},
    {8,  u"HDR10"},
    {9,  u"HDR10+"},
    {10, u"Dolby Vision"},
    {11, u"HLG"},
    {12, u"Trailers"},
    {13, u"Director's commentary"},
    {14, u"Alternative endings"},
    {15, u"Cut scenes"},
    {16, u"Behind the scenes"},
    {17, u"HDR10 and Dolby Vision"},
    {18, u"HDR10+ and Dolby Vision"},
};
static_assert(NumberedInOrder(kExtras));

// There is no "Unknown" entry; index 0 already means a real edition, so a missing edition cannot
// be expressed as 0.
constexpr NumberedText kEditions[] = {
    {0,  u"UNRATED"},
    {1,  u"EXTENDED"},
    {2,  u"DIRECTOR'S CUT"},
    {3,  u"UNCUT"},
    {4,  u"SPECIAL EDITION"},
    {5,  u"COLLECTOR'S EDITION"},
    {6,  u"ULTIMATE EDITION"},
    {7,  u"LIMITED EDITION"},
    {8,  u"ANNIVERSARY EDITION"},
    {9,  u"DELUXE EDITION"},
    {10, u"PLATINUM EDITION"},
    {11, u"THEATRICAL VERSION"},
    {12, u"REMASTERED"},
    {13, u"TV MOVIE"},
    {14, u"STRAIGHT TO VIDEO"},
    {15, u"IMAX"},
    {16, u"CRITERION COLLECTION"},
};
static_assert(NumberedInOrder(kEditions));

// Index and region digit agree from 1 to 8 only. Region Free, written "0:", is entry 9, and the
// three BluRay regions follow at 10 to 12.
constexpr NumberedText kDiscRegions[] = {
    {0,  u"Unknown"},
    {1,  u"1:United States; Canada"},
    {2,  u"2:Europe; Middle East; South Africa"},
    {3,  u"3:Southeast Asia; Hong Kong"},
    {4,  u"4:South America; Mexico; Australia"},
    {5,  u"5:Russia; Africa"},
    {6,  u"6:China"},
    {7,  u"7:Reserved"},
    {8,  u"8:Aircraft; Cruise ships"},
    {9,  u"0:Region Free"},
    {10, u"BluRay A/1: North America"},
    {11, u"BluRay B/2: Europe; Africa; Middle East; Australia"},
    {12, u"BluRay C/3: China; Russia"},
};
static_assert(NumberedInOrder(kDiscRegions));

// FindSeriesStatus compares words with these entries, so their spelling matters beyond display.
// Entry 0 is also its answer for a word it does not find.
constexpr NumberedText kSeriesStates[] = {
    {0, u"UNKNOWN"},
    {1, u"ENDED"},
    {2, u"CONTINUING"},
    {3, u"CANCELLED"},
    {4, u"RENEWED"},
};
static_assert(NumberedInOrder(kSeriesStates));

constexpr auto kMediaTypeNames = Column(kMediaTypes, &NumberedText::text);
constexpr auto kCaseTypeNames = Column(kCaseTypes, &NumberedText::text);
constexpr auto kSourceNames = Column(kSources, &NumberedText::text);
constexpr auto kStreamingServiceNames = Column(kStreamingServices, &NumberedText::text);
constexpr auto kCinemaNames = Column(kCinemas, &NumberedText::text);
constexpr auto kExtrasNames = Column(kExtras, &NumberedText::text);
constexpr auto kEditionNames = Column(kEditions, &NumberedText::text);
constexpr auto kDiscRegionNames = Column(kDiscRegions, &NumberedText::text);
constexpr auto kSeriesStatusNames = Column(kSeriesStates, &NumberedText::text);

} // namespace

constinit const TextTable MediaTypeNames = kMediaTypeNames;
constinit const TextTable CaseTypeNames = kCaseTypeNames;
constinit const TextTable SourceNames = kSourceNames;
constinit const TextTable StreamingServiceNames = kStreamingServiceNames;
// No translated table is built from this one below, so theater names have no text numbers here.
constinit const TextTable CinemaNames = kCinemaNames;
constinit const TextTable ExtrasNames = kExtrasNames;
constinit const TextTable EditionNames = kEditionNames;
constinit const TextTable DiscRegionNames = kDiscRegionNames;
constinit const TextTable SeriesStatusNames = kSeriesStatusNames;

// Covers texts 2300 to 2331. The count 32 is written by hand and must grow with the rows, or a new
// entry has no text number. Case types start at 2350, so this list can reach 50 entries before its
// numbers run into theirs. The final true lets DisplayName show "Unknown" for an index outside the
// table.
constinit const TranslatedTable MediaTypeTexts{kMediaTypeNames, 2300, 0, 32, true};
constinit const TranslatedTable CaseTypeTexts{kCaseTypeNames, 2350, 0, 22, true};
constinit const TranslatedTable SourceTexts{kSourceNames, 2400, 0, 17, true};
constinit const TranslatedTable StreamingServiceTexts{kStreamingServiceNames, 2550, 0, 32, true};
// The last argument is false here and for the editions, because entry 0 is a real value: a bad
// index must give an empty text and not "Menu" or "UNRATED".
constinit const TranslatedTable ExtrasTexts{kExtrasNames, 2500, 0, 19, false};
constinit const TranslatedTable EditionTexts{kEditionNames, 8100, 0, 17, false};
constinit const TranslatedTable DiscRegionTexts{kDiscRegionNames, 2900, 0, 13, true};
constinit const TranslatedTable SeriesStatusTexts{kSeriesStatusNames, 8150, 0, 5, true};

// Gives the entry of custom service k, counted from 1 to 10: 1 gives 2, 5 gives 6, 6 gives 25 and
// 10 gives 29. The range is not checked, and a k outside it lands on a built-in service: 0 gives
// 1, Netflix, and 11 gives 30, Peacock.
int CustomServiceSlot(int k)
{
    return k <= 5 ? 1 + k : 19 + k;
}

// Service 1 has text 2552 and service 6 has 2575; k has the same range as in CustomServiceSlot.
int CustomServiceTextNumber(int k)
{
    return StreamingServiceTexts.textBase + CustomServiceSlot(k);
}

// Unpacks three decimal fields: the last two digits, the three digits before them, and what
// remains above. 1200713 leaves 713 as the low part and gives 13, 7 and 12; zero gives three
// zeros.
SourceParts SplitSource(quint32 source)
{
    const quint32 low = source % 100000;
    // The casts cannot overflow: the fields reach at most 99, 999 and 42949. They are not compared
    // with a table size, so a field used as an index still needs a range check.
    return {static_cast<int>(low % 100), static_cast<int>(low / 100),
            static_cast<int>(source / 100000)};
}

// Ignores case, so "Ended" gives 1. An empty or unlisted word gives 0, the same answer as
// "UNKNOWN", so a caller cannot tell these cases apart but can use the result as an index
// directly.
int FindSeriesStatus(QStringView word)
{
    for (int i = 0; i < static_cast<int>(SeriesStatusNames.size()); ++i) {
        if (SeriesStatusNames[i].compare(word, Qt::CaseInsensitive) == 0)
            return i;
    }
    return 0;
}
