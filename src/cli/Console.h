#pragma once

#include "core/text/Texts.h"

#include <QString>

namespace nuvex::cli {

// Standard output could not be written (a full disk, a closed pipe): what was asked for did not
// arrive whole, so the command stops and fails.
struct OutputError {
    int error; // errno
};

// UTF-8 text to standard output / standard error, unbuffered by Qt. writeOut throws OutputError
// when the text cannot be written; errors on standard error have nowhere to be told.
void writeOut(const QString& text);
void writeErr(const QString& text);

// Says on standard error why the output failed; nothing for a pipe whose reader has gone, which
// only stopped reading.
void reportOutputError(const OutputError& e);
// Flushes and closes standard output at the end of the program: false when that failed or the
// output failed earlier (a failure not told yet is told).
bool closeOutput();

// Qt's own diagnostics (such as a missing XDG_RUNTIME_DIR when a chart is drawn) are not the tool's
// words: from here on they stay off the console. A fatal one still ends the program.
void keepQtMessagesOffTheConsole();

// Line breaks of a message as the console shows them: CR LF and lone CR become LF.
QString consoleLines(QString text);

} // namespace nuvex::cli
