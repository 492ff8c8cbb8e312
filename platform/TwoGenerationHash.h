#pragma once

#include <QHash>

#include <utility>

// A bounded look-up table that never forgets everything at once: entries go
// into the newer of two tables; when it is full, it becomes the older one and
// the oldest entries go. A hit in the older table moves the entry back into
// the newer one, so what is still in use survives the turn. The entries that
// go are freed a few at each later insert, so a frame that turns the tables
// costs no more than any other (freeing thousands of laid-out texts at once
// takes milliseconds). At most twice the limit is found, three times it held.
template<typename Key, typename Value>
class TwoGenerationHash
{
public:
    explicit TwoGenerationHash(qsizetype limit = 4096) : m_limit(limit > 0 ? limit : 1) {}
    // The position of the next entry to free points into the object's own
    // table, so copies and moves take it up again from their table.
    TwoGenerationHash(const TwoGenerationHash& other)
        : m_limit(other.m_limit), m_recent(other.m_recent), m_older(other.m_older), m_retired(other.m_retired)
    {
        RestartFreeing();
    }
    TwoGenerationHash(TwoGenerationHash&& other) noexcept
        : m_limit(other.m_limit)
        , m_recent(std::move(other.m_recent))
        , m_older(std::move(other.m_older))
        , m_retired(std::move(other.m_retired))
    {
        RestartFreeing();
        other.m_retired = {};
    }
    TwoGenerationHash& operator=(TwoGenerationHash other) noexcept
    {
        m_limit = other.m_limit;
        m_recent = std::move(other.m_recent);
        m_older = std::move(other.m_older);
        m_retired = std::move(other.m_retired);
        RestartFreeing();
        other.m_retired = {};
        return *this;
    }

    // The value kept for the key, or nullptr. Valid until the next Insert.
    Value* Find(const Key& key)
    {
        auto recent = m_recent.find(key);
        if (recent != m_recent.end())
            return &recent.value();
        auto older = m_older.find(key);
        if (older == m_older.end())
            return nullptr;
        Value value = std::move(older.value());
        m_older.erase(older);
        return &Insert(key, std::move(value));
    }

    Value& Insert(const Key& key, Value value)
    {
        if (m_recent.size() >= m_limit && !m_recent.contains(key)) {
            // The older table holds at most the limit, and the newer one
            // took at least the limit's inserts to fill, each freeing
            // kFreedPerInsert: the entries retired at the last turn are gone.
            m_retired = std::move(m_older);
            RestartFreeing();
            m_older = std::move(m_recent);
            m_recent = {};
        } else {
            m_older.remove(key);
        }
        if (!m_retired.isEmpty()) {
            for (int i = 0; i < kFreedPerInsert && m_retiredNext != m_retired.end(); ++i)
                m_retiredNext = m_retired.erase(m_retiredNext);
            if (m_retired.isEmpty())
                m_retired = {};
        }
        return m_recent.insert(key, std::move(value)).value();
    }

    void Clear()
    {
        m_recent.clear();
        m_older.clear();
        m_retired = {};
    }

    qsizetype Size() const { return m_recent.size() + m_older.size(); }
    // Entries that went and are still to be freed.
    qsizetype Retired() const { return m_retired.size(); }

private:
    static constexpr int kFreedPerInsert = 2;

    // Only a table with entries is asked for its start: asking an empty one
    // would make it allocate.
    void RestartFreeing()
    {
        if (!m_retired.isEmpty())
            m_retiredNext = m_retired.begin();
    }

    qsizetype m_limit;
    QHash<Key, Value> m_recent;
    QHash<Key, Value> m_older;
    QHash<Key, Value> m_retired;
    typename QHash<Key, Value>::iterator m_retiredNext; // valid while m_retired has entries
};
