// setup: asks once whether the default installation should run and hands setup.inf in the
// current directory to the installer beside this program.
#include "Launcher.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QProcess>

// Real seams for the launcher: a question box, the process's current directory and a detached
// QProcess start.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Setup"));
    QApplication::setApplicationDisplayName(QStringLiteral("Setup"));
    // The installer is looked for beside this program's own binary, not in PATH.
    const QString installer = QApplication::applicationDirPath() + QStringLiteral("/nuvex-install");
    const setup::Seams seams {
        [] {
            QMessageBox box(QMessageBox::Question, QStringLiteral("Setup"), QStringLiteral("DefaultInstall:"),
                QMessageBox::Ok | QMessageBox::Cancel);
            // OK is the default button, so Enter confirms.
            box.setDefaultButton(QMessageBox::Ok);
            return box.exec() == QMessageBox::Ok;
        },
        [] { return QDir::currentPath(); },
        [](const setup::Start& s) { return QProcess::startDetached(s.program, s.arguments); },
    };
    // runLauncher returns true on Cancel too, so only a failed start shows the error box and exits
    // with 1.
    if (!setup::runLauncher(installer, seams)) {
        QMessageBox::critical(nullptr, QStringLiteral("Setup"),
            QStringLiteral("Cannot start %1").arg(QDir::toNativeSeparators(installer)));
        return 1;
    }
    return 0;
}
