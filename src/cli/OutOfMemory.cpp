/*
 * An uncaught std::bad_alloc that reaches terminate becomes the prepared message on standard error
 * and status 1; any other exception, or none at all, still aborts.
 */
#include "cli/OutOfMemory.h"

#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <new>

namespace nuvex::cli {

namespace {
QByteArray g_outOfMemory;

[[noreturn]] void endOnUncaught()
{
    try {
        if (const std::exception_ptr e = std::current_exception())
            std::rethrow_exception(e);
    } catch (const std::bad_alloc&) {
        (void)!::write(STDERR_FILENO, g_outOfMemory.constData(), std::size_t(g_outOfMemory.size()));
        // _Exit runs no exit handlers or static destructors, so nothing more is asked of the
        // allocator.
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
