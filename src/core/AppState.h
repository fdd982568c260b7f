#pragma once

#include "core/analysis/AnalysisSettings.h"
#include "core/quotes/QuotesContext.h"
#include "core/summary/SummarySettings.h"

#include <QString>

namespace nuvex {

// The program's shared state: created once (in main, or per test) and passed by reference. The
// file and card code sees only its PortfolioContext part, the quotes code its QuotesContext.
struct AppState : QuotesContext {
    AnalysisSettings analysis;
    SummarySettings summary;
    // Help topic ("0".."7") the help contents select next; empty selects the first.
    QString lastHelpTopic;

    explicit AppState(Dialogs& d, const QLocale& locale = QLocale::system()) : QuotesContext(d, locale)
    {
        analysis.until = today();
    }
};

} // namespace nuvex
