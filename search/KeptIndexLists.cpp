#include "search/KeptIndexLists.h"

#include "collection/ParallelParts.h"
#include "collection/TextUtilities.h"

#include <algorithm>

#include <map>
#include <memory>

void KeptIndexLists::Read(Entry& entry, const QString& text, std::vector<qint64>& numbers) const
{
    entry.source = text;
    entry.begin = static_cast<qint32>(numbers.size());
    if (m_rule == Rule::Numbers) {
        const QStringView all(text);
        for (qsizetype start = 0; start < all.size();) {
            qsizetype comma = all.indexOf(QChar(','), start);
            if (comma < 0)
                comma = all.size();
            if (comma > start)
                numbers.push_back(TextToInt(all.sliced(start, comma - start)));
            start = comma + 1;
        }
        entry.count = static_cast<qint32>(numbers.size()) - entry.begin;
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
                numbers.push_back(value);
            value = 0;
            any = false;
        }
    }
    entry.count = static_cast<qint32>(numbers.size()) - entry.begin;
}

bool KeptIndexLists::Stale(std::size_t index) const
{
    const QString& current = (*m_texts)[static_cast<int>(index)];
    const QString& source = m_entries[index].source;
    return source.constData() != current.constData() || source.size() != current.size();
}

void KeptIndexLists::ReadAll()
{
    const qsizetype count = m_texts->size();
    m_entries.resize(static_cast<std::size_t>(count));
    // Each chunk reads its lists into numbers of its own; they are then
    // copied one after the other, so the numbers lie in list order.
    const int threads = ParallelPartCount(count);
    const int chunks = threads == 1 ? 1 : threads * 4;
    std::vector<std::vector<qint64>> pieces(static_cast<std::size_t>(chunks));
    RunParallelChunks(threads, chunks, count, [&](int chunk, qsizetype begin, qsizetype end) {
        for (qsizetype i = begin; i < end; ++i)
            Read(m_entries[static_cast<std::size_t>(i)], (*m_texts)[static_cast<int>(i)], pieces[static_cast<std::size_t>(chunk)]);
    });
    std::vector<std::size_t> offsets(static_cast<std::size_t>(chunks) + 1, 0);
    for (std::size_t c = 0; c < pieces.size(); ++c)
        offsets[c + 1] = offsets[c] + pieces[c].size();
    m_numbers.resize(offsets.back());
    RunParallelChunks(threads, chunks, count, [&](int chunk, qsizetype begin, qsizetype end) {
        std::vector<qint64>& numbers = pieces[static_cast<std::size_t>(chunk)];
        const std::size_t offset = offsets[static_cast<std::size_t>(chunk)];
        std::copy(numbers.begin(), numbers.end(), m_numbers.begin() + static_cast<std::ptrdiff_t>(offset));
        for (qsizetype i = begin; i < end; ++i)
            m_entries[static_cast<std::size_t>(i)].begin += static_cast<qint32>(offset);
        std::vector<qint64>().swap(numbers);
    });
    m_unused = 0;
}

void KeptIndexLists::Refresh()
{
    // Lists never read (a first search, or a collection grown to more than
    // twice its size) are read on all cores; edited ones are read as At
    // meets them.
    if (m_entries.size() * 2 < static_cast<std::size_t>(m_texts->size()))
        ReadAll();
}

void KeptIndexLists::MakeCurrent()
{
    Refresh();
    const qsizetype count = m_texts->size();
    m_entries.resize(static_cast<std::size_t>(count));
    const int parts = ParallelPartCount(count);
    std::vector<std::vector<int>> stale(static_cast<std::size_t>(parts));
    RunParallelParts(parts, count, [&](int part, qsizetype begin, qsizetype end) {
        for (qsizetype i = begin; i < end; ++i) {
            if (Stale(static_cast<std::size_t>(i)))
                stale[static_cast<std::size_t>(part)].push_back(static_cast<int>(i));
        }
    });
    for (const std::vector<int>& list : stale)
        for (const int index : list)
            At(index);
}

std::span<const qint64> KeptIndexLists::Current(int index) const
{
    const Entry& entry = m_entries[static_cast<std::size_t>(index)];
    return {m_numbers.data() + entry.begin, static_cast<std::size_t>(entry.count)};
}

std::span<const qint64> KeptIndexLists::At(int index)
{
    if (m_entries.size() != static_cast<std::size_t>(m_texts->size()))
        m_entries.resize(static_cast<std::size_t>(m_texts->size()));
    Entry& entry = m_entries[static_cast<std::size_t>(index)];
    if (Stale(static_cast<std::size_t>(index))) {
        m_unused += static_cast<std::size_t>(entry.count);
        if (m_unused > 1000000 && m_unused > m_numbers.size() / 2)
            ReadAll(); // mostly lists read again: every list anew, in order
        else
            Read(entry, (*m_texts)[index], m_numbers);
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
