#pragma once
// The rows of the movie editor's combo boxes as data: each row's shown text
// and the value it stands for, and the rules by which a stored value finds
// its row.
#include <QString>
#include <array>
#include <vector>

enum class EditorCombo {
    Source,
    Service,
    Cinema,
    FrameRate,
    Hdr,
    BitDepth,
    VideoSystem,
    Region,
    Version,
    Status,
    Medium,
    Case,
    AspectRatio,
    Codec,
    Container,
    Colour,
    Resolution,
};
inline constexpr int EditorComboCount = 17;

struct ComboRow
{
    QString text;
    qint32 value; // the item data, or the row itself where the combo has none
};
using ComboRows = std::vector<ComboRow>;
using ComboTables = std::array<ComboRows, EditorComboCount>;

// The control number of a combo.
int ComboControlId(EditorCombo combo);

// The rows as the current texts, settings and the store's custom lists give
// them now (services and cinemas whose name is empty are left out).
ComboRows BuildComboRows(EditorCombo combo);
ComboTables BuildComboTables();

// The row that shows a stored value, -1 when none does:
// - source, medium, case, colour, status, video system, region, HDR and bit
//   depth (given in rows, not in multiples of 10000): the row of that number;
// - frame rate, service and cinema: the row whose value matches, row 0 when
//   none does;
// - version, codec, container and aspect ratio: the row whose value matches.
int RowOfValue(EditorCombo combo, const ComboRows& rows, qint32 value);

// The stored value of a row (its item data, or the row itself).
qint32 ValueOfRow(const ComboRows& rows, int row);

// HDR: the row of a features word (the first HDR bit found in the order
// HDR10, HDR10+, Dolby Vision, both with Dolby Vision, HLG; 0 for none) and
// the bit of a row.
int HdrRowOfFeatures(quint32 features);
quint32 HdrBitOfRow(int row);
// Every HDR bit of the features word.
inline constexpr quint32 HdrBits = 0x100 | 0x200 | 0x400 | 0x800 | 0x20000 | 0x40000;
