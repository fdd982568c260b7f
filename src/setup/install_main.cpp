// nuvex-install SECTION MODE INF: performs one section of an installation script. setup starts it
// with DefaultInstall 132 and the setup.inf of the current directory; DefaultUninstall undoes it.
#include "Installer.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // Started from a terminal, or with --text, it reports there; started by setup, in a window.
    bool text = isatty(STDOUT_FILENO);
    if (args.value(0) == QLatin1String("--text")) {
        text = true;
        args.removeFirst();
    }
    if (args.size() != 3) {
        std::fputs("usage: nuvex-install [--text] SECTION MODE SETUP.INF\n"
                   "       (DefaultInstall or DefaultUninstall; MODE is 132)\n",
            stderr);
        return 2;
    }
    const setup::InstallResult r = setup::performSection(args[2], args[0], args[1]);
    QString report = r.done.join(QLatin1Char('\n'));
    if (!r.ok)
        report += (report.isEmpty() ? QString() : QStringLiteral("\n")) + QStringLiteral("error: ") + r.error
            + QStringLiteral("\nNothing was installed.");
    else if (r.done.isEmpty())
        report = QStringLiteral("Nothing to do.");
    if (text) {
        std::fputs(report.toLocal8Bit().constData(), r.ok ? stdout : stderr);
        std::fputc('\n', r.ok ? stdout : stderr);
    } else {
        QApplication app(argc, argv);
        QMessageBox box(r.ok ? QMessageBox::Information : QMessageBox::Critical, QStringLiteral("Setup"),
            r.ok ? QStringLiteral("%1 done in %2: %3 files installed, %4 removed.")
                       .arg(args[0], r.prefix)
                       .arg(r.installed)
                       .arg(r.removed)
                 : QStringLiteral("%1 failed.").arg(args[0]),
            QMessageBox::Ok);
        box.setDetailedText(report);
        box.setInformativeText(r.ok ? QString() : r.error);
        box.exec();
    }
    return r.ok ? 0 : 1;
}
