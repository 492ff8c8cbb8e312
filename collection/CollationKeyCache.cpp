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
    auto found = m_keys.find(text);
    if (found == m_keys.end())
        found = m_keys.emplace(text, m_collator.sortKey(text)).first;
    return found->second;
}

void CollationKeyCache::Prepare(int count)
{
    // Room for every key of a few sorts of this size; beyond that the old
    // keys go, so edits and other lists cannot make the cache grow forever.
    if (m_keys.size() > static_cast<std::size_t>(4) * static_cast<std::size_t>(count) + 20000)
        m_keys.clear();
    m_keys.reserve(m_keys.size() + static_cast<std::size_t>(count));
}
