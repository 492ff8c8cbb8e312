#pragma once

#include <QHash>

// A bounded look-up table that never forgets everything at once: entries go
// into the newer of two tables; when it is full, it becomes the older one and
// the oldest entries go. A hit in the older table moves the entry back into
// the newer one, so what is still in use survives the turn. At most twice the
// limit is held; a frame that turns the tables costs no more than any other.
template<typename Key, typename Value>
class TwoGenerationHash
{
public:
    explicit TwoGenerationHash(qsizetype limit = 4096) : m_limit(limit > 0 ? limit : 1) {}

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
            m_older = std::move(m_recent);
            m_recent = {};
        } else {
            m_older.remove(key);
        }
        return m_recent.insert(key, std::move(value)).value();
    }

    void Clear()
    {
        m_recent.clear();
        m_older.clear();
    }

    qsizetype Size() const { return m_recent.size() + m_older.size(); }

private:
    qsizetype m_limit;
    QHash<Key, Value> m_recent;
    QHash<Key, Value> m_older;
};
