#include "cli/Cli.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return nuvex::cli::run(QCoreApplication::arguments().mid(1));
}
