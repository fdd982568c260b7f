#include "cli/Heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace nuvex::cli {

void useHugePagesForTheHeap()
{
    constexpr std::uintptr_t HugePage = std::uintptr_t(2) << 20;
    constexpr int Reserve = 64 << 20;
    // Blocks up to 32 MiB come from the heap (so they lie in the advised range), the heap grows
    // in steps of 64 MiB (address space only until touched), and freed memory is kept.
    if (mallopt(M_MMAP_THRESHOLD, 32 << 20) != 1 || mallopt(M_TOP_PAD, Reserve) != 1
        || mallopt(M_TRIM_THRESHOLD, 256 << 20) != 1)
        return;
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // One growth step now, so that the range to advise exists (volatile: the pair must not be
    // optimised away).
    void* volatile block = std::malloc(HugePage);
    std::free(block);
    const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t start = (before + HugePage - 1) & ~(HugePage - 1);
    const std::uintptr_t end = after & ~(HugePage - 1);
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

} // namespace nuvex::cli
