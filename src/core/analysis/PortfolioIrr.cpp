/*
 * Combines the cash flows of held cards, each valued on the until date, into one rate; unvalued
 * cards are counted as missing.
 */
#include "core/analysis/PortfolioIrr.h"

namespace nuvex {

void PortfolioIrr::addCard(const CurrentCard& card, const QDate& until, double value)
{
    if (card.sharesTotal == 0)
        return;
    IrrProblem problem = IrrProblem::None;
    // A zero value means no quote: cardCashFlows is not called and the card is counted as missing.
    const auto flows = value == 0 ? std::nullopt : cardCashFlows(card, Valuation {until, value}, &problem);
    if (!flows) {
        ++m_missing;
        return;
    }
    m_flows.add(*flows);
    ++m_cards;
}

} // namespace nuvex
