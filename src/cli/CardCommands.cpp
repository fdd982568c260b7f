// Commands on one card: show, yield.
#include "cli/Command.h"
#include "cli/Console.h"
#include "cli/CardJson.h"
#include "cli/IrrOutput.h"
#include "cli/Json.h"
#include "cli/TextTable.h"

#include "core/portfolio/CardMath.h"
#include "core/card/Irr.h"
#include "core/portfolio/CardFile.h"
#include "core/portfolio/FileOps.h"

#include <cmath>

namespace nuvex::cli {

namespace {
// writeCardJson gets the portfolio's segment size along with the card, then the finished text is
// printed.
void showJson(const CurrentCard& card, int segmentSize)
{
    JsonWriter j;
    writeCardJson(j, card, segmentSize);
    writeOut(j.text());
}

void showText(Context& c)
{
    const CurrentCard& card = c.s.card;
    // contSegments does not count the first segment, so the total number of segments is one more.
    const int segments = card.contSegments + 1;
    writeOut(withoutTrailingBlanks(card.cardTitle) + QStringLiteral("  (")
        + tx("segment %1, %2 segment(s), %3 line(s)").arg(c.segmentNumber(card.cardStart)).arg(segments).arg(card.zend)
        + QStringLiteral(")\n\n"));
    using A = TextTable::Align;
    TextTable t({A::Right, A::Left, A::Right, A::Right, A::Right, A::Right, A::Left});
    t.addRow({QStringLiteral("#"), tx("Type"), tx("Quantity"), tx("Date"), tx("Average"), tx("Line Total"),
        tx("Comment")});
    // Card lines are numbered from 1 to zend, and these numbers are printed in the "#" column.
    for (int i = 1; i <= card.zend; ++i) {
        const CardLine& l = card.line[i];
        // Carry-over lines show no quantity, date or average. A div/fee line with a negative
        // amount (a fee) shows no average either.
        const bool carry = l.type == LineType::CarryOver;
        const bool fee = l.type == LineType::DivFee && l.amount < 0;
        t.addRow({QString::number(i), lineTypeText(l.type), carry ? QString() : c.number(l.qty),
            carry ? QString() : c.lineDate(l.day, l.month, l.year),
            carry || fee ? QString() : c.s.formats.fixed3(l.avg), c.money(l.amount), l.comment});
    }
    writeOut(t.text() + QLatin1Char('\n'));

    TextTable totals({A::Left, A::Right});
    totals.addRow({tx("Profit/loss from 'carry-over' lines:"), c.money(card.carryOverTotal)});
    totals.addRow({tx("Total payments for purchases:"), c.money(card.purchasesTotal)});
    totals.addRow({tx("Total receipts from sales:"), c.money(card.salesTotal)});
    totals.addRow({tx("Dividends/fees:"), c.money(card.divFeeTotal)});
    totals.addRow({tx("SHARES TOTAL:"), c.number(card.sharesTotal)});
    // The average price appears only while shares are held, and the yield row only when the yield
    // is non-zero.
    if (card.sharesTotal != 0)
        totals.addRow({tx("effect. avrg. price"), c.s.formats.fixed3(card.avgPrice)});
    totals.addRow({tx("Balance:"), c.money(card.cardBalance)});
    if (card.yieldPa != 0)
        totals.addRow({tx("YIELD p.a."), c.s.formats.percent(card.yieldPa / 100.0)});
    writeOut(totals.text());
}
} // namespace

// Without --from/--to the window runs from the earliest to the latest date, so every line is read.
// A bad date gives 1 before the file is opened.
int cmdShow(Context& c, const CommandArgs& a)
{
    QDate from = earliestDate();
    QDate to = latestDate();
    if (auto v = a.value("--from")) {
        auto d = c.dateArg(QStringLiteral("--from"), *v);
        if (!d)
            return 1;
        from = *d;
    }
    if (auto v = a.value("--to")) {
        auto d = c.dateArg(QStringLiteral("--to"), *v);
        if (!d)
            return 1;
        to = *d;
    }
    // The second positional argument picks the card segment, and readCard then reads only the
    // lines inside the date window before the totals are computed.
    if (!c.openPortfolio(a.positional[0]) || !c.cardSegment(a.positional[1]))
        return 1;
    readCard(c.s, from, to);
    computeTotals(c.s);
    if (a.has("--json"))
        showJson(c.s.card, c.s.portfolio.segmentSize);
    else
        showText(c);
    return 0;
}

// This needs a card that is either fully sold, or still holds shares and is given a what-if sale
// date and price. It computes the yield, stores it with --save only for a sold-out card, and adds
// an IRR.
int cmdYield(Context& c, const CommandArgs& a)
{
    const auto saleDateArg = a.value("--sale-date");
    const auto salePriceArg = a.value("--sale-price");
    // A what-if sale needs both values, so giving only one of them is a usage error.
    if (saleDateArg.has_value() != salePriceArg.has_value())
        throw UsageError {tx("--sale-date and --sale-price go together")};
    const bool whatIf = saleDateArg.has_value();
    QDate saleDate;
    float salePrice = 0;
    if (whatIf) {
        auto d = c.dateArg(QStringLiteral("--sale-date"), *saleDateArg);
        if (!d)
            return 1;
        saleDate = *d;
        auto p = c.numberArg(QStringLiteral("--sale-price"), *salePriceArg);
        if (!p)
            return 1;
        // The price is rounded to two places half away from zero and made positive, so -7.126
        // becomes 7.13. A price that rounds to 0 or is not finite is refused.
        salePrice = std::fabs(roundHalfAway(float(*p), 2));
        if (salePrice == 0 || !std::isfinite(salePrice)) {
            fail(tx("--sale-price: the price must not be 0."));
            return 1;
        }
    }

    // Only --save opens the file for writing.
    const auto access = a.has("--save") ? Context::Access::Write : Context::Access::Read;
    if (!c.openPortfolio(a.positional[0], access) || !c.cardSegment(a.positional[1]))
        return 1;
    CurrentCard& card = c.s.card;
    readCard(c.s);
    computeTotals(c.s);
    // A card with no lines, or with only a single carry-over line, has nothing to compute a yield
    // from.
    if (card.zend == 0 || (card.zend == 1 && card.line[1].type == LineType::CarryOver)) {
        fail(tx("The card has no line to compute a yield from."));
        return 1;
    }
    // With a negative share total, calcYield is called only for its message, and the command ends
    // with 1 whatever it returns.
    if (card.sharesTotal < 0) {
        calcYield(c.s); // says why
        return 1;
    }
    // A sold-out card must not get a what-if sale, and a card with shares left must get one.
    // --save is accepted only for a sold-out card.
    const bool complete = card.isComplete();
    if (complete && whatIf) {
        fail(tx("All shares of this card are sold: its yield needs no sale date and price."));
        return 1;
    }
    if (!complete && !whatIf) {
        fail(tx("The card still holds %1 shares: give --sale-date and --sale-price for a what-if sale.")
                 .arg(c.number(card.sharesTotal)));
        return 1;
    }
    if (!complete && a.has("--save")) {
        fail(tx("Only the yield of a card whose shares are all sold is stored."));
        return 1;
    }
    if (whatIf) {
        // The lines are sorted so that the last one has the latest date. The sale must come
        // strictly after it, so a sale on that same day is refused.
        sortLines(c.s);
        const CardLine& last = card.line[card.zend];
        if (dayNumber(saleDate.day(), saleDate.month(), saleDate.year())
            <= dayNumber(last.day, last.month, last.year)) {
            fail(tx("--sale-date: the sale must come after the last line of the card (%1).")
                     .arg(c.lineDate(last.day, last.month, last.year)));
            return 1;
        }
        card.saleDay = std::int16_t(saleDate.day());
        card.saleMonth = std::int16_t(saleDate.month());
        card.saleYear = std::int16_t(saleDate.year());
        card.salePrice = salePrice;
    }
    // calcYield leaves the result in card.yieldPa. The card is saved only after it succeeds, and a
    // failed save gives 1.
    if (!calcYield(c.s))
        return 1;
    if (a.has("--save") && !speichern(c.s))
        return 1;
    std::optional<Valuation> remaining;
    // For a what-if sale the shares still held are valued at the sale price on the sale date, so
    // 40 shares at 12.50 give 500 for the IRR. A sold-out card passes no closing value.
    if (whatIf)
        remaining = Valuation {saleDate, double(card.salePrice) * double(card.sharesTotal)};
    const IrrResult irr = cardIrr(card, remaining);

    if (a.has("--json")) {
        JsonWriter j;
        j.beginObject();
        j.field("yieldPa", card.yieldPa);
        j.key("balanceWithSale");
        // Without a what-if sale there is no balance with sale and no quote difference, so both
        // keys are written as null.
        whatIf ? j.value(balanceWithSale(card)) : j.null();
        j.key("quoteDiff");
        whatIf ? j.value(quoteDiff(card.avgPrice, card.salePrice)) : j.null();
        writeIrrJson(j, irr);
        j.endObject();
        writeOut(j.text());
    } else {
        const Formats& f = c.s.formats;
        QList<QPair<QString, QString>> rows;
        if (whatIf) {
            rows.append({tx("BALANCE with sale on"),
                f.dateText(saleDate) + QLatin1Char(' ') + tx("for") + QLatin1Char(' ')
                    + f.fixed3(card.salePrice) + QLatin1Char(' ') + tx("/share")});
            rows.append({tx("Balance with sale:"), c.money(balanceWithSale(card))});
            rows.append({tx("QUOTE DIFF.(%):"), f.percent(quoteDiff(card.avgPrice, card.salePrice))});
        }
        rows.append({tx("YIELD p.a.:"), f.percent(card.yieldPa / 100.0)});
        rows.append({tx("IRR p.a. (actual/365):"), irrText(f, irr)});
        writeOut(labelled(rows));
    }
    return 0;
}

} // namespace nuvex::cli
