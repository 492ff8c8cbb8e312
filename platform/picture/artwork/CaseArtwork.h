#pragma once
// Built-in pictures of the movie cases: each case is a frame whose window
// is transparent, so the cover (or the placeholder and title) drawn before
// it shows through; the selection glows are soft rings drawn behind a case.
#include <QImage>
#include <QRect>

enum class CaseArt {
    DvdBox,          // 116 x 161, window (2, 5)-(113, 158)
    BluRayBox,       // 118 x 156, window (0, 14)-(115, 151)
    UltraHdBox,      // 118 x 156, window (0, 13)-(116, 151)
    ThreeDBox,       // 118 x 156, window (0, 14)-(117, 154)
    HdDvdBox,        // 118 x 156, window (0, 14)-(115, 149)
    TvSeriesBox,     // 116 x 161, window (0, 14)-(114, 157)
    CollectionBox,   // 116 x 161, window (0, 12)-(114, 158)
    Steelbook,       // 118 x 142, window (2, 2)-(116, 140)
    DvdSteelbook,    // 118 x 161, window (2, 2)-(116, 160)
    CdCase,          // 118 x 105, window (12, 2)-(116, 103)
    VhsCase,         // 90 x 161, label window (6, 26)-(84, 128)
    VhsGap,          // 10 x 38, the finger notch of a clamshell
};

QImage DrawCaseArt(CaseArt art);

// The ring of light behind a selected case: 135 x 184, the case area
// (118 x 161) centred in it.
QImage DrawSelectionGlowArt(unsigned int rgb);

// Transparent pixels per row at each corner of a steelbook (rounded metal).
inline constexpr int SteelbookCornerProfile[] = {8, 6, 5, 3, 3, 2, 2, 1, 1};
