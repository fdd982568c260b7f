#pragma once

#include "core/quotes/QuotesFile.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

class QLocale;

namespace nuvex {

class Formats;
struct QuotesContext;

// Today's prices typed in a list of the cards that hold shares, saved as the quotes file.

// A card title that holds shares and what the quotes file says of it now.
struct PriceRow {
    QString title; // 26 characters, as stored
    std::optional<Quote> last; // its line, when the file has one
};

struct PriceSheet {
    std::vector<PriceRow> rows; // one per title, in the order of the written file
    UnmatchedLines unmatched; // lines that match no card: a save drops them
    bool failed = false; // an error message was shown
};

// The cards that hold shares with their prices in the quotes file.
PriceSheet readPriceSheet(QuotesContext& s);

// What was typed as a new price. Empty keeps the last price; 0 or "-.--" makes it unknown.
struct PriceInput {
    enum Kind { Empty, Price, Refused } kind = Empty;
    double price = 0;
    QString problem; // why it was refused
};
// Read with the regional decimal sign; refused unless it is a price the file can hold.
PriceInput parsePriceInput(const Formats& f, const QString& text);
// A price as the list shows it: regional decimal sign, the digits the file keeps; "-.--" for unknown.
QString priceText(const Formats& f, double price);

// Writes the quotes file as the program writes it, for the cards that hold shares when saving: a
// title with a new price gets it, every other keeps the price and exchange rate the file has now.
// False when a message said why nothing was written.
bool savePrices(QuotesContext& s, const QHash<QString, double>& newPrices);

} // namespace nuvex
