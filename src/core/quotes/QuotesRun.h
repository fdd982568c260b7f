#pragma once

#include "core/quotes/QuotesImport.h"

#include <QString>

#include <optional>

namespace nuvex {

struct QuotesContext;

// What a run of the quotes window does with the quotes file.
enum class QuotesOption {
    Create = 1, // a template with "-.--" for every card that holds shares
    Complete = 2, // keep the known quotes, add the missing cards, drop the rest
    Import = 3, // quotes taken from a source text file
};

// The outcome of pv5: what the window shows afterwards.
struct QuotesRunResult {
    QString path; // the quotes file
    bool written = false; // the file was (re)written
    bool show = false; // show quotesInfoMessage() and open the file in an editor
    bool cancelled = false; // stopped by the window's Cancel: nothing was written
    bool failed = false; // an error message was shown: nothing was written
};

// Creates, completes or imports the quotes file of the open portfolio. The settings are
// normalised first, for every option. For an import the source file is `source` when given,
// otherwise it is asked for through the dialogs (not at all when the portfolio has no records).
// The file is replaced as a whole: written beside it and renamed into place, so a failed or
// cancelled run leaves the old file as it was.
QuotesRunResult pv5(QuotesContext& s, QuotesOption option, ImportSettings& settings,
    const std::optional<QString>& source = std::nullopt);

// The message shown before the quotes file is opened for editing.
QString quotesInfoMessage();
// Caption of the quotes window.
QString quotesWindowTitle(const QuotesContext& s);
// The first label of the quotes window: the quotes file's date and time, or that it is missing.
QString quotesFileStateText(const QuotesContext& s);

} // namespace nuvex
