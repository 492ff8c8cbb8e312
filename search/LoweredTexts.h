#pragma once
// Lower-cased copies of the store's texts, kept between searches so that a
// search does not lower-case every field it reads again. Each copy keeps the
// text it was made from (sharing its data): a text that is edited or
// replaced gets new data, so its copy is made again on its next use, and an
// unchanged text costs one pointer comparison. Any text array of the store
// (a column or a names list) can be asked for. User-interface thread only,
// like the search engine (Refresh splits its work across cores and returns
// when every part has ended). The copies are made in element order, so that
// a search reading them in movie order reads memory in order.
#include "collection/CheckedArray.h"

#include <QString>
#include <vector>

class LoweredColumn
{
public:
    // lower: lower-cased copies; else copies as stored.
    LoweredColumn(const TextArray& texts, bool lower) : m_texts(&texts), m_lower(lower) {}

    // The lower-cased (or plain) copy of element index.
    const QString& At(int index)
    {
        const QString& current = (*m_texts)[index];
        if (m_entries.size() != static_cast<std::size_t>(m_texts->size()))
            m_entries.resize(static_cast<std::size_t>(m_texts->size()));
        Entry& entry = m_entries[static_cast<std::size_t>(index)];
        if (entry.source.constData() != current.constData() || entry.source.size() != current.size()) {
            entry.source = current;
            entry.lowered = m_lower ? Lowered(current) : QString(current.constData(), current.size());
        }
        return entry.lowered;
    }

    const TextArray& Texts() const { return *m_texts; }

    // Makes every missing or stale copy, on all cores; until the next edit
    // of a text or call of At, Current then reads them from any thread.
    void Refresh();
    // Sizes the copies to the texts; then At may make the copies of
    // distinct elements on several threads at once.
    void Fit() { m_entries.resize(static_cast<std::size_t>(m_texts->size())); }
    // Whether most copies were never made (a first search over the texts).
    bool MostlyMissing() const { return m_entries.size() * 2 < static_cast<std::size_t>(m_texts->size()); }
    const QString& Current(int index) const { return m_entries[static_cast<std::size_t>(index)].lowered; }

    // The text lower-cased as QString::toLower does, in a copy of its own
    // (never shared with the text), with a quick path for plain ASCII.
    static QString Lowered(const QString& text);

private:
    struct Entry
    {
        QString source;
        QString lowered;
    };
    const TextArray* m_texts;
    bool m_lower;
    std::vector<Entry> m_entries;
};

// The kept lower-cased copies of one text array of the store.
LoweredColumn& LoweredTextsOf(const TextArray& texts);
// The kept plain copies of one text array of the store.
LoweredColumn& CopiedTextsOf(const TextArray& texts);
// Drops every kept copy, joined ones (search/JoinedTexts) too (for a
// closed collection).
void ClearLoweredTexts();
