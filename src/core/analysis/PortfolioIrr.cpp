#include "core/analysis/PortfolioIrr.h"

#include "core/analysis/DecimalValue.h"
#include "core/analysis/SumStatistics.h"
#include "core/portfolio/PortfolioState.h"

#include <utility>

namespace nuvex {

PortfolioIrr::PortfolioIrr(QuotesTable quotes, const Formats& formats)
    : m_quotes(std::move(quotes))
    , m_formats(formats)
{
}

void PortfolioIrr::addCard(const CurrentCard& card, const QDate& until)
{
    if (card.sharesTotal == 0)
        return;
    double value = 0;
    if (const auto q = m_quotes.lookup(card.cardTitle.leftJustified(TitleLength, QLatin1Char(' '), true)))
        value = todaysValue(m_formats, decimalValue(card.sharesTotal, 4), q->price, q->factor);
    IrrProblem problem = IrrProblem::None;
    const auto flows = value == 0 ? std::nullopt : cardCashFlows(card, Valuation {until, value}, &problem);
    if (!flows) {
        ++m_missing;
        return;
    }
    m_flows.add(*flows);
    ++m_cards;
}

} // namespace nuvex
