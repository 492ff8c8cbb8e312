#pragma once
// Lower-cased copies of the store's texts, kept between searches so that a
// search does not lower-case every field it reads again. Each copy keeps the
// text it was made from (sharing its data): a text that is edited or
// replaced gets new data, so its copy is made again on its next use, and an
// unchanged text costs one pointer comparison. Any text array of the store
// (a column or a names list) can be asked for. User-interface thread only,
// like the search engine (Refresh splits its work across cores and returns
// when every part has ended).
#include "collection/CheckedArray.h"
#include "search/KeptBlocks.h"

#include <QString>
#include <vector>

class LoweredColumn
{
public:
    // lower: lower-cased copies; else copies as stored.
    LoweredColumn(const TextArray& texts, bool lower);

    // The lower-cased (or plain) copy of element index.
    const QString& At(int index);

    const TextArray& Texts() const { return *m_texts; }

    // Makes every missing or stale copy, on all cores (each block of
    // elements by one thread); until the next edit of a text or call of At,
    // Current then reads them from any thread.
    void Refresh();
    // Whether most copies were never made (a first search over the texts).
    bool MostlyMissing() const;
    const QString& Current(int index) const
    {
        const std::size_t at = static_cast<std::size_t>(index);
        return m_blocks[m_blocks.BlockOf(at)][m_blocks.OffsetOf(at)].lowered;
    }

    // The text lower-cased as QString::toLower does, in a copy of its own
    // (never shared with the text), with a quick path for plain ASCII.
    static QString Lowered(const QString& text);

private:
    struct Entry
    {
        QString source;
        QString lowered;
    };
    using Block = std::vector<Entry>;

    std::size_t Count() const { return static_cast<std::size_t>(m_texts->size()); }
    // Counts the blocks for the texts.
    void Fit();
    // Makes the copy of element offset of block current (giving the block
    // room for its elements first).
    const QString& Make(std::size_t block, std::size_t offset);

    const TextArray* m_texts;
    bool m_lower;
    KeptBlocks<Block> m_blocks;
};

// The kept lower-cased copies of one text array of the store.
LoweredColumn& LoweredTextsOf(const TextArray& texts);
// The kept plain copies of one text array of the store.
LoweredColumn& CopiedTextsOf(const TextArray& texts);
// Drops every kept copy, joined ones (search/JoinedTexts) too (for a
// closed collection).
void ClearLoweredTexts();
