#include "cli/Heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <new>

namespace nuvex::cli {

void useHugePagesForTheHeap()
{
    constexpr std::uintptr_t HugePage = std::uintptr_t(2) << 20;
    constexpr std::uintptr_t SmallPage = 4096;
    constexpr int Reserve = 64 << 20;
    // Blocks up to 32 MiB come from the heap (so they lie in the advised range), the heap grows
    // in steps of 64 MiB (address space only until touched), and freed memory is kept.
    if (mallopt(M_MMAP_THRESHOLD, 32 << 20) != 1 || mallopt(M_TOP_PAD, Reserve) != 1
        || mallopt(M_TRIM_THRESHOLD, 256 << 20) != 1)
        return;
    // One growth step now, so that the range to advise exists. The block asked for is just larger
    // than what the heap has left, so the step touches only the first bytes beyond the old end: a
    // huge page can only back a range whose every small page is still untouched when advised.
    // (volatile: the pair must not be optimised away)
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    void* volatile block = std::malloc(mallinfo2().keepcost + 64);
    std::free(block);
    const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t start = (before + SmallPage + HugePage - 1) & ~(HugePage - 1);
    const std::uintptr_t end = after & ~(HugePage - 1);
    if (end <= start || madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE) != 0)
        return;
    // The heap would go on below the first boundary on small pages. That part is taken once, as
    // a block never touched, so that the heap goes on from the boundary.
    const auto top = reinterpret_cast<std::uintptr_t>(sbrk(0)) - mallinfo2().keepcost;
    if (top < start && start - top >= 64) {
        void* volatile below = std::malloc(start - top - sizeof(std::size_t));
        static_cast<void>(below);
    }
}

namespace {
QByteArray g_outOfMemory;

[[noreturn]] void endOnUncaught()
{
    try {
        if (const std::exception_ptr e = std::current_exception())
            std::rethrow_exception(e);
    } catch (const std::bad_alloc&) {
        (void)!::write(STDERR_FILENO, g_outOfMemory.constData(), std::size_t(g_outOfMemory.size()));
        std::_Exit(1);
    } catch (...) {
    }
    std::abort();
}
} // namespace

void endQuietlyWhenMemoryRunsOut(const QString& message)
{
    g_outOfMemory = message.toUtf8() + '\n';
    std::set_terminate(endOnUncaught);
}

} // namespace nuvex::cli
