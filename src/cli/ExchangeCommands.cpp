#include "cli/Command.h"

namespace nuvex::cli {

QList<CommandInfo> exchangeCommands()
{
    return {};
}

} // namespace nuvex::cli
