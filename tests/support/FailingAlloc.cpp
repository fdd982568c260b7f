// Preloaded (LD_PRELOAD) into a program under test: every request for NUVEX_FAIL_ALLOC_FROM bytes
// or more fails, as when memory has run out. Smaller ones go on to the C library.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* old, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}

namespace {
// Read at the first request; getenv itself allocates nothing.
std::size_t failFrom()
{
    static std::size_t limit = 0;
    if (limit == 0) {
        const char* text = std::getenv("NUVEX_FAIL_ALLOC_FROM");
        limit = text ? std::size_t(std::strtoull(text, nullptr, 10)) : SIZE_MAX;
    }
    return limit;
}

bool refused(std::size_t size)
{
    if (size < failFrom())
        return false;
    errno = ENOMEM;
    return true;
}
} // namespace

extern "C" {
void* malloc(std::size_t size)
{
    return refused(size) ? nullptr : __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size)
{
    const bool overflow = size != 0 && count > SIZE_MAX / size;
    return overflow || refused(count * size) ? nullptr : __libc_calloc(count, size);
}

void* realloc(void* old, std::size_t size)
{
    return refused(size) ? nullptr : __libc_realloc(old, size);
}

void* memalign(std::size_t alignment, std::size_t size)
{
    return refused(size) ? nullptr : __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size)
{
    return memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size)
{
    if (refused(size))
        return ENOMEM;
    void* p = __libc_memalign(alignment, size);
    if (!p)
        return ENOMEM;
    *out = p;
    return 0;
}
}
