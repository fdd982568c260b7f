/*
 * Runs the sum statistics over every card of the open portfolio and turns the accumulators into
 * the window's texts. pv4 walks the cards, reads each card's totals up to the until date, and
 * values held cards from a quotes table read once per run. It adds each figure after rounding it
 * with decimalValue, then after every card calls onCard and reports progress. todaysValue rounds a
 * value as it is displayed by reading back its formatted text; sumStatisticsTexts and
 * totalValueText format the result.
 */
#include "core/analysis/SumStatistics.h"

#include "core/AppState.h"
#include "core/analysis/DecimalValue.h"
#include "core/portfolio/CardMath.h"
#include "core/portfolio/CardFile.h"
#include "core/portfolio/NuvexError.h"
#include "core/quotes/QuotesFile.h"
#include "core/text/Texts.h"

#include <array>
#include <charconv>
#include <cmath>

namespace nuvex {

namespace {
// A count as the signed-number text form shows it: a leading blank before a non-negative number.
QString signedCount(std::int64_t n)
{
    // 5 gives " 5" and -3 gives "-3", so counts line up with signed amounts.
    return n >= 0 ? QLatin1Char(' ') + QString::number(n) : QString::number(n);
}
} // namespace

SumStatisticsLabels sumStatisticsLabels()
{
    SumStatisticsLabels l;
    l.cardBeingRead = tx("Card and card-no. being read:");
    l.incompleteMark = tx("(I)");
    l.incompleteCards = tx("Incomplete Cards:");
    l.sharesTotal = tx("Shares total");
    l.carryOverSum = tx("Total profit/loss from 'carry-over'-lines");
    l.purchasesSum = tx("Total payments for purchases");
    l.salesSum = tx("Total receipts from sales");
    l.divFeeSum = tx("Total from 'dividend/fee'-lines");
    l.investmentTotal = tx("-->GRAND TOTAL ('Investment')");
    l.totalValue = tx("TOTAL VALUE using 'Today's Quotes' file");
    l.completeMark = tx("(II)");
    l.completeCards = tx("Complete Cards:");
    l.completeBalanceSum = tx("-->GRAND TOTAL (from 'SHARES TOTAL' lines)");
    l.print = tx("&Print");
    l.cancel = tx("&Cancel");
    l.close = tx("Clo&se");
    l.help = tx("&Help");
    return l;
}

namespace {
// Whether the regional decimal point can be swapped for "." and back without touching any other
// character of a number's text (digits, sign, "nan", "inf").
bool pointSwapsBack(const QString& dec)
{
    // The plain point needs no swap at all.
    if (dec == QLatin1String("."))
        return true;
    // A separator that contains a digit, minus, point or a letter of "nan"/"inf" could be confused
    // with the number's own characters, so the direct ASCII path is refused.
    for (const QChar c : dec)
        if (c.isDigit() || QStringView(u"-.nafi").contains(c))
            return false;
    // An empty separator is refused as well.
    return !dec.isEmpty();
}
} // namespace

double todaysValue(const Formats& formats, double shares, double price, double factor)
{
    const double product = shares * (factor * price);
    const QString& dec = formats.decimalPoint();
    if (pointSwapsBack(dec)) {
        // The shown text read back, without the detour through the regional text.
        const std::string ascii = formats.fixedAscii(product);
        // Texts longer than 64 characters fall through to the regional path below.
        if (ascii.size() <= 64) {
            double v = 0;
            const char* end = ascii.data() + ascii.size();
            const auto [stop, err] = std::from_chars(ascii.data(), end, v);
            return err == std::errc() && stop == end && std::isfinite(v) ? v : 0;
        }
    }
    // Otherwise the regional text is built and its decimal separator replaced by ".".
    QString text = formats.fixed(product);
    if (dec != QLatin1String("."))
        text.replace(dec, QLatin1String("."));
    // ASCII digits, sign and point: read without the locale machinery.
    std::array<char, 64> ascii;
    std::size_t n = 0;
    for (const QChar c : text) {
        if (n == ascii.size() || c.unicode() > 127) {
            bool ok = false;
            const double v = text.toDouble(&ok);
            return ok && std::isfinite(v) ? v : 0;
        }
        ascii[n++] = char(c.unicode());
    }
    double v = 0;
    const auto [end, err] = std::from_chars(ascii.data(), ascii.data() + n, v);
    return err == std::errc() && end == ascii.data() + n && std::isfinite(v) ? v : 0;
}

QString totalValueText(const Formats& formats, const SumStatistics& st)
{
    const QString value = formats.currency(st.totalValue);
    // While any held card lacks a value the total is incomplete, so the counts replace the
    // percentage: 2 missing of 5 gives "(missing: 2/ 5)  " before the amount.
    if (st.missingCount > 0)
        return tx("(missing:") + signedCount(st.missingCount) + QLatin1Char('/')
            + signedCount(st.incompleteCount) + QStringLiteral(")  ") + value;
    // A near-zero investment would make the ratio below meaningless, so only the amount is shown.
    if (std::fabs(st.investmentTotal) <= ZeroAmountGuard)
        return value;
    // With investment -1000 and value 1200, r = 200 / -1000 = -0.2 and the text is "(+" with 0.2
    // as a percent; with value 800, r = 0.2 and it is "(-".
    const double r = (st.investmentTotal + st.totalValue) / st.investmentTotal;
    if (r >= 0)
        return QStringLiteral("(-") + formats.percent(r) + QStringLiteral(")  ") + value;
    return QStringLiteral("(+") + formats.percent(std::fabs(r)) + QStringLiteral(")  ") + value;
}

SumStatisticsTexts sumStatisticsTexts(const AppState& s, const SumStatistics& st)
{
    const Formats& f = s.formats;
    SumStatisticsTexts t;
    t.caption = tx("Nuvex-Sum Statistics - ") + s.portfolio.filePath;
    t.path = s.portfolio.filePath;
    t.until = st.until.isValid() ? f.dateText(st.until) : QString();
    // Without any card only caption, path and until are filled.
    if (!st.anyCard)
        return t;
    t.cardTitle = st.cardTitle;
    t.cardNumber = QString::number(st.cardNumber);
    t.incompleteCount = QString::number(st.incompleteCount);
    t.sharesSum = f.plain(st.sharesSum);
    t.carryOverSum = f.currency(st.carryOverSum);
    t.purchasesSum = f.currency(st.purchasesSum);
    t.salesSum = f.currency(st.salesSum);
    t.divFeeSum = f.currency(st.divFeeSum);
    t.investmentTotal = f.currency(st.investmentTotal);
    t.totalValue = totalValueText(f, st);
    t.completeCount = QString::number(st.completeCount);
    t.completeBalanceSum = f.currency(st.completeBalanceSum);
    return t;
}

SumStatistics pv4(AppState& s, const std::function<void(const SumStatistics&)>& onCard)
{
    SumStatistics st;
    // An invalid analysis until date falls back to today.
    st.until = s.analysis.until.isValid() ? s.analysis.until : s.today();
    try {
        // The quotes file is read once for the whole run.
        const QuotesTable quotes = s.portfolio.isOpen() ? s.quotes.table(quotesFileName(s)) : QuotesTable();
        const double lesatz = s.portfolio.lesatz;
        QuotesHint quotesHint;
        // walkCards calls this once per card; the inner scope ends the busy pointer before onCard
        // and the progress update run.
        walkCards(s, [&] {
            {
                BusyPointer busy(*s.dialogs);
                // Totals cover every line from the earliest date up to until, not from the
                // analysis from date.
                readCardTotals(s, earliestDate(), st.until, CardText::FiguresOnly);
                const CurrentCard& c = s.card;
                st.cardValue = 0;
                // A card still holding shares counts as incomplete and is valued and summed; any
                // other card only adds its balance to the complete sum.
                if (c.sharesTotal != 0) {
                    const double shares = decimalValue(c.sharesTotal, 4);
                    double value = 0;
                    if (const auto q
                        = quotes.lookup(c.cardTitle.leftJustified(TitleLength, QLatin1Char(' '), true), &quotesHint))
                        value = todaysValue(s.formats, shares, q->price, q->factor);
                    // A missing quote and a value that rounds to 0 both count as missing.
                    if (value == 0)
                        ++st.missingCount;
                    st.sharesSum += shares;
                    st.carryOverSum += decimalValue(c.carryOverTotal, 2);
                    st.purchasesSum += decimalValue(c.purchasesTotal, 2);
                    st.salesSum += decimalValue(c.salesTotal, 2);
                    st.divFeeSum += decimalValue(c.divFeeTotal, 2);
                    // Recomputed from the four rounded sums each time, so it always equals their
                    // sum.
                    st.investmentTotal = st.carryOverSum + st.purchasesSum + st.salesSum + st.divFeeSum;
                    ++st.incompleteCount;
                    st.totalValue += value;
                    st.cardValue = value;
                } else {
                    st.completeBalanceSum += decimalValue(c.cardBalance, 2);
                    ++st.completeCount;
                }
                st.anyCard = true;
                st.cardTitle = c.cardTitle;
                // Example: a cardStart of 1200 with a segment size of 400 gives card number 3.
                st.cardNumber = c.cardStart / s.portfolio.segmentSize;
            }
            if (onCard)
                onCard(st);
            // The card's start offset against lesatz gives the fraction of the file that has been
            // read.
            s.dialogs->progress(double(s.card.cardStart) / lesatz, st.cardTitle);
        });
        // A cardStart of -1 after the walk marks it as stopped.
        st.cancelled = s.card.cardStart == -1;
        st.finished = !st.cancelled;
    } catch (const NuvexError& e) {
        // The error is shown here and only marked in the result, so callers check failed rather
        // than catching anything.
        s.dialogs->message(errorMessage(tx("Sub_pv4:  Error"), e), Icon::Exclamation);
        st.failed = true;
    }
    return st;
}

} // namespace nuvex
