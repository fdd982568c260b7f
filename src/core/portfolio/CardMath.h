#pragma once

#include <cstdint>

namespace nuvex {

struct PortfolioContext;
struct CurrentCard;

// Amounts within this distance of zero count as zero where a ratio divides by them (the average
// price, the summed cost, the statistics' investment total).
inline constexpr double ZeroAmountGuard = 0.000001;

// countLines, then lineAvg, cent-rounded amounts, all totals, sharesTotal, cardBalance, avgPrice.
void computeTotals(PortfolioContext& s);
// The same for a card whose lines after the first `lines` are known to be empty (type None,
// average 0), as readCard leaves them.
void computeTotals(PortfolioContext& s, int lines);
// 2.xx files only: switches wideQtyLayout on when a quantity or sharesTotal is fractional or
// beyond +-32767; off otherwise (and always off for 3.xx).
void checkQtyLayout(PortfolioContext& s);
// Carry-over first, then by date, then purchase < dividend/fee < sale within a day.
void sortLines(PortfolioContext& s);
void swapLines(CurrentCard& c, int a, int b);
void removeLine(CurrentCard& c, int i);
// Purchase a with later sale b, or carry-over line a == 1 with dividend/fee b.
void combineLines(PortfolioContext& s, int a, int b);
std::int32_t dayNumber(int day, int month, int year);
// The first steps of the yield: the "sumanz < 0" message (false), then the lines counted and
// sorted.
bool prepareYield(PortfolioContext& s);
// The day number of the last line as the yield counts it (a 31st before a 1st moves back a day).
std::int32_t lastYieldDayNumber(const CurrentCard& c);
// The yield per year. For an incomplete card saleDate and salePrice must be set. false (and
// nothing changed) when more shares were sold than bought; false without a message when an
// incomplete card has no sale price or no sale date later than its last line.
bool calcYield(PortfolioContext& s);
// Balance with the what-if sale: cardBalance + salePrice * sharesTotal.
float balanceWithSale(const CurrentCard& c);
// (avgPrice + salePrice) / |avgPrice| when avgPrice < 0, otherwise 999.9999.
float quoteDiff(float avgPrice, float salePrice);
// Rounds to n decimals, halves away from zero, in single precision.
float roundHalfAway(float v, int decimals);

} // namespace nuvex
