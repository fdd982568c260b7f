#pragma once

#include "core/format/Formats.h"
#include "core/portfolio/CurrentCard.h"
#include "core/portfolio/PortfolioState.h"
#include "core/portfolio/RecordFile.h"
#include "core/portfolio/WriteLock.h"
#include "core/quotes/QuotesFile.h"
#include "core/summary/SummarySettings.h"
#include "core/ui/Dialogs.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>

namespace nuvex {

// What the analyses sum and over which period.
struct AnalysisSettings {
    std::uint16_t mask = 0;
    QDate from = earliestDate();
    QDate until; // set to today at start
    QString name;
};

// The program's shared state: created once (in main, or per test) and passed by reference.
struct AppState {
    PortfolioState portfolio;
    RecordFile file; // the open portfolio, kept open while filePath is set
    CurrentCard card;
    Formats formats;
    Dialogs* dialogs = nullptr;
    AnalysisSettings analysis;
    SummarySettings summary;
    // Help topic ("0".."7") the help contents select next; empty selects the first.
    QString lastHelpTopic;
    // The quotes file, read once per change of the file.
    QuotesCache quotes;
    // Text answer polled by waiting code: " 6" yes, " " no, " 2" cancel or failed save.
    QString dialogResult;
    // The portfolio this program is writing, and how long to wait for another program's write.
    HeldLock writeLock;
    int lockWaitMs = 3000;
    // "Today"; replaced by a fixed clock in tests.
    std::function<QDate()> today = [] { return QDate::currentDate(); };

    explicit AppState(Dialogs& d, const QLocale& locale = QLocale::system()) : formats(locale), dialogs(&d)
    {
        analysis.until = today();
    }
};

} // namespace nuvex
