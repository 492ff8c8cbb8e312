#include "search/LoweredTexts.h"

#include "collection/ParallelParts.h"
#include "search/JoinedTexts.h"

#include <algorithm>
#include <map>
#include <memory>

namespace {

std::map<std::pair<const TextArray*, bool>, std::unique_ptr<LoweredColumn>>& Columns()
{
    static std::map<std::pair<const TextArray*, bool>, std::unique_ptr<LoweredColumn>> columns;
    return columns;
}

LoweredColumn& ColumnOf(const TextArray& texts, bool lower)
{
    std::unique_ptr<LoweredColumn>& column = Columns()[{&texts, lower}];
    if (!column)
        column = std::make_unique<LoweredColumn>(texts, lower);
    return *column;
}

} // namespace

QString LoweredColumn::Lowered(const QString& text)
{
    const qsizetype size = text.size();
    const QChar* in = text.constData();
    for (qsizetype i = 0; i < size; ++i) {
        if (in[i].unicode() >= 0x80) {
            QString lowered = text.toLower();
            if (lowered.constData() == text.constData())
                lowered = QString(text.constData(), size);
            return lowered;
        }
    }
    QString lowered(size, Qt::Uninitialized);
    QChar* out = lowered.data();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = in[i].unicode();
        out[i] = QChar(c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c);
    }
    return lowered;
}

LoweredColumn::LoweredColumn(const TextArray& texts, bool lower)
    : m_texts(&texts), m_lower(lower), m_blockSize(static_cast<std::size_t>(ParallelPartMinimum()))
{
}

std::size_t LoweredColumn::Elements(std::size_t block) const
{
    return std::min(m_blockSize, Count() - block * m_blockSize);
}

void LoweredColumn::Fit()
{
    m_blocks.resize((Count() + m_blockSize - 1) / m_blockSize);
    // A list grown shorter gives up what it no longer holds.
    if (!m_blocks.empty() && m_blocks.back().size() > Elements(m_blocks.size() - 1))
        m_blocks.back().resize(Elements(m_blocks.size() - 1));
}

const QString& LoweredColumn::Make(Block& block, std::size_t first, std::size_t offset)
{
    const QString& current = (*m_texts)[static_cast<int>(first + offset)];
    Entry& entry = block[offset];
    if (entry.source.constData() != current.constData() || entry.source.size() != current.size()) {
        entry.source = current;
        entry.lowered = m_lower ? Lowered(current) : QString(current.constData(), current.size());
    }
    return entry.lowered;
}

const QString& LoweredColumn::At(int index)
{
    static_cast<void>(m_texts->at(index)); // the texts hold the element
    Fit();
    const std::size_t at = static_cast<std::size_t>(index);
    Block& block = m_blocks[at / m_blockSize];
    if (block.size() < Elements(at / m_blockSize))
        block.resize(Elements(at / m_blockSize));
    return Make(block, at / m_blockSize * m_blockSize, at % m_blockSize);
}

bool LoweredColumn::MostlyMissing() const
{
    std::size_t made = 0;
    for (const Block& block : m_blocks)
        made += block.size();
    return made * 2 < Count();
}

void LoweredColumn::Refresh()
{
    Fit();
    const qsizetype blocks = static_cast<qsizetype>(m_blocks.size());
    if (blocks == 0)
        return;
    // Each block is one chunk: a thread makes its memory and its copies.
    const int threads = static_cast<int>(std::min<qsizetype>(ParallelPartCount(static_cast<qsizetype>(Count())), blocks));
    RunParallelChunks(threads, static_cast<int>(blocks), blocks, [this](int, qsizetype begin, qsizetype end) {
        for (qsizetype index = begin; index < end; ++index) {
            Block& block = m_blocks[static_cast<std::size_t>(index)];
            const std::size_t elements = Elements(static_cast<std::size_t>(index));
            if (block.size() < elements)
                block.resize(elements);
            for (std::size_t offset = 0; offset < elements; ++offset)
                Make(block, static_cast<std::size_t>(index) * m_blockSize, offset);
        }
    });
}

LoweredColumn& LoweredTextsOf(const TextArray& texts)
{
    return ColumnOf(texts, true);
}

LoweredColumn& CopiedTextsOf(const TextArray& texts)
{
    return ColumnOf(texts, false);
}

void ClearLoweredTexts()
{
    Columns().clear();
    ClearJoinedTexts();
}
