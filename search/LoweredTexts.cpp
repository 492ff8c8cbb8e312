/*
 * Keeps, for each text array and case flag asked for, a column of copies that are made on demand
 * and remade once their source text changes. At makes one entry current, while Refresh does so for
 * the whole array ahead of parallel reads; both go through Fit and then Make. The columns live in
 * one static map until ClearLoweredTexts empties it.
 */
#include "search/LoweredTexts.h"

#include "search/JoinedTexts.h"

#include <map>
#include <memory>

namespace {

// Keyed by the array's address, not its contents. The unique_ptr keeps a column in place as the
// map grows, so references handed out last until the map is cleared.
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
            // toLower can hand back the same shared data when nothing changes, so a deep copy is
            // forced here.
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

LoweredColumn::LoweredColumn(const TextArray& texts, bool lower) : m_texts(&texts), m_lower(lower) {}

void LoweredColumn::Fit()
{
    m_blocks.Fit(
        Count(), [](const Block& block) { return block.size(); },
        [](Block& block, std::size_t elements) { block.resize(elements); });
}

const QString& LoweredColumn::Make(std::size_t block, std::size_t offset)
{
    Block& entries = m_blocks[block];
    if (entries.size() <= offset)
        entries.resize(m_blocks.Elements(block, Count()));
    const QString& current = (*m_texts)[static_cast<int>(m_blocks.First(block) + offset)];
    Entry& entry = entries[offset];
    // The source shares the text's data and so keeps that buffer alive: a new text cannot reuse
    // its address and pass for the old one.
    if (!SameText(entry.source, current)) {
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
    return Make(m_blocks.BlockOf(at), m_blocks.OffsetOf(at));
}

bool LoweredColumn::MostlyMissing() const
{
    std::size_t made = 0;
    for (std::size_t block = 0; block < m_blocks.Count(); ++block)
        made += m_blocks[block].size();
    // A block counts in full once one of its entries was made. With 100 texts, 49 entries give 98
    // < 100, true; 50 give false, as does an empty array.
    return made * 2 < Count();
}

void LoweredColumn::Refresh()
{
    Fit();
    m_blocks.ForEach(Count(), [this](std::size_t block) {
        const std::size_t elements = m_blocks.Elements(block, Count());
        for (std::size_t offset = 0; offset < elements; ++offset)
            Make(block, offset);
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
    // Destroys the columns, so references and pointers to them, such as those a running request
    // keeps, must no longer be used.
    Columns().clear();
    ClearJoinedTexts();
}
