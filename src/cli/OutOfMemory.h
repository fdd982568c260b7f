#pragma once

#include <QString>

namespace nuvex::cli {

// An allocation that fails where nothing catches its exception (a destructor, a function that
// may not throw) ends the program with `message` on standard error and status 1, not an abort.
// The message is kept ready now: there may be no memory for it then.
void endQuietlyWhenMemoryRunsOut(const QString& message);

} // namespace nuvex::cli
