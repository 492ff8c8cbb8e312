#pragma once
// Whether a movie, or a resolution text, counts as high definition or as 4K.
// The movie tests read the medium, case type and resolution columns of the
// open collection; the text tests are pure.
#include <QString>

// Bits of the flags passed to IsHighDefinition.
enum HighDefinitionTests : int
{
    kHdTestMedium = 1,
    kHdTestResolution = 4,
};

// Bits of the flags passed to IsUltraHD.
enum UltraHdTests : int
{
    kUhdTestMedium = 1,
    kUhdTestResolution = 2 | 4,
    kUhdTestCaseType = 8,
};

// True when the flags' tests find the movie HD: bit 1 the medium (Blu-ray,
// HD DVD and their combinations), bit 4 the resolution text.
bool IsHighDefinition(int movie, int flags);
// True when the flags' tests find the movie 4K: bit 1 the medium (Ultra HD
// Blu-ray), bits 2 or 4 the resolution text, bit 8 the case type (4K UltraHD
// case).
bool IsUltraHD(int movie, int flags);

// A resolution text of HD width (1280 to 1920 wide, or one of the named forms).
bool IsHDResolutionText(const QString& text);
// A resolution text of 4K ("2160p" or a width of 3840).
bool Is4KResolutionText(const QString& text);

// The medium and case-type indices these tests use.
bool IsHighDefinitionMedium(quint32 medium);
constexpr quint32 kUltraHdBlurayMedium = 24;
constexpr quint32 kUltraHdCaseType = 14;
