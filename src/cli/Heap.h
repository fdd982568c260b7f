#pragma once

#include <QString>

namespace nuvex::cli {

// Lets the heap of this short-lived process grow on huge pages where the system gives them on
// request (transparent huge pages in "madvise" mode). A report over a large portfolio builds
// lists of tens of megabytes; touched 4 KiB at a time each page costs a fault, which dominates
// the run on a virtual machine. Does nothing where the system has no such pages.
void useHugePagesForTheHeap();

// An allocation that fails where nothing catches its exception (a destructor, a function that
// may not throw) ends the program with `message` on standard error and status 1, not an abort.
// The message is kept ready now: there may be no memory for it then.
void endQuietlyWhenMemoryRunsOut(const QString& message);

} // namespace nuvex::cli
