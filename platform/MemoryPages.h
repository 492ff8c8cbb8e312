#pragma once
// Giving the system back the memory of a large buffer part by part, while
// the rest of it is still in use.
#include <cstddef>

// Hands back the whole memory pages that lie inside [begin, end) of a
// private buffer the caller owns; the pages at either end that the range
// only touches stay. The buffer stays valid, but what the released pages of
// an allocated buffer held is gone: reading them gives zero bytes, so only a
// part that nothing reads again may be released (the pages of a mapped file
// are read from the file again). Nothing happens for an empty range.
void ReleaseMemoryPages(const void* begin, const void* end);

// The size of a memory page in bytes.
std::size_t MemoryPageSize();
