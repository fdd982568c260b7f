#pragma once

#include "cli/Command.h"

#include <QStringList>

namespace nuvex::cli {

// Runs one command line (without the program name); returns the exit code: 0 ok, 1 error, 2 usage.
int run(const QStringList& args);

// The options before the command, and every command, in the display language.
OptionTable globalOptions();
QList<CommandInfo> commandTable();

} // namespace nuvex::cli
