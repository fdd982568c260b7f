#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace setup {

// What the launcher starts: a program and its arguments, never a command line for a shell.
struct Start {
    QString program;
    QStringList arguments;
};

// The installer run for the script in dir: section DefaultInstall, mode 132, dir + "/setup.inf"
// joined as they are (a root directory gives "//setup.inf", a blank stays a blank).
Start installerStart(const QString& installer, const QString& dir);

// The launcher's whole run: asks; on OK starts the installer for the current directory and does
// not wait for it. `ask` returns true for OK; `start` starts detached and says whether it could.
struct Seams {
    std::function<bool()> ask;
    std::function<QString()> currentDir;
    std::function<bool(const Start&)> start;
};
// True when the installer was started or nothing was to start; false when starting failed.
bool runLauncher(const QString& installer, const Seams& seams);

} // namespace setup
