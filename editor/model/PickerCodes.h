#pragma once
// The value rules of the movie editor's small pickers, without widgets:
// genre check flags and code texts, award counts and the award code, the
// season entry, the audio-stream code texts and the language boxes.
#include "collection/FieldTexts.h"

#include <QList>
#include <QString>
#include <array>
#include <vector>

// --- Genres: one flag per entry of GenreCodes (39), in table order ---
using GenreFlags = std::array<bool, 39>;
// A flag is set exactly when its code occurs in the text (case counts).
GenreFlags GenreFlagsOfCodes(const QString& codes);
// The codes of the set flags in table order.
QString GenreCodesOfFlags(const GenreFlags& flags);

// --- Awards: "O%02d%02dG%02dB%02d" of wins, nominations, globes, baftas ---
inline constexpr int MaxAwardCount = 99;
// Every count is held to 0..99, so each field keeps its two digits.
QString FormatAwardCode(const AwardCounts& counts);
// One spin step of a count (up grows it), held to 0..99.
int StepAwardCount(int count, bool up);
// The count as shown: its decimal text, "None" (text 1094) for 0.
QString AwardCountText(int count);

// --- Season entry ---
// The text shown for a season number: at least 2 digits below 100, else at
// least 4; empty for 0 (Specials).
QString SeasonTextOf(int season);
// 0 with Specials chosen; else the leading digits of the text, -1 when the
// text begins with no digit (not a valid season).
int SeasonNumberOf(const QString& text, bool specials);

// --- Audio streams: two parallel texts, one code character per stream ---
// The audio-format indexes offered for a new stream: every format with a
// code of its own but the second "PCM" (16) and the two late entries 42 and
// 43 ("AAC Low Complexity" and the second "DTS:X").
QList<int> OfferedAudioFormats();
struct AudioStreams
{
    QString formats;
    QString languages;
    int Count() const { return int(std::max(formats.size(), languages.size())); }
    // Appends the format's code and the code of the language at the picker
    // position; formats outside the offered ones and positions outside 0..64
    // add nothing, so the texts keep their lengths.
    bool Add(int formatIndex, int languagePosition);
    // Removes stream i from both texts; false when there is none.
    bool Remove(int stream);
    void Clear() { formats.clear(), languages.clear(); }
};

// --- Language boxes: one box per picker position (0-64) ---
inline constexpr int LanguageBoxCount = 65;
inline constexpr QChar SilentLanguageCode = u'&';
struct LanguageBoxes
{
    // The picker position shown by box j: the named positions sorted by
    // name, then the unnamed ones (the silent-movie entry, custom languages
    // without a name), which stay hidden.
    std::array<int, LanguageBoxCount> position{};
    std::array<QString, LanguageBoxCount> name{};
    std::array<bool, LanguageBoxCount> visible{};
    int shownCount = 0;
};
// names: the 65 picker positions' names; an empty name is not shown. The
// silent-movie position is never shown.
LanguageBoxes ArrangeLanguageBoxes(const std::array<QString, LanguageBoxCount>& names);
using LanguageBoxFlags = std::array<bool, LanguageBoxCount>;
// The boxes ticked by the codes: a shown box whose position's code occurs.
LanguageBoxFlags TickedLanguageBoxes(const LanguageBoxes& boxes, const QString& codes);
// The input codes that no shown box represents (silent code excepted), in
// their order, each once.
QString CodesWithoutBox(const LanguageBoxes& boxes, const QString& codes);
// The result: the ticked boxes' codes in box order, the kept codes without a
// box, then the silent code once when silent is set.
QString LanguageCodesOfBoxes(const LanguageBoxes& boxes, const LanguageBoxFlags& ticked, const QString& kept,
                             bool silent);
