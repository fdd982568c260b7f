#include "cli/ChartExport.h"
#include "cli/Cli.h"
#include "cli/Heap.h"

#include "core/text/Texts.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    nuvex::cli::useHugePagesForTheHeap();
    // In English until the display language is known.
    nuvex::cli::endQuietlyWhenMemoryRunsOut(QStringLiteral("nuvex-cli: ") + nuvex::tx("not enough memory"));
    const auto app = nuvex::cli::cliApplication(argc, argv);
    if (!app)
        return 1;
    return nuvex::cli::run(QCoreApplication::arguments().mid(1));
}
