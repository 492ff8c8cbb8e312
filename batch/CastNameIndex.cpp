/*
 * Maps the sort key of each name to its positions in the actor list and keeps a copy of the names
 * to detect changes. Sync compares that copy with the current list and either adds the new tail or
 * rebuilds everything; Find then needs one map lookup.
 */
#include "batch/CastNameIndex.h"

#include "collection/TextCollation.h"
#include "collection/UserLocale.h"

#include <QCollator>

#include <optional>

namespace {

// The sort key of the user's collation, from a collator of this thread.
QCollatorSortKey SortKey(const QString& text)
{
    // Each thread has its own collator, renewed when the user's locale differs.
    thread_local std::optional<QCollator> collator;
    const QLocale locale = UserLocale();
    if (!collator || collator->locale() != locale)
        collator = MakeUserCollator();
    return collator->sortKey(text);
}

} // namespace

void CastNameIndex::Build(std::vector<QString> names)
{
    m_locale = UserLocale();
    m_positions.clear();
    m_names = std::move(names);
    for (std::size_t i = 0; i < m_names.size(); ++i)
        m_positions.try_emplace(SortKey(m_names[i])).first->second.push_back(static_cast<int>(i));
}

void CastNameIndex::Sync(const TextArray& names)
{
    const std::vector<QString>& now = names.items();
    bool same = now.size() >= m_names.size() && m_locale == UserLocale();
    for (std::size_t i = 0; same && i < m_names.size(); ++i) {
        // The copies share their text until either is changed.
        if (now[i].constData() != m_names[i].constData()) {
            // Equal text in another buffer is adopted, so the next Sync can again compare pointers
            // alone.
            same = now[i] == m_names[i];
            m_names[i] = now[i];
        }
    }
    if (!same) {
        Build(now);
        return;
    }
    for (std::size_t i = m_names.size(); i < now.size(); ++i)
        Add(static_cast<int>(i), now[i]);
}

const std::vector<int>& CastNameIndex::Find(const QString& name) const
{
    // Find returns a reference, so the empty answer must outlive the call.
    static const std::vector<int> none;
    const auto found = m_positions.find(SortKey(name));
    return found == m_positions.end() ? none : found->second;
}

void CastNameIndex::Added(int position, const QString& name)
{
    // Any other position is ignored, which keeps m_names parallel to the list; the next Sync
    // catches up.
    if (position == Size())
        Add(position, name);
}

void CastNameIndex::Add(int position, const QString& name)
{
    m_names.push_back(name);
    m_positions.try_emplace(SortKey(name)).first->second.push_back(position);
}
