#pragma once
// Per element, the texts of several arrays of the store joined into one
// (lower-cased, or as stored), kept between searches in one block of memory
// in element order. A word found in no joined text is in none of its parts,
// so a request over many columns can pass over most movies with one search
// each. Each joined text keeps the texts it was made from (sharing their
// data): an edited or replaced part gets new data, so the joined text is made
// again on its next use; an unchanged one costs a pointer comparison per
// part. User-interface thread only, like the search engine: Refresh splits
// its work across cores and returns when every part has ended.
#include "collection/CheckedArray.h"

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

    // Makes the joined text of every element current (all of them on all
    // cores when most are missing or stale); until the next edit of a part
    // or call of At, Current then reads them without any check, from any
    // thread.
    void Refresh();
    QStringView Current(int index) const;

private:
    struct Span
    {
        qint64 begin = 0;
        qint64 length = 0;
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

    std::size_t Count() const;
    void Resize(std::size_t count);
    // Whether element index's kept parts are not the store's texts.
    bool Stale(std::size_t index) const;
    // Takes the store's texts of element index and joins them anew at the
    // end of chars; the span is relative to chars' start.
    void Join(std::size_t index, Chars& chars);
    // Joins every element anew, in order, on all cores.
    void JoinAll();
    // Joins element index anew at the end (or all, when the block is mostly
    // texts joined again).
    void Rejoin(std::size_t index);

    std::vector<const TextArray*> m_parts;
    bool m_lower;
    std::vector<QString> m_sources; // per element, one per part
    std::vector<Span> m_spans;
    Chars m_chars;
    std::size_t m_unused = 0; // characters of texts joined again since
};

// The kept joined texts of these arrays of the store, lower-cased or as stored.
JoinedTexts& JoinedTextsOf(const std::vector<const TextArray*>& parts, bool lower);
// Drops every kept joined text (for a closed collection).
void ClearJoinedTexts();
