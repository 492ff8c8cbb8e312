#include "platform/MemoryPages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

std::size_t MemoryPageSize()
{
    static const std::size_t size = [] {
        const long page = sysconf(_SC_PAGESIZE);
        return page > 0 ? std::size_t(page) : std::size_t(4096);
    }();
    return size;
}

void ReleaseMemoryPages(const void* begin, const void* end)
{
    const std::uintptr_t page = MemoryPageSize();
    const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) / page * page;
    const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(end) / page * page;
    if (last <= first)
        return;
    // A failure only keeps the memory; the buffer stays as it was.
    madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}
