#pragma once
// A person list being cleaned up by a maintenance job, kept apart from the
// store so that a worker can change it while the store stays as it was: the
// names (and for actors the keys) as they stand now, and for every position
// of the list the job started from the position it has now. The movies'
// reference lists are rewritten from that map once, on the user-interface
// thread, when the job hands its result over (ApplyTo...).
#include "collection/CheckedArray.h"

#include <QString>
#include <vector>

class PersonListMerge
{
public:
    // The list as the job starts; keys may be shorter than names (missing
    // keys count as empty) or empty for a list without keys.
    PersonListMerge(const TextArray& names, const TextArray& keys);

    int Count() const { return m_names.size(); }
    const TextArray& Names() const { return m_names; }
    const TextArray& Keys() const { return m_keys; }
    const QString& Name(int i) const { return m_names[i]; }
    const QString& Key(int i) const { return m_keys[i]; }
    void SetKey(int i, const QString& key) { m_keys[i] = key; }

    // The person at gone leaves the list; whatever referred to it refers to
    // the person now at kept, and the later persons move down by one.
    void Merge(int gone, int kept);
    // The person at position leaves the list and nothing refers to it any
    // more (references to it are dropped).
    void Remove(int position);

    // The position now held by the person that stood at original; -1 when
    // it was removed.
    int CurrentOf(int original) const;

    // One movie's ","-joined reference list of the starting positions,
    // rewritten to the current ones; with voice, an entry at or above the
    // voice offset keeps the offset on top. Entries outside the starting
    // list stay as they are; a removed person's entries go. True when the
    // text changed.
    bool MapReferences(QString& ids, bool voice) const;

private:
    TextArray m_names;
    TextArray m_keys;
    std::vector<int> m_current; // by starting position
};

// Writes the list into the store: its names (and keys, when keys is given)
// replace the store's list, and each movie's reference text in column is
// mapped from its text in originalColumn (the column as the job started,
// one text per movie); a text is written only when it differs. The cast's
// characters need no change: no cast entry is dropped by a merge, and a
// removed person had no entry. User-interface thread only.
void ApplyPersonMerge(const PersonListMerge& merge, TextArray& names, TextArray* keys, TextArray& column,
                      const TextArray& originalColumn, bool voice);
