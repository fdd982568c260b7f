#pragma once

#include "core/portfolio/PortfolioContext.h"
#include "core/quotes/QuotesFile.h"

namespace nuvex {

// The portfolio context plus the quotes file that belongs to it, read once per change.
struct QuotesContext : PortfolioContext {
    QuotesCache quotes;

    using PortfolioContext::PortfolioContext;
};

} // namespace nuvex
