#include "editor/model/DuplicatesFinder.h"

#include "collection/MovieStore.h"
#include "collection/RecordBatches.h"
#include "collection/RecordOperations.h"

#include <algorithm>

void DuplicatesFinder::KeyGroups::Build(const std::vector<QString>& keys)
{
    const int n = static_cast<int>(keys.size());
    QHash<QString, int> groupOfKey;
    groupOfKey.reserve(n);
    groupOfSlot.assign(n, -1);
    std::vector<int> sizes;
    for (int i = 0; i < n; ++i) {
        if (keys[i].isEmpty())
            continue;
        auto at = groupOfKey.find(keys[i]);
        if (at == groupOfKey.end()) {
            at = groupOfKey.insert(keys[i], static_cast<int>(sizes.size()));
            sizes.push_back(0);
        }
        groupOfSlot[i] = *at;
        ++sizes[*at];
    }
    offsets.assign(sizes.size() + 1, 0);
    for (size_t g = 0; g < sizes.size(); ++g)
        offsets[g + 1] = offsets[g] + sizes[g];
    members.assign(offsets.back(), 0);
    std::vector<int> filled(offsets.begin(), offsets.end() - 1);
    for (int i = 0; i < n; ++i)
        if (groupOfSlot[i] >= 0)
            members[filled[groupOfSlot[i]]++] = i;
}

void DuplicatesFinder::KeyGroups::AddMembersAbove(int slot, std::vector<int>& out) const
{
    const int g = groupOfSlot[slot];
    if (g < 0)
        return;
    for (int k = offsets[g]; k < offsets[g + 1]; ++k)
        if (members[k] > slot)
            out.push_back(members[k]);
}

DuplicatesFinder::DuplicatesFinder(bool byTitles, bool byImdbId, bool withoutAsking)
    : m_byTitles(byTitles), m_byImdbId(byImdbId), m_withoutAsking(withoutAsking)
{
    const MovieStore& s = Store();
    const int n = s.SlotCount();
    m_titles.resize(n);
    m_ids.resize(n);
    m_removed.assign(n, false);
    for (int i = 0; i < n; ++i) {
        if (s.title[i].isEmpty())
            continue; // a free slot matches nothing
        m_titles[i] = s.title[i].toLower();
        m_ids[i] = s.imdbId[i];
    }
    if (m_byTitles)
        m_titleGroups.Build(m_titles);
    if (m_byImdbId)
        m_idGroups.Build(m_ids);
}

void DuplicatesFinder::BuildCandidates()
{
    m_candidates.clear();
    if (m_byTitles)
        m_titleGroups.AddMembersAbove(m_left, m_candidates);
    if (m_byImdbId)
        m_idGroups.AddMembersAbove(m_left, m_candidates);
    // Ascending without repeats: the back is the highest index, taken first.
    if (m_byTitles && m_byImdbId) {
        std::sort(m_candidates.begin(), m_candidates.end());
        m_candidates.erase(std::unique(m_candidates.begin(), m_candidates.end()), m_candidates.end());
    }
}

std::optional<DuplicatePair> DuplicatesFinder::NextPair()
{
    m_waiting.reset();
    const int n = static_cast<int>(m_titles.size());
    while (m_left < n) {
        if (m_left >= 0 && !Removed(m_left)) {
            while (!m_candidates.empty()) {
                const int i = m_candidates.back();
                m_candidates.pop_back();
                if (Removed(i))
                    continue;
                m_waiting = DuplicatePair{m_left, i};
                if (!m_withoutAsking)
                    return m_waiting;
                if (IsLocked(i))
                    ++m_lockedKept;
                else
                    m_removed[i] = true;
                m_waiting.reset();
            }
        }
        ++m_left;
        if (m_left < n && !Removed(m_left))
            BuildCandidates();
        else
            m_candidates.clear();
    }
    return std::nullopt;
}

void DuplicatesFinder::Answer(DuplicateAnswer answer)
{
    if (!m_waiting)
        return;
    const DuplicatePair pair = *m_waiting;
    m_waiting.reset();
    if (answer == DuplicateAnswer::KeepLeft) {
        m_removed[pair.right] = true;
    } else if (answer == DuplicateAnswer::KeepRight) {
        m_removed[pair.left] = true;
        m_candidates.clear(); // the left title is gone: the next one leads
    }
}

std::vector<int> DuplicatesFinder::ChosenForRemoval() const
{
    std::vector<int> chosen;
    for (int i = 0; i < static_cast<int>(m_removed.size()); ++i)
        if (m_removed[i])
            chosen.push_back(i);
    return chosen;
}

int DuplicatesFinder::RemoveChosen(bool renumber)
{
    std::vector<int> chosen = ChosenForRemoval();
    m_removed.assign(m_removed.size(), false);
    m_titles.clear();
    m_ids.clear();
    m_candidates.clear();
    m_waiting.reset();
    if (chosen.empty())
        return 0;
    const int count = static_cast<int>(chosen.size());
    if (renumber)
        DeleteRecords(std::move(chosen));
    else
        ClearRecords(std::move(chosen));
    DatabaseModified = 1;
    return count;
}
