#pragma once

#include "core/quotes/QuotesFile.h"
#include "core/quotes/QuotesImport.h"

#include <QCollator>
#include <QString>

#include <optional>
#include <vector>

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
    UnmatchedLines unmatched; // completion: lines of the old file that match no card
};

// A line of the quotes file: a card that holds shares and what its line says.
struct QuotesEntry {
    QString title;
    double price = 0; // 0 = unknown
    double factor = 1;
    QString remark;
};

// The order of the quotes file's lines: regional, case ignored.
QCollator quotesCollator(const QLocale& regional);
// The quotes file as the program writes it: line 1 with today's date, the ruler (with the import
// heading when `imported`), then a line per entry in the regional order of the line texts, case
// ignored; Windows-1252 with CR LF. Throws NuvexError when a number does not fit its column.
QByteArray quotesFileText(const QuotesContext& s, const std::vector<QuotesEntry>& entries, bool imported);
// Puts the text in the place of the open portfolio's quotes file as a whole, under the
// portfolio's writer lock. Throws NuvexError.
void writeQuotesFile(QuotesContext& s, const QByteArray& text);
// The titles of the cards that hold shares, in the order of the file. With progress, each card
// paints it and lets pending events run; the walk stops early where cardStart becomes -1.
QStringList heldCardTitles(QuotesContext& s, bool withProgress = true);

// Creates, completes or imports the quotes file of the open portfolio. The settings are
// normalised first, for every option. For an import the source file is `source` when given,
// otherwise it is asked for through the dialogs (not at all when the portfolio has no records).
// The file is replaced as a whole: written beside it and renamed into place, so a failed or
// cancelled run leaves the old file as it was.
QuotesRunResult pv5(QuotesContext& s, QuotesOption option, ImportSettings& settings,
    const std::optional<QString>& source = std::nullopt);

// The message shown before the quotes file is opened for editing.
QString quotesInfoMessage();
// The lines of the old file that match no card after a completion, and where they went; empty
// when there are none.
QString quotesRunUnmatchedText(const QuotesRunResult& r);
// The message after a run: quotesInfoMessage() and quotesRunUnmatchedText().
QString quotesRunMessage(const QuotesRunResult& r);
// Caption of the quotes window.
QString quotesWindowTitle(const QuotesContext& s);
// The first label of the quotes window: the quotes file's date and time, or that it is missing.
QString quotesFileStateText(const QuotesContext& s);

} // namespace nuvex
