#pragma once

#include "core/text/Texts.h"

#include <QString>

namespace nuvex::cli {

// UTF-8 text to standard output / standard error, unbuffered by Qt.
void writeOut(const QString& text);
void writeErr(const QString& text);

// Line breaks of a message as the console shows them: CR LF and lone CR become LF.
QString consoleLines(QString text);

} // namespace nuvex::cli
