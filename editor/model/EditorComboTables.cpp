/*
 * Turns the vocabulary tables, the language texts and the store's custom lists into rows of text
 * and value for the editor's combo boxes, and translates between a stored value and a row in both
 * directions. BuildComboTables runs BuildComboRows for each combo; RowOfValue and ValueOfRow then
 * work on the finished rows. Some combos store the row number itself, others need a search;
 * RowIsValue holds that split and must agree with the way BuildComboRows fills the rows.
 */
#include "editor/model/EditorComboTables.h"

#include "editor/model/EditorControlIds.h"

#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "collection/MovieStore.h"
#include "vocabulary/MediaTables.h"
#include "vocabulary/VideoTables.h"

namespace {
constexpr int kNoneText = 1094;         // "None"
constexpr int kTypeAnythingText = 1163; // "<< type anything here >>"

// HDR rows 1-6: their text numbers and features bits.
constexpr std::array<int, 6> kHdrTexts = {2508, 2509, 2510, 2517, 2518, 2511};
// The rows are also the order in which the features word's HDR bits are
// looked for.
constexpr std::array<quint32, 6> kHdrRowBits = {0x100, 0x200, 0x400, 0x20000, 0x40000, 0x800};

// Row 0 "<Not specified>", then rows 1 .. count-1 from text base + row.
ComboRows NumberedRows(int textBase, int count, bool rowZeroNotSpecified = true)
{
    ComboRows rows;
    for (int i = 0; i < count; ++i) {
        const int number = i == 0 && rowZeroNotSpecified ? SharedText::NotSpecified : textBase + i;
        rows.push_back({GetText(number), i});
    }
    return rows;
}

ComboRows TableRows(TextTable names, qint32 step = 1)
{
    ComboRows rows;
    rows.push_back({GetText(SharedText::NotSpecified), 0});
    // Entry 0 of the table is never shown, since row 0 has its language text instead.
    for (int i = 1; i < static_cast<int>(names.size()); ++i)
        rows.push_back({names[i].toString(), i * step});
    return rows;
}

bool RowIsValue(EditorCombo combo)
{
    // A combo may stand here only if row n carries value n without gaps. Service, cinema and
    // version leave out empty names, aspect ratio has its own order and container values are
    // scaled, so their value is no position.
    switch (combo) {
    case EditorCombo::Source:
    case EditorCombo::Medium:
    case EditorCombo::Case:
    case EditorCombo::Colour:
    case EditorCombo::Status:
    case EditorCombo::VideoSystem:
    case EditorCombo::Region:
    case EditorCombo::Hdr:
    case EditorCombo::BitDepth:
    case EditorCombo::Resolution:
        return true;
    default:
        return false;
    }
}
} // namespace

int ComboControlId(EditorCombo combo)
{
    using namespace EditorId;
    // Listed in the order of EditorCombo, because the enum value is the index; a new combo needs
    // its number at the same place here.
    static constexpr std::array<int, EditorComboCount> ids = {
        SourceCombo,   ServiceCombo, CinemaCombo,      FrameRateCombo, HdrCombo,        BitDepthCombo,
        VideoSystemCombo, RegionCombo, VersionCombo,   StatusCombo,    MediumCombo,     CaseCombo,
        AspectRatioCombo, CodecCombo,  ContainerCombo, ColourCombo,    Resolution};
    return ids[static_cast<int>(combo)];
}

ComboRows BuildComboRows(EditorCombo combo)
{
    const MovieStore& s = Store();
    ComboRows rows;
    switch (combo) {
    case EditorCombo::Source:
        return NumberedRows(SourceTexts.textBase, static_cast<int>(SourceNames.size()));
    case EditorCombo::Service:
        // The value stays i when an earlier service is skipped: if only service 2 has no text,
        // service 3 sits in row 2 with value 3.
        for (int i = 0; i < static_cast<int>(StreamingServiceNames.size()); ++i) {
            const QString text = GetText(i == 0 ? SharedText::NotSpecified : StreamingServiceTexts.textBase + i);
            if (!text.isEmpty())
                rows.push_back({text, i});
        }
        return rows;
    case EditorCombo::Cinema:
        for (int i = 0; i < static_cast<int>(CinemaNames.size()); ++i) {
            QString text;
            // Cinemas from FirstCustomCinema on take their names from the store's list, starting
            // at its slot 0. An empty name drops the row but shifts no value.
            if (i == 0)
                text = GetText(SharedText::NotSpecified);
            else if (i >= FirstCustomCinema)
                text = s.customTheaters[static_cast<std::size_t>(i - FirstCustomCinema)];
            else
                text = CinemaNames[i].toString();
            if (!text.isEmpty())
                rows.push_back({text, i});
        }
        return rows;
    case EditorCombo::FrameRate:
        return TableRows(FrameRateNames);
    case EditorCombo::Hdr:
        rows.push_back({GetText(kNoneText), 0});
        for (std::size_t i = 0; i < kHdrTexts.size(); ++i)
            rows.push_back({GetText(kHdrTexts[i]), static_cast<qint32>(i + 1)});
        return rows;
    case EditorCombo::BitDepth:
        rows.push_back({GetText(SharedText::Unknown), 0});
        for (int i = 1; i < static_cast<int>(BitDepthNames.size()); ++i)
            rows.push_back({GetText(BitDepthTexts.textBase + i), i});
        return rows;
    case EditorCombo::VideoSystem:
        return NumberedRows(VideoStandardTexts.textBase, static_cast<int>(VideoStandardNames.size()));
    case EditorCombo::Region:
        return NumberedRows(DiscRegionTexts.textBase, static_cast<int>(DiscRegionNames.size()));
    case EditorCombo::Version:
        // The blank first row stands for no edition, which puts edition 0 in row 1. Custom
        // editions keep the value FirstCustomEdition + k even when one before them is empty.
        rows.push_back({QString(), NoEdition});
        for (int i = 0; i < static_cast<int>(EditionNames.size()); ++i)
            rows.push_back({GetText(EditionTexts.textBase + i), i});
        for (int k = 0; k < CustomEditionCount; ++k)
            if (!s.customVersions[static_cast<std::size_t>(k)].isEmpty())
                rows.push_back({s.customVersions[static_cast<std::size_t>(k)], FirstCustomEdition + k});
        return rows;
    case EditorCombo::Status:
        for (int i = 0; i < static_cast<int>(SeriesStatusNames.size()); ++i)
            rows.push_back({GetText(SeriesStatusTexts.textBase + i), i});
        return rows;
    case EditorCombo::Medium:
        return NumberedRows(MediaTypeTexts.textBase, static_cast<int>(MediaTypeNames.size()));
    case EditorCombo::Case:
        return NumberedRows(CaseTypeTexts.textBase, static_cast<int>(CaseTypeNames.size()));
    case EditorCombo::AspectRatio:
        rows.push_back({GetText(SharedText::NotSpecified), AspectRatioOrder[0]});
        for (int i = 1; i < static_cast<int>(AspectRatioOrder.size()); ++i)
            rows.push_back({AspectRatioNames[AspectRatioOrder[i]].toString(), AspectRatioOrder[i]});
        return rows;
    case EditorCombo::Codec:
        return TableRows(VideoCodecNames);
    case EditorCombo::Container:
        // Container values are multiples of 100: row 3 has the value 300, and row 0 keeps 0.
        rows = NumberedRows(ContainerTexts.textBase, static_cast<int>(ContainerNames.size()));
        for (ComboRow& row : rows)
            row.value *= 100;
        return rows;
    case EditorCombo::Colour:
        return NumberedRows(ColorTypeTexts.textBase, static_cast<int>(ColorTypeNames.size()));
    case EditorCombo::Resolution:
        for (int i = 0; i < static_cast<int>(ResolutionNames.size()); ++i)
            rows.push_back({ResolutionNames[i].toString(), i});
        // The prompt's value is its own row, one past the last name, so the rule of RowIsValue
        // holds for it too.
        rows.push_back({GetText(kTypeAnythingText), static_cast<qint32>(ResolutionNames.size())});
        return rows;
    }
    return rows;
}

ComboTables BuildComboTables()
{
    // The tables are a snapshot, to be built again when the language or the store's custom lists
    // change.
    ComboTables tables;
    for (int i = 0; i < EditorComboCount; ++i)
        tables[static_cast<std::size_t>(i)] = BuildComboRows(static_cast<EditorCombo>(i));
    return tables;
}

int RowOfValue(EditorCombo combo, const ComboRows& rows, qint32 value)
{
    const int count = static_cast<int>(rows.size());
    if (RowIsValue(combo))
        return value >= 0 && value < count ? value : -1;
    for (int row = 0; row < count; ++row)
        if (rows[static_cast<std::size_t>(row)].value == value)
            return row;
    // A stored service or cinema whose row was left out for an empty name shows row 0 instead of
    // no selection.
    const bool rowZeroByDefault = combo == EditorCombo::FrameRate || combo == EditorCombo::Service
                                  || combo == EditorCombo::Cinema;
    return rowZeroByDefault && count > 0 ? 0 : -1;
}

qint32 ValueOfRow(const ComboRows& rows, int row)
{
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return 0;
    return rows[static_cast<std::size_t>(row)].value;
}

int HdrRowOfFeatures(quint32 features)
{
    // One row is chosen even when several bits are set: 0x20800 gives row 4, because 0x20000 is
    // tried before 0x800.
    for (std::size_t i = 0; i < kHdrRowBits.size(); ++i)
        if (features & kHdrRowBits[i])
            return static_cast<int>(i + 1);
    return 0;
}

quint32 HdrBitOfRow(int row)
{
    // Row n takes entry n - 1 of the list, so row 4 gives 0x20000; row 0 and rows out of range
    // give 0.
    return row >= 1 && row <= static_cast<int>(kHdrRowBits.size()) ? kHdrRowBits[static_cast<std::size_t>(row - 1)]
                                                                    : 0;
}
