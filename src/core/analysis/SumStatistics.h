#pragma once

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>

namespace nuvex {

struct AppState;
class Formats;

// The accumulators of one statistics run over all cards. Counts are 64-bit so that no file can
// overflow them.
struct SumStatistics {
    QDate until;
    std::int64_t incompleteCount = 0;
    std::int64_t completeCount = 0;
    double sharesSum = 0;
    double carryOverSum = 0;
    double purchasesSum = 0;
    double salesSum = 0;
    double divFeeSum = 0;
    double investmentTotal = 0; // the four sums above added
    double totalValue = 0; // today's values of the incomplete cards
    std::int64_t missingCount = 0; // incomplete cards without a today's value
    double completeBalanceSum = 0;

    // The card being read (progress rows) and its today's value (0: complete or no quote).
    double cardValue = 0;
    QString cardTitle;
    std::int32_t cardNumber = 0;

    bool anyCard = false; // false: the values stay empty
    bool finished = false; // the walk ran to its end
    bool cancelled = false; // stopped by cardStart = -1
    bool failed = false; // stopped by an error (message shown)
};

// Every value of the statistics window as displayed.
struct SumStatisticsTexts {
    QString caption; // "Nuvex-Sum Statistics - " + path
    QString path; // row 1 caption
    QString until; // row 1 value
    QString cardTitle; // row 2
    QString cardNumber;
    QString incompleteCount; // rows 3-10
    QString sharesSum;
    QString carryOverSum;
    QString purchasesSum;
    QString salesSum;
    QString divFeeSum;
    QString investmentTotal;
    QString totalValue; // row 10: "(missing: ...)", "(-x%)", "(+x%)" or the amount alone
    QString completeCount; // rows 11-12
    QString completeBalanceSum;
};

// The fixed texts of the statistics window.
struct SumStatisticsLabels {
    QString cardBeingRead; // lblT3
    QString incompleteMark; // lblT5p "(I)"
    QString incompleteCards; // lblT5
    QString sharesTotal;
    QString carryOverSum;
    QString purchasesSum;
    QString salesSum;
    QString divFeeSum;
    QString investmentTotal;
    QString totalValue;
    QString completeMark; // lblT12p "(II)"
    QString completeCards; // lblT12
    QString completeBalanceSum;
    QString print;
    QString cancel;
    QString close;
    QString help;
};

SumStatisticsLabels sumStatisticsLabels();

// Today's value of `shares` at a price and exchange factor, rounded to cents through the regional
// "Fixed" text as displayed.
double todaysValue(const Formats& formats, double shares, double price, double factor);

// Row 10's value text.
QString totalValueText(const Formats& formats, const SumStatistics& st);

// The texts of the window from the accumulators; without any card the value texts stay empty.
SumStatisticsTexts sumStatisticsTexts(const AppState& s, const SumStatistics& st);

// Runs the statistics over all cards of the open portfolio (lines up to the analysis-until date).
// After every card `onCard` (when given) sees the accumulators, then the progress is painted and
// pending events run; the walk stops when cardStart is -1. An error is reported as "Sub_pv4:  Error".
SumStatistics pv4(AppState& s, const std::function<void(const SumStatistics&)>& onCard = {});

} // namespace nuvex
