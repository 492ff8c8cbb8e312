#pragma once
// Per element, the texts of several arrays of the store joined into one
// (lower-cased, or as stored), kept between searches in element order. A
// word found in no joined text is in none of its parts, so a request over
// many columns can pass over most movies with one search each, and test
// the parts of the few left where they lie. Each joined text keeps the
// texts it was made from (sharing their data): an edited or replaced part
// gets new data, so the joined text is made again on its next use; an
// unchanged one costs a pointer comparison per part. User-interface thread
// only, like the search engine: Refresh splits its work across cores and
// returns when every part has ended.
#include "collection/CheckedArray.h"
#include "search/KeptBlocks.h"

#include <QString>
#include <QStringView>
#include <memory>
#include <utility>
#include <vector>

class JoinedTexts
{
public:
    // The parts are joined in this order, each followed by a line break.
    JoinedTexts(std::vector<const TextArray*> parts, bool lower);

    // The joined text of element index (every part must hold it); valid
    // until the next call.
    QStringView At(int index);

    // Makes the joined text of every element current (on all cores, each
    // block of elements by one thread); until the next edit of a part or
    // call of At, Current and CurrentPart then read them without any check,
    // from any thread.
    void Refresh();
    QStringView Current(int index) const;
    // Part part of element index's current joined text (lower-cased or as
    // stored, like the whole), without its line break.
    QStringView CurrentPart(int index, int part) const;

private:
    struct Span
    {
        qint64 begin = 0;
        qint64 length = -1; // -1: never joined
    };
    // Characters grown without being set to zero first: every one is written
    // before it is read.
    template <typename T>
    struct UninitializedAllocator : std::allocator<T>
    {
        using value_type = T;
        template <typename U>
        struct rebind
        {
            using other = UninitializedAllocator<U>;
        };
        UninitializedAllocator() = default;
        template <typename U>
        UninitializedAllocator(const UninitializedAllocator<U>&) noexcept
        {
        }
        template <typename U>
        void construct(U* at) noexcept
        {
            ::new (static_cast<void*>(at)) U;
        }
        template <typename U, typename... Args>
        void construct(U* at, Args&&... args)
        {
            ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
        }
    };
    using Chars = std::vector<char16_t, UninitializedAllocator<char16_t>>;

    // A block's texts lie in element order.
    struct Block
    {
        std::vector<QString> sources;  // per element, one per part
        std::vector<Span> spans;       // within chars
        std::vector<qint64> partEnds;  // per element, one per part: its end within the element's text
        Chars chars;
        std::size_t unused = 0; // characters of texts joined again since the block was joined whole
    };

    std::size_t Count() const;
    // Counts the blocks for the parts' elements.
    void Fit();
    // Gives the block room for (exactly) elements, the new ones never joined.
    void Grow(Block& block, std::size_t elements) const;
    // Whether element offset of the block was never joined or its kept
    // parts are not the store's texts; first is the block's first element.
    bool Stale(const Block& block, std::size_t first, std::size_t offset) const;
    // Takes the store's texts of the element and joins them anew at the end
    // of the block's characters (which has room for it).
    void Join(Block& block, std::size_t first, std::size_t offset);
    // Joins every element of the block anew, in order, in memory of its own.
    void JoinBlock(Block& block, std::size_t first, std::size_t elements);
    // Joins the element anew (or the whole block, when the block is mostly
    // texts joined again).
    void Rejoin(Block& block, std::size_t first, std::size_t offset, std::size_t elements);
    // Makes the joined texts of block index current.
    void RefreshBlock(std::size_t index);

    std::vector<const TextArray*> m_parts;
    bool m_lower;
    KeptBlocks<Block> m_blocks;
};

// The kept joined texts of these arrays of the store, lower-cased or as stored.
JoinedTexts& JoinedTextsOf(const std::vector<const TextArray*>& parts, bool lower);
// Drops every kept joined text (for a closed collection).
void ClearJoinedTexts();
