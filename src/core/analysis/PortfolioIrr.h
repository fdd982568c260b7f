#pragma once

#include "core/card/Irr.h"
#include "core/quotes/QuotesFile.h"

#include <cstdint>

namespace nuvex {

class Formats;

// The internal rate of return of the cards still holding shares, each valued with today's quote
// on the statistics' until date, as the statistics value them. Cards are fed one at a time from
// the statistics walk; held cards without a quote (or whose flows cannot be valued) are left out
// and counted.
class PortfolioIrr {
public:
    PortfolioIrr(QuotesTable quotes, const Formats& formats);

    // A card after computeTotals; complete cards are not part of this rate.
    void addCard(const CurrentCard& card, const QDate& until);

    IrrResult rate() const { return m_flows.rate(); }
    std::int64_t cards() const { return m_cards; }
    std::int64_t missing() const { return m_missing; }

private:
    QuotesTable m_quotes;
    const Formats& m_formats;
    IrrFlows m_flows;
    std::int64_t m_cards = 0;
    std::int64_t m_missing = 0;
};

} // namespace nuvex
