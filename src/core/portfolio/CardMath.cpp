#include "core/portfolio/CardMath.h"

#include "core/portfolio/PortfolioContext.h"
#include "core/portfolio/CurrentCard.h"
#include "core/portfolio/LineRules.h"
#include "core/text/Texts.h"

#include <QDate>

#include <array>
#include <cstdint>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace nuvex {

using linerules::lineAverage;
using linerules::roundToCents;
using linerules::roundToScale;
using linerules::totalsOfRoundedLines;

namespace {

// 99999.99 in single precision: the yield of a result that has no capital to relate to.
constexpr float YieldCap = 99999.99f;

using LineDate = std::optional<QDate>;
using LineDates = std::array<LineDate, LineSlots + 1>;
// Where each line stood before a sort: origin[i] is the earlier index of line i.
using Origins = std::array<int, LineSlots + 1>;

// A line without a valid date ("?") sorts before every dated line, and two such lines count as
// the same day. That keeps the order total and deterministic and shows such lines first.
bool dateBefore(const LineDate& x, const LineDate& y)
{
    if (!y)
        return false;
    if (!x)
        return true;
    return *x < *y;
}

void swapTracked(PortfolioContext& s, LineDates& dates, Origins* origin, int a, int b)
{
    swapLines(s.card, a, b);
    std::swap(dates[a], dates[b]);
    if (origin)
        std::swap((*origin)[a], (*origin)[b]);
}

void sortTracked(PortfolioContext& s, Origins* origin)
{
    CurrentCard& c = s.card;
    const int zend = c.zend;
    LineDates dates {};
    for (int i = 1; i <= zend; ++i) {
        const CardLine& l = c.line[i];
        dates[i] = s.formats.makeDate(l.day, l.month, l.year);
    }

    int first = 1;
    if (c.line[1].type == LineType::CarryOver) {
        first = 2;
    } else {
        for (int i = 2; i <= zend; ++i) {
            if (c.line[i].type == LineType::CarryOver) {
                swapTracked(s, dates, origin, 1, i);
                first = 2;
            }
        }
    }

    // Strictly increasing dates: nothing to do. Equal dates still need the order within the day.
    bool ordered = true;
    for (int k = first; k < zend && ordered; ++k)
        ordered = dateBefore(dates[k], dates[k + 1]);
    if (ordered)
        return;

    // Exchange sort by date. One pass leaves the lines sorted; repeating it from a later start
    // line would only compare.
    for (int a = first; a < zend; ++a)
        for (int b = a + 1; b <= zend; ++b)
            if (dateBefore(dates[b], dates[a]))
                swapTracked(s, dates, origin, a, b);

    // Within one day: purchases, then dividends/fees, then sales.
    for (int j = first; j < zend; ++j) {
        int count = 0;
        while (j + count < zend && dates[j + count + 1] == dates[j])
            ++count;
        for (int a = j; a < j + count; ++a) {
            for (int b = a + 1; b <= j + count; ++b) {
                if (c.line[b].type == LineType::Purchase && c.line[a].type == LineType::Sale)
                    swapTracked(s, dates, origin, a, b);
                if (c.line[b].type == LineType::DivFee && c.line[a].type == LineType::Sale)
                    swapTracked(s, dates, origin, a, b);
                if (c.line[a].type == LineType::DivFee && c.line[b].type == LineType::Purchase)
                    swapTracked(s, dates, origin, a, b);
            }
        }
    }
}

// The kept line's comment, a comma and the removed line's comment, cut to the comment width.
QString joinComments(const QString& kept, const QString& removed)
{
    QString joined = kept + QLatin1Char(',') + removed;
    joined.truncate(CommentLength);
    while (joined.endsWith(QLatin1Char(' ')))
        joined.chop(1);
    return joined;
}

// Offsets sale b against purchase a; the realised result goes to the carry-over line. false when
// there is no slot left for a new carry-over line.
bool offsetSaleAgainstPurchase(PortfolioContext& s, int a, int b)
{
    CurrentCard& c = s.card;
    countLines(s);
    if (c.line[1].type != LineType::CarryOver) {
        if (c.zend >= LineSlots)
            return false;
        // Append a carry-over line and let the sort move it to line 1. The two chosen lines are
        // followed through the sort: lines sharing a date need not each move down by exactly one.
        CardLine& carry = c.line[c.zend + 1];
        const QString comment = carry.comment;
        carry = CardLine {};
        carry.type = LineType::CarryOver;
        carry.comment = comment;
        ++c.zend;

        Origins origin {};
        for (int i = 0; i <= LineSlots; ++i)
            origin[i] = i;
        sortTracked(s, &origin);
        int movedA = a;
        int movedB = b;
        for (int i = 1; i <= c.zend; ++i) {
            if (origin[i] == a)
                movedA = i;
            else if (origin[i] == b)
                movedB = i;
        }
        a = movedA;
        b = movedB;
    }

    CardLine& purchase = c.line[a];
    CardLine& sale = c.line[b];
    CardLine& carry = c.line[1];
    if (purchase.qty < sale.qty) {
        sale.qty -= purchase.qty;
        sale.amount = sale.avg * sale.qty;
        sale.comment = joinComments(sale.comment, purchase.comment);
        carry.amount += (purchase.avg + sale.avg) * purchase.qty;
        removeLine(c, a);
    } else {
        purchase.qty -= sale.qty;
        purchase.amount = purchase.avg * purchase.qty;
        purchase.comment = joinComments(purchase.comment, sale.comment);
        carry.amount += (sale.avg + purchase.avg) * sale.qty;
        removeLine(c, b);
        if (c.line[a].qty == 0) {
            countLines(s);
            removeLine(c, a);
        }
    }
    return true;
}

void addDivFeeToCarryOver(PortfolioContext& s, int b)
{
    CurrentCard& c = s.card;
    c.line[1].amount += c.line[b].amount;
    c.line[1].comment = joinComments(c.line[1].comment, c.line[b].comment);
    countLines(s);
    removeLine(c, b);
}

float signOf(float v)
{
    return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f);
}

} // namespace

float roundHalfAway(float v, int decimals)
{
    static constexpr float Powers[] = {1.0f, 10.0f, 100.0f, 1000.0f, 10000.0f, 100000.0f, 1000000.0f};
    const float scale
        = decimals >= 0 && decimals < 7 ? Powers[decimals] : static_cast<float>(std::pow(10.0, decimals));
    return roundToScale(v, scale);
}

void computeTotals(PortfolioContext& s)
{
    computeTotals(s, MaxLines);
}

void computeTotals(PortfolioContext& s, int lines)
{
    countLines(s);
    CurrentCard& c = s.card;
    // Each line's average and rounding stand alone; the sums follow in totalsOfRoundedLines.
    for (int i = 1, last = std::clamp(lines, 0, MaxLines); i <= last; ++i) {
        CardLine& l = c.line[i];
        l.avg = lineAverage(l.type, l.qty, l.amount);
    }
    for (int i = 2; i <= c.zend; ++i)
        c.line[i].amount = roundToCents(c.line[i].amount);
    totalsOfRoundedLines(c);
}

namespace linerules {
void totalsOfRoundedLines(CurrentCard& c, const LineSums* sums)
{
    c.line[1].amount = roundToCents(c.line[1].amount);
    float carryOver = 0, posCarryOver = 0, negCarryOver = 0;
    if (c.line[1].type == LineType::CarryOver) {
        const float amount = c.line[1].amount;
        carryOver += amount;
        if (amount >= 0)
            posCarryOver += amount;
        else
            negCarryOver += amount;
    }
    // Line 1, rounded above for the carry-over, is rounded once more with the counted lines.
    if (c.zend >= 1)
        c.line[1].amount = roundToCents(c.line[1].amount);

    LineSums counted;
    if (sums) {
        counted = *sums;
    } else {
        for (const CardLine *l = &c.line[1], *end = l + c.zend; l != end; ++l)
            counted.add(l->type, l->amount, l->qty);
    }
    c.carryOverTotal = carryOver;
    c.posCarryOver = posCarryOver;
    c.negCarryOver = negCarryOver;
    c.purchasesTotal = counted.purchases;
    c.salesTotal = counted.sales;
    c.divFeeTotal = counted.divFee;
    c.dividendsTotal = counted.dividends;
    c.feesTotal = counted.fees;
    c.sharesTotal = counted.shares;

    c.cardBalance = ((c.purchasesTotal + c.carryOverTotal) + c.salesTotal) + c.divFeeTotal;
    c.sharesTotal = roundToScale(c.sharesTotal, 10000.0f);

    if (c.sharesTotal == 0) {
        c.avgPrice = 0;
    } else {
        // Halves go towards +inf here.
        const float balance1000 = c.cardBalance * 1000.0f;
        const double quotient = static_cast<double>(balance1000) / static_cast<double>(c.sharesTotal);
        c.avgPrice = static_cast<float>(std::floor(quotient + 0.5) / 1000.0);
    }
}
} // namespace linerules

void checkQtyLayout(PortfolioContext& s)
{
    CurrentCard& c = s.card;
    c.wideQtyLayout = false;
    if (s.portfolio.segmentSize != SegmentSize2)
        return;
    const auto needsWide
        = [](float q) { return static_cast<float>(std::floor(q)) != q || std::fabs(q) > 32767.0f; };
    bool wide = needsWide(c.sharesTotal);
    for (int i = 1; i <= c.zend && !wide; ++i)
        wide = needsWide(c.line[i].qty);
    c.wideQtyLayout = wide;
}

void sortLines(PortfolioContext& s)
{
    sortTracked(s, nullptr);
}

void swapLines(CurrentCard& c, int a, int b)
{
    std::swap(c.line[a], c.line[b]);
}

void removeLine(CurrentCard& c, int i)
{
    if (i < 1 || i > c.zend)
        return;
    for (int k = i; k < c.zend; ++k)
        c.line[k] = c.line[k + 1];
    c.line[c.zend] = CardLine {};
}

void combineLines(PortfolioContext& s, int a, int b)
{
    CurrentCard& c = s.card;
    // Only the two pairs the editor offers; anything else leaves the card as it is.
    countLines(s);
    if (a < 1 || b <= a || b > c.zend)
        return;
    const LineType typeA = c.line[a].type;
    const LineType typeB = c.line[b].type;
    if (typeA == LineType::Purchase && typeB == LineType::Sale) {
        if (!offsetSaleAgainstPurchase(s, a, b))
            return;
    } else if (a == 1 && typeA == LineType::CarryOver && typeB == LineType::DivFee) {
        addDivFeeToCarryOver(s, b);
    } else {
        return;
    }

    c.clearSaleDate();
    c.yieldShown = false;
    c.yieldPa = 0;
    c.cardChanged = true;
    computeTotals(s);
}

std::int32_t dayNumber(int day, int month, int year)
{
    return (std::int32_t(year) - 1) * 360 + (month - 1) * 30 + day;
}

namespace {
using DayNumbers = std::array<std::int32_t, LineSlots + 2>;

// Day numbers of the sorted lines. A 31st followed by a 1st would share one, so the earlier line
// moves back a day.
DayNumbers yieldDayNumbers(const CurrentCard& c)
{
    DayNumbers t {};
    const int first = c.line[1].type == LineType::CarryOver ? 2 : 1;
    for (int i = first; i <= c.zend; ++i) {
        const CardLine& l = c.line[i];
        t[i] = dayNumber(l.day, l.month, l.year);
        if (i > first && t[i] == t[i - 1] && l.day != c.line[i - 1].day)
            --t[i - 1];
    }
    if (first == 2)
        t[1] = t[2]; // the carry-over counts from the first real line
    return t;
}
} // namespace

bool prepareYield(PortfolioContext& s)
{
    if (s.card.sharesTotal < 0) {
        s.dialogs->beep();
        s.dialogs->message(tx("Card-Error:  sumanz < 0"), Icon::Exclamation);
        return false;
    }
    countLines(s);
    sortLines(s);
    return true;
}

std::int32_t lastYieldDayNumber(const CurrentCard& c)
{
    return c.zend > 0 ? yieldDayNumbers(c)[std::size_t(c.zend)] : 0;
}

bool calcYield(PortfolioContext& s)
{
    CurrentCard& c = s.card;
    if (!prepareYield(s))
        return false;
    const int zend = c.zend;
    DayNumbers t = yieldDayNumbers(c);

    const bool complete = c.sharesTotal == 0;
    int n = zend;
    if (!complete) {
        if (!c.hasSaleDate() || c.salePrice == 0)
            return false;
        n = zend + 1;
        t[n] = dayNumber(c.saleDay, c.saleMonth, c.saleYear);
        if (t[n] <= t[zend])
            return false;
    }

    // Cash position after each line; negative while money is invested.
    std::array<float, LineSlots + 1> cash {};
    for (int i = 1; i <= zend; ++i)
        cash[i] = cash[i - 1] + c.line[i].amount;

    const float finalValue = complete ? c.cardBalance : balanceWithSale(c);

    float capitalDays = 0;
    for (int i = 2; i <= n; ++i) {
        const float term = cash[i - 1] * static_cast<float>(t[i] - t[i - 1]);
        capitalDays += term;
    }

    const std::int32_t period = t[n] - t[1];
    float yield = 0;
    if (period == 0) {
        yield = signOf(finalValue) * YieldCap;
    } else {
        const float avgCash = capitalDays / static_cast<float>(period);
        if (avgCash >= 0 && finalValue > 0) {
            yield = YieldCap;
        } else if (avgCash >= 0 && finalValue < 0) {
            yield = -YieldCap;
        } else if (avgCash == 0 && finalValue == 0) {
            yield = 0;
        } else {
            const double perYear
                = (360.0 / period) * (static_cast<double>(finalValue) / std::fabs(double(avgCash)));
            yield = static_cast<float>(std::floor(perYear * 10000.0 + 0.5) / 100.0);
        }
    }

    c.yieldPa = yield;
    if (complete) {
        c.yieldShown = true;
        c.cardChanged = true;
        c.clearSaleDate();
    } else {
        c.yieldShown = false;
    }
    computeTotals(s);
    return true;
}

float balanceWithSale(const CurrentCard& c)
{
    return static_cast<float>(double(c.cardBalance) + double(c.salePrice) * double(c.sharesTotal));
}

float quoteDiff(float avgPrice, float salePrice)
{
    if (avgPrice >= 0)
        return 999.9999f;
    return (avgPrice + salePrice) / std::fabs(avgPrice);
}

} // namespace nuvex
