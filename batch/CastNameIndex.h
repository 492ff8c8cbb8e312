#pragma once
// The actors of a name, found as the cast merge compares names (the user's
// collation of CompareTextUserLocale: case-insensitive, digits as numbers):
// every position of the actor list whose name compares equal, in list
// order, without comparing against the whole list. The keys are the
// collation's sort keys, made with a collator of the calling thread, so the
// index may be built on a worker and used on the user-interface thread.
//
// Sync brings it up to the actor list before use: names appended since are
// added; a list that changed otherwise (or a new user locale) is indexed
// anew. Added keeps it current as the merge appends.
#include "collection/MovieStore.h"

#include <QCollatorSortKey>
#include <QLocale>
#include <QString>

#include <map>
#include <vector>

class CastNameIndex
{
public:
    // Indexes these names (a copy of the actor names).
    void Build(std::vector<QString> names);
    void Sync(const TextArray& names);
    // The positions of the name's namesakes, ascending; valid until the
    // next call that changes the index.
    const std::vector<int>& Find(const QString& name) const;
    // The merge appended name at position (the end of the list).
    void Added(int position, const QString& name);

    int Size() const { return static_cast<int>(m_names.size()); }

private:
    struct KeyLess {
        bool operator()(const QCollatorSortKey& a, const QCollatorSortKey& b) const { return a.compare(b) < 0; }
    };
    void Add(int position, const QString& name);

    QLocale m_locale;
    std::vector<QString> m_names;
    std::map<QCollatorSortKey, std::vector<int>, KeyLess> m_positions;
};
