#include "core/portfolio/CardMath.h"
#include "core/card/CardTestSupport.h"

using namespace nuvex;
using namespace nuvex::test;

namespace {

struct CombineRow {
    const char* name;
    std::vector<Line> before;
    int a, b;
    std::vector<Line> after;
};

QString q(const char* s)
{
    return QString::fromLatin1(s);
}

} // namespace

TEST_F(CardTest, CombineLines)
{
    const Line early {P, 2, 1, 1, 1999, -150, q("E")};
    // Row 1: 10 shares bought for -1000 and 4 sold for 480. The sold part cost 4/10 of -1000 =
    // -400, so the purchase keeps 6 for -600, and 480 - 400 = 80 becomes the carry-over. Row 2: 4
    // of the 10 sold shares earned 4 * 120 = 480, against a cost of -400, so the sale keeps 6 for
    // 720. Loss row: -500 + 400 = -100, added to the carry-over of 10, gives -90.
    const std::vector<CombineRow> rows = {
        {"purchase larger than sale, carry-over created",
            {early, {P, 10, 1, 1, 2000, -1000, q("A")}, {S, 4, 1, 6, 2000, 480, q("B")}}, 2, 3,
            {{C, 0, 0, 0, 0, 80}, early, {P, 6, 1, 1, 2000, -600, q("A,B")}}},
        {"sale larger than purchase, carry-over created",
            {{P, 4, 1, 1, 2000, -400, q("A")}, {S, 10, 1, 6, 2000, 1200, q("B")}}, 1, 2,
            {{C, 0, 0, 0, 0, 80}, {S, 6, 1, 6, 2000, 720, q("B,A")}}},
        {"equal quantities: both lines go",
            {{P, 5, 1, 1, 2000, -500}, {S, 5, 1, 6, 2000, 600}, {D, 5, 1, 7, 2000, 10}}, 1, 2,
            {{C, 0, 0, 0, 0, 100}, {D, 5, 1, 7, 2000, 10}}},
        {"existing carry-over gains the result",
            {{C, 0, 0, 0, 0, 10, q("X")}, {P, 10, 1, 1, 2000, -1000}, {S, 4, 1, 6, 2000, 480}}, 2, 3,
            {{C, 0, 0, 0, 0, 90, q("X")}, {P, 6, 1, 1, 2000, -600, q(",")}}},
        {"loss goes to the carry-over",
            {{C, 0, 0, 0, 0, 10}, {P, 5, 1, 1, 2000, -500}, {S, 5, 1, 6, 2000, 400}}, 2, 3,
            {{C, 0, 0, 0, 0, -90}}},
        {"dividend into carry-over", {{C, 0, 0, 0, 0, 100, q("A")}, early, {D, 2, 1, 6, 1999, 30, q("B")}}, 1,
            3, {{C, 0, 0, 0, 0, 130, q("A,B")}, early}},
        {"fee into carry-over, empty comments", {{C, 0, 0, 0, 0, 100}, {D, 2, 1, 6, 1999, -12.5f}}, 1, 2,
            {{C, 0, 0, 0, 0, 87.5f, q(",")}}},
        // Two purchases share a date: the sort that brings the new carry-over to line 1 swaps
        // them, and the chosen one must still be the one reduced.
        {"the chosen purchase among equal dates",
            {{P, 10, 1, 1, 2000, -1000, q("ten")}, {P, 5, 1, 1, 2000, -500, q("five")},
                {S, 5, 1, 2, 2000, 600}},
            2, 3, {{C, 0, 0, 0, 0, 100}, {P, 10, 1, 1, 2000, -1000, q("ten")}}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        load(r.before);
        computeTotals(state);
        combineLines(state, r.a, r.b);
        EXPECT_EQ(lines(), r.after);
        EXPECT_EQ(state.card.carryOverTotal, r.after.front().amount); // totals recomputed
        // The slot after the last used line is emptied.
        EXPECT_EQ(state.card.line[state.card.zend + 1].type, LineType::None);
    }
}

TEST_F(CardTest, CombineCommentRule)
{
    // a24 + "," + "bcdef" is 30 characters; cutting to 26 leaves a24 + ",b". "A " + "," + "B  "
    // loses only its trailing blanks.
    const QString a24(24, QLatin1Char('a'));
    const struct {
        QString kept, removed, joined;
    } rows[] = {
        {q("A"), q("B"), q("A,B")},
        {{}, {}, q(",")},
        {q("A"), {}, q("A,")},
        {{}, q("B"), q(",B")},
        {a24, q("bcdef"), a24 + q(",b")}, // cut to 26 characters
        {a24, q("  x"), a24 + q(",")}, // cut, then trailing blanks dropped
        {q("A "), q("B  "), q("A ,B")},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.joined.toStdString());
        load({{C, 0, 0, 0, 0, 1, r.kept}, {D, 1, 1, 1, 2000, 2, r.removed}});
        computeTotals(state);
        combineLines(state, 1, 2);
        EXPECT_EQ(state.card.line[1].comment, r.joined);
    }
}

TEST_F(CardTest, CombineResetsYieldAndWhatIf)
{
    load({{C, 0, 0, 0, 0, 10}, {P, 10, 1, 1, 2000, -1000}, {S, 4, 1, 6, 2000, 480}});
    computeTotals(state);
    CurrentCard& c = state.card;
    c.yieldPa = 12.5f;
    c.yieldShown = true;
    c.saleDay = 1;
    c.saleMonth = 1;
    c.saleYear = 2001;
    c.salePrice = 110;
    c.cardChanged = false;
    combineLines(state, 2, 3);
    EXPECT_EQ(c.yieldPa, 0);
    EXPECT_FALSE(c.yieldShown);
    EXPECT_FALSE(c.hasSaleDate());
    // Only the sale date is cleared; the sale price stays.
    EXPECT_EQ(c.salePrice, 110);
    EXPECT_TRUE(c.cardChanged);
    // After the combine the carry-over is 10 + 80 = 90 and the purchase holds 6 for -600. That
    // gives a balance of -510 and an average of -510 / 6 = -85.
    EXPECT_EQ(c.zend, 2);
    EXPECT_EQ(c.sharesTotal, 6);
    EXPECT_EQ(c.cardBalance, -510);
    EXPECT_EQ(c.avgPrice, -85);
}

TEST_F(CardTest, CombineRefusesOtherPairs)
{
    const std::vector<Line> card {
        {C, 0, 0, 0, 0, 10}, {P, 10, 1, 1, 2000, -1000}, {D, 10, 1, 3, 2000, 20}, {S, 4, 1, 6, 2000, 480}};
    const struct {
        const char* name;
        int a, b;
    } rows[] = {
        {"sale before purchase", 4, 2},
        {"purchase with dividend", 2, 3},
        {"carry-over with purchase", 1, 2},
        {"beyond the used lines", 2, 5},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        load(card);
        computeTotals(state);
        combineLines(state, r.a, r.b);
        // A refused pair leaves every line, and cardChanged, exactly as loaded.
        EXPECT_EQ(lines(), card);
        EXPECT_FALSE(state.card.cardChanged);
    }
}
