#include "cli/Command.h"

namespace nuvex::cli {

QList<CommandInfo> tdevCommands()
{
    return {};
}

} // namespace nuvex::cli
