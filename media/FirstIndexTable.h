#pragma once
// Texts (views into texts that outlive the table) to the index given with
// the first insertion of each. The slots probed hold only a part of each
// text's hash and the place of its entry, eight bytes a slot, in one flat
// array probed in order: a look-up of a text that is not there reads one or
// two neighbouring slots, not a chain of nodes spread over the memory, and
// reads a stored text only when the parts of the hashes agree. At 100,000
// texts, what a look-up costs is the memory it touches.
#include <QHashFunctions>
#include <QStringView>
#include <QtGlobal>
#include <vector>

class FirstIndexTable
{
public:
    void Clear()
    {
        m_slots.clear();
        m_entries.clear();
    }
    void Reserve(size_t count)
    {
        m_entries.reserve(count);
        if (count * 2 > m_slots.size())
            Rehash(count * 2);
    }
    // The hash a text is kept and looked up by.
    static size_t HashOf(QStringView text) { return qHash(text); }
    // Keeps the index when the text is not there yet.
    void Insert(QStringView text, int index) { Insert(text, HashOf(text), index); }
    // The same with the text's HashOf made beforehand (on another thread).
    void Insert(QStringView text, size_t hash, int index)
    {
        if ((m_entries.size() + 1) * 2 > m_slots.size())
            Rehash((m_entries.size() + 1) * 2);
        const quint32 tag = TagOf(hash);
        const size_t mask = m_slots.size() - 1;
        for (size_t at = hash & mask;; at = (at + 1) & mask) {
            Slot& slot = m_slots[at];
            if (slot.entry < 0) {
                slot = {tag, qint32(m_entries.size())};
                m_entries.push_back({text, hash, index});
                return;
            }
            if (slot.tag == tag && m_entries[size_t(slot.entry)].text == text)
                return;
        }
    }
    // Brings the slot where a text of this hash is looked for into the
    // cache: inserts of many texts, each slot far from the last, ask for
    // the slots of a few texts ahead.
    void Prefetch(size_t hash) const
    {
        if (!m_slots.empty())
            __builtin_prefetch(&m_slots[hash & (m_slots.size() - 1)]);
    }
    // The index kept for the text, or -1.
    int Find(QStringView text) const
    {
        if (m_entries.empty())
            return -1;
        const size_t hash = qHash(text);
        const quint32 tag = TagOf(hash);
        const size_t mask = m_slots.size() - 1;
        for (size_t at = hash & mask;; at = (at + 1) & mask) {
            const Slot& slot = m_slots[at];
            if (slot.entry < 0)
                return -1;
            if (slot.tag == tag) {
                const Entry& entry = m_entries[size_t(slot.entry)];
                if (entry.text == text)
                    return entry.index;
            }
        }
    }

private:
    struct Slot
    {
        quint32 tag = 0;
        qint32 entry = -1; // into m_entries; -1 for an empty slot
    };
    struct Entry
    {
        QStringView text;
        size_t hash = 0;
        int index = 0;
    };
    // The bits of the hash that the slot's place does not give.
    static quint32 TagOf(size_t hash) { return quint32(quint64(hash) >> 32) ^ quint32(hash); }

    // A power of two of at least the given size (and 16); the table is
    // never more than half full, so every probe ends at an empty slot.
    void Rehash(size_t least)
    {
        size_t size = 16;
        while (size < least)
            size *= 2;
        m_slots.assign(size, Slot());
        const size_t mask = size - 1;
        for (size_t e = 0; e < m_entries.size(); ++e) {
            size_t at = m_entries[e].hash & mask;
            while (m_slots[at].entry >= 0)
                at = (at + 1) & mask;
            m_slots[at] = {TagOf(m_entries[e].hash), qint32(e)};
        }
    }

    std::vector<Slot> m_slots;
    std::vector<Entry> m_entries;
};
