#pragma once
// The duplicates finder's pass, free of widgets: the pairs of titles that
// match by lower-cased title or by IMDb id, offered one at a time in the
// order (d ascending, then i descending from the last slot down to d + 1),
// the user's answer to each, and the removals, which wait for the end of the
// pass and then go in one batch, so that no index moves under the pass.
// Locked titles are removed only on an explicit answer: without asking they
// are kept and counted. User-interface thread only.
#include <optional>
#include <vector>

struct DuplicatePair
{
    int left = -1;  // the lower index
    int right = -1;
};

enum class DuplicateAnswer {
    KeepLeft = 1,  // the right title goes
    KeepBoth = 2,
    KeepRight = 3, // the left title goes
};

class DuplicatesFinder
{
public:
    // Reads the titles and ids of the store as they are now.
    DuplicatesFinder(bool byTitles, bool byImdbId, bool withoutAsking);

    // The next pair waiting for an answer, none when the pass is over.
    // Without asking, every pair is answered KeepLeft here (a locked right
    // title is kept and counted) and none is returned.
    std::optional<DuplicatePair> NextPair();
    // Answers the pair NextPair returned last.
    void Answer(DuplicateAnswer answer);

    // Titles chosen for removal so far, ascending.
    std::vector<int> ChosenForRemoval() const;
    // Titles kept because they were locked and nobody was asked.
    int LockedKept() const { return m_lockedKept; }

    // Removes the chosen titles in one batch: deleted (later titles move up)
    // when renumber is set, else their slots are emptied. Returns how many;
    // sets DatabaseModified when any. The finder is spent afterwards.
    int RemoveChosen(bool renumber);

private:
    void BuildCandidates();
    bool Removed(int movie) const { return m_removed[movie]; }

    // Each slot's next higher slot with an equal key, -1 for none: the
    // slots of one key form a chain in ascending order.
    using KeyChains = std::vector<int>;
    static void AddLaterInChain(const KeyChains& chains, int slot, std::vector<int>& out);

    bool m_byTitles;
    bool m_byImdbId;
    bool m_withoutAsking;
    int m_slotCount = 0;
    KeyChains m_sameTitle; // by lower-cased title
    KeyChains m_sameId;
    std::vector<bool> m_removed;
    int m_left = -1;
    std::vector<int> m_candidates; // of m_left, descending; next at the back
    std::optional<DuplicatePair> m_waiting;
    int m_lockedKept = 0;
};
