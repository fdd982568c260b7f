#include "cli/Cli.h"

#include <QTextStream>

namespace nuvex::cli {

int run(const QStringList& args)
{
    Q_UNUSED(args);
    QTextStream(stderr) << QStringLiteral("usage: nuvex-cli [--locale NAME] [--lang en|de] [--yes] COMMAND ARGS...\n");
    return 2;
}

} // namespace nuvex::cli
