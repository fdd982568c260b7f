#pragma once

#include "cli/Command.h"

namespace nuvex::cli {

// A bash completion script for `program` from the option tables: commands after the global
// options, each command's options, the values of options with few choices; other arguments
// complete as file names.
QString bashCompletion(const QString& program, const OptionTable& global, const QList<CommandInfo>& commands);

} // namespace nuvex::cli
