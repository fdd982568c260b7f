#include "core/card/Irr.h"
#include "core/card/CardTestSupport.h"

#include <cmath>

using namespace nuvex;
using namespace nuvex::test;

namespace {

QDate day(int y, int m, int d)
{
    return QDate(y, m, d);
}

// Flows on whole years after 1 Jan 2001 (no leap day in between for the first three years).
QDate year(int n)
{
    return day(2001, 1, 1).addDays(365 * n);
}

} // namespace

// Rates worked out by hand: for two flows r = (received / paid)^(365 / days) - 1.
TEST(InternalRate, HandComputedFlows)
{
    const struct {
        const char* name;
        std::vector<CashFlow> flows;
        std::optional<double> rate;
        IrrProblem problem;
    } rows[] = {
        {"one year, 10 %", {{year(0), -1000}, {year(1), 1100}}, 0.10, IrrProblem::None},
        {"loss of half in a year", {{year(0), -1000}, {year(1), 500}}, -0.5, IrrProblem::None},
        {"dividend then sale, 5 %", {{year(0), -1000}, {year(1), 50}, {year(2), 1050}}, 0.05,
            IrrProblem::None},
        {"half a year doubles: 300 %", {{year(0), -100}, {year(0).addDays(365 / 2), 200}},
            std::pow(2.0, 365.0 / 182) - 1, IrrProblem::None},
        {"held one day: 1 % a day", {{day(2020, 1, 1), -1000}, {day(2020, 1, 2), 1010}},
            std::pow(1.01, 365) - 1, IrrProblem::None},
        {"flows in any order", {{year(1), 1100}, {year(0), -600}, {year(0), -400}}, 0.10, IrrProblem::None},
        {"nothing back: -100 % is never reached", {{year(0), -1000}, {year(1), 0}}, std::nullopt,
            IrrProblem::NoSignChange},
        {"only payments", {{year(0), -1000}, {year(1), -50}}, std::nullopt, IrrProblem::NoSignChange},
        {"only receipts", {{year(0), 10}, {year(1), 50}}, std::nullopt, IrrProblem::NoSignChange},
        {"bought and sold the same day", {{year(0), -1000}, {year(0), 1010}}, std::nullopt,
            IrrProblem::OneDay},
        {"no flows", {}, std::nullopt, IrrProblem::NoFlows},
        {"all zero", {{year(0), 0}, {year(1), 0}}, std::nullopt, IrrProblem::NoFlows},
        // -100 + 230 v - 132 v^2 = 0 at v = 1/1.1 and v = 1/1.2: the root nearest 0 % is reported.
        {"two roots, 10 % and 20 %", {{year(0), -100}, {year(1), 230}, {year(2), -132}}, 0.10,
            IrrProblem::None},
        // -100 + 250 v - 156 v^2: roots 20 % and 30 %, both above 0: the smaller one.
        {"two roots, 20 % and 30 %", {{year(0), -100}, {year(1), 250}, {year(2), -156}}, 0.20,
            IrrProblem::None},
        // Sign changes without a root: -100 + 100 v - 100 v^2 < 0 for every v > 0.
        {"sign changes but no root", {{year(0), -100}, {year(1), 100}, {year(2), -100}}, std::nullopt,
            IrrProblem::NoRoot},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const IrrResult got = internalRate(r.flows);
        EXPECT_EQ(got.problem, r.problem);
        ASSERT_EQ(got.rate.has_value(), r.rate.has_value());
        if (r.rate) {
            EXPECT_NEAR(*got.rate, *r.rate, 1e-9 * std::max(1.0, std::fabs(*r.rate)));
        }
    }
}

// Flows that defeat a plain Newton iteration end with a rate or a reason, never a hang or a NaN.
TEST(InternalRate, PathologicalFlowsEndWithAnAnswer)
{
    std::vector<CashFlow> alternating;
    for (int i = 0; i < 90; ++i)
        alternating.push_back({day(2000, 1, 1).addDays(i), i % 2 ? 1e9 : -1e9});
    const std::vector<std::vector<CashFlow>> cases {
        alternating,
        {{day(2000, 1, 1), -1e-30}, {day(2000, 1, 2), 1e30}}, // a rate beyond any double
        {{day(2000, 1, 1), -1e30}, {day(2080, 1, 2), 1e-30}}, // nearly all lost over 80 years
        {{day(2000, 1, 1), -1}, {day(2000, 1, 2), 1}, {day(2000, 1, 3), -1}, {day(2000, 1, 4), 1}},
    };
    for (const auto& flows : cases) {
        const IrrResult r = internalRate(flows);
        if (r.rate) {
            EXPECT_TRUE(std::isfinite(*r.rate) && *r.rate > -1);
        } else {
            EXPECT_NE(r.problem, IrrProblem::None);
        }
    }
}

class CardIrr : public CardTest { };

// What a card pays and receives, with the remaining shares valued at a what-if sale.
TEST_F(CardIrr, CashFlowsOfACard)
{
    const struct {
        const char* name;
        std::vector<Line> lines;
        std::optional<Valuation> remaining;
        std::optional<double> rate;
        IrrProblem problem;
    } rows[] = {
        {"bought and sold a year later", {{P, 10, 1, 1, 2001, -1000}, {S, 10, 1, 1, 2002, 1100}},
            std::nullopt, 0.10, IrrProblem::None},
        {"dividend and fee",
            {{P, 10, 1, 1, 2001, -1000}, {D, 10, 1, 1, 2002, 60}, {D, 10, 1, 1, 2002, -10},
                {S, 10, 1, 1, 2003, 1050}},
            std::nullopt, 0.05, IrrProblem::None},
        {"held shares valued by a what-if sale", {{P, 10, 1, 1, 2001, -1000}},
            Valuation {day(2002, 1, 1), 1100}, 0.10, IrrProblem::None},
        {"carry-over counts on the first line's day",
            {{C, 0, 0, 0, 0, -500}, {P, 5, 1, 1, 2001, -500}, {S, 5, 1, 1, 2002, 1100}}, std::nullopt, 0.10,
            IrrProblem::None},
        {"held shares without a value", {{P, 10, 1, 1, 2001, -1000}}, std::nullopt, std::nullopt,
            IrrProblem::NoValuation},
        {"more sold than bought", {{P, 5, 1, 1, 2001, -500}, {S, 10, 1, 1, 2002, 1100}}, std::nullopt,
            std::nullopt, IrrProblem::SoldShort},
        {"sold at a loss on the day bought", {{P, 10, 1, 1, 2001, -1000}, {S, 10, 1, 1, 2001, 900}},
            std::nullopt, std::nullopt, IrrProblem::OneDay},
        {"impossible date", {{P, 10, 30, 2, 2001, -1000}, {S, 10, 1, 1, 2002, 1100}}, std::nullopt,
            std::nullopt, IrrProblem::UndatedLine},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        load(r.lines);
        computeTotals(state);
        const IrrResult got = cardIrr(state.card, r.remaining);
        EXPECT_EQ(got.problem, r.problem);
        ASSERT_EQ(got.rate.has_value(), r.rate.has_value());
        if (r.rate) {
            EXPECT_NEAR(*got.rate, *r.rate, 1e-9);
        }
    }
}

// The portfolio's flows are the cards' flows merged by day.
TEST(IrrFlows, CardsMergedByDay)
{
    IrrFlows all;
    EXPECT_EQ(all.rate().problem, IrrProblem::NoFlows);
    all.add({{year(0), -1000}, {year(1), 1200}});
    all.add({{year(0), -1000}, {year(1), 1000}});
    const IrrResult r = all.rate();
    ASSERT_TRUE(r.rate.has_value());
    EXPECT_NEAR(*r.rate, 0.10, 1e-12);
}
