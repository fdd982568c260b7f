/*
 * Builds the installer's program and argument list for a script folder and runs the launcher
 * through its seams: one question, then a detached start when the answer is OK.
 */
#include "Launcher.h"

namespace setup {

Start installerStart(const QString& installer, const QString& dir)
{
    return {installer, {QStringLiteral("DefaultInstall"), QStringLiteral("132"), dir + QStringLiteral("/setup.inf")}};
}

bool runLauncher(const QString& installer, const Seams& seams)
{
    if (!seams.ask())
        return true;
    return seams.start(installerStart(installer, seams.currentDir()));
}

} // namespace setup
