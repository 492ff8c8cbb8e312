#include "search/KeptIndexLists.h"

#include "collection/TextUtilities.h"

#include <map>
#include <memory>

void KeptIndexLists::Read(Entry& entry, const QString& text)
{
    entry.source = text;
    entry.begin = static_cast<qint32>(m_numbers.size());
    if (m_rule == Rule::Numbers) {
        const QStringView all(text);
        for (qsizetype start = 0; start < all.size();) {
            qsizetype comma = all.indexOf(QChar(','), start);
            if (comma < 0)
                comma = all.size();
            if (comma > start)
                m_numbers.push_back(TextToInt(all.sliced(start, comma - start)));
            start = comma + 1;
        }
        entry.count = static_cast<qint32>(m_numbers.size()) - entry.begin;
        return;
    }
    qint64 value = 0;
    bool any = false;
    for (qsizetype i = 0, n = text.size(); i <= n; ++i) {
        const char16_t c = i < n ? text[i].unicode() : u',';
        if (c >= u'0' && c <= u'9') {
            if (value < 100000000000LL)
                value = value * 10 + (c - u'0');
            any = true;
        } else if (c == u',') {
            if (any)
                m_numbers.push_back(value);
            value = 0;
            any = false;
        }
    }
    entry.count = static_cast<qint32>(m_numbers.size()) - entry.begin;
}

std::span<const qint64> KeptIndexLists::At(int index)
{
    const QString& current = (*m_texts)[index];
    if (m_entries.size() != static_cast<std::size_t>(m_texts->size()))
        m_entries.resize(static_cast<std::size_t>(m_texts->size()));
    Entry& entry = m_entries[static_cast<std::size_t>(index)];
    if (entry.source.constData() != current.constData() || entry.source.size() != current.size()) {
        m_unused += static_cast<std::size_t>(entry.count);
        if (m_unused > 1000000 && m_unused > m_numbers.size() / 2) {
            // Mostly lists read again: read every kept list anew, in order.
            m_numbers.clear();
            m_unused = 0;
            for (Entry& kept : m_entries)
                Read(kept, kept.source);
            m_unused = static_cast<std::size_t>(entry.count);
        }
        Read(entry, current);
    }
    return {m_numbers.data() + entry.begin, static_cast<std::size_t>(entry.count)};
}

namespace {

std::map<std::pair<const TextArray*, KeptIndexLists::Rule>, std::unique_ptr<KeptIndexLists>>& Lists()
{
    static std::map<std::pair<const TextArray*, KeptIndexLists::Rule>, std::unique_ptr<KeptIndexLists>> lists;
    return lists;
}

} // namespace

void ClearKeptIndexLists()
{
    Lists().clear();
}

KeptIndexLists& KeptIndexListsOf(const TextArray& texts, KeptIndexLists::Rule rule)
{
    std::unique_ptr<KeptIndexLists>& kept = Lists()[{&texts, rule}];
    if (!kept)
        kept = std::make_unique<KeptIndexLists>(texts, rule);
    return *kept;
}
