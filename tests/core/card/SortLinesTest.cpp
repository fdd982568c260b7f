/*
 * Checks the helpers that reorder and edit a card's lines, each on a fixture state filled by load
 * from Line rows written as type, quantity, day, month, year, amount and an optional comment.
 * sortLines moves the carry-over line to the front and orders the other lines by date. Within one
 * day it puts purchases first, then dividends and fees, then sales. Lines without a valid date
 * sort as the earliest day. swapLines and removeLine work on state.card.line, which is indexed
 * from 1. After removeLine, zend keeps its old count until countLines recounts the lines.
 */
#include "core/portfolio/CardMath.h"
#include "core/card/CardTestSupport.h"

using namespace nuvex;
using namespace nuvex::test;

namespace {

// One table case: the lines as loaded and the exact order that sortLines must leave them in. The
// name goes to SCOPED_TRACE so a failure names its row.
struct SortRow {
    const char* name;
    std::vector<Line> before;
    std::vector<Line> after;
};

// Two of the lines carry these comments, so the expected rows also say which comment must travel
// with each moved line.
const QString c1 = QStringLiteral("first");
const QString c2 = QStringLiteral("second");

} // namespace

TEST_F(CardTest, SortLines)
{
    // p1, d1 and s1 share 5 Jan 2000 to test the order within one day, and early (2 Jan) and late
    // (9 Jan) fall on either side of them.
    const Line p1 {P, 10, 5, 1, 2000, -1000, c1};
    const Line d1 {D, 10, 5, 1, 2000, 20};
    const Line s1 {S, 4, 5, 1, 2000, 450};
    const Line early {P, 1, 2, 1, 2000, -90};
    const Line late {S, 1, 9, 1, 2000, 120};
    const Line carry {C, 0, 0, 0, 0, 75, c2};
    const std::vector<SortRow> rows = {
        {"strictly increasing dates stay", {early, p1, late}, {early, p1, late}},
        {"dates ascending", {late, p1, early}, {early, p1, late}},
        {"dates across months and years",
            {{P, 1, 1, 2, 2001, -1}, {P, 1, 31, 12, 2000, -2}, {P, 1, 15, 1, 2001, -3}},
            {{P, 1, 31, 12, 2000, -2}, {P, 1, 15, 1, 2001, -3}, {P, 1, 1, 2, 2001, -1}}},
        {"carry-over moves to line 1", {early, p1, late, carry}, {carry, early, p1, late}},
        {"carry-over already first", {carry, late, early}, {carry, early, late}},
        // One day's lines: purchases, dividends/fees, sales, whatever order they came in.
        {"day order s d p", {early, s1, d1, p1, late}, {early, p1, d1, s1, late}},
        {"day order s p d", {s1, p1, d1}, {p1, d1, s1}},
        {"day order d s p", {d1, s1, p1}, {p1, d1, s1}},
        {"day order d p s", {d1, p1, s1}, {p1, d1, s1}},
        {"day order p s d", {p1, s1, d1}, {p1, d1, s1}},
        {"day order p d s", {p1, d1, s1}, {p1, d1, s1}},
        {"sale before purchase on one day only", {early, s1, p1}, {early, p1, s1}},
        {"lines without a date go first", {p1, {D, 1, 0, 0, 0, 5}, early}, {{D, 1, 0, 0, 0, 5}, early, p1}},
        {"a single line", {late}, {late}},
    };
    // Each row calls load with its own lines, so no row depends on the order left by the previous
    // one.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        load(r.before);
        sortLines(state);
        EXPECT_EQ(lines(), r.after);
    }
}

TEST_F(CardTest, UndatedLinesSortDeterministically)
{
    // Two lines without a date compare as the same (earliest) day and get the day order.
    load({{P, 1, 3, 1, 2000, -10}, {S, 1, 31, 2, 2000, 5}, {P, 1, 0, 1, 2000, -7}});
    // Day 0 and 31 Feb both give no date, so these two lines tie on the earliest day and the
    // purchase goes before the sale.
    sortLines(state);
    const std::vector<Line> expected {
        {P, 1, 0, 1, 2000, -7}, {S, 1, 31, 2, 2000, 5}, {P, 1, 3, 1, 2000, -10}};
    EXPECT_EQ(lines(), expected);
    // A second sort of the sorted lines must leave them as they are.
    sortLines(state);
    EXPECT_EQ(lines(), expected);
}

TEST_F(CardTest, SortUsesTheRegionalDateOfTwoDigitYears)
{
    // Two-digit years are completed as typed dates are: 99 is 1999, 5 is 2005.
    load({{P, 1, 1, 1, 5, -1}, {P, 1, 1, 1, 99, -2}});
    // After completion 5 is 2005 and 99 is 1999, so the line typed with 99 sorts first even though
    // 5 < 99.
    sortLines(state);
    EXPECT_EQ(lines(), (std::vector<Line> {{P, 1, 1, 1, 99, -2}, {P, 1, 1, 1, 5, -1}}));
}

TEST_F(CardTest, SwapLinesExchangesEveryField)
{
    load({{P, 10, 5, 1, 2000, -1000, c1}, {S, 4, 6, 2, 2001, 450, c2}});
    // avg is not part of a Line row, so it is set on the card directly and checked on its own
    // after the swap.
    state.card.line[1].avg = -100;
    state.card.line[2].avg = 112.5f;
    swapLines(state.card, 1, 2);
    EXPECT_EQ(lines(), (std::vector<Line> {{S, 4, 6, 2, 2001, 450, c2}, {P, 10, 5, 1, 2000, -1000, c1}}));
    EXPECT_EQ(state.card.line[1].avg, 112.5f);
    EXPECT_EQ(state.card.line[2].avg, -100);
}

TEST_F(CardTest, RemoveLineClosesTheGapAndBlanksTheLastSlot)
{
    load({{P, 10, 5, 1, 2000, -1000, c1}, {D, 10, 6, 1, 2000, 20}, {S, 4, 7, 1, 2000, 450, c2}});
    state.card.line[3].avg = 112.5f;
    removeLine(state.card, 2);
    EXPECT_EQ(state.card.zend, 3); // recounted only by countLines
    EXPECT_EQ(state.card.line[1].comment, c1);
    EXPECT_EQ(state.card.line[2].type, S);
    EXPECT_EQ(state.card.line[2].comment, c2);
    EXPECT_EQ(state.card.line[2].avg, 112.5f);
    const CardLine& gone = state.card.line[3];
    EXPECT_EQ(gone.type, LineType::None);
    EXPECT_EQ(gone.qty, 0);
    EXPECT_EQ(gone.day + gone.month + gone.year, 0);
    EXPECT_EQ(gone.amount, 0);
    EXPECT_EQ(gone.avg, 0);
    EXPECT_TRUE(gone.comment.isEmpty());
    countLines(state);
    EXPECT_EQ(state.card.zend, 2);
}
