#include "search/JoinedTexts.h"

#include "collection/ParallelParts.h"

#include <algorithm>
#include <map>

JoinedTexts::JoinedTexts(std::vector<const TextArray*> parts, bool lower) : m_parts(std::move(parts)), m_lower(lower) {}

std::size_t JoinedTexts::Count() const
{
    return static_cast<std::size_t>(m_parts.front()->size());
}

void JoinedTexts::Resize(std::size_t count)
{
    if (m_spans.size() != count) {
        m_spans.resize(count);
        m_sources.resize(count * m_parts.size());
    }
}

bool JoinedTexts::Stale(std::size_t index) const
{
    const std::size_t partCount = m_parts.size();
    for (std::size_t p = 0; p < partCount; ++p) {
        const QString& current = (*m_parts[p])[static_cast<int>(index)];
        const QString& source = m_sources[index * partCount + p];
        if (source.constData() != current.constData() || source.size() != current.size())
            return true;
    }
    return false;
}

void JoinedTexts::Join(std::size_t index, Chars& chars)
{
    const std::size_t partCount = m_parts.size();
    Span& span = m_spans[index];
    span.begin = static_cast<qint64>(chars.size());
    for (std::size_t p = 0; p < partCount; ++p) {
        QString& source = m_sources[index * partCount + p];
        source = (*m_parts[p])[static_cast<int>(index)];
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
        chars.push_back(u'\n');
    }
    span.length = static_cast<qint64>(chars.size()) - span.begin;
}

void JoinedTexts::JoinAll()
{
    const std::size_t count = Count();
    Resize(count);
    // Each chunk joins its elements into a block of its own; the blocks are
    // then copied one after the other, so the texts lie in element order.
    const int threads = ParallelPartCount(static_cast<qsizetype>(count));
    const int chunks = threads == 1 ? 1 : threads * 4;
    std::vector<Chars> pieces(static_cast<std::size_t>(chunks));
    RunParallelChunks(threads, chunks, static_cast<qsizetype>(count), [&](int chunk, qsizetype begin, qsizetype end) {
        Chars& chars = pieces[static_cast<std::size_t>(chunk)];
        for (qsizetype i = begin; i < end; ++i)
            Join(static_cast<std::size_t>(i), chars);
    });
    std::vector<qint64> offsets(static_cast<std::size_t>(chunks) + 1, 0);
    for (std::size_t c = 0; c < pieces.size(); ++c)
        offsets[c + 1] = offsets[c] + static_cast<qint64>(pieces[c].size());
    m_chars.clear();
    m_chars.resize(static_cast<std::size_t>(offsets.back()));
    RunParallelChunks(threads, chunks, static_cast<qsizetype>(count), [&](int chunk, qsizetype begin, qsizetype end) {
        Chars& chars = pieces[static_cast<std::size_t>(chunk)];
        const qint64 offset = offsets[static_cast<std::size_t>(chunk)];
        std::copy(chars.begin(), chars.end(), m_chars.begin() + offset);
        for (qsizetype i = begin; i < end; ++i)
            m_spans[static_cast<std::size_t>(i)].begin += offset;
        Chars().swap(chars);
    });
    m_unused = 0;
}

void JoinedTexts::Rejoin(std::size_t index)
{
    m_unused += static_cast<std::size_t>(m_spans[index].length);
    if (m_unused > 4000000 && m_unused > m_chars.size() / 2)
        JoinAll(); // mostly texts joined again: every kept text anew, in order
    else
        Join(index, m_chars);
}

QStringView JoinedTexts::At(int index)
{
    Resize(Count());
    const std::size_t at = static_cast<std::size_t>(index);
    if (Stale(at))
        Rejoin(at);
    return Current(index);
}

void JoinedTexts::Refresh()
{
    const std::size_t count = Count();
    if (m_spans.size() * 2 < count) {
        JoinAll(); // most never joined: a first search over a collection
        return;
    }
    Resize(count);
    const int parts = ParallelPartCount(static_cast<qsizetype>(count));
    std::vector<std::vector<std::size_t>> stale(static_cast<std::size_t>(parts));
    RunParallelParts(parts, static_cast<qsizetype>(count), [&](int part, qsizetype begin, qsizetype end) {
        for (qsizetype i = begin; i < end; ++i) {
            if (Stale(static_cast<std::size_t>(i)))
                stale[static_cast<std::size_t>(part)].push_back(static_cast<std::size_t>(i));
        }
    });
    std::size_t staleCount = 0;
    for (const std::vector<std::size_t>& list : stale)
        staleCount += list.size();
    if (staleCount * 2 > count) {
        JoinAll();
        return;
    }
    for (const std::vector<std::size_t>& list : stale) {
        for (const std::size_t index : list) {
            if (Stale(index)) // a text block made anew on the way has it already
                Rejoin(index);
        }
    }
}

QStringView JoinedTexts::Current(int index) const
{
    const Span& span = m_spans[static_cast<std::size_t>(index)];
    return {reinterpret_cast<const QChar*>(m_chars.data() + span.begin), static_cast<qsizetype>(span.length)};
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
