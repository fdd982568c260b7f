#include "core/portfolio/ConvertedPrice.h"

#include "core/portfolio/CurrentCard.h"

#include <algorithm>
#include <cmath>

namespace nuvex {

namespace {
// Twice the relative rounding error of one single-precision operation.
constexpr double Ulp = 1.0 / double(1 << 23);
// An amount divided by the cached price carries the rounding of both over a few conversions.
constexpr double CentsSlack = 4 * Ulp;
// An average of ten currency units or more is rounded to thousandths with a relative error below
// 1 / 20000: values that close are taken as such an average without searching further.
constexpr int MaxAverageSteps = 10000;

// How far a sum of the card's amounts may be off in single precision, over a few conversions.
double sumSlack(const StoredAmounts& a, double stored)
{
    return double(a.lines + 16) * Ulp * (a.gross + std::fabs(stored));
}

// Every amount a whole number of cents before a conversion by the factor 1000 * stored / k.
bool wholeCents(const StoredAmounts& a, double stored, int k)
{
    for (const float amount : a.amounts) {
        const double cents = double(amount) * k / (10.0 * stored);
        if (std::fabs(cents - std::nearbyint(cents)) > std::fabs(cents) * CentsSlack + 1e-9)
            return false;
    }
    return true;
}

bool scaledAverage(const StoredAmounts& a, double shares, double stored)
{
    const double average = a.balance / shares;
    const double slack = sumSlack(a, stored) / std::fabs(shares) + 4 * Ulp * std::fabs(stored);
    const double off = std::max(0.0, std::fabs(average - stored) - slack);
    if (stored == 0) {
        // The balance was below half a thousandth a share, in a currency where no amount is less
        // than a cent: at most 0.05 times the smallest amount now.
        return a.amounts.empty() ? off == 0 : off <= 0.05 * std::fabs(a.amounts.front());
    }
    if (off == 0)
        return true;
    // Rounding to k thousandths moves an average by at most half a thousandth: k * off <= |stored| / 2.
    const double steps = 0.5 * std::fabs(stored) / off;
    if (steps >= MaxAverageSteps)
        return true;
    for (int k = 1; k <= int(steps); ++k) {
        if (wholeCents(a, stored, k))
            return true;
    }
    return false;
}
} // namespace

StoredAmounts storedAmounts(const CurrentCard& c)
{
    StoredAmounts a;
    for (int i = 1; i <= LineSlots && c.line[i].type != LineType::None; ++i) {
        const CardLine& l = c.line[i];
        ++a.lines;
        a.gross += std::fabs(double(l.amount));
        // Only line 1 counts as a carry-over.
        if (l.type != LineType::CarryOver || i == 1)
            a.balance += l.amount;
        if (l.amount != 0)
            a.amounts.push_back(l.amount);
    }
    std::sort(
        a.amounts.begin(), a.amounts.end(), [](float x, float y) { return std::fabs(x) < std::fabs(y); });
    return a;
}

bool conversionCanLeave(const StoredAmounts& a, float shares, float stored)
{
    if (!std::isfinite(stored))
        return false;
    if (shares == 0)
        return std::fabs(double(stored) - a.balance) <= sumSlack(a, stored);
    return scaledAverage(a, shares, stored);
}

} // namespace nuvex
