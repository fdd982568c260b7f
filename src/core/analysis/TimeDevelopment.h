#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace nuvex {

struct AppState;
struct CurrentCard;
class Formats;

// The predefined "1 Year Development": earnings of complete cards; expense (purchases, sales, fees,
// negative carry-overs) and dividends plus positive carry-overs of held stocks; time development mode.
inline constexpr std::uint16_t OneYearDevelopmentMask = 0xA7F;
inline constexpr int TdevSampleCount = 13;
// The yield shown when nothing was invested on average.
inline constexpr double TdevNoYield = 999.9999;
// Right ends of the three value columns of the list view, in twips.
inline constexpr std::array<int, 3> TdevListColumnEnds = {3600, 5400, 7200};
// The text form of the list puts one character into every 100 twips.
inline constexpr int TdevTwipsPerChar = 100;

// Mask bits of the time development.
enum TdevBit : std::uint16_t {
    TdevEarningsPositive = 1 << 0, // complete card, balance > 0
    TdevEarningsNegative = 1 << 1, // complete card, balance < 0
    TdevExpensePurchases = 1 << 2,
    TdevExpenseSales = 1 << 3,
    TdevExpenseFees = 1 << 4,
    TdevExpenseNegCarryOver = 1 << 5,
    TdevDivDividends = 1 << 6,
    TdevDivFees = 1 << 7,
    TdevDivSales = 1 << 8,
    TdevDivPosCarryOver = 1 << 9,
    TdevModeBit = 1 << 11,
};

// The three figures of one sample date.
struct TdevSample {
    double expense = 0;
    double earnings = 0;
    double div = 0;
};

// Adds the computed card's figures to a sample as the mask selects; cards with more shares sold
// than bought are left out.
void addCardToSample(std::uint16_t mask, const CurrentCard& card, TdevSample& sample);

// The 13 sample dates: the 1st of each of the 12 months after the until date's month a year
// before (the last of them is the 1st of the until month), then the until date itself.
std::array<QDate, TdevSampleCount> tdevSampleDates(const QDate& until);

// Rounded bounds and grid step of the diagram's value axis.
struct TdevAxis {
    double top = 1;
    double bottom = 0;
    double step = 1;
};
// From the largest and the smallest plotted value (the largest >= 0, the smallest <= 0).
TdevAxis tdevAxis(double maximum, double minimum);
// The values of the dotted grid lines, bottom up.
QList<double> tdevGridValues(const TdevAxis& axis);
// A grid value as the diagram labels it: a blank before non-negative values (" 1000", "-300").
QString tdevValueLabel(double v);
// A month tick label: month without leading zero and two-digit year ("5/03").
QString tdevMonthLabel(const QDate& d);
// Where the last curve segment ends on the x axis (samples lie at 0, 10, ..., 110).
double tdevLastX(const QDate& until);

// One line of the list view: a label at the left margin and either no values or three texts
// right-aligned at TdevListColumnEnds.
struct TdevListLine {
    QString label;
    bool boldLabel = false;
    QStringList values;
};

// One curve of the diagram: its legend, its colour of the 16-colour palette and its plotted values.
struct TdevCurve {
    QString legend;
    int colour = 0;
    std::array<double, TdevSampleCount> values {};
};

struct TdevResult {
    enum class Status { Finished, Cancelled, Failed };
    Status status = Status::Finished;

    QString name; // the analysis name as given
    QDate until;
    std::array<QDate, TdevSampleCount> dates {};
    std::array<TdevSample, TdevSampleCount> samples {};

    double averageExpense = 0;
    double earningsOfYear = 0;
    double incomeOfYear = 0;
    double yield = TdevNoYield; // a fraction: 0.1 is 10 %
    double maximum = 0; // extremes over expense and ten times earnings and dividends
    double minimum = 0;
    TdevAxis axis;

    // Header, the sample rows and (after a finished run) the footer, empty lines included.
    QList<TdevListLine> list;
    // Diagram title in bold ("NAME (YIELD p.a.=12.34%):") and the until date after it (" - 12/13/2026").
    QString title;
    QString untilText;

    bool finished() const { return status == Status::Finished; }
    // Expense, Earnings x10, Div.+Recp. x10.
    std::array<TdevCurve, 3> curves() const;
};

// The list view as fixed-pitch text: every line ends with a line break; values end in the columns
// of TdevListColumnEnds; a value or label that does not fit is cut and marked with "#".
QString tdevListText(const TdevResult& r);

// The time development of the open portfolio for the shared analysis settings (mask, until date,
// name): one walk over the file for all sample dates. Progress goes to the dialogs; a walk stopped by
// cardStart == -1 ends the run as Cancelled; a file error is reported as "Sub_tdev:  Error" and
// ends it as Failed. Without an open portfolio all figures stay 0.
TdevResult tdev(AppState& s);
// The finished result of the 13 samples of a run: list rows and footer, axis, the figures of the
// year and the diagram's title, for the shared analysis settings.
TdevResult tdevOfSamples(const AppState& s, const std::array<TdevSample, TdevSampleCount>& samples);
// What a run knows before its first walk: name, dates and the list header, so a window can show
// the header while the run goes on.
TdevResult tdevStart(const AppState& s);

} // namespace nuvex
