#pragma once
// Texts (views into texts that outlive the table) to the index given with
// the first insertion of each, in one flat array probed in order: a look-up
// of a text that is not there reads one or two neighbouring slots, not a
// chain of nodes spread over the memory, which at 100,000 texts is what a
// look-up costs.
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
        m_count = 0;
    }
    void Reserve(size_t count)
    {
        if (count * 2 > m_slots.size())
            Rehash(count * 2);
    }
    // Keeps the index when the text is not there yet.
    void Insert(QStringView text, int index)
    {
        Reserve(m_count + 1);
        const size_t hash = qHash(text);
        size_t at = hash & (m_slots.size() - 1);
        for (;; at = (at + 1) & (m_slots.size() - 1)) {
            Slot& slot = m_slots[at];
            if (slot.index < 0) {
                slot = {text, hash, index};
                ++m_count;
                return;
            }
            if (slot.hash == hash && slot.text == text)
                return;
        }
    }
    // The index kept for the text, or -1.
    int Find(QStringView text) const
    {
        if (m_count == 0)
            return -1;
        const size_t hash = qHash(text);
        for (size_t at = hash & (m_slots.size() - 1);; at = (at + 1) & (m_slots.size() - 1)) {
            const Slot& slot = m_slots[at];
            if (slot.index < 0)
                return -1;
            if (slot.hash == hash && slot.text == text)
                return slot.index;
        }
    }

private:
    struct Slot
    {
        QStringView text;
        size_t hash = 0;
        int index = -1;
    };
    // A power of two of at least the given size (and 16); the table is
    // never more than half full, so every probe ends at an empty slot.
    void Rehash(size_t least)
    {
        size_t size = 16;
        while (size < least)
            size *= 2;
        std::vector<Slot> old;
        old.swap(m_slots);
        m_slots.assign(size, Slot());
        for (const Slot& slot : old) {
            if (slot.index < 0)
                continue;
            size_t at = slot.hash & (size - 1);
            while (m_slots[at].index >= 0)
                at = (at + 1) & (size - 1);
            m_slots[at] = slot;
        }
    }

    std::vector<Slot> m_slots;
    size_t m_count = 0;
};
