#pragma once
// The blocks that the search's kept copies (joined texts, read lists,
// lower-cased copies) hold their elements in: runs of a fixed number of
// elements (the parts' minimum of collection/ParallelParts), each in memory
// of its own that the thread filling it makes, so that a first search fills
// them all on all cores with no step on one thread. The last block may be
// short. Like the copies, for the user-interface thread; ForEach gives each
// block to one thread.
#include "collection/ParallelParts.h"

#include <QString>

#include <algorithm>
#include <vector>

// Whether a kept copy's source is still the store's text: an edited or
// replaced text has new data, and the kept source holds the old data, so it
// cannot be handed to another text meanwhile.
inline bool SameText(const QString& kept, const QString& current)
{
    return kept.constData() == current.constData() && kept.size() == current.size();
}

template <typename Block>
class KeptBlocks
{
public:
    KeptBlocks() : m_size(static_cast<std::size_t>(ParallelPartMinimum())) {}

    std::size_t Count() const { return m_blocks.size(); }
    // The block that element index lies in, its place there, and the first
    // element of block.
    std::size_t BlockOf(std::size_t index) const { return index / m_size; }
    std::size_t OffsetOf(std::size_t index) const { return index % m_size; }
    std::size_t First(std::size_t block) const { return block * m_size; }
    // The number of elements of block when the list holds count.
    std::size_t Elements(std::size_t block, std::size_t count) const { return std::min(m_size, count - block * m_size); }

    Block& operator[](std::size_t block) { return m_blocks[block]; }
    const Block& operator[](std::size_t block) const { return m_blocks[block]; }

    // Counts the blocks for count elements (each is given room for its
    // elements when it is filled). A last block that holds more than its
    // elements (the list grew shorter) is cut to them: held(block) tells
    // how many it holds, cut(block, elements) cuts it.
    template <typename Held, typename Cut>
    void Fit(std::size_t count, const Held& held, const Cut& cut)
    {
        m_blocks.resize((count + m_size - 1) / m_size);
        if (m_blocks.empty())
            return;
        const std::size_t last = Elements(m_blocks.size() - 1, count);
        if (held(m_blocks.back()) > last)
            cut(m_blocks.back(), last);
    }

    // Runs work(block) for every block, on all cores for a list of count
    // elements: each block is a chunk of its own.
    template <typename Work>
    void ForEach(std::size_t count, const Work& work)
    {
        const qsizetype blocks = static_cast<qsizetype>(m_blocks.size());
        if (blocks == 0)
            return;
        const int threads = static_cast<int>(std::min<qsizetype>(ParallelPartCount(static_cast<qsizetype>(count)), blocks));
        RunParallelChunks(threads, static_cast<int>(blocks), blocks, [&work](int, qsizetype begin, qsizetype end) {
            for (qsizetype block = begin; block < end; ++block)
                work(static_cast<std::size_t>(block));
        });
    }

private:
    std::size_t m_size;
    std::vector<Block> m_blocks;
};
