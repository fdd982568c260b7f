#pragma once

#include "core/card/Irr.h"

#include <cstdint>

namespace nuvex {

// The internal rate of return of the cards still holding shares, each valued with today's quote
// on the statistics' until date, as the statistics value them. Cards are fed one at a time from
// the statistics walk; held cards without a quote (or whose flows cannot be valued) are left out
// and counted.
class PortfolioIrr {
public:
    // A card after computeTotals with its today's value (0: no quote); complete cards are not part
    // of this rate.
    void addCard(const CurrentCard& card, const QDate& until, double todaysValue);

    IrrResult rate() const { return m_flows.rate(); }
    std::int64_t cards() const { return m_cards; }
    std::int64_t missing() const { return m_missing; }

private:
    IrrFlows m_flows;
    std::int64_t m_cards = 0;
    std::int64_t m_missing = 0;
};

} // namespace nuvex
