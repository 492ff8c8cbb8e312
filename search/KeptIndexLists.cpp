#include "search/KeptIndexLists.h"

#include "collection/TextUtilities.h"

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

KeptIndexLists::KeptIndexLists(const TextArray& texts, Rule rule)
    : m_texts(&texts), m_rule(rule)
{
}

void KeptIndexLists::Fit()
{
    m_blocks.Fit(
        Count(), [](const Block& block) { return block.entries.size(); },
        [](Block& block, std::size_t elements) { block.entries.resize(elements); });
}

bool KeptIndexLists::NeverRead(const Block& block, std::size_t offset)
{
    return offset >= block.entries.size() || block.entries[offset].count < 0;
}

bool KeptIndexLists::Stale(const Block& block, std::size_t first, std::size_t offset) const
{
    return NeverRead(block, offset)
           || !SameText(block.entries[offset].source, (*m_texts)[static_cast<int>(first + offset)]);
}

void KeptIndexLists::ReadBlock(Block& block, std::size_t first, std::size_t elements)
{
    block.entries.resize(elements);
    std::vector<qint64>().swap(block.numbers);
    for (std::size_t offset = 0; offset < elements; ++offset)
        Read(block.entries[offset], (*m_texts)[static_cast<int>(first + offset)], block.numbers);
    block.unused = 0;
}

void KeptIndexLists::Reread(Block& block, std::size_t first, std::size_t offset, std::size_t elements)
{
    if (block.entries.size() < elements)
        block.entries.resize(elements);
    Entry& entry = block.entries[offset];
    if (entry.count > 0)
        block.unused += static_cast<std::size_t>(entry.count);
    if (block.unused > block.numbers.size() / 2)
        ReadBlock(block, first, elements); // mostly lists read again: the block anew, in order
    else
        Read(entry, (*m_texts)[static_cast<int>(first + offset)], block.numbers);
}

void KeptIndexLists::RefreshBlock(std::size_t index, bool everyStale)
{
    Block& block = m_blocks[index];
    const std::size_t first = m_blocks.First(index);
    const std::size_t elements = m_blocks.Elements(index, Count());
    std::size_t stale = 0;
    // Without everyStale only the lists never read count.
    for (std::size_t offset = 0; offset < elements; ++offset)
        stale += (everyStale ? Stale(block, first, offset) : NeverRead(block, offset)) ? 1 : 0;
    if (stale * 2 > elements) {
        ReadBlock(block, first, elements);
        return;
    }
    if (!everyStale)
        return;
    for (std::size_t offset = 0; stale > 0 && offset < elements; ++offset) {
        if (Stale(block, first, offset)) // a block read anew on the way has it already
            Reread(block, first, offset, elements);
    }
}

void KeptIndexLists::RefreshBlocks(bool everyStale)
{
    Fit();
    m_blocks.ForEach(Count(), [this, everyStale](std::size_t block) { RefreshBlock(block, everyStale); });
}

void KeptIndexLists::Refresh()
{
    RefreshBlocks(false);
}

void KeptIndexLists::MakeCurrent()
{
    RefreshBlocks(true);
}

std::span<const qint64> KeptIndexLists::Current(int index) const
{
    const std::size_t at = static_cast<std::size_t>(index);
    const Block& block = m_blocks[m_blocks.BlockOf(at)];
    const Entry& entry = block.entries[m_blocks.OffsetOf(at)];
    return {block.numbers.data() + entry.begin, static_cast<std::size_t>(entry.count)};
}

std::span<const qint64> KeptIndexLists::At(int index)
{
    static_cast<void>(m_texts->at(index)); // the text holds the list
    Fit();
    const std::size_t at = static_cast<std::size_t>(index);
    const std::size_t block = m_blocks.BlockOf(at);
    if (Stale(m_blocks[block], m_blocks.First(block), m_blocks.OffsetOf(at)))
        Reread(m_blocks[block], m_blocks.First(block), m_blocks.OffsetOf(at), m_blocks.Elements(block, Count()));
    return Current(index);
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
