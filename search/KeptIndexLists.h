#pragma once
// The numbers of the store's comma lists of indexes (cast, directors,
// writers, composers), read once and kept between searches. Each list keeps
// the text it was read from (sharing its data): an edited or replaced text
// gets new data and is read again on its next use, an unchanged one costs a
// pointer comparison. Two reading rules: index lists (digits make a number,
// a comma ends it, any other character is skipped) and number lists (each
// non-empty part between commas read as TextToInt reads it, as tags are).
// User-interface thread only, like the search engine: Refresh splits its
// work across cores and returns when every part has ended.
#include "collection/CheckedArray.h"
#include "search/KeptBlocks.h"

#include <QString>
#include <span>
#include <vector>

class KeptIndexLists
{
public:
    enum class Rule { Indexes, Numbers };
    KeptIndexLists(const TextArray& texts, Rule rule);

    // The numbers of element index, in order; valid until the next call.
    std::span<const qint64> At(int index);

    // Reads every list anew on all cores where most were never read (the
    // first search over a collection); edited lists are read again by At.
    void Refresh();
    // Makes every list current (the stale ones found and read again on all
    // cores); until the next edit of a text or call of At, Current then
    // reads them from any thread.
    void MakeCurrent();
    std::span<const qint64> Current(int index) const;

private:
    struct Entry
    {
        QString source;
        qint32 begin = 0;
        qint32 count = -1; // -1: never read
    };
    // A block's numbers lie in list order.
    struct Block
    {
        std::vector<Entry> entries;
        std::vector<qint64> numbers;
        std::size_t unused = 0; // numbers of lists read again since the block was read whole
    };

    std::size_t Count() const { return static_cast<std::size_t>(m_texts->size()); }
    // Counts the blocks for the texts.
    void Fit();
    // Whether list offset of the block was never read.
    static bool NeverRead(const Block& block, std::size_t offset);
    // Whether it was never read or its text is not the store's; first is
    // the block's first list.
    bool Stale(const Block& block, std::size_t first, std::size_t offset) const;
    // Reads text into entry, its numbers at the end of numbers.
    void Read(Entry& entry, const QString& text, std::vector<qint64>& numbers) const;
    // Reads every list of the block anew, in order, in memory of its own.
    void ReadBlock(Block& block, std::size_t first, std::size_t elements);
    // Reads the list anew (or the whole block, when the block is mostly
    // lists read again).
    void Reread(Block& block, std::size_t first, std::size_t offset, std::size_t elements);
    // Reads block index whole where most of its lists are stale (everyStale:
    // else the stale ones; without it, where most were never read).
    void RefreshBlock(std::size_t index, bool everyStale);
    // RefreshBlock on every block, on all cores.
    void RefreshBlocks(bool everyStale);

    const TextArray* m_texts;
    Rule m_rule;
    KeptBlocks<Block> m_blocks;
};

// The kept lists of one text column of the store.
KeptIndexLists& KeptIndexListsOf(const TextArray& texts, KeptIndexLists::Rule rule = KeptIndexLists::Rule::Indexes);
// Drops every kept list (for a closed collection).
void ClearKeptIndexLists();
