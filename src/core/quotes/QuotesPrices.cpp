/*
 * Backs a list where today's prices are typed for the cards that hold shares. readPriceSheet
 * gathers each held title once, with the quotes file's line for it, sorted by the collator the
 * written file uses. parsePriceInput and priceText turn typed text into prices and back.
 * savePrices rewrites the file for the titles held at save time, with typed prices laid over the
 * file's own. A NuvexError becomes a shown message and a failed or false result instead of leaving
 * the call.
 */
#include "core/quotes/QuotesPrices.h"

#include "core/format/Formats.h"
#include "core/portfolio/NuvexError.h"
#include "core/portfolio/OutputTarget.h"
#include "core/portfolio/WriteLock.h"
#include "core/quotes/QuotesContext.h"
#include "core/quotes/QuotesRun.h"
#include "core/text/Texts.h"

#include <QSet>

#include <algorithm>

namespace nuvex {

namespace {
// Compared as a float, so the typed double is rounded to float before the limit test.
constexpr float MaxPlainPrice = 9999999.0f;

QString errorText(const NuvexError& e)
{
    return errorMessage(tx("Sub_pv5:  Error"), e);
}

// Each title once: two cards of one title share its line.
QStringList distinct(const QStringList& titles)
{
    // Keeps the first occurrence and the input order: ["A","B","A"] gives ["A","B"].
    QStringList out;
    QSet<QString> seen;
    for (const QString& t : titles)
        if (!seen.contains(t)) {
            seen.insert(t);
            out << t;
        }
    return out;
}
} // namespace

PriceSheet readPriceSheet(QuotesContext& s)
{
    PriceSheet sheet;
    if (!s.portfolio.isOpen())
        return sheet;
    try {
        BusyPointer busy(*s.dialogs);
        // No progress is reported here; duplicates go, so each title gets exactly one row.
        const QStringList titles = distinct(heldCardTitles(s, false));
        const QuotesTable& table = s.quotes.table(quotesFileName(s));
        for (const QString& t : titles)
            sheet.rows.push_back({t, table.lookup(t)});
        const QCollator order = quotesCollator(s.formats.locale());
        // The collator ignores case, so titles that differ only in case keep the order of the card
        // walk.
        std::stable_sort(sheet.rows.begin(), sheet.rows.end(),
            [&](const PriceRow& a, const PriceRow& b) { return order.compare(a.title, b.title) < 0; });
        // Checked against every card title, not only held ones, so a line for a card without
        // shares is not counted as unmatched.
        sheet.unmatched = table.unmatched(allCardTitles(s));
    } catch (const NuvexError& e) {
        s.dialogs->message(errorText(e), Icon::Exclamation);
        // Rows read before the error are dropped, so a failed sheet is always empty.
        sheet = PriceSheet {};
        sheet.failed = true;
    }
    return sheet;
}

PriceInput parsePriceInput(const Formats& f, const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    // Typed exactly, after trimming, this gives price 0, the same as typing 0: the price becomes
    // unknown.
    if (t == QLatin1String("-.--"))
        return {PriceInput::Price, 0, {}};
    const auto v = f.parseNumber(t);
    if (!v)
        return {PriceInput::Refused, 0,
            tx("\"%1\" is not a price: type digits with the decimal sign \"%2\", such as %3.")
                .arg(t, f.decimalPoint(), f.plain(12.5f))};
    if (*v < 0)
        return {PriceInput::Refused, 0, tx("\"%1\" is negative: a price is 0 (unknown) or more.").arg(t)};
    // The largest price the file's column holds in plain digits.
    if (float(*v) > MaxPlainPrice)
        return {PriceInput::Refused, 0,
            tx("\"%1\" is too large for the 'Today's Quotes' file (at most %2).").arg(t, f.plain(MaxPlainPrice))};
    return {PriceInput::Price, *v, {}};
}

QString priceText(const Formats& f, double price)
{
    // Shows 0 as "-.--", which parsePriceInput reads back as 0.
    return price == 0 ? QStringLiteral("-.--") : f.plain(float(price));
}

bool savePrices(QuotesContext& s, const QHash<QString, double>& newPrices)
{
    if (!s.portfolio.isOpen())
        return false;
    // A non-empty refusal means the quotes file path must not be written; nothing is locked or
    // read.
    if (const QString refused = outputRefusal(quotesFileName(s), s.portfolio.filePath); !refused.isEmpty()) {
        s.dialogs->message(refused, Icon::Exclamation);
        return false;
    }
    try {
        BusyPointer busy(*s.dialogs);
        // Decided on the portfolio and the quotes file as they are now.
        WriteLock lock(s, s.portfolio.filePath);
        const QuotesTable table = s.quotes.table(quotesFileName(s));
        std::vector<QuotesEntry> entries;
        // Titles are walked again rather than taken from the sheet, so only cards holding shares
        // now are written.
        for (const QString& title : heldCardTitles(s, false)) {
            QuotesEntry e;
            e.title = title;
            if (const auto q = table.lookup(title)) {
                e.price = q->price;
                e.factor = q->factor;
            }
            // A typed price replaces only the price; the factor stays as the file had it.
            if (const auto typed = newPrices.constFind(title); typed != newPrices.cend())
                e.price = *typed;
            entries.push_back(std::move(e));
        }
        writeQuotesFile(s, quotesFileText(s, entries, false));
    } catch (const NuvexError& e) {
        s.dialogs->message(errorText(e), Icon::Exclamation);
        return false;
    }
    return true;
}

} // namespace nuvex
