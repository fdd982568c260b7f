#include "cli/ChartExport.h"
#include "cli/Cli.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <memory>

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // Drawing a chart needs fonts and so the GUI application; the offscreen platform needs no display.
    std::unique_ptr<QCoreApplication> app;
    if (nuvex::cli::drawsChart(args)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    return nuvex::cli::run(QCoreApplication::arguments().mid(1));
}
