#pragma once

#include <QStringList>

namespace nuvex::cli {

// Runs one command line (without the program name); returns the exit code: 0 ok, 1 error, 2 usage.
int run(const QStringList& args);

} // namespace nuvex::cli
