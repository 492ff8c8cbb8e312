/*
 * Implements the linear searches and bounds-checked look-ups shared by the vocabulary tables, and
 * lists the translatable tables in one place. Searches return the first match or -1; look-ups
 * return views of the table's own text, so nothing is copied.
 */
#include "vocabulary/VocabularyTable.h"

#include "vocabulary/AudioFormatTables.h"
#include "vocabulary/CountryTables.h"
#include "vocabulary/GenreTables.h"
#include "vocabulary/LanguageTables.h"
#include "vocabulary/MediaTables.h"
#include "vocabulary/VideoTables.h"

int FindCodeIndex(TextTable codes, QChar code)
{
    for (std::size_t i = 0; i < codes.size(); ++i) {
        // The size test must precede the character access, since an empty entry has no first
        // character.
        if (codes[i].size() == 1 && codes[i][0] == code)
            return static_cast<int>(i);
    }
    return -1;
}

int FindEntryIndex(TextTable table, QStringView text)
{
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i] == text)
            return static_cast<int>(i);
    }
    return -1;
}

int FindEntryIndexOr(TextTable table, QStringView text, int defaultIndex)
{
    const int index = FindEntryIndex(table, text);
    return index < 0 ? defaultIndex : index;
}

QStringView EntryOrUnknown(TextTable table, long long index)
{
    // The wide signed index lets negative numbers and large unsigned field values arrive unchanged
    // and fail this test. An empty table has no entry 0 to fall back on.
    if (index < 0 || index >= static_cast<long long>(table.size()))
        return table.empty() ? QStringView() : table[0];
    return table[index];
}

QStringView EntryOrEmpty(TextTable table, long long index)
{
    if (index < 0 || index >= static_cast<long long>(table.size()))
        return {};
    return table[index];
}

std::span<const TranslatedTable* const> TranslatedTablesInCopyOrder()
{
    // The array is static because the returned span refers to it after the call. A new
    // translatable table must be listed here, or CopyVocabularyTexts passes it by.
    static const TranslatedTable* const kOrder[] = {
        &BitDepthTexts,
        &AudioFormatTexts,
        &GenreTexts,
        &SourceTexts,
        &StreamingServiceTexts,
        &ContainerTexts,
        &MediaTypeTexts,
        &CaseTypeTexts,
        &ExtrasTexts,
        &LanguageNameTexts,
        &CountryNameTexts,
        &ColorTypeTexts,
        &VideoStandardTexts,
        &DiscRegionTexts,
        &EditionTexts,
        &SeriesStatusTexts,
    };
    return kOrder;
}
