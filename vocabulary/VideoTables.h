#pragma once
// Video properties. The video-format field packs bit depth × 10000 +
// container × 100 + codec; the colour-and-frame-rate field packs
// frame rate × 100 + colour type; aspect ratio and video system hold one
// index each; the resolution is a text.
#include "vocabulary/VocabularyTable.h"

#include <QString>

extern const TextTable VideoCodecNames;      // 18, not translated
// 18 names of the codec pictures ("<code>.png" in the assets' video-codec
// folder); an empty entry has no picture.
extern const TextTable KodiVideoCodes;
extern const TextTable ContainerNames;       // 14
extern const TextTable BitDepthNames;        // 4
extern const TextTable ColorTypeNames;       // 4
extern const TextTable VideoStandardNames;   // 4
extern const TextTable FrameRateNames;       // 7, not translated
extern const TextTable AspectRatioNames;     // 19, not translated
extern const TextTable ResolutionNames;      // 10, not translated; "×" is U+00D7
// The 19 aspect-ratio indexes in the order in which the editors list them.
extern const NumberTable AspectRatioOrder;

extern const TranslatedTable ContainerTexts;      // texts 2450 + index
extern const TranslatedTable BitDepthTexts;       // entries 1-3: texts 2526-2528
extern const TranslatedTable ColorTypeTexts;      // texts 2700 + index
extern const TranslatedTable VideoStandardTexts;  // texts 2800 + index

struct VideoFormatParts
{
    int bitDepth;   // BitDepthNames index
    int container;  // ContainerNames index
    int codec;      // VideoCodecNames index
};
VideoFormatParts SplitVideoFormat(quint32 videoFormat);

struct ColorAndFrameRateParts
{
    int frameRate;  // FrameRateNames index
    int colorType;  // ColorTypeNames index
};
ColorAndFrameRateParts SplitColorAndFrameRate(quint32 colorAndFrameRate);

// The resolution as the database file holds it: "@k" when the text is entry
// k of ResolutionNames (first exact match), otherwise the text itself.
QString ResolutionToStoredText(QStringView resolution);
// The inverse: "@" and one digit 0-9 gives that entry; any other text,
// including "@" with some other number, is kept as it is.
QString ResolutionFromStoredText(QStringView stored);
