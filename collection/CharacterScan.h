#pragma once
// Finding every place of a few given characters in a long UTF-16 text,
// eight characters looked at a time where the processor can: the passes of
// the loader over a whole database file look for a handful of characters
// that stand a few to a few dozen characters apart, and looking at each
// character in turn costs several times what reading the memory does.
#include <QtGlobal>
#include <array>
#include <cstddef>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// Calls found(i) for each i in [begin, end), in order, whose character is
// one of chars; found returns false to stop there. True when every place
// was given to found, false when it stopped.
template <size_t N, typename Found>
bool ForEachCharacterOf(const char16_t* data, qsizetype begin, qsizetype end, const std::array<char16_t, N>& chars,
                        Found&& found)
{
    static_assert(N >= 1 && N <= 8, "a few characters");
    qsizetype i = begin;
#ifdef __SSE2__
    __m128i wanted[N];
    for (size_t c = 0; c < N; ++c)
        wanted[c] = _mm_set1_epi16(short(chars[c]));
    for (; i + 8 <= end; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        __m128i hit = _mm_cmpeq_epi16(v, wanted[0]);
        for (size_t c = 1; c < N; ++c)
            hit = _mm_or_si128(hit, _mm_cmpeq_epi16(v, wanted[c]));
        // Two bits a character.
        for (unsigned mask = unsigned(_mm_movemask_epi8(hit)); mask != 0; mask &= mask - 1) {
            const int bit = __builtin_ctz(mask);
            mask &= ~(1u << bit);
            if (!found(i + (bit >> 1)))
                return false;
        }
    }
#endif
    for (; i < end; ++i) {
        for (const char16_t c : chars) {
            if (data[i] == c) {
                if (!found(i))
                    return false;
                break;
            }
        }
    }
    return true;
}
