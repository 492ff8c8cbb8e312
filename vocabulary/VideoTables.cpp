/*
 * Defines the video vocabulary and converts between stored field values and table indexes. Rows
 * are written with their stored numbers, checked at compile time, split into one array per column
 * and published as spans. Translatable tables also get a descriptor that ties their entries to
 * user-interface text numbers. The split functions take packed decimal fields apart without
 * checking the results against the tables, while the resolution pair swaps known texts for a short
 * index form and back.
 */
#include "vocabulary/VideoTables.h"

#include "vocabulary/TableColumns.h"

namespace {

using vocabulary_detail::Column;
using vocabulary_detail::NumberedInOrder;
using vocabulary_detail::NumberedText;

// Keeping name and picture code in one row means the two published tables cannot drift apart when
// a codec is added.
struct VideoCodecRow
{
    int index;
    QStringView name;
    QStringView kodiCode;
};

// Picture codes are not unique: "mpeg2" stands at 1 and 8, "h264" at 6 and 9, "mpeg4" at 11 and
// 14. A search by code therefore finds the first of them, while going from index to code is
// unambiguous.
constexpr VideoCodecRow kVideoCodecs[] = {
    {0,  u"Unknown",           u""},
    {1,  u"MPEG-2 (DVD)",      u"mpeg2"},
    {2,  u"XviD",              u"xvid"},
    {3,  u"DivX",              u"divx"},
    {4,  u"WMV",               u"wmv"},
    {5,  u"MPEG-1 (VCD/SVCD)", u"mpeg1"},
    {6,  u"H.264",             u"h264"},
    {7,  u"RealMedia",         u""},
    {8,  u"MPEG-2 Part 2",     u"mpeg2"},
    {9,  u"H.264/MPEG-4 AVC",  u"h264"},
    {10, u"SMPTE VC-1",        u"vc1"},
    {11, u"MPEG-4",            u"mpeg4"},
    {12, u"Flash",             u"flv"},
    {13, u"H.265 HEVC",        u"h265"},
    {14, u"MPEG-4 Part 2",     u"mpeg4"},
    {15, u"VP8",               u"vp8"},
    {16, u"VP9",               u"vp9"},
    {17, u"AV1",               u""},
};
// Records store these numbers, so new codecs go at the end; the packed field leaves two decimal
// digits for the codec, which limits the index to 99.
static_assert(NumberedInOrder(kVideoCodecs));

constexpr NumberedText kContainers[] = {
    {0,  u"Unknown"},
    {1,  u"Matroska (MKV)"},
    {2,  u"MPEG program stream"},
    {3,  u"AVI (Microsoft)"},
    {4,  u"Quicktime (Apple)"},
    {5,  u"MPEG-4"},
    {6,  u"Ogg"},
    {7,  u"Flash Video (Adobe)"},
    {8,  u"RealMedia (RM)"},
    {9,  u"3GP (Mobile phones)"},
    {10, u"VOB"},
    {11, u"MPEG-2 transport stream (MPEG-TS)"},
    {12, u"Windows Media"},
    {13, u"WebM"},
};
static_assert(NumberedInOrder(kContainers));

constexpr NumberedText kBitDepths[] = {
    {0, u"Unknown"},
    {1, u"8 bits"},
    {2, u"10 bits"},
    {3, u"12 bits"},
};
static_assert(NumberedInOrder(kBitDepths));

constexpr NumberedText kColorTypes[] = {
    {0, u"Unknown"},
    {1, u"Color"},
    {2, u"Black and White"},
    {3, u"Black and White / Color"},
};
static_assert(NumberedInOrder(kColorTypes));

constexpr NumberedText kVideoStandards[] = {
    {0, u"Unknown"},
    {1, u"PAL"},
    {2, u"NTSC"},
    {3, u"SECAM"},
};
static_assert(NumberedInOrder(kVideoStandards));

constexpr NumberedText kFrameRates[] = {
    {0, u"Unknown"},
    {1, u"23.976"},
    {2, u"24"},
    {3, u"25"},
    {4, u"29.970"},
    {5, u"30"},
    {6, u"60"},
};
static_assert(NumberedInOrder(kFrameRates));

constexpr NumberedText kAspectRatios[] = {
    {0,  u"Unknown"},
    {1,  u"Anamorphic Widescreen"},
    {2,  u"16:9 Widescreen"},
    {3,  u"4:3"},
    {4,  u"2.35:1"},
    {5,  u"1.85:1"},
    {6,  u"1.78:1"},
    {7,  u"2.40:1"},
    {8,  u"2.20:1"},
    {9,  u"1.66:1"},
    {10, u"2.55:1"},
    {11, u"5:4"},
    {12, u"2.39:1"},
    {13, u"1.37:1 (Academy ratio)"},
    {14, u"2.76:1"},
    {15, u"2:1"},
    {16, u"1.19:1"},
    {17, u"1.75:1"},
    {18, u"16:10"},
};
static_assert(NumberedInOrder(kAspectRatios));

// Each index from 0 to 18 appears once, so the list can be ordered for display without touching
// stored numbers: position 3 shows entry 18, "16:10". A ratio added to kAspectRatios needs its
// index here too.
constexpr int kAspectRatioOrder[] = {0, 1, 2, 18, 16, 13, 9, 5, 17, 6, 8, 4, 12, 7, 10, 14, 15, 3, 11};

// Entry 0 is a real resolution, not an "unknown" value.
constexpr NumberedText kResolutions[] = {
    {0, u"720×576 (PAL DVD)"},
    {1, u"720×480 (NTSC DVD)"},
    {2, u"1280×720 (BLURAY)"},
    {3, u"1920×1080 (BLURAY)"},
    {4, u"1080p"},
    {5, u"1080i"},
    {6, u"720p"},
    {7, u"720i"},
    {8, u"3840×2160 (4K UHD)"},
    {9, u"2160p"},
};
static_assert(NumberedInOrder(kResolutions));

// These arrays need static storage, because the public spans below refer to them instead of
// copying them.
constexpr auto kVideoCodecNames = Column(kVideoCodecs, &VideoCodecRow::name);
constexpr auto kKodiVideoCodes = Column(kVideoCodecs, &VideoCodecRow::kodiCode);
constexpr auto kContainerNames = Column(kContainers, &NumberedText::text);
constexpr auto kBitDepthNames = Column(kBitDepths, &NumberedText::text);
constexpr auto kColorTypeNames = Column(kColorTypes, &NumberedText::text);
constexpr auto kVideoStandardNames = Column(kVideoStandards, &NumberedText::text);
constexpr auto kFrameRateNames = Column(kFrameRates, &NumberedText::text);
constexpr auto kAspectRatioNames = Column(kAspectRatios, &NumberedText::text);
constexpr auto kResolutionNames = Column(kResolutions, &NumberedText::text);

} // namespace

constinit const TextTable VideoCodecNames = kVideoCodecNames;
constinit const TextTable KodiVideoCodes = kKodiVideoCodes;
constinit const TextTable ContainerNames = kContainerNames;
constinit const TextTable BitDepthNames = kBitDepthNames;
constinit const TextTable ColorTypeNames = kColorTypeNames;
constinit const TextTable VideoStandardNames = kVideoStandardNames;
constinit const TextTable FrameRateNames = kFrameRateNames;
constinit const TextTable AspectRatioNames = kAspectRatioNames;
constinit const TextTable ResolutionNames = kResolutionNames;
constinit const NumberTable AspectRatioOrder = kAspectRatioOrder;

// The descriptors are built from the constexpr arrays because a span that is merely const, such as
// ContainerNames, cannot be read in a constant expression. The count 14 has to follow the table's
// size; it covers texts 2450 to 2463.
constinit const TranslatedTable ContainerTexts{kContainerNames, 2450, 0, 14, true};
// Text 2525 is the label "Bit depth:"; entry 0 has no text number.
constinit const TranslatedTable BitDepthTexts{kBitDepthNames, 2525, 1, 3, true};
constinit const TranslatedTable ColorTypeTexts{kColorTypeNames, 2700, 0, 4, true};
constinit const TranslatedTable VideoStandardTexts{kVideoStandardNames, 2800, 0, 4, true};

VideoFormatParts SplitVideoFormat(quint32 videoFormat)
{
    // For 20109 the division gives bit depth 2 (10 bits), the remainder 109 gives container 1
    // (Matroska), and the last two digits give codec 9. A damaged value can yield indexes beyond
    // the tables, so look them up with a bounds-checked function such as EntryOrUnknown.
    return {static_cast<int>(videoFormat / 10000), static_cast<int>(videoFormat % 10000 / 100),
            static_cast<int>(videoFormat % 100)};
}

ColorAndFrameRateParts SplitColorAndFrameRate(quint32 colorAndFrameRate)
{
    // 301 gives frame rate 3 ("25") and colour type 1 ("Color").
    return {static_cast<int>(colorAndFrameRate / 100), static_cast<int>(colorAndFrameRate % 100)};
}

QString ResolutionToStoredText(QStringView resolution)
{
    const int index = FindEntryIndex(ResolutionNames, resolution);
    if (index < 0)
        return resolution.toString();
    // "1080p" is entry 4 and becomes "@4". The reader accepts a single digit, so an eleventh
    // resolution would be written as "@10" and come back as that literal text.
    return QStringLiteral("@%1").arg(index);
}

QString ResolutionFromStoredText(QStringView stored)
{
    // The size test comes first so that both characters exist when they are read. All ten digits
    // are valid indexes only while ResolutionNames has ten entries.
    if (stored.size() == 2 && stored[0] == u'@' && stored[1] >= u'0' && stored[1] <= u'9')
        return ResolutionNames[stored[1].unicode() - u'0'].toString();
    return stored.toString();
}
