#include "collection/CollationKeyCache.h"

#include "collection/TextCollation.h"
#include "collection/UserLocale.h"

#include <memory>

CollationKeyCache::CollationKeyCache(const QLocale& locale) : m_locale(locale), m_collator(MakeUserCollator())
{
}

CollationKeyCache& CollationKeyCache::ForThisThread()
{
    thread_local std::unique_ptr<CollationKeyCache> cache;
    const QLocale locale = UserLocale();
    if (!cache || cache->m_locale != locale)
        cache.reset(new CollationKeyCache(locale));
    return *cache;
}

const QCollatorSortKey& CollationKeyCache::Key(const QString& text)
{
    // Collates only when the text is new; one hash look-up either way.
    struct Collated
    {
        const QCollator& collator;
        const QString& text;
        operator QCollatorSortKey() const { return collator.sortKey(text); }
    };
    return m_keys.try_emplace(text, Collated{m_collator, text}).first->second;
}

CollationKeyCache::ItemRanks& CollationKeyCache::RanksOf(int kind)
{
    // A few kinds (columns) are kept; switching among more starts afresh.
    if (m_ranks.size() >= 8 && m_ranks.find(kind) == m_ranks.end())
        m_ranks.clear();
    return m_ranks[kind];
}

void CollationKeyCache::Prepare(int count)
{
    // Room for every key of a few sorts of this size; beyond that the old
    // keys go, so edits and other lists cannot make the cache grow forever.
    if (m_keys.size() > static_cast<std::size_t>(4) * static_cast<std::size_t>(count) + 20000)
        m_keys.clear();
    m_keys.reserve(m_keys.size() + static_cast<std::size_t>(count));
}
