#include "cli/Command.h"

namespace nuvex::cli {

QList<CommandInfo> quotesCommands()
{
    return {};
}

} // namespace nuvex::cli
