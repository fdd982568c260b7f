#include "cli/ChartExport.h"
#include "cli/Cli.h"
#include "cli/Console.h"
#include "cli/OutOfMemory.h"
#include "cli/TestFaults.h"

#include "core/text/Texts.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    nuvex::cli::armTestFaultsFromEnvironment();
    // In English until the display language is known.
    nuvex::cli::endQuietlyWhenMemoryRunsOut(QStringLiteral("nuvex-cli: ") + nuvex::tx("not enough memory"));
    nuvex::cli::keepQtMessagesOffTheConsole();
    const auto app = nuvex::cli::cliApplication(argc, argv);
    if (!app)
        return 1;
    const int code = nuvex::cli::run(QCoreApplication::arguments().mid(1));
    nuvex::cli::reportTestFaultCount();
    // Output that did not arrive whole is a failure, also of a command that worked.
    if (!nuvex::cli::closeOutput())
        return code != 0 ? code : 1;
    return code;
}
