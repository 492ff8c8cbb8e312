#include "editor/model/DuplicatesFinder.h"

#include "collection/MovieStore.h"
#include "collection/RecordBatches.h"
#include "collection/RecordOperations.h"
#include "editor/model/LowerCaseKeys.h"

#include <QString>

#include <algorithm>
#include <unordered_map>

namespace {

// The texts lie scattered over the heap: reading them in slot order waits
// on memory for each, so the text some slots ahead is fetched early.
constexpr int kPrefetchAhead = 16;

void PrefetchText(const std::vector<QString>& texts, int slot)
{
    if (slot < static_cast<int>(texts.size()))
        __builtin_prefetch(texts[static_cast<size_t>(slot)].constBegin()); // null for a null text: harmless
}

// Links slots of equal keys into chains, fed in ascending slot order: an
// open-addressing table, at most half full, maps a key's hash to the last
// slot seen with that key.
class ChainBuilder
{
public:
    explicit ChainBuilder(int slotCount)
    {
        while ((qint64(1) << m_bits) < 2 * qint64(slotCount))
            ++m_bits;
        m_table.resize(size_t(1) << m_bits);
    }

    // Starts chains over again, for slotCount slots.
    void Start(std::vector<int>& chains, int slotCount)
    {
        std::fill(m_table.begin(), m_table.end(), Entry{});
        chains.assign(static_cast<size_t>(slotCount), -1);
    }

    // Adds the slot with the key's hash; sameKey(a, b) compares the keys of
    // two slots whose hashes agree in their low half.
    template <typename SameKey>
    void Add(std::vector<int>& chains, int slot, quint64 hash, const SameKey& sameKey)
    {
        const auto tag = static_cast<quint32>(hash);
        const size_t mask = m_table.size() - 1;
        for (size_t at = static_cast<size_t>((hash * 0x9E3779B97F4A7C15ull) >> (64 - m_bits));;
             at = (at + 1) & mask) {
            Entry& entry = m_table[at];
            if (entry.last < 0) {
                entry = Entry{tag, slot};
                return;
            }
            if (entry.tag == tag && sameKey(entry.last, slot)) {
                chains[static_cast<size_t>(entry.last)] = slot;
                entry.last = slot;
                return;
            }
        }
    }

private:
    struct Entry
    {
        quint32 tag = 0;
        int last = -1;
    };
    int m_bits = 4;
    std::vector<Entry> m_table;
};

} // namespace

void DuplicatesFinder::AddLaterInChain(const KeyChains& chains, int slot, std::vector<int>& out)
{
    for (int next = chains[static_cast<size_t>(slot)]; next >= 0; next = chains[static_cast<size_t>(next)])
        out.push_back(next);
}

DuplicatesFinder::DuplicatesFinder(bool byTitles, bool byImdbId, bool withoutAsking)
    : m_byTitles(byTitles), m_byImdbId(byImdbId), m_withoutAsking(withoutAsking)
{
    const MovieStore& s = Store();
    const std::vector<QString>& titles = s.title.items();
    const std::vector<QString>& ids = s.imdbId.items();
    const int n = s.SlotCount();
    m_slotCount = n;
    m_removed.assign(static_cast<size_t>(n), false);
    if (!m_byTitles && !m_byImdbId)
        return;
    ChainBuilder builder(n);
    if (m_byTitles) {
        // Titles match when lower-cased alike. Simple titles are lowered as
        // they are hashed and compared; the others are lower-cased once.
        LowerCaseKeys keys;
        std::unordered_map<int, QString> lowered;
        const auto loweredTitle = [&](int m) {
            const auto at = lowered.find(m);
            return at != lowered.end() ? at->second : titles[static_cast<size_t>(m)].toLower();
        };
        const auto sameTitle = [&](int a, int b) {
            if (!lowered.contains(a) && !lowered.contains(b))
                return keys.Same(titles[static_cast<size_t>(a)], titles[static_cast<size_t>(b)]);
            return loweredTitle(a) == loweredTitle(b);
        };
        builder.Start(m_sameTitle, n);
        for (int i = 0; i < n; ++i) {
            PrefetchText(titles, i + kPrefetchAhead);
            const QString& title = titles[static_cast<size_t>(i)];
            if (title.isEmpty())
                continue; // a free slot matches nothing
            quint64 hash = 0;
            if (!keys.Hash(title, hash))
                hash = LowerCaseKeys::HashAsIs(lowered.emplace(i, title.toLower()).first->second);
            builder.Add(m_sameTitle, i, hash, sameTitle);
        }
    }
    if (m_byImdbId) {
        const auto sameId = [&](int a, int b) { return ids[static_cast<size_t>(a)] == ids[static_cast<size_t>(b)]; };
        builder.Start(m_sameId, n);
        for (int i = 0; i < n; ++i) {
            PrefetchText(ids, i + kPrefetchAhead);
            const QString& id = ids[static_cast<size_t>(i)];
            if (!id.isEmpty() && !titles[static_cast<size_t>(i)].isEmpty())
                builder.Add(m_sameId, i, LowerCaseKeys::HashAsIs(id), sameId);
        }
    }
}

void DuplicatesFinder::BuildCandidates()
{
    m_candidates.clear();
    if (m_byTitles)
        AddLaterInChain(m_sameTitle, m_left, m_candidates);
    if (m_byImdbId)
        AddLaterInChain(m_sameId, m_left, m_candidates);
    // Ascending without repeats: the back is the highest index, taken first.
    if (m_byTitles && m_byImdbId) {
        std::sort(m_candidates.begin(), m_candidates.end());
        m_candidates.erase(std::unique(m_candidates.begin(), m_candidates.end()), m_candidates.end());
    }
}

std::optional<DuplicatePair> DuplicatesFinder::NextPair()
{
    m_waiting.reset();
    const int n = m_slotCount;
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
