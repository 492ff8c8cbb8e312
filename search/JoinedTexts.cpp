#include "search/JoinedTexts.h"

#include <algorithm>
#include <map>

JoinedTexts::JoinedTexts(std::vector<const TextArray*> parts, bool lower)
    : m_parts(std::move(parts)), m_lower(lower)
{
}

std::size_t JoinedTexts::Count() const
{
    return static_cast<std::size_t>(m_parts.front()->size());
}

void JoinedTexts::Fit()
{
    m_blocks.Fit(
        Count(), [](const Block& block) { return block.spans.size(); },
        [this](Block& block, std::size_t elements) { Grow(block, elements); });
}

void JoinedTexts::Grow(Block& block, std::size_t elements) const
{
    const std::size_t partCount = m_parts.size();
    block.spans.resize(elements);
    block.sources.resize(elements * partCount);
    block.partEnds.resize(elements * partCount);
}

bool JoinedTexts::Stale(const Block& block, std::size_t first, std::size_t offset) const
{
    if (offset >= block.spans.size() || block.spans[offset].length < 0)
        return true;
    const std::size_t partCount = m_parts.size();
    for (std::size_t p = 0; p < partCount; ++p) {
        if (!SameText(block.sources[offset * partCount + p], (*m_parts[p])[static_cast<int>(first + offset)]))
            return true;
    }
    return false;
}

void JoinedTexts::Join(Block& block, std::size_t first, std::size_t offset)
{
    const std::size_t partCount = m_parts.size();
    Chars& chars = block.chars;
    Span& span = block.spans[offset];
    span.begin = static_cast<qint64>(chars.size());
    for (std::size_t p = 0; p < partCount; ++p) {
        QString& source = block.sources[offset * partCount + p];
        source = (*m_parts[p])[static_cast<int>(first + offset)];
        const char16_t* text = reinterpret_cast<const char16_t*>(source.constData());
        const std::size_t start = chars.size();
        chars.insert(chars.end(), text, text + source.size());
        if (m_lower) {
            // Plain ASCII is lowered in place, anything else as Qt lowers it
            // (which may change the length).
            const auto wide = std::find_if(chars.begin() + static_cast<std::ptrdiff_t>(start), chars.end(),
                                           [](char16_t c) { return c >= 0x80; });
            if (wide != chars.end()) {
                chars.resize(start);
                const QString lowered = source.toLower();
                const char16_t* lower = reinterpret_cast<const char16_t*>(lowered.constData());
                chars.insert(chars.end(), lower, lower + lowered.size());
            } else {
                for (auto c = chars.begin() + static_cast<std::ptrdiff_t>(start); c != chars.end(); ++c) {
                    if (*c >= u'A' && *c <= u'Z')
                        *c = char16_t(*c + 32);
                }
            }
        }
        block.partEnds[offset * partCount + p] = static_cast<qint64>(chars.size()) - span.begin;
        chars.push_back(u'\n');
    }
    span.length = static_cast<qint64>(chars.size()) - span.begin;
}

void JoinedTexts::JoinBlock(Block& block, std::size_t first, std::size_t elements)
{
    Grow(block, elements);
    // The characters are counted ahead (the lower case of a few letters is
    // longer), so that the block is mostly written in memory taken once.
    std::size_t characters = 0;
    for (const TextArray* part : m_parts) {
        for (std::size_t offset = 0; offset < elements; ++offset)
            characters += static_cast<std::size_t>((*part)[static_cast<int>(first + offset)].size()) + 1;
    }
    Chars().swap(block.chars);
    block.chars.reserve(characters);
    for (std::size_t offset = 0; offset < elements; ++offset)
        Join(block, first, offset);
    block.unused = 0;
}

void JoinedTexts::Rejoin(Block& block, std::size_t first, std::size_t offset, std::size_t elements)
{
    Grow(block, elements);
    if (block.spans[offset].length > 0)
        block.unused += static_cast<std::size_t>(block.spans[offset].length);
    if (block.unused > block.chars.size() / 2)
        JoinBlock(block, first, elements); // mostly texts joined again: the block anew, in order
    else
        Join(block, first, offset);
}

void JoinedTexts::RefreshBlock(std::size_t index)
{
    Block& block = m_blocks[index];
    const std::size_t first = m_blocks.First(index);
    const std::size_t elements = m_blocks.Elements(index, Count());
    std::size_t stale = 0;
    for (std::size_t offset = 0; offset < elements; ++offset)
        stale += Stale(block, first, offset) ? 1 : 0;
    if (stale * 2 > elements) {
        JoinBlock(block, first, elements); // most never joined, or edited
        return;
    }
    for (std::size_t offset = 0; stale > 0 && offset < elements; ++offset) {
        if (Stale(block, first, offset)) // a block joined anew on the way has it already
            Rejoin(block, first, offset, elements);
    }
}

QStringView JoinedTexts::At(int index)
{
    static_cast<void>(m_parts.front()->at(index)); // every part holds the element
    Fit();
    const std::size_t at = static_cast<std::size_t>(index);
    const std::size_t block = m_blocks.BlockOf(at);
    if (Stale(m_blocks[block], m_blocks.First(block), m_blocks.OffsetOf(at)))
        Rejoin(m_blocks[block], m_blocks.First(block), m_blocks.OffsetOf(at), m_blocks.Elements(block, Count()));
    return Current(index);
}

void JoinedTexts::Refresh()
{
    Fit();
    m_blocks.ForEach(Count(), [this](std::size_t block) { RefreshBlock(block); });
}

QStringView JoinedTexts::Current(int index) const
{
    const std::size_t at = static_cast<std::size_t>(index);
    const Block& block = m_blocks[m_blocks.BlockOf(at)];
    const Span& span = block.spans[m_blocks.OffsetOf(at)];
    return {reinterpret_cast<const QChar*>(block.chars.data() + span.begin), static_cast<qsizetype>(span.length)};
}

QStringView JoinedTexts::CurrentPart(int index, int part) const
{
    const std::size_t at = static_cast<std::size_t>(index);
    const Block& block = m_blocks[m_blocks.BlockOf(at)];
    const std::size_t offset = m_blocks.OffsetOf(at);
    const qint64* ends = block.partEnds.data() + offset * m_parts.size();
    const qint64 begin = part == 0 ? 0 : ends[part - 1] + 1;
    return {reinterpret_cast<const QChar*>(block.chars.data() + block.spans[offset].begin + begin),
            static_cast<qsizetype>(ends[part] - begin)};
}

namespace {

std::map<std::pair<std::vector<const TextArray*>, bool>, std::unique_ptr<JoinedTexts>>& Kept()
{
    static std::map<std::pair<std::vector<const TextArray*>, bool>, std::unique_ptr<JoinedTexts>> kept;
    return kept;
}

} // namespace

JoinedTexts& JoinedTextsOf(const std::vector<const TextArray*>& parts, bool lower)
{
    std::unique_ptr<JoinedTexts>& joined = Kept()[{parts, lower}];
    if (!joined)
        joined = std::make_unique<JoinedTexts>(parts, lower);
    return *joined;
}

void ClearJoinedTexts()
{
    Kept().clear();
}
