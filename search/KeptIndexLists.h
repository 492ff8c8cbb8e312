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

#include <QString>
#include <span>
#include <vector>

class KeptIndexLists
{
public:
    enum class Rule { Indexes, Numbers };
    KeptIndexLists(const TextArray& texts, Rule rule) : m_texts(&texts), m_rule(rule) {}

    // The numbers of element index, in order; valid until the next call.
    std::span<const qint64> At(int index);

    // Reads every list anew on all cores when most were never read (the
    // first search over a collection); edited lists are read again by At.
    void Refresh();
    // Makes every list current (the stale ones found on all cores, then read
    // again); until the next edit of a text or call of At, Current then
    // reads them from any thread.
    void MakeCurrent();
    std::span<const qint64> Current(int index) const;

private:
    struct Entry
    {
        QString source;
        qint32 begin = 0;
        qint32 count = 0;
    };
    bool Stale(std::size_t index) const;
    // Reads text into entry, its numbers at the end of numbers.
    void Read(Entry& entry, const QString& text, std::vector<qint64>& numbers) const;
    // Reads every list of the store anew, in order, on all cores.
    void ReadAll();

    const TextArray* m_texts;
    Rule m_rule;
    std::vector<Entry> m_entries;
    std::vector<qint64> m_numbers;
    std::size_t m_unused = 0; // numbers of lists read again since
};

// The kept lists of one text column of the store.
KeptIndexLists& KeptIndexListsOf(const TextArray& texts, KeptIndexLists::Rule rule = KeptIndexLists::Rule::Indexes);
// Drops every kept list (for a closed collection).
void ClearKeptIndexLists();
