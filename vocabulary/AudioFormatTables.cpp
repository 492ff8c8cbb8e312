/*
 * Keeps the audio formats as one table of rows, so that code, name and picture name of a format
 * stand side by side, and splits it at compile time into one table per column. A position means
 * the same format in each of these tables: a lookup by code gives the index with which the others
 * are read. Records hold the code letters and the translated texts are numbered by position, so
 * existing rows keep both, and a new format goes at the end.
 */
#include "vocabulary/AudioFormatTables.h"

#include "vocabulary/TableColumns.h"

namespace {

// One format; the row exists only to build the column tables below.
struct AudioFormatRow
{
    // Repeats the row's position for the reader and for the check below; it gets no column of its
    // own.
    int index;
    // A single character, since the search takes one QChar; case matters: "a" is row 0, "A" row
    // 32.
    QStringView code;
    QStringView name;
    // Need not be unique: "aac" serves the rows 17, 18, 28 to 31 and 42.
    QStringView kodiCode;
};

// "PCM" and "DTS:X" stand twice under different codes; both codes of a pair
// show the same name and picture, and a search by name finds the first.
constexpr AudioFormatRow kAudioFormats[] = {
    {0,  u"a", u"-- Unknown --",                u""},
    {1,  u"b", u"MPEG2 Layer 3 (MP3)",          u"mp3"},
    {2,  u"c", u"Dolby Digital 5.1",            u"dd51"},
    {3,  u"d", u"DTS 5.1",                      u"dts51"},
    {4,  u"e", u"PCM",                          u"pcm"},
    {5,  u"f", u"Dolby Digital 2.0",            u"dd20"},
    {6,  u"g", u"Dolby Digital Plus 7.1",       u"ddplus71"},
    {7,  u"h", u"DTS-HD Master Audio",          u"dtsma"},
    {8,  u"i", u"Dolby TrueHD",                 u"ddtruehd"},
    {9,  u"j", u"Mono",                         u"-mono-"},
    {10, u"k", u"Dolby 4.1",                    u"dd40"},
    {11, u"l", u"Dolby Digital EX Matrix",      u"-ddexmatrix-"},
    {12, u"m", u"Dolby Digital EX 6.1",         u"-ddex61-"},
    {13, u"n", u"Stereo",                       u"-stereo-"},
    {14, u"o", u"Dolby Surround",               u"-dolbysurround-"},
    {15, u"p", u"DTS-HD High Resolution Audio", u"dtshra"},
    {16, u"q", u"PCM",                          u"pcm"},
    {17, u"r", u"AAC 2.0",                      u"aac"},
    {18, u"s", u"AAC 5.1",                      u"aac"},
    {19, u"t", u"DTS-HD Master Audio 2.0",      u"dtshdma30"},
    {20, u"u", u"DTS-HD Master Audio 5.1",      u"dtshdma51"},
    {21, u"v", u"DTS-HD Master Audio 7.1",      u"dtshdma71"},
    {22, u"w", u"Dolby Atmos",                  u"dolbyatmos"},
    {23, u"x", u"Dolby Digital 1.0",            u"dd10"},
    {24, u"y", u"DTS-HD Master Audio 1.0",      u"dtshdma"},
    {25, u"z", u"Windows Media Audio (WMA)",    u"wma"},
    {26, u"{", u"DTS:X",                        u"dtsx"},
    {27, u"}", u"DTS-HD Master Audio 6.1",      u"dtshdma61"},
    {28, u"[", u"AAC+ 2.0",                     u"aac"},
    {29, u"]", u"AAC+ 5.1",                     u"aac"},
    {30, u"(", u"AAC Mono",                     u"aac"},
    {31, u")", u"AAC 7.1",                      u"aac"},
    {32, u"A", u"DTS-ES 5.1",                   u"dtses51"},
    {33, u"B", u"DTS-ES 6.1",                   u"dtses61"},
    {34, u"C", u"Auro-3D 9.1",                  u"-auro3d91-"},
    {35, u"D", u"Auro-3D 10.1",                 u"-auro3d101-"},
    {36, u"E", u"Auro-3D 11.1",                 u"auro3d111-"},
    {37, u"F", u"Dolby Digital Plus 2.0",       u"ddplus20"},
    {38, u"G", u"Dolby Digital Plus 5.1",       u"ddplus51"},
    {39, u"H", u"Ogg Vorbis 2.0",               u"ogg"},
    {40, u"I", u"FLAC",                         u"flac"},
    {41, u"J", u"DTS 96/24",                    u"dts9624"},
    {42, u"K", u"AAC Low Complexity",           u"aac"},
    {43, u"L", u"DTS:X",                        u"dtsx"},
};
// Stops the build when a row is inserted, dropped or moved without renumbering, which would
// otherwise shift names and text numbers unnoticed.
static_assert(vocabulary_detail::NumberedInOrder(kAudioFormats));

constexpr auto kCodes = vocabulary_detail::Column(kAudioFormats, &AudioFormatRow::code);
constexpr auto kNames = vocabulary_detail::Column(kAudioFormats, &AudioFormatRow::name);
constexpr auto kKodiCodes = vocabulary_detail::Column(kAudioFormats, &AudioFormatRow::kodiCode);

} // namespace

constinit const TextTable AudioFormatCodes = kCodes;
constinit const TextTable AudioFormatNames = kNames;
constinit const TextTable KodiAudioCodes = kKodiCodes;
// The text number is 2199 plus the index: Dolby Atmos, index 22, has text 2221. The 44 is the row
// count and has to grow with the table.
constinit const TranslatedTable AudioFormatTexts{kNames, 2199, 0, 44, true};

// Both codes of a doubled format keep their own index: "e" gives 4 and "q" gives 16, though both
// are named PCM.
int FindAudioFormatCode(QChar code)
{
    return FindCodeIndex(AudioFormatCodes, code);
}
