#pragma once

#include "core/portfolio/CurrentCard.h"

#include <QDate>
#include <QString>

#include <unordered_map>
#include <optional>
#include <vector>

namespace nuvex {

// Money moved on one day: received positive, paid negative.
struct CashFlow {
    QDate date;
    double amount = 0;
};

// Why a rate is missing.
enum class IrrProblem {
    None,
    NoFlows, // nothing was paid or received
    NoSignChange, // only payments or only receipts: no rate balances them
    OneDay, // every flow falls on the same day: no time for a rate
    NoRoot, // no rate between -100 % and the largest representable one balances the flows
    UndatedLine, // a purchase, sale or dividend/fee line without a valid date
    SoldShort, // more shares sold than bought
    NoValuation, // shares are held but nothing values them (no what-if sale, no quote)
};

struct IrrResult {
    std::optional<double> rate; // per year as a fraction: 0.1 is 10 %
    IrrProblem problem = IrrProblem::None;
};

// The reason in the display language.
QString irrProblemText(IrrProblem p);

// The annual rate r that makes the flows' present value zero on an actual/365 basis:
// sum of amount * (1 + r)^(-days since the first flow / 365) = 0, with r in (-1, inf).
// Several roots are possible when the flows change sign more than once; the one nearest 0 % is
// reported, since it is the one a person reading "return" expects and the one that stays put as
// flows are added. Roots closer together than the scan grid can go unseen (reported as none).
IrrResult internalRate(const std::vector<CashFlow>& flows);

// The remaining shares sold at `price` per share on `date` (a what-if sale or today's quote).
struct Valuation {
    QDate date;
    double value = 0; // shares total times the price
};

// The card's cash flows: purchases and fees paid, sales and dividends received, the carry-over
// on the first dated line's day (where the 360-day yield counts it too), and the remaining shares
// as a receipt of `remaining` when the card still holds any. nullopt with the problem otherwise.
std::optional<std::vector<CashFlow>> cardCashFlows(
    const CurrentCard& card, const std::optional<Valuation>& remaining, IrrProblem* problem);

// internalRate of cardCashFlows.
IrrResult cardIrr(const CurrentCard& card, const std::optional<Valuation>& remaining);

// The flows of many cards merged by day, for the rate of a whole portfolio.
class IrrFlows {
public:
    void add(const std::vector<CashFlow>& flows);
    IrrResult rate() const;
    bool empty() const { return m_byDay.empty(); }

private:
    // Summed per day in the order the flows come, so the rate does not depend on the container.
    std::unordered_map<qint64, double> m_byDay;
};

} // namespace nuvex
