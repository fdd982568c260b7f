#include "cli/ChartExport.h"
#include "cli/Cli.h"
#include "cli/Heap.h"
#include "core/portfolio/RecordFile.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    nuvex::cli::useHugePagesForTheHeap();
    // One report and out: a window that stays in the second-level cache and touches few fresh
    // pages reads a file faster here than a larger one with fewer system calls.
    nuvex::RecordFile::setLargestReadWindow(128 * 1024);
    const auto app = nuvex::cli::cliApplication(argc, argv);
    if (!app)
        return 1;
    return nuvex::cli::run(QCoreApplication::arguments().mid(1));
}
