#include "cli/Command.h"

namespace nuvex::cli {

QList<CommandInfo> summaryCommands()
{
    return {};
}

} // namespace nuvex::cli
