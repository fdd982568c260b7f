#include "cli/Command.h"

namespace nuvex::cli {

QList<CommandInfo> analysisCommands()
{
    return {};
}

} // namespace nuvex::cli
