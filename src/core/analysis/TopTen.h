#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace nuvex {

struct AppState;
class Formats;

inline constexpr int TopTenSlots = 15;

// The ranking of one top-ten run. Slots 1..15 hold the ranked contributions, best first; slot 0
// holds the REST value. Counts are 64-bit so that no file can overflow them.
struct TopTenResult {
    std::array<double, TopTenSlots + 1> value {};
    std::array<QString, TopTenSlots + 1> title; // 26-character card titles; [0] unused
    double grandSum = 0; // every contribution of an analysed card
    double rankedSum = 0; // contributions of the ranked sign
    std::int64_t restCount = 0; // contributions of the ranked sign outside slots 1..15
    double otherSum = 0; // non-zero contributions (either sign) outside slots 1..15
    std::int64_t otherCount = 0;

    std::uint16_t mask = 0;
    QDate from;
    QDate until;
    QString name;

    bool finished = false; // the walk ran to its end (or there was no file)
    bool cancelled = false; // stopped by cardStart = -1
    bool failed = false; // stopped by an error (message shown)

    bool highestFirst() const;
    double restValue() const { return value[0]; }
    // Share of slot i (0 = REST) in the ranked-sign sum, |value / rankedSum|; 0 when that sum is 0.
    double share(int i) const;
};

// The contribution of the current card (its totals computed) under a mask: the sum of the figures
// whose bits are set, in cents.
double contribution(const AppState& s, std::uint16_t mask);

// Ranks one contribution into the table (an analysed card; for others the caller skips this).
void rankContribution(TopTenResult& r, double c, const QString& title);

// Runs the ranking over all cards of the open portfolio with the shared analysis settings. After
// every card the progress is painted and pending events run; the walk stops when cardStart is -1.
// An error is reported as "Sub_topten:  Error".
TopTenResult topten(AppState& s);

// Every text the result window draws for a top-ten run.
struct TopTenTexts {
    QString caption; // "Nuvex-Analysis - " + path
    QString heading; // analysis name in upper case
    QString chartHeading; // heading + ":" as the charts print it
    QString period; // "from - until"; " - until" without a start
    QString pieSumLine; // "SUM (pos. contrib. only):  " or "SUM (neg. contrib. only):  " + ranked-sign sum
    QString barSumLine; // "SUM:  " + grand sum
    // Slots 1..15 (index 0: the REST value and its share).
    std::array<QString, TopTenSlots + 1> valueText; // currency
    std::array<QString, TopTenSlots + 1> shareText; // percent of the ranked-sign sum
    std::array<QString, TopTenSlots + 1> titleText; // titles, trailing blanks kept
    QString pieRestLabel; // "REST  (n)" with the REST count
    QString otherSumText; // the bar chart's REST bar: the other sum in currency
    QString barRestLabel; // "REST  (n)" with the other count
    QString pieView; // "P&ie chart"
    QString barView; // "&Bar chart"
};

TopTenTexts topTenTexts(const AppState& s, const TopTenResult& r);

// "from - until" in the short date format; the from part is left out for the earliest date.
QString periodText(const Formats& formats, const QDate& from, const QDate& until);

} // namespace nuvex
