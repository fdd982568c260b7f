#include "core/text/Texts.h"

#include <QCoreApplication>
#include <QTextStream>

// The windows are not built yet: until then the program points to the command-line tool.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    err << nuvex::titleBanner() << QLatin1Char('\n')
        << QStringLiteral("The windows are not available yet; use nuvex-cli for every report.\n");
    return 1;
}
