#include "search/JoinedTexts.h"

#include "search/LoweredTexts.h"

#include <map>
#include <memory>
#include <utility>

JoinedTexts::JoinedTexts(std::vector<const TextArray*> parts, bool lower) : m_parts(std::move(parts)), m_lower(lower) {}

void JoinedTexts::Join(std::size_t index)
{
    const std::size_t partCount = m_parts.size();
    Span& span = m_spans[index];
    span.begin = static_cast<qint64>(m_chars.size());
    for (std::size_t p = 0; p < partCount; ++p) {
        const QString& source = m_sources[index * partCount + p];
        if (m_lower) {
            const QString lowered = LoweredColumn::Lowered(source);
            m_chars.insert(m_chars.end(), lowered.utf16(), lowered.utf16() + lowered.size());
        } else {
            m_chars.insert(m_chars.end(), source.utf16(), source.utf16() + source.size());
        }
        m_chars.push_back(u'\n');
    }
    span.length = static_cast<qint64>(m_chars.size()) - span.begin;
}

QStringView JoinedTexts::At(int index)
{
    const std::size_t partCount = m_parts.size();
    const std::size_t count = static_cast<std::size_t>(m_parts.front()->size());
    if (m_spans.size() != count) {
        m_spans.resize(count);
        m_sources.resize(count * partCount);
    }
    const std::size_t at = static_cast<std::size_t>(index);
    bool changed = false;
    for (std::size_t p = 0; p < partCount; ++p) {
        const QString& current = (*m_parts[p])[index];
        QString& source = m_sources[at * partCount + p];
        if (source.constData() != current.constData() || source.size() != current.size()) {
            source = current;
            changed = true;
        }
    }
    if (changed) {
        m_unused += static_cast<std::size_t>(m_spans[at].length);
        if (m_unused > 4000000 && m_unused > m_chars.size() / 2) {
            // Mostly texts joined again: join every kept text anew, in order.
            m_chars.clear();
            for (std::size_t i = 0; i < count; ++i)
                Join(i);
            m_unused = 0;
        } else {
            Join(at);
        }
    }
    const Span& span = m_spans[at];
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
