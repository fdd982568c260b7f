/*
 * Computes an annual internal rate of return from dated cash flows. internalRate sums the flows
 * per day and refuses sets without two days or without both payments and receipts. It then
 * rescales time to [0, 1] and amounts to at most 1 in size, scans a grid of growth exponents for
 * sign changes of the present value, refines each bracket with Brent's method and keeps the rate
 * nearest 0. cardCashFlows builds a card's flows from its lines, carry-over and the value of
 * shares still held; cardIrr chains the two, and IrrFlows merges many cards' flows by day before
 * the same computation.
 */
#include "core/card/Irr.h"

#include "core/format/Formats.h"
#include "core/text/Texts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nuvex {

namespace {

constexpr double DaysPerYear = 365.0;
// The scan runs over y = ln(1 + r) * (years from first to last flow): the whole period's growth
// factor e^y from e^-60 to e^60, far beyond any rate a person would read as a return.
constexpr double ScanLimit = 60;
constexpr double ScanFirstStep = 0.01;
// Steps of 0.01 growing by 10 % up to 60: 92 on each side, giving 187 grid points with 0 and ±60.
constexpr double ScanGrowth = 1.1;

// Flows on a period scaled to [0, 1], amounts scaled to at most 1 in size.
struct Scaled {
    std::vector<double> at;
    std::vector<double> amount;

    // With t = days / span and y = ln(1 + r) * years, e^(-y t) equals (1 + r)^(-days / 365), so a
    // zero in y is a zero in r.
    double presentValue(double y) const
    {
        double sum = 0;
        for (std::size_t i = 0; i < at.size(); ++i)
            sum += amount[i] * std::exp(-y * at[i]);
        return sum;
    }
};

// Points from -ScanLimit to ScanLimit, dense near 0 where returns people meet lie.
std::vector<double> scanGrid()
{
    std::vector<double> g {0, -ScanLimit, ScanLimit};
    for (double step = ScanFirstStep; step < ScanLimit; step *= ScanGrowth) {
        g.push_back(step);
        g.push_back(-step);
    }
    std::sort(g.begin(), g.end());
    return g;
}

// Brent's method on a bracket [a, b] with f(a), f(b) of opposite sign; always converges.
double brent(const Scaled& f, double a, double b, double fa, double fb)
{
    constexpr double Eps = std::numeric_limits<double>::epsilon();
    // b is the current estimate, c the end of the bracket whose sign is opposite to b, and a the
    // previous b.
    double c = b, fc = fb, d = b - a, e = d;
    for (int iter = 0; iter < 200; ++iter) {
        // When b and c share a sign, the bracket is rebuilt from the previous point, and the step
        // memory is reset to the full width.
        if ((fb > 0 && fc > 0) || (fb < 0 && fc < 0)) {
            c = a;
            fc = fa;
            e = d = b - a;
        }
        // The point with the smaller |f| becomes b, the estimate returned.
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        // The absolute term stops the loop near y = 0, where the relative tolerance vanishes.
        const double tol = 2 * Eps * std::fabs(b) + 1e-15;
        const double m = (c - b) / 2;
        if (std::fabs(m) <= tol || fb == 0)
            return b;
        if (std::fabs(e) >= tol && std::fabs(fa) > std::fabs(fb)) {
            // Secant or inverse quadratic interpolation.
            const double s = fb / fa;
            double p, q;
            if (a == c) {
                p = 2 * m * s;
                q = 1 - s;
            } else {
                const double qa = fa / fc, r = fb / fc;
                p = s * (2 * m * qa * (qa - r) - (b - a) * (r - 1));
                q = (qa - 1) * (r - 1) * (s - 1);
            }
            if (p > 0)
                q = -q;
            p = std::fabs(p);
            // Interpolation is taken only when it stays within the bracket and shrinks faster than
            // half the step before last; otherwise the method bisects.
            if (2 * p < std::min(3 * m * q - std::fabs(tol * q), std::fabs(e * q))) {
                e = d;
                d = p / q;
            } else {
                d = m;
                e = m;
            }
        } else {
            d = m;
            e = m;
        }
        a = b;
        fa = fb;
        // Each step moves by at least tol, so b keeps changing. After 200 iterations the current b
        // is returned.
        b += std::fabs(d) > tol ? d : (m > 0 ? tol : -tol);
        fb = f.presentValue(b);
    }
    return b;
}

} // namespace

QString irrProblemText(IrrProblem p)
{
    switch (p) {
    case IrrProblem::None: return {};
    case IrrProblem::NoFlows: return tx("no money was paid or received");
    case IrrProblem::NoSignChange: return tx("the cash flows do not change sign");
    case IrrProblem::OneDay: return tx("all cash flows fall on one day");
    case IrrProblem::NoRoot: return tx("no rate balances the cash flows");
    case IrrProblem::UndatedLine: return tx("a line has no valid date");
    case IrrProblem::SoldShort: return tx("more shares were sold than bought");
    case IrrProblem::NoValuation: return tx("the shares held have no value (no sale price or quote)");
    }
    return {};
}

IrrResult internalRate(const std::vector<CashFlow>& flows)
{
    std::map<qint64, double> byDay;
    for (const CashFlow& f : flows)
        byDay[f.date.toJulianDay()] += f.amount;
    if (byDay.empty())
        return {std::nullopt, IrrProblem::NoFlows};
    if (byDay.size() == 1)
        return {std::nullopt, byDay.begin()->second == 0 ? IrrProblem::NoFlows : IrrProblem::OneDay};

    double largest = 0;
    bool paid = false, received = false;
    for (const auto& [day, amount] : byDay) {
        largest = std::max(largest, std::fabs(amount));
        paid = paid || amount < 0;
        received = received || amount > 0;
    }
    // All days netting to zero, or a sum that overflowed.
    if (largest == 0 || !std::isfinite(largest))
        return {std::nullopt, IrrProblem::NoFlows};
    if (!paid || !received)
        return {std::nullopt, IrrProblem::NoSignChange};

    const qint64 first = byDay.begin()->first;
    // There are at least two distinct days, so span is positive. For example, -100 on day 0 and
    // +121 on day 730 give times {0, 1}, amounts {-0.83, 1} and two years; the root y = ln 1.21
    // gives r = expm1(0.095) = 0.10.
    const double span = double(byDay.rbegin()->first - first);
    Scaled f;
    for (const auto& [day, amount] : byDay) {
        f.at.push_back(double(day - first) / span);
        f.amount.push_back(amount / largest);
    }
    const double years = span / DaysPerYear;

    std::optional<double> best;
    auto consider = [&](double y) {
        // expm1 keeps small rates precise; large y / years can overflow to infinity, which is
        // skipped.
        const double r = std::expm1(y / years);
        if (std::isfinite(r) && (!best || std::fabs(r) < std::fabs(*best)))
            best = r;
    };
    const std::vector<double> grid = scanGrid();
    double prevY = grid.front();
    double prevV = f.presentValue(prevY);
    if (prevV == 0)
        consider(prevY);
    for (std::size_t i = 1; i < grid.size(); ++i) {
        const double y = grid[i];
        const double v = f.presentValue(y);
        // After an exact zero, prevV becomes 0, so the next point does not count the same root
        // again through a sign change.
        if (v == 0)
            consider(y);
        else if ((prevV < 0 && v > 0) || (prevV > 0 && v < 0))
            consider(brent(f, prevY, y, prevV, v));
        prevY = y;
        prevV = v;
    }
    if (!best)
        return {std::nullopt, IrrProblem::NoRoot};
    return {best, IrrProblem::None};
}

std::optional<std::vector<CashFlow>> cardCashFlows(
    const CurrentCard& card, const std::optional<Valuation>& remaining, IrrProblem* problem)
{
    auto fails = [problem](IrrProblem p) {
        *problem = p;
        return std::nullopt;
    };
    *problem = IrrProblem::None;
    // A negative holding is refused before any line is read.
    if (card.sharesTotal < 0)
        return fails(IrrProblem::SoldShort);
    std::vector<CashFlow> flows;
    double carryOver = 0;
    for (int i = 1; i <= card.zend; ++i) {
        const CardLine& l = card.line[std::size_t(i)];
        if (l.type == LineType::None)
            continue;
        if (l.type == LineType::CarryOver) {
            // Carry-overs carry no date; they are summed and placed later.
            carryOver += l.amount;
            continue;
        }
        const QDate d = gregorianDate(l.year, l.month, l.day);
        if (!d.isValid())
            return fails(IrrProblem::UndatedLine);
        // The amount keeps the sign it has on the card.
        flows.push_back({d, double(l.amount)});
    }
    // The carry-over goes on the earliest dated line's date; with no dated lines it is dropped.
    if (carryOver != 0 && !flows.empty()) {
        const auto first = std::min_element(
            flows.begin(), flows.end(), [](const CashFlow& a, const CashFlow& b) { return a.date < b.date; });
        flows.push_back({first->date, carryOver});
    }
    // Shares still held count as received on the valuation date.
    if (card.sharesTotal != 0) {
        if (!remaining || !remaining->date.isValid())
            return fails(IrrProblem::NoValuation);
        flows.push_back({remaining->date, remaining->value});
    }
    if (flows.empty())
        return fails(IrrProblem::NoFlows);
    return flows;
}

IrrResult cardIrr(const CurrentCard& card, const std::optional<Valuation>& remaining)
{
    IrrProblem problem = IrrProblem::None;
    const auto flows = cardCashFlows(card, remaining, &problem);
    if (!flows)
        return {std::nullopt, problem};
    return internalRate(*flows);
}

void IrrFlows::add(const std::vector<CashFlow>& flows)
{
    for (const CashFlow& f : flows)
        m_byDay[f.date.toJulianDay()] += f.amount;
}

IrrResult IrrFlows::rate() const
{
    // Sorted by day, so the flows are passed to internalRate in the same order on every call.
    std::vector<std::pair<qint64, double>> days(m_byDay.begin(), m_byDay.end());
    std::sort(days.begin(), days.end());
    std::vector<CashFlow> flows;
    flows.reserve(days.size());
    for (const auto& [day, amount] : days)
        flows.push_back({QDate::fromJulianDay(day), amount});
    return internalRate(flows);
}

} // namespace nuvex
