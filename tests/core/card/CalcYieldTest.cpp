/*
 * Checks how a card's annual yield is worked out on a 30/360 calendar, along with the quote
 * difference and the what-if figures for a planned sale. Each case loads lines through the
 * CardTest fixture and runs computeTotals before touching the sale fields, so the totals come from
 * the lines alone. It then sets or leaves the sale date and calls calcYield, which returns false
 * and leaves yield and flags as they were when the sale date is refused or the card is
 * inconsistent.
 */
#include "core/portfolio/CardMath.h"
#include "core/card/CardTestSupport.h"

using namespace nuvex;
using namespace nuvex::test;

namespace {

// A day of 0 means no sale date, so a default SaleDate leaves the card complete and the yield
// comes from its lines alone.
struct SaleDate {
    int day = 0, month = 0, year = 0;
    float price = 0;
};

// The lines go into the card, the sale fields are copied onto the card before calcYield, and
// yieldPa is compared exactly as a float.
struct YieldRow {
    const char* name;
    std::vector<Line> lines;
    SaleDate sale; // day 0: complete card
    float yieldPa;
};

// Yield used when there is no time span or no capital tied up; its sign follows the result, and it
// is 0 when nothing was gained.
constexpr float Cap = 99999.99f;

} // namespace

TEST(DayNumber, ThirtyDayMonths)
{
    // The count is (year - 1) * 360 + (month - 1) * 30 + day, so a 31st gets the same number as
    // the next month's 1st.
    EXPECT_EQ(dayNumber(1, 1, 1), 1);
    EXPECT_EQ(dayNumber(15, 3, 2000), 1999 * 360 + 2 * 30 + 15);
    EXPECT_EQ(dayNumber(31, 1, 2000), dayNumber(1, 2, 2000));
    EXPECT_EQ(dayNumber(31, 12, 2000), dayNumber(1, 1, 2001));
    EXPECT_EQ(dayNumber(1, 1, 2001) - dayNumber(1, 1, 2000), 360);
}

TEST(QuoteDiff, RelativeGainOverThePricePaid)
{
    // The difference is price / -avg - 1: 105 / 100 - 1 = 0.05, and 60 / 80 - 1 = -0.25; an avg of
    // zero or above gives the fixed 999.9999.
    const struct {
        float avg, price, diff;
    } rows[] = {
        {-100, 105, 0.05f}, // 5 % above the price paid
        {-80, 60, -0.25f}, // 25 % below
        {0, 50, 999.9999f}, // no shares held at a cost
        {12.5f, 50, 999.9999f}, // already paid for by receipts
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.avg);
        EXPECT_EQ(quoteDiff(r.avg, r.price), r.diff);
    }
}

TEST_F(CardTest, CalcYield)
{
    // Each expected yield is F / -A * 360 / D as a percent with two decimals, where D is the day
    // span, A = S / D is the average capital and F is the final balance: for one year, 100 / 1000
    // * 360 / 360 gives 10.0.
    const std::vector<YieldRow> rows = {
        // D = 360, S = -360000, A = -1000, F = 100.
        {"one year, complete", {{P, 10, 1, 1, 2000, -1000}, {S, 10, 1, 1, 2001, 1100}}, {}, 10.0f},
        // D = 180, F = 50.
        {"half a year, what-if", {{P, 10, 1, 1, 2000, -1000}}, {1, 7, 2000, 105}, 10.0f},
        // The 31st is lowered by a day: D = 1, y = 360 * 1 / 1000.
        {"31 January to 1 February", {{P, 10, 31, 1, 2000, -1000}, {S, 10, 1, 2, 2000, 1001}}, {}, 36.0f},
        {"31 December to 1 January", {{P, 10, 31, 12, 2000, -1000}, {S, 10, 1, 1, 2001, 1001}}, {}, 36.0f},
        {"same day, profit", {{P, 10, 3, 3, 2000, -1000}, {S, 10, 3, 3, 2000, 1010}}, {}, Cap},
        {"same day, loss", {{P, 10, 3, 3, 2000, -1000}, {S, 10, 3, 3, 2000, 990}}, {}, -Cap},
        {"same day, even", {{P, 10, 3, 3, 2000, -1000}, {S, 10, 3, 3, 2000, 1000}}, {}, 0},
        {"carry-over and dividend only", {{C, 0, 0, 0, 0, 100}, {D, 10, 1, 5, 2000, 30}}, {}, Cap},
        {"carry-over loss and dividend only", {{C, 0, 0, 0, 0, -100}, {D, 10, 1, 5, 2000, 30}}, {}, -Cap},
        // The carry-over counts from the first real line: c = 200, -800; D = 360; F = 300.
        {"carry-over at the first date",
            {{C, 0, 0, 0, 0, 200}, {P, 10, 1, 1, 2000, -1000}, {S, 10, 1, 1, 2001, 1100}}, {}, 37.5f},
        // c = -1000 for 90 days, then -500 for 90: A = -750; F = -500 + 5 * 120 = 100; D = 180.
        {"part sale, then what-if", {{P, 10, 1, 1, 2000, -1000}, {S, 5, 1, 4, 2000, 500}}, {1, 7, 2000, 120},
            26.67f},
        // Receipts exceed payments after one day: A >= 0 with a profit.
        {"receipts ahead, profit", {{P, 10, 1, 1, 2000, -1000}, {S, 5, 2, 1, 2000, 1500}}, {1, 1, 2001, 100},
            Cap},
        {"receipts ahead, loss",
            {{P, 10, 1, 1, 2000, -1000}, {S, 10, 2, 1, 2000, 1100}, {D, 10, 1, 1, 2001, -200}}, {}, -Cap},
        // Bought and sold on one day, a payment later: nothing was ever tied up (A = 0).
        {"no capital tied up, dividend",
            {{P, 10, 1, 1, 2000, -1000}, {S, 10, 1, 1, 2000, 1000}, {D, 10, 1, 2, 2000, 30}}, {}, Cap},
        {"no capital tied up, nothing gained",
            {{P, 10, 1, 1, 2000, -1000}, {S, 10, 1, 1, 2000, 1000}, {D, 10, 1, 2, 2000, 0}}, {}, 0},
        // y = 360 / 7 * 1 / 1000 = 0.0514285...: two decimals of a percent.
        {"rounded to two decimals", {{P, 10, 1, 1, 2000, -1000}, {S, 10, 8, 1, 2000, 1001}}, {}, 5.14f},
        {"a loss", {{P, 10, 1, 1, 2000, -1000}, {S, 10, 1, 1, 2001, 900}}, {}, -10.0f},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        load(r.lines);
        computeTotals(state);
        CurrentCard& c = state.card;
        c.saleDay = std::int16_t(r.sale.day);
        c.saleMonth = std::int16_t(r.sale.month);
        c.saleYear = std::int16_t(r.sale.year);
        c.salePrice = r.sale.price;
        // Completeness is judged from the sale day alone; the price on a complete row stays 0.
        const bool complete = r.sale.day == 0;
        ASSERT_EQ(c.isComplete(), complete);
        ASSERT_TRUE(calcYield(state));
        EXPECT_EQ(c.yieldPa, r.yieldPa);
        // A what-if run leaves yieldShown and cardChanged false; only a complete card marks the
        // yield shown and the card changed.
        EXPECT_EQ(c.yieldShown, complete);
        EXPECT_EQ(c.cardChanged, complete);
        EXPECT_EQ(c.hasSaleDate(), !complete);
        EXPECT_EQ(c.salePrice, r.sale.price);
        EXPECT_TRUE(dialogs.shown.isEmpty());
    }
}

TEST_F(CardTest, WhatIfFigures)
{
    // Ten shares for 1000 give an average price of -100; a sale at 105 gives a balance of 10 * 105
    // - 1000 = 50.
    load({{P, 10, 1, 1, 2000, -1000}});
    computeTotals(state);
    CurrentCard& c = state.card;
    c.saleDay = 1;
    c.saleMonth = 7;
    c.saleYear = 2000;
    c.salePrice = 105;
    ASSERT_TRUE(calcYield(state));
    EXPECT_EQ(c.yieldPa, 10.0f);
    EXPECT_EQ(balanceWithSale(c), 50.0f);
    EXPECT_EQ(c.avgPrice, -100.0f);
    EXPECT_EQ(quoteDiff(c.avgPrice, c.salePrice), 0.05f);

    // Shares already paid for by receipts: the fixed value.
    load({{P, 10, 1, 1, 2000, -1000}, {S, 5, 2, 1, 2000, 1500}});
    // A balance of 500 over the 5 shares still held gives +100, which selects the fixed quote
    // difference.
    computeTotals(state);
    EXPECT_EQ(c.avgPrice, 100.0f);
    EXPECT_EQ(quoteDiff(c.avgPrice, 100), 999.9999f);
}

TEST_F(CardTest, CalcYieldSortsAndRecomputes)
{
    // Out of order and with an unrounded amount: the yield is that of the sorted card and the
    // amounts are stored rounded afterwards.
    load({{S, 10, 1, 1, 2001, 1100.004f}, {P, 10, 1, 1, 2000, -1000}});
    computeTotals(state);
    state.card.line[1].amount = 1100.004f;
    ASSERT_TRUE(calcYield(state));
    EXPECT_EQ(state.card.yieldPa, 10.0f);
    EXPECT_EQ(state.card.line[1].type, P);
    EXPECT_EQ(state.card.line[2].amount, 1100.0f);
}

TEST_F(CardTest, SaleDateMustFollowTheLastLine)
{
    const struct {
        const char* name;
        SaleDate sale;
    } rows[] = {
        {"same day", {1, 3, 2000, 120}},
        {"earlier", {1, 2, 2000, 120}},
        {"1st after a 31st", {1, 4, 2000, 120}},
        {"no sale date", {0, 0, 0, 120}},
        {"no sale price", {1, 5, 2000, 0}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The last line is on 31 March, so 1 April has the same day number and is refused just
        // like the same day.
        load({{P, 10, 1, 1, 2000, -1000}, {P, 5, 31, 3, 2000, -600}});
        computeTotals(state);
        CurrentCard& c = state.card;
        c.yieldPa = 7.5f;
        c.saleDay = std::int16_t(r.sale.day);
        c.saleMonth = std::int16_t(r.sale.month);
        c.saleYear = std::int16_t(r.sale.year);
        c.salePrice = r.sale.price;
        // A refused sale date makes calcYield return false and keeps the yield of 7.5 with both
        // flags cleared.
        EXPECT_FALSE(calcYield(state));
        EXPECT_EQ(c.yieldPa, 7.5f);
        EXPECT_FALSE(c.yieldShown);
        EXPECT_FALSE(c.cardChanged);
    }
}

TEST_F(CardTest, MoreSoldThanBoughtIsACardError)
{
    const struct {
        int language;
        const char* message;
    } rows[] = {
        {0, "Card-Error:  sumanz < 0"},
        {1, "Karten-Error:  sumanz < 0"},
    };
    // Eight shares are sold against five bought, so the share total falls below zero.
    const std::vector<Line> card {{S, 8, 1, 6, 2000, 960}, {P, 5, 1, 1, 2000, -500}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.message);
        setLanguage(r.language);
        load(card);
        computeTotals(state);
        CurrentCard& c = state.card;
        c.yieldPa = 3.25f;
        const CurrentCard before = c;
        EXPECT_FALSE(calcYield(state));
        EXPECT_EQ(dialogs.beeps, 1);
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_EQ(dialogs.shown[0].text, QString::fromUtf8(r.message));
        EXPECT_EQ(dialogs.shown[0].icon, Icon::Exclamation);
        // The card is refused before it is sorted, so the lines stay in the order they were
        // loaded.
        EXPECT_EQ(lines(), card); // not even sorted
        EXPECT_EQ(c.yieldPa, before.yieldPa);
        EXPECT_EQ(c.yieldShown, before.yieldShown);
        EXPECT_EQ(c.cardChanged, before.cardChanged);
    }
    // Switches back to language 0 so later tests get the first language's texts.
    setLanguage(0);
}
