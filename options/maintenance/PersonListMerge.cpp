/*
 * Keeps a shrinking copy of a person list together with a map from each original position to the
 * current one. Merge and Remove update names, keys and map in step; MapReferences then rewrites a
 * movie's id text through the map, and ApplyPersonMerge does so for a whole column. References
 * must therefore be original positions, not ones already mapped.
 */
#include "options/maintenance/PersonListMerge.h"

#include "collection/MovieStore.h"
#include "collection/TextUtilities.h"

#include <algorithm>

PersonListMerge::PersonListMerge(const TextArray& names, const TextArray& keys)
    : m_names(names), m_current(static_cast<std::size_t>(names.size()))
{
    // Missing keys become empty and surplus ones are dropped, so both lists can be cut at the same
    // position.
    m_keys.resize(names.size());
    for (int i = 0; i < names.size() && i < keys.size(); ++i)
        m_keys[i] = keys[i];
    for (std::size_t i = 0; i < m_current.size(); ++i)
        m_current[i] = static_cast<int>(i);
}

void PersonListMerge::Merge(int gone, int kept)
{
    // Taking out gone moves later entries down by one. With gone 2 and kept 5 the target is 4, and
    // original positions 2 and 5 both end there.
    const int target = kept > gone ? kept - 1 : kept;
    for (int& position : m_current) {
        if (position == gone)
            position = target;
        else if (position > gone)
            --position;
    }
    m_names.removeAt(gone);
    m_keys.removeAt(gone);
}

void PersonListMerge::Remove(int position)
{
    for (int& current : m_current) {
        // -1 marks a removed person; MapReferences drops references to it.
        if (current == position)
            current = -1;
        else if (current > position)
            --current;
    }
    m_names.removeAt(position);
    m_keys.removeAt(position);
}

int PersonListMerge::CurrentOf(int original) const
{
    return m_current.at(static_cast<std::size_t>(original));
}

bool PersonListMerge::MapReferences(QString& ids, bool voice) const
{
    if (ids.isEmpty())
        return false;
    RowArray refs;
    SplitToIdArray(ids, refs, QChar(','));
    RowArray mapped;
    mapped.reserve(refs.size());
    bool changed = false;
    for (qint32 signedRef : refs) {
        const quint32 ref = static_cast<quint32>(signedRef);
        const bool isVoice = voice && ref >= kVoiceRoleOffset;
        const quint32 person = isVoice ? ref - kVoiceRoleOffset : ref;
        // A reference beyond the original list names nobody here and is passed on unchanged.
        if (person >= m_current.size()) {
            mapped.append(signedRef);
            continue;
        }
        const int now = m_current[person];
        if (now < 0) {
            changed = true;
            continue;
        }
        const quint32 entry = static_cast<quint32>(now) + (isVoice ? kVoiceRoleOffset : 0);
        if (entry != ref)
            changed = true;
        mapped.append(static_cast<qint32>(entry));
    }
    if (changed)
        ids = JoinIds(mapped, QChar(','));
    return changed;
}

void ApplyPersonMerge(const PersonListMerge& merge, TextArray& names, TextArray* keys, TextArray& column,
                      const TextArray& originalColumn, bool voice)
{
    const int movies = std::min(column.size(), originalColumn.size());
    for (int m = 0; m < movies; ++m) {
        // Starts from the original text each time, so applying a merge again after a periodic save
        // does not map a reference twice.
        QString ids = originalColumn[m];
        merge.MapReferences(ids, voice);
        if (ids != column[m])
            column[m] = ids;
    }
    names = merge.Names();
    if (keys) {
        // Keys beyond the names (the writer tolerates them) are not kept:
        // they named nobody.
        *keys = merge.Keys();
    }
}
