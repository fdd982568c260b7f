// The time development: sample dates, per-card figures, the walks over the file, the list text and
// the axis scaling.
#include "core/analysis/TimeDevelopment.h"
#include "core/portfolio/CardFile.h"
#include "core/portfolio/CurrentCard.h"
#include "core/portfolio/FileBuilder.h"
#include "core/portfolio/FileOps.h"
#include "support/CoreFixture.h"

#include <QStringList>

#include <array>
#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <limits>

namespace nuvex::test {
namespace {

// Dates are compared as ISO text so that a failed expectation prints readable year-month-day
// values instead of QDate internals.
QString iso(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

// tdevSampleDates gives thirteen dates: the first days of the twelve months ending with the until
// date's month, then the until date itself. For 15 March 2004 that is 1 April 2003 through 1 March
// 2004, then 15 March 2004. A December until date keeps all twelve in its own year, and an until
// date on the first of a month makes the last two samples equal.
TEST(TdevSampleDates, FirstOfTheTwelveMonthsBeforeThenTheUntilDate)
{
    const struct {
        const char* name;
        QDate until;
        QDate first;
        // The expected d[11], the first of the until date's own month.
        QDate eleventh;
    } rows[] = {
        {"mid-month", QDate(2004, 3, 15), QDate(2003, 4, 1), QDate(2004, 3, 1)},
        {"December wraps into the same year", QDate(2026, 12, 13), QDate(2026, 1, 1), QDate(2026, 12, 1)},
        {"year end", QDate(2023, 12, 31), QDate(2023, 1, 1), QDate(2023, 12, 1)},
        {"January", QDate(2025, 1, 31), QDate(2024, 2, 1), QDate(2025, 1, 1)},
        {"leap day", QDate(2024, 2, 29), QDate(2023, 3, 1), QDate(2024, 2, 1)},
        {"first of a month: the last two samples meet", QDate(2025, 1, 1), QDate(2024, 2, 1),
            QDate(2025, 1, 1)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const auto d = tdevSampleDates(r.until);
        EXPECT_EQ(iso(d[0]), iso(r.first));
        EXPECT_EQ(iso(d[11]), iso(r.eleventh));
        EXPECT_EQ(iso(d[12]), iso(r.until));
        // Each of d[1] to d[11] must be a first of month exactly one month after the one before,
        // so no month is skipped or repeated across a year end or a leap day.
        for (int k = 1; k <= 11; ++k) {
            EXPECT_EQ(d[std::size_t(k)].day(), 1) << k;
            EXPECT_EQ(iso(d[std::size_t(k)]), iso(d[std::size_t(k - 1)].addMonths(1))) << k;
        }
    }
}

// Cards with computed totals, each figure a different number so that a wrong bit shows.
struct Cards {
    CurrentCard held; // incomplete
    CurrentCard won; // complete, balance 250
    CurrentCard lost; // complete, balance -80
    CurrentCard oversold; // more sold than bought
    // Every expected row below is built from held, won and lost alone. The oversold card's totals
    // must leave each sample untouched, whatever the mask.
    Cards()
    {
        held.sharesTotal = 5;
        held.purchasesTotal = -1000;
        held.salesTotal = 300;
        held.feesTotal = -20;
        held.dividendsTotal = 50;
        held.posCarryOver = 40;
        held.negCarryOver = -70;
        held.cardBalance = -700;

        won.purchasesTotal = -750;
        won.salesTotal = 1000;
        won.dividendsTotal = 7;
        won.feesTotal = -7;
        won.posCarryOver = 3;
        won.cardBalance = 250;

        lost.purchasesTotal = -500;
        lost.salesTotal = 420;
        lost.negCarryOver = -9;
        lost.cardBalance = -80;

        oversold.sharesTotal = -2;
        oversold.purchasesTotal = -111;
        oversold.salesTotal = 222;
        oversold.dividendsTotal = 5;
        oversold.feesTotal = -1;
        oversold.posCarryOver = 11;
        oversold.negCarryOver = -13;
        oversold.cardBalance = 116;
    }
};

// Each bit adds one figure, with the sign the list shows. Expense takes the purchases -1000 as
// 1000, subtracts sales 300 and adds fees 20 and negative carry-overs 70, so the one-year mask
// gives 1000-300+20+70 = 790. Earnings are 250-80 = 170. Dividends are 50 plus positive
// carry-overs 40, giving 90, because bits 7 and 8 add nothing to that mask. With every bit,
// dividends become 50-20+300+40 = 370.
TEST(TdevCardFigures, EachMaskBitAddsItsFigureOfCompleteOrIncompleteCards)
{
    const struct {
        const char* name;
        std::uint16_t mask;
        TdevSample expected;
    } rows[] = {
        {"0 positive earnings", 1 << 0, {0, 250, 0}},
        {"1 negative earnings", 1 << 1, {0, -80, 0}},
        {"2 purchases", 1 << 2, {1000, 0, 0}},
        {"3 subtract sales", 1 << 3, {-300, 0, 0}},
        {"4 fees into expense", 1 << 4, {20, 0, 0}},
        {"5 negative carry-overs", 1 << 5, {70, 0, 0}},
        {"6 dividends", 1 << 6, {0, 0, 50}},
        {"7 subtract fees", 1 << 7, {0, 0, -20}},
        {"8 sales", 1 << 8, {0, 0, 300}},
        {"9 positive carry-overs", 1 << 9, {0, 0, 40}},
        {"10 and 11 add nothing", (1 << 10) | (1 << 11), {0, 0, 0}},
        {"1 Year Development", OneYearDevelopmentMask, {790, 170, 90}},
        {"every bit", 0xFFFF, {790, 170, 370}},
    };
    const Cards cards;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        TdevSample s;
        // All four cards add into the same sample, so each expected row is the sum over cards. A
        // figure counted in the wrong bit or the wrong total changes it.
        for (const CurrentCard* c : {&cards.held, &cards.won, &cards.lost, &cards.oversold})
            addCardToSample(r.mask, *c, s);
        EXPECT_EQ(s.expense, r.expected.expense);
        EXPECT_EQ(s.earnings, r.expected.earnings);
        EXPECT_EQ(s.div, r.expected.div);
    }
}

// Each side is rounded outwards to one leading digit of its own magnitude, and the step comes from
// the larger magnitude. 4321 and -234 give top 5000, bottom -300, step 1000. A round top gains one
// step (5000 to 6000, 10 to 11), while 10.5 already takes step 10 and top 20, and the step never
// falls below 1. All-zero, infinite or NaN limits fall back to top 1, bottom 0, step 1.
TEST(TdevAxisScaling, RoundsOutwardsToOneDigitOfTheLargerMagnitude)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        double maximum, minimum;
        double top, bottom, step;
    } rows[] = {
        {"mixed signs", 4321, -234, 5000, -300, 1000},
        {"all zero", 0, 0, 1, 0, 1},
        {"only negative", 0, -4321, 1, -5000, 1000},
        {"small fractions", 7.2, -0.5, 8, -1, 1},
        {"ten stays one digit", 10, -10, 11, -10, 1},
        {"just above ten", 10.5, 0, 20, 0, 10},
        {"a round value gets one step more", 5000, 0, 6000, 0, 1000},
        {"nines carry into the next power", 99999, -5, 100000, -5, 10000},
        {"negative side larger", 45, -123456, 50, -200000, 100000},
        {"millions", 1234567.89, -0.01, 2000000, -1, 1000000},
        {"values that cannot be drawn", inf, -inf, 1, 0, 1},
        {"not a number", nan, nan, 1, 0, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const TdevAxis a = tdevAxis(r.maximum, r.minimum);
        EXPECT_EQ(a.top, r.top);
        EXPECT_EQ(a.bottom, r.bottom);
        EXPECT_EQ(a.step, r.step);
    }
}

// tdevGridValues puts a line on each multiple of the step between bottom and top. With step 1000,
// a bottom of -300 gets no line below 0; with step 100000, a top of 50 gets none above 0.
TEST(TdevAxisScaling, GridLinesAndLabels)
{
    EXPECT_EQ(tdevGridValues({5000, -300, 1000}), (QList<double> {0, 1000, 2000, 3000, 4000, 5000}));
    EXPECT_EQ(tdevGridValues({1, -5000, 1000}), (QList<double> {-5000, -4000, -3000, -2000, -1000, 0}));
    EXPECT_EQ(tdevGridValues({1, 0, 1}), (QList<double> {0, 1}));
    EXPECT_EQ(tdevGridValues({50, -200000, 100000}), (QList<double> {-200000, -100000, 0}));

    // Labels of zero or more begin with a space where a negative label has its minus sign, so
    // labels of both signs line up.
    EXPECT_EQ(tdevValueLabel(1000), QStringLiteral(" 1000"));
    EXPECT_EQ(tdevValueLabel(0), QStringLiteral(" 0"));
    EXPECT_EQ(tdevValueLabel(-300), QStringLiteral("-300"));
    EXPECT_EQ(tdevValueLabel(2000000), QStringLiteral(" 2000000"));

    // Month labels drop the month's leading zero and keep only two digits of the year.
    EXPECT_EQ(tdevMonthLabel(QDate(2003, 5, 1)), QStringLiteral("5/03"));
    EXPECT_EQ(tdevMonthLabel(QDate(2010, 12, 1)), QStringLiteral("12/10"));
    EXPECT_EQ(tdevMonthLabel(QDate(2000, 1, 1)), QStringLiteral("1/00"));

    // The last sample's x grows with the until date's day in its month: day 1 of a 31-day month
    // gives 110 + 10/31 and day 31 gives 120, matching 110 + 10 · day / days in the month.
    EXPECT_DOUBLE_EQ(tdevLastX(QDate(2025, 1, 1)), 110 + 10.0 / 31);
    EXPECT_DOUBLE_EQ(tdevLastX(QDate(2025, 1, 31)), 120);
}

// A value wider than 17 characters is cut to 16 and ends in '#', as the 18-digit earnings show,
// while one of exactly 17 still fits. A label may reach into the first value column but is cut
// after 27 characters with '#', leaving one blank before that column's text. A row without values
// is written whole at any length.
TEST(TdevListText, TooWideTextsAreCutAndMarked)
{
    TdevResult r;
    r.list = {
        {QStringLiteral("   A NAME SO LONG THAT IT RUNS INTO:"), true,
            {QStringLiteral("Expense"), QStringLiteral("Earnings"), QStringLiteral("Div.+Recp.")}},
        {QStringLiteral("x"), false,
            {QStringLiteral("1"), QStringLiteral("123456789012345678"), QStringLiteral("12345678901234567")}},
        {QStringLiteral("   no values, no limit ................................................ end"), false,
            {}},
    };
    EXPECT_EQ(tdevListText(r),
        QStringLiteral("   A NAME SO LONG THAT IT R# Expense          Earnings        Div.+Recp.\n"
                       "x                                  1 1234567890123456# 12345678901234567\n"
                       "   no values, no limit ................................................ end\n"));
}

// A portfolio over 2025/2026 for the until date 13 December 2026 (the fixture's today):
//   Alpha  bought 10.6.2025, dividend 15.5.2026, sold out 20.8.2026 (balance 230)
//   Beta   carry-over 50, bought with a fee on 10.3.2026 (nothing before that date)
//   Gamma  more sold than bought: never counted
//   Delta  bought and sold at a loss of 100 in 2025
//   Future bought after the until date: empty in every sample
FileBuilder sampleFile(FileBuilder b)
{
    b.card({"Alpha"},
        {purchase(10, 10, 6, 2025, -1000), divFee(0, 15, 5, 2026, 30), sale(10, 20, 8, 2026, 1200)});
    b.card({"Beta"}, {carryOver(50), purchase(5, 10, 3, 2026, -500), divFee(0, 10, 3, 2026, -5)});
    b.card({"Gamma"}, {purchase(1, 1, 1, 2025, -10), sale(2, 1, 2, 2025, 30)});
    // Leaves a free segment between Gamma and Delta, which the walk over the cards has to pass.
    b.freeSegment();
    b.card({"Delta"}, {purchase(4, 5, 1, 2025, -400), sale(4, 1, 3, 2025, 300)});
    b.card({"Future"}, {purchase(1, 1, 1, 2027, -99)});
    return b;
}

// Runs the 1 Year Development mask under a US locale unless a derived fixture passes another
// locale.
class TdevRun : public CoreFixture {
protected:
    explicit TdevRun(const QLocale& locale = usLocale())
        : CoreFixture(locale)
    {
        state.analysis.mask = OneYearDevelopmentMask;
        state.analysis.name = QStringLiteral("1 Year Development");
    }

    // Writes the built portfolio to p.nvx and opens it through valdatei. If the file did not open,
    // the test fails and the message carries every dialog text. The dialog log is then cleared so
    // later checks see only the analysis's own dialogs.
    void open(const FileBuilder& b)
    {
        const QString file = path(QStringLiteral("p.nvx"));
        b.writeTo(file);
        state.portfolio.filePath = file;
        valdatei(state, OpenMode::Open);
        ASSERT_TRUE(state.portfolio.isOpen()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
        dialogs.clear();
    }
};

TEST_F(TdevRun, SamplesFollowTheCardsThroughTheYear)
{
    // Both file formats must give the same figures; the trace names the segment size to tell the
    // two runs apart.
    for (const FileBuilder& b : {sampleFile(FileBuilder::format3()), sampleFile(FileBuilder::format2())}) {
        SCOPED_TRACE(b.segmentSize());
        open(b);
        const TdevResult r = tdev(state);
        ASSERT_TRUE(r.finished());

        // Expense, earnings, dividends+receipts per sample.
        const double expected[13][3] = {
            {1000, -100, 0}, {1000, -100, 0}, {1000, -100, 0}, // before Beta's purchase
            {1505, -100, 50}, {1505, -100, 50}, // Beta held, its carry-over counts as receipt
            {1505, -100, 80}, {1505, -100, 80}, {1505, -100, 80}, // Alpha's dividend
            {505, 130, 50}, {505, 130, 50}, {505, 130, 50}, {505, 130, 50}, {505, 130, 50}, // Alpha sold
        };
        // Delta's loss of 100 sits in earnings all year. Beta's purchase 500 and fee 5 add 505 to
        // expense from the April sample on, and its carry-over 50 counts as a receipt. Alpha's
        // dividend of 30 joins the receipts from June. Once Alpha is sold in August it is
        // complete, so its expense of 1000 and its dividend leave, and its balance of 1200-1000+30
        // = 230 turns earnings to 130.
        for (int k = 0; k < 13; ++k) {
            const TdevSample& s = r.samples[std::size_t(k)];
            EXPECT_EQ(s.expense, expected[k][0]) << k;
            EXPECT_EQ(s.earnings, expected[k][1]) << k;
            EXPECT_EQ(s.div, expected[k][2]) << k;
        }
        EXPECT_EQ(iso(r.dates[0]), QStringLiteral("2026-01-01"));
        EXPECT_EQ(iso(r.dates[12]), QStringLiteral("2026-12-13"));
        // The average expense is the mean of the thirteen samples: 3 × 1000 + 5 × 1505 + 5 × 505 =
        // 13050, divided by 13.
        EXPECT_DOUBLE_EQ(r.averageExpense, 13050.0 / 13);
        // Earnings and income of the year are the last sample minus the first: 130-(-100) = 230
        // and 50-0 = 50. The yield divides their sum of 280 by the average expense.
        EXPECT_EQ(r.earningsOfYear, 230);
        EXPECT_EQ(r.incomeOfYear, 50);
        EXPECT_DOUBLE_EQ(r.yield, 280 / (13050.0 / 13));
        // The limits include the earnings and receipts curves enlarged ten times. The largest
        // value is the expense of 1505 and the smallest is the earnings of -100 × 10 = -1000,
        // which the axis rounds to 2000 and -1000 with step 1000.
        EXPECT_EQ(r.maximum, 1505);
        EXPECT_EQ(r.minimum, -1000);
        EXPECT_EQ(r.axis.top, 2000);
        EXPECT_EQ(r.axis.bottom, -1000);
        EXPECT_EQ(r.axis.step, 1000);
        EXPECT_TRUE(dialogs.shown.isEmpty());
        EXPECT_EQ(dialogs.busyDepth, 0);

        // One walk: the bar goes once forwards, a step per card.
        ASSERT_EQ(dialogs.progressSteps.size(), 5);
        // The five steps, one per card including Gamma and Future, must rise strictly, start above
        // 0 and end at exactly 1.
        for (qsizetype i = 1; i < dialogs.progressSteps.size(); ++i)
            EXPECT_LT(dialogs.progressSteps[i - 1], dialogs.progressSteps[i]);
        EXPECT_GT(dialogs.progressSteps.front(), 0);
        EXPECT_DOUBLE_EQ(dialogs.progressSteps.back(), 1);
        // Closing lets the next format's file open in a fresh state.
        closePortfolio(state);
    }
}

TEST_F(TdevRun, ListViewAndDiagramTexts)
{
    open(sampleFile(FileBuilder::format3()));
    const TdevResult r = tdev(state);
    ASSERT_TRUE(r.finished());
    // The US format shows negative amounts in parentheses. The yield 27.89% is 280 / 1003.85
    // rounded to two places.
    EXPECT_EQ(tdevListText(r),
        QStringLiteral("\n"
                       "   1 YEAR DEVELOPMENT:       Expense          Earnings        Div.+Recp.\n"
                       "     - 1/1/2026            $1,000.00         ($100.00)             $0.00\n"
                       "     - 2/1/2026            $1,000.00         ($100.00)             $0.00\n"
                       "     - 3/1/2026            $1,000.00         ($100.00)             $0.00\n"
                       "     - 4/1/2026            $1,505.00         ($100.00)            $50.00\n"
                       "     - 5/1/2026            $1,505.00         ($100.00)            $50.00\n"
                       "     - 6/1/2026            $1,505.00         ($100.00)            $80.00\n"
                       "     - 7/1/2026            $1,505.00         ($100.00)            $80.00\n"
                       "     - 8/1/2026            $1,505.00         ($100.00)            $80.00\n"
                       "     - 9/1/2026              $505.00           $130.00            $50.00\n"
                       "     - 10/1/2026             $505.00           $130.00            $50.00\n"
                       "     - 11/1/2026             $505.00           $130.00            $50.00\n"
                       "     - 12/1/2026             $505.00           $130.00            $50.00\n"
                       "     - 12/13/2026            $505.00           $130.00            $50.00\n"
                       "\n"
                       "     Year:            avg.=$1,003.85           $230.00            $50.00\n"
                       "\n"
                       "   YIELD p.a.=27.89%\n"));
    // The list text starts with a blank line, so entry 1 is the heading row, the one drawn with a
    // bold label.
    EXPECT_TRUE(r.list[1].boldLabel);
    // The title carries the uppercased name and the yield; untilText carries the until date behind
    // a dash.
    EXPECT_EQ(r.title, QStringLiteral("1 YEAR DEVELOPMENT (YIELD p.a.=27.89%):"));
    EXPECT_EQ(r.untilText, QStringLiteral(" - 12/13/2026"));

    const auto curves = r.curves();
    EXPECT_EQ(curves[0].legend, QStringLiteral("Expense"));
    EXPECT_EQ(curves[1].legend, QStringLiteral("Earnings x10"));
    EXPECT_EQ(curves[2].legend, QStringLiteral("Div.+Recp. x10"));
    EXPECT_EQ((std::array {curves[0].colour, curves[1].colour, curves[2].colour}), (std::array {12, 9, 10}));
    // Earnings and receipts are drawn ten times enlarged, the list shows them as they are.
    EXPECT_EQ(curves[0].values[12], 505);
    EXPECT_EQ(curves[1].values[0], -1000);
    EXPECT_EQ(curves[2].values[5], 800);
}

TEST_F(TdevRun, WithoutPortfolioEverythingIsZeroAndTheYieldIsTheFixedValue)
{
    // With no file open, only the until date decides the sample dates.
    state.analysis.until = QDate(2004, 3, 15);
    state.analysis.name = QStringLiteral("Mine");
    const TdevResult r = tdev(state);
    ASSERT_TRUE(r.finished());
    for (const TdevSample& s : r.samples)
        EXPECT_TRUE(s.expense == 0 && s.earnings == 0 && s.div == 0);
    // With an average expense of zero, the yield is TdevNoYield, which the list prints as
    // 99999.99%.
    EXPECT_EQ(r.yield, TdevNoYield);
    EXPECT_EQ(r.axis.top, 1);
    EXPECT_EQ(r.axis.bottom, 0);
    EXPECT_EQ(r.axis.step, 1);
    // Line layout of the text: 0 blank, 1 heading, 2 to 14 the thirteen samples, 15 blank, 16 the
    // year line, 17 blank, 18 the yield.
    const QStringList lines = tdevListText(r).split(QLatin1Char('\n'));
    EXPECT_EQ(lines[1].left(10), QStringLiteral("   MINE:  "));
    EXPECT_EQ(
        lines[2], QStringLiteral("     - 4/1/2003                $0.00             $0.00             $0.00"));
    EXPECT_EQ(lines[14],
        QStringLiteral("     - 3/15/2004               $0.00             $0.00             $0.00"));
    EXPECT_EQ(lines[18], QStringLiteral("   YIELD p.a.=99999.99%"));
    // Without a file there is no walk, and so no progress step.
    EXPECT_TRUE(dialogs.progressSteps.isEmpty());
}

TEST_F(TdevRun, NegativeAverageExpenseGivesTheFixedYield)
{
    // Sold more than bought so far but shares still held: a negative expense all year.
    open(FileBuilder::format3().card(
        {"Cheap"}, {purchase(10, 1, 1, 2020, -100), sale(5, 1, 2, 2020, 400), divFee(0, 1, 6, 2026, 20)}));
    const TdevResult r = tdev(state);
    ASSERT_TRUE(r.finished());
    // Purchases of 100 less sales of 400 give an expense of -300 in every sample. The average is
    // therefore -300, and a negative average makes the yield fall back to TdevNoYield.
    EXPECT_DOUBLE_EQ(r.averageExpense, -300);
    EXPECT_EQ(r.incomeOfYear, 20);
    EXPECT_EQ(r.yield, TdevNoYield);
    // The dividend of 20 enlarged ten times is the largest value, 200. Being round, it gains one
    // step of 100 to reach 300, and the expense of -300 sets the bottom.
    EXPECT_EQ(r.axis.top, 300);
    EXPECT_EQ(r.axis.bottom, -300);
    EXPECT_EQ(r.axis.step, 100);
}

TEST_F(TdevRun, CancelStopsAtOnce)
{
    open(sampleFile(FileBuilder::format3()));
    // A local dialog object records this run alone. State is pointed back at the fixture's dialogs
    // at the end so it never refers to this local after the test.
    ScriptedDialogs cancelling;
    state.dialogs = &cancelling;
    // Cancelled at the second of five cards, as the result window's Cancel button does.
    cancelling.onProgress = [&] {
        if (cancelling.progressSteps.size() == 2)
            state.card.cardStart = -1;
    };
    const TdevResult r = tdev(state);
    EXPECT_EQ(r.status, TdevResult::Status::Cancelled);
    EXPECT_EQ(cancelling.progressSteps.size(), 2);
    EXPECT_EQ(cancelling.busyDepth, 0);
    // Half-summed samples are no figures: only the header is listed.
    const QString text = tdevListText(r);
    EXPECT_FALSE(text.contains(QLatin1String("1/1/2026"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("Year:"))) << text.toStdString();
    state.dialogs = &dialogs;
}

// A -1 left in cardStart before tdev starts must not be read as a cancel: with and without cards,
// the run finishes and lists the yield line.
TEST_F(TdevRun, AStopLeftFromAnEarlierRunDoesNotCancel)
{
    const struct {
        const char* name;
        FileBuilder file;
    } rows[] = {
        {"file without cards", FileBuilder::format3()},
        {"file with cards", sampleFile(FileBuilder::format3())},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        open(row.file);
        state.card.cardStart = -1; // as a cancelled analysis leaves it
        const TdevResult r = tdev(state);
        EXPECT_EQ(r.status, TdevResult::Status::Finished);
        EXPECT_TRUE(tdevListText(r).contains(QLatin1String("\n   YIELD p.a.=")))
            << tdevListText(r).toStdString();
        closePortfolio(state);
    }
}

TEST_F(TdevRun, ReadErrorIsReportedAndEndsTheRun)
{
    // The second card is written with the extra argument 6, and reading it fails. The run must end
    // Failed, show exactly one exclamation message naming Sub_tdev with an error number, and leave
    // no busy state.
    open(FileBuilder::format3()
             .card({"Fine"}, {purchase(1, 1, 1, 2026, -10)})
             .card({"Too long"}, {purchase(1, 1, 1, 2026, -10)}, std::nullopt, 6));
    const TdevResult r = tdev(state);
    EXPECT_EQ(r.status, TdevResult::Status::Failed);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].text.startsWith(QLatin1String("Sub_tdev:  Error 9,  '")))
        << dialogs.shown[0].text.toStdString();
    EXPECT_EQ(dialogs.shown[0].icon, Icon::Exclamation);
    EXPECT_EQ(dialogs.busyDepth, 0);
}

// setLanguage(1) selects the German texts, and the German locale formats numbers, dates and
// currency.
class TdevRunGerman : public TdevRun {
protected:
    TdevRunGerman()
        : TdevRun(germanLocale())
    {
        setLanguage(1);
        state.analysis.name = QStringLiteral("Jahresentwicklung");
    }
};

TEST_F(TdevRunGerman, ListViewInGerman)
{
    open(sampleFile(FileBuilder::format3()));
    const TdevResult r = tdev(state);
    ASSERT_TRUE(r.finished());
    // The expected text writes " E" for readability; it is replaced by the no-break space and euro
    // sign that the German currency format puts after each amount.
    const QString nb = QString(QChar(0xA0)) + QChar(0x20AC); // "1,00 €" has a no-break space
    const QString expected
        = QStringLiteral("\n"
                         "   JAHRESENTWICKLUNG:       Ausgaben            Gewinn        Div.+Einn.\n"
                         "     - 01.01.2026         1.000,00 E         -100,00 E            0,00 E\n"
                         "     - 01.02.2026         1.000,00 E         -100,00 E            0,00 E\n"
                         "     - 01.03.2026         1.000,00 E         -100,00 E            0,00 E\n"
                         "     - 01.04.2026         1.505,00 E         -100,00 E           50,00 E\n"
                         "     - 01.05.2026         1.505,00 E         -100,00 E           50,00 E\n"
                         "     - 01.06.2026         1.505,00 E         -100,00 E           80,00 E\n"
                         "     - 01.07.2026         1.505,00 E         -100,00 E           80,00 E\n"
                         "     - 01.08.2026         1.505,00 E         -100,00 E           80,00 E\n"
                         "     - 01.09.2026           505,00 E          130,00 E           50,00 E\n"
                         "     - 01.10.2026           505,00 E          130,00 E           50,00 E\n"
                         "     - 01.11.2026           505,00 E          130,00 E           50,00 E\n"
                         "     - 01.12.2026           505,00 E          130,00 E           50,00 E\n"
                         "     - 13.12.2026           505,00 E          130,00 E           50,00 E\n"
                         "\n"
                         "     Jahr:         Dschn.=1.003,85 E          230,00 E           50,00 E\n"
                         "\n"
                         "   RENDITE p.a.=27,89%\n")
              .replace(QStringLiteral(" E"), nb);
    // In German, negative amounts take a minus sign instead of parentheses, and dates are written
    // day first with leading zeros.
    EXPECT_EQ(tdevListText(r), expected);
    EXPECT_EQ(r.title, QStringLiteral("JAHRESENTWICKLUNG (RENDITE p.a.=27,89%):"));
    EXPECT_EQ(r.untilText, QStringLiteral(" - 13.12.2026"));
    EXPECT_EQ(r.curves()[1].legend, QStringLiteral("Gewinn x10"));
    EXPECT_EQ(r.curves()[2].legend, QStringLiteral("Div.+Einn. x10"));
}

// The run reads each card once and again only where its lines change a sample. Its samples must
// be exactly those of one walk per sample date: random cards with lines around the year, carry-overs
// anywhere, unused slots, dates no calendar has, and every layout.
TEST_F(TdevRun, OneWalkGivesTheSamplesOfAWalkPerSampleDate)
{
    // A fixed seed keeps the random files the same on every run, so a failure can be repeated.
    std::mt19937 random(20261215);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const auto randomLine = [&]() -> Slot {
        // About one day in eleven is drawn from 0..40 and one month in eleven from 0..14, and one
        // year in thirteen from 0..99. Impossible and far-off dates therefore appear among
        // ordinary ones.
        const int day = pick(0, 10) == 0 ? pick(0, 40) : pick(1, 28);
        const int month = pick(0, 10) == 0 ? pick(0, 14) : pick(1, 12);
        const int year = pick(0, 12) == 0 ? pick(0, 99) : pick(2024, 2027);
        // Amounts are whole cents up to 2000.00 either way.
        const float amount = float(pick(-200000, 200000)) / 100;
        // Of ten cases, one gives a carry-over, one an unused slot, two a sale, two a dividend or
        // fee and four a purchase. Sales take positive amounts and purchases negative ones.
        switch (pick(0, 9)) {
        case 0: return carryOver(amount);
        case 1: return unused();
        case 2:
        case 3: return sale(float(pick(1, 20)), day, month, year, std::fabs(amount));
        case 4:
        case 5: return divFee(0, day, month, year, amount);
        default: return purchase(float(pick(1, 20)), day, month, year, -std::fabs(amount));
        }
    };
    // A format 3 file takes no layout; format 2 cards are built once narrow and once wide.
    const struct {
        const char* name;
        FileBuilder file;
        std::optional<Layout> layout;
    } layouts[] = {
        {"3.xx", FileBuilder::format3(), std::nullopt},
        {"2.xx narrow", FileBuilder::format2(), Layout::Narrow},
        {"2.xx wide", FileBuilder::format2(), Layout::Wide},
    };
    for (const auto& l : layouts) {
        FileBuilder b = l.file;
        // Each layout gets sixty cards of 1 to 70 random lines.
        for (int c = 0; c < 60; ++c) {
            std::vector<Slot> lines(std::size_t(pick(1, 70)));
            for (Slot& line : lines)
                line = randomLine();
            b.card({"Card " + std::to_string(c)}, lines, l.layout);
        }
        open(b);
        // The until dates are the fixture's today, mid-2025, a February end and a date later than
        // every line with a regular year.
        for (const QDate until : {QDate(2026, 12, 13), QDate(2025, 7, 1), QDate(2025, 2, 28), QDate(2030, 1, 1)}) {
            SCOPED_TRACE(std::string(l.name) + " until " + iso(until).toStdString());
            // Each until date runs with the one-year mask and with 0xBFF.
            for (const std::uint16_t mask : {OneYearDevelopmentMask, std::uint16_t(0xBFF)}) {
                state.analysis.mask = mask;
                state.analysis.until = until;
                const TdevResult r = tdev(state);
                ASSERT_TRUE(r.finished());
                // The reference reads every card's totals up to each sample date on its own and
                // adds them with the same mask. tdev's single walk must agree with it figure for
                // figure.
                for (std::size_t k = 0; k < TdevSampleCount; ++k) {
                    TdevSample expected;
                    walkCards(state, [&] {
                        readCardTotals(state, earliestDate(), r.dates[k], CardText::FiguresOnly);
                        addCardToSample(mask, state.card, expected);
                    });
                    EXPECT_EQ(r.samples[k].expense, expected.expense) << k;
                    EXPECT_EQ(r.samples[k].earnings, expected.earnings) << k;
                    EXPECT_EQ(r.samples[k].div, expected.div) << k;
                }
            }
        }
        closePortfolio(state);
    }
}

} // namespace
} // namespace nuvex::test
