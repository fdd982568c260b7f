#include "cli/ChartExport.h"
#include "cli/Cli.h"
#include "cli/Heap.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    nuvex::cli::useHugePagesForTheHeap();
    const auto app = nuvex::cli::cliApplication(argc, argv);
    if (!app)
        return 1;
    return nuvex::cli::run(QCoreApplication::arguments().mid(1));
}
