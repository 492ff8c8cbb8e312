#pragma once
// Collation keys of texts for the sorts of one thread: each key text is
// turned into a QCollatorSortKey of the user's collation once and kept, so
// sorting the same list again (another direction, after an edit, another
// column sharing texts) only looks its keys up. The keys are dropped when the
// user's locale changes or when the cache outgrows the sorts that use it.
#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <QString>
#include <unordered_map>
#include <vector>

class CollationKeyCache
{
public:
    // The cache of the calling thread, made for the current UserLocale().
    static CollationKeyCache& ForThisThread();

    // The key of a text; valid until the next call of Prepare.
    const QCollatorSortKey& Key(const QString& text);
    // Called before a sort of `count` texts: keeps the cache within bounds.
    void Prepare(int count);
    void Clear()
    {
        m_keys.clear();
        m_ranks.clear();
    }
    int Size() const { return static_cast<int>(m_keys.size()); }

    // The collation ranks of the last sort of one kind, by item (a movie
    // index): the key text each item had and its rank among that sort's
    // texts (-1 for an item not sorted). A later sort whose items all still
    // have the same texts orders them by these ranks without collating.
    struct ItemRanks
    {
        std::vector<QString> texts;
        std::vector<int> ranks;
    };
    ItemRanks& RanksOf(int kind);

private:
    explicit CollationKeyCache(const QLocale& locale);

    QLocale m_locale;
    QCollator m_collator;
    std::unordered_map<QString, QCollatorSortKey> m_keys;
    std::unordered_map<int, ItemRanks> m_ranks;
};
