#pragma once

#include "core/ui/OptionTable.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace nuvex {
struct AppState;
}

namespace nuvex::gui {

class frmPrgV;

// What the command line asks for.
struct StartOptions {
    QString portfolioPath; // taken as given; empty for none
    int language = -1; // --lang en|de: the start-up language from now on; -1 keeps the stored one
    QString screenshotDir; // hidden --screenshot DIR: save pictures of the windows and end
    int cardSegment = -1; // --card N: open the card in segment N of the portfolio
    int titleMilliseconds = 1500; // how long the title window stays at least
};

// The program's options, declared once for the parser and the help.
OptionTable startOptions();
// Parses the arguments after the program name; nullopt with a message for a usage error.
std::optional<StartOptions> parseCommandLine(const QStringList& args, QString* error);
QString usageText();

// The start-up language kept between runs (QSettings "Nuvex"/"Nuvex"): 1 German, anything else
// English; German when nothing is stored yet and the system language is German.
int storedStartupLanguage();
void storeStartupLanguage(int language);

// The start-up: language, title window, formats, portfolio path; returns the main window shown.
// The portfolio opens when events run next (after the window has appeared).
std::unique_ptr<frmPrgV> startNuvex(AppState& s, const StartOptions& options);

// The program: start-up and event loop. Needs no QApplication yet.
int runNuvex(int argc, char** argv);

} // namespace nuvex::gui
