/*
 * Ranks each card's contribution in the open portfolio into a table of 15 slots plus a REST slot,
 * then turns the result into window texts. topten walks the cards and reads each card's totals up
 * to the until date to judge its holding. When a from date is set, it reads them again for the
 * period only. Cards that pass the complete/incomplete filter go through contribution and
 * rankContribution, which keep the slots sorted and move whatever drops out into REST and the
 * other sums. topTenTexts formats a finished TopTenResult without changing it.
 */
#include "core/analysis/TopTen.h"

#include "core/AppState.h"
#include "core/analysis/AnalysisDefinition.h"
#include "core/analysis/DecimalValue.h"
#include "core/portfolio/CardMath.h"
#include "core/portfolio/CardFile.h"
#include "core/portfolio/NuvexError.h"
#include "core/text/Texts.h"

#include <cmath>

namespace nuvex {

bool TopTenResult::highestFirst() const
{
    return (mask & AnalysisBit::HighestFirst) != 0;
}

double TopTenResult::share(int i) const
{
    // An index past the last slot, or a ranked-sign sum of 0, gives 0. fabs makes the share
    // positive for negative values too: a slot of -200 over a rankedSum of -800 gives 0.25.
    if (rankedSum == 0 || i < 0 || i > TopTenSlots)
        return 0;
    return std::fabs(value[std::size_t(i)] / rankedSum);
}

double contribution(const AppState& s, std::uint16_t mask)
{
    const CurrentCard& c = s.card;
    // Each selected figure is rounded to cents before it is added. Example: purchases -1000, sales
    // 1200 and fees -5, with those three bits set, give 195.
    double sum = 0;
    const auto add = [&](std::uint16_t bit, float figure) {
        if (mask & bit)
            sum += decimalValue(figure, 2);
    };
    add(AnalysisBit::PosCarryOver, c.posCarryOver);
    add(AnalysisBit::NegCarryOver, c.negCarryOver);
    add(AnalysisBit::Purchases, c.purchasesTotal);
    add(AnalysisBit::Sales, c.salesTotal);
    add(AnalysisBit::Dividends, c.dividendsTotal);
    add(AnalysisBit::Fees, c.feesTotal);
    // In cents again, so that figures that cancel give exactly 0 and equal results compare equal.
    return roundedDecimal(sum, 2);
}

void rankContribution(TopTenResult& r, double c, const QString& title)
{
    const bool highest = r.highestFirst();
    const auto rankedSign = [highest](double v) { return highest ? v > 0 : v < 0; };
    auto& value = r.value;

    // grandSum takes every contribution, but rankedSum takes only those of the ranked sign, so
    // shares cover the pie's sign alone.
    r.grandSum += c;
    if (rankedSign(c))
        r.rankedSum += c;

    // Empty slots hold 0, so only the ranked sign gets in; equal values go behind (file order).
    int k = 0;
    for (int i = 1; i <= TopTenSlots; ++i) {
        if (highest ? c > value[std::size_t(i)] : c < value[std::size_t(i)]) {
            k = i;
            break;
        }
    }
    if (k > 0) {
        // The entry pushed out of slot 15 joins REST and the other sum; an empty slot 15 adds
        // nothing. Example, highest first: in a full table ending in 10, a c of 50 landing in slot
        // 3 moves 10 into REST and shifts slots 3..14 down by one.
        const double leaving = value[TopTenSlots];
        if (leaving != 0) {
            value[0] += leaving;
            r.otherSum += leaving;
            ++r.restCount;
            ++r.otherCount;
        }
        for (int i = TopTenSlots; i > k; --i) {
            value[std::size_t(i)] = value[std::size_t(i - 1)];
            r.title[std::size_t(i)] = r.title[std::size_t(i - 1)];
        }
        value[std::size_t(k)] = c;
        r.title[std::size_t(k)] = title;
        return;
    }
    // Outside the slots, every value goes into otherSum, only non-zero values are counted, and
    // only ranked-sign values add to REST.
    r.otherSum += c;
    if (c != 0)
        ++r.otherCount;
    if (rankedSign(c)) {
        value[0] += c;
        ++r.restCount;
    }
}

TopTenResult topten(AppState& s)
{
    TopTenResult r;
    r.mask = s.analysis.mask;
    r.from = s.analysis.from.isValid() ? s.analysis.from : earliestDate();
    r.until = s.analysis.until.isValid() ? s.analysis.until : s.today();
    r.name = s.analysis.name;
    if (!s.portfolio.isOpen()) {
        r.finished = true;
        return r;
    }
    const bool complete = (r.mask & AnalysisBit::CompleteCards) != 0;
    const bool incomplete = (r.mask & AnalysisBit::IncompleteCards) != 0;
    try {
        const double lesatz = s.portfolio.lesatz;
        walkCards(s, [&] {
            {
                BusyPointer busy(*s.dialogs);
                // The holding on the until date decides whether the card is complete.
                readCardTotals(s, earliestDate(), r.until, CardText::FiguresOnly);
                const float held = s.card.sharesTotal;
                // Cards with more shares sold than bought are skipped entirely; a card counts as
                // complete when no shares are left on the until date.
                if (held >= 0) {
                    // The period's figures make up the contribution.
                    if (r.from > earliestDate()) {
                        readCardTotals(s, r.from, r.until, CardText::FiguresOnly);
                    }
                    if ((complete && held == 0) || (incomplete && held != 0))
                        rankContribution(r, contribution(s, r.mask), s.card.cardTitle);
                }
            }
            // BusyPointer's scope ends before progress is painted. The fraction is cardStart over
            // the portfolio's lesatz.
            s.dialogs->progress(double(s.card.cardStart) / lesatz, s.card.cardTitle);
        });
        // After an error, neither finished nor cancelled is set, only failed.
        r.cancelled = s.card.cardStart == -1;
        r.finished = !r.cancelled;
    } catch (const NuvexError& e) {
        s.dialogs->message(errorMessage(tx("Sub_topten:  Error"), e), Icon::Exclamation);
        r.failed = true;
    }
    return r;
}

QString periodText(const Formats& formats, const QDate& from, const QDate& until)
{
    // A from date that is invalid or not after the earliest date leaves the start empty, so only "
    // - until" remains.
    const QString start = !from.isValid() || from <= earliestDate() ? QString() : formats.dateText(from);
    return start + QStringLiteral(" - ") + formats.dateText(until);
}

namespace {
QString restLabel(std::int64_t count)
{
    return tx("REST") + QStringLiteral("  (") + QString::number(count) + QLatin1Char(')');
}
} // namespace

TopTenTexts topTenTexts(const AppState& s, const TopTenResult& r)
{
    const Formats& f = s.formats;
    TopTenTexts t;
    t.caption = tx("Nuvex-Analysis - ") + s.portfolio.filePath;
    t.heading = r.name.toUpper();
    t.chartHeading = t.heading + QLatin1Char(':');
    t.period = periodText(f, r.from, r.until);
    t.pieSumLine = (r.highestFirst() ? tx("SUM (pos. contrib. only):  ") : tx("SUM (neg. contrib. only):  "))
        + f.currency(r.rankedSum);
    t.barSumLine = tx("SUM:  ") + f.currency(r.grandSum);
    for (int i = 0; i <= TopTenSlots; ++i) {
        t.valueText[std::size_t(i)] = f.currency(r.value[std::size_t(i)]);
        t.shareText[std::size_t(i)] = f.percent(r.share(i));
        t.titleText[std::size_t(i)] = r.title[std::size_t(i)];
    }
    t.pieRestLabel = restLabel(r.restCount);
    t.otherSumText = f.currency(r.otherSum);
    t.barRestLabel = restLabel(r.otherCount);
    t.pieView = tx("P&ie chart");
    t.barView = tx("&Bar chart");
    return t;
}

} // namespace nuvex
