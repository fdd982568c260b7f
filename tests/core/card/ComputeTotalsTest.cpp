/*
 * Checks computeTotals on small cards. It covers the totals per line type, held shares, balance
 * and average price. It also covers cent rounding stored back into the lines, per-line averages
 * taken from unrounded amounts, shares rounded to four decimals, and the choice of narrow or wide
 * quantity layout. Two randomized tests compare roundHalfAway and, with SSE2, the four-lane
 * centsAndAverages bit for bit against plain one-by-one formulas.
 */
#include "core/portfolio/CardMath.h"
#include "core/portfolio/LineRules.h"
#include "core/card/CardTestSupport.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

using namespace nuvex;
using namespace nuvex::test;

namespace {

struct TotalsRow {
    const char* name;
    std::vector<Line> lines;
    // Expected values in the order the loop checks them: carry-over total and its positive and
    // negative parts, purchases, sales, dividend/fee total and its split, shares, balance, average
    // price.
    float carry, pos, neg, purchases, sales, divFee, dividends, fees, shares, balance, avg;
};

} // namespace

TEST_F(CardTest, TotalsBalanceAndAveragePrice)
{
    const std::vector<TotalsRow> rows = {
        {"bought and sold with profit", {{P, 10, 1, 1, 2000, -1000}, {S, 10, 1, 1, 2001, 1100}}, 0, 0, 0,
            -1000, 1100, 0, 0, 0, 0, 100, 0},
        {"partly sold", {{P, 10, 1, 1, 2000, -1000}, {S, 4, 1, 6, 2000, 500}}, 0, 0, 0, -1000, 500, 0, 0, 0,
            6, -500, -83.333f},
        {"carry-over profit, dividend and fee",
            {{C, 0, 0, 0, 0, 50}, {P, 10, 1, 1, 2000, -1000}, {D, 10, 1, 6, 2000, 30},
                {D, 10, 1, 7, 2000, -5}},
            50, 50, 0, -1000, 0, 25, 30, -5, 10, -925, -92.5f},
        {"carry-over loss", {{C, 0, 0, 0, 0, -20}, {P, 2, 1, 1, 2000, -100}}, -20, 0, -20, -100, 0, 0, 0, 0,
            2, -120, -60},
        {"carry-over below line 1 counts nothing", {{P, 2, 1, 1, 2000, -100}, {C, 0, 0, 0, 0, 70}}, 0, 0, 0,
            -100, 0, 0, 0, 0, 2, -100, -50},
        // b * 1000 / shares is exactly -83332.5 and rounds towards +inf.
        {"negative half", {{P, 4, 1, 1, 2000, -333.33f}}, 0, 0, 0, -333.33f, 0, 0, 0, 0, 4, -333.33f,
            -83.332f},
        // 333.33f * 1000 is 333330 only in single precision; in double the quotient is just below
        // the half and would give 83.332.
        {"positive half", {{P, 4, 1, 1, 2000, -100}, {D, 4, 1, 2, 2000, 433.33f}}, 0, 0, 0, -100, 0, 433.33f,
            433.33f, 0, 4, 333.33f, 83.333f},
        {"more sold than bought", {{P, 5, 1, 1, 2000, -500}, {S, 8, 1, 2, 2000, 960}}, 0, 0, 0, -500, 960, 0,
            0, 0, -3, 460, -153.333f},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        load(r.lines);
        computeTotals(state);
        const CurrentCard& c = state.card;
        EXPECT_EQ(c.zend, int(r.lines.size()));
        EXPECT_EQ(c.carryOverTotal, r.carry);
        EXPECT_EQ(c.posCarryOver, r.pos);
        EXPECT_EQ(c.negCarryOver, r.neg);
        EXPECT_EQ(c.purchasesTotal, r.purchases);
        EXPECT_EQ(c.salesTotal, r.sales);
        EXPECT_EQ(c.divFeeTotal, r.divFee);
        EXPECT_EQ(c.dividendsTotal, r.dividends);
        EXPECT_EQ(c.feesTotal, r.fees);
        EXPECT_EQ(c.sharesTotal, r.shares);
        EXPECT_EQ(c.cardBalance, r.balance);
        EXPECT_EQ(c.avgPrice, r.avg);
        // A card counts as complete exactly when no shares are held.
        EXPECT_EQ(c.isComplete(), r.shares == 0);
    }
}

TEST_F(CardTest, TotalsStartFromZeroOnEveryRun)
{
    // The balance is 40 - 100 + 70 - 3 = 7. The second run gives the same figures, so totals do
    // not accumulate across runs.
    load({{C, 0, 0, 0, 0, 40}, {P, 2, 1, 1, 2000, -100}, {S, 1, 1, 2, 2000, 70}, {D, 1, 1, 3, 2000, -3}});
    computeTotals(state);
    computeTotals(state);
    const CurrentCard& c = state.card;
    EXPECT_EQ(c.carryOverTotal, 40);
    EXPECT_EQ(c.posCarryOver, 40);
    EXPECT_EQ(c.purchasesTotal, -100);
    EXPECT_EQ(c.salesTotal, 70);
    EXPECT_EQ(c.feesTotal, -3);
    EXPECT_EQ(c.sharesTotal, 1);
    EXPECT_EQ(c.cardBalance, 7);
}

TEST_F(CardTest, AmountsAreRoundedToCentsAndStoredBack)
{
    const struct {
        float entered, stored;
    } rows[] = {
        {0.125f, 0.13f},
        {-0.125f, -0.13f},
        {1.005f, 1.01f}, // a typed half stays a half although the float is just below it
        {-2.345f, -2.35f},
        {2.344f, 2.34f},
        {-1000.004f, -1000.0f},
        {-0.004f, 0.0f},
    };
    std::vector<Line> card;
    // Each amount goes into its own dividend/fee line with quantity 1, so row i lands in line i +
    // 1.
    for (const auto& r : rows)
        card.push_back({D, 1, 1, 1, 2000, r.entered});
    load(card);
    computeTotals(state);
    float sum = 0;
    for (int i = 0; i < int(std::size(rows)); ++i) {
        SCOPED_TRACE(rows[i].entered);
        EXPECT_EQ(state.card.line[i + 1].amount, rows[i].stored);
        sum += rows[i].stored;
    }
    EXPECT_FALSE(std::signbit(state.card.line[7].amount)); // no "-0.00"
    // The total sums the stored cent values, not the entered ones.
    EXPECT_EQ(state.card.divFeeTotal, sum);
}

TEST_F(CardTest, LineAveragesUseTheUnroundedAmounts)
{
    load(
        {{C, 0, 0, 0, 0, 12.5f}, {P, 3, 1, 1, 2000, -0.125f}, {S, 0, 1, 2, 2000, 10}, {D, 0, 1, 3, 2000, 5}});
    state.card.line[6].avg = 99; // a stale slot beyond the used lines
    computeTotals(state);
    const CurrentCard& c = state.card;
    EXPECT_EQ(c.line[1].avg, 0);
    // The average is the entered -0.125 over 3, although the stored amount is already -0.13.
    EXPECT_EQ(c.line[2].avg, -0.125f / 3.0f);
    EXPECT_EQ(c.line[2].amount, -0.13f);
    // Quantity 0 cannot be typed in but can come from a file: average 0, never inf or NaN.
    EXPECT_EQ(c.line[3].avg, 0);
    EXPECT_EQ(c.line[4].avg, 0);
    EXPECT_EQ(c.line[6].avg, 0);
}

TEST_F(CardTest, SharesTotalIsRoundedToFourDecimals)
{
    const struct {
        const char* name;
        std::vector<Line> lines;
        float shares;
    } rows[] = {
        {"three purchases of 0.1",
            {{P, 0.1f, 1, 1, 2000, -1}, {P, 0.1f, 2, 1, 2000, -1}, {P, 0.1f, 3, 1, 2000, -1}}, 0.3f},
        {"ten purchases of 0.1", std::vector<Line>(10, Line {P, 0.1f, 1, 1, 2000, -1}), 1.0f},
        {"0.7 sold in seven steps",
            [] {
                // One purchase of 0.7, then seven sales of 0.1; rounding to four decimals must
                // bring the holding to exactly 0.
                std::vector<Line> l {{P, 0.7f, 1, 1, 2000, -7}};
                for (int i = 0; i < 7; ++i)
                    l.push_back({S, 0.1f, 2, 1, 2000, 1});
                return l;
            }(),
            0.0f},
        {"fifth decimal rounds half away", {{P, 1.23455f, 1, 1, 2000, -1}}, 1.2346f},
        {"negative holding", {{S, 1.23455f, 1, 1, 2000, 1}}, -1.2346f},
        // 32767 * 10000 is not a single-precision number; the holding must still stay whole.
        {"large odd holding stays whole", {{P, 32767, 1, 1, 2000, -1}}, 32767.0f},
        {"large holding with a fraction", {{P, 123456.5f, 1, 1, 2000, -1}}, 123456.5f},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        load(r.lines);
        computeTotals(state);
        EXPECT_EQ(state.card.sharesTotal, r.shares);
    }
}

TEST_F(CardTest, RoundHalfAwayFromZero)
{
    EXPECT_EQ(roundHalfAway(0.125f, 2), 0.13f);
    EXPECT_EQ(roundHalfAway(-0.125f, 2), -0.13f);
    EXPECT_EQ(roundHalfAway(2.5f, 0), 3.0f);
    EXPECT_EQ(roundHalfAway(-2.5f, 0), -3.0f);
}

namespace {
// The plain formula with a library floor; the fast rounding must give the same bits everywhere.
float roundHalfAwayReference(float v, int decimals)
{
    // The scale is 10^decimals as a float, so two decimals give 100.
    const float scale = static_cast<float>(std::pow(10.0, decimals));
    const float single = v * scale;
    // Below 2^23 the single-precision product is used. From 2^23 on every float is whole, so the
    // product is taken again in double from the unscaled value.
    const double scaled = std::fabs(single) < 8388608.0f ? double(single) : double(v) * double(scale);
    // Rounds half away from zero on the magnitude: 2.5 gives floor(3.0) = 3.
    const double whole = std::floor(std::fabs(scaled) + 0.5);
    const float r = static_cast<float>(whole / scale);
    // The sign is restored only on a nonzero result, so -0.004 at two decimals gives +0.
    return v < 0 && r != 0 ? -r : r;
}
} // namespace

TEST(RoundHalfAway, SameBitsAsPlainFormula)
{
    // A fixed seed makes every run check the same values.
    std::mt19937 gen(20261214);
    std::uniform_int_distribution<std::uint32_t> bits;
    std::uniform_int_distribution<int> cents(-100000000, 100000000);
    const auto same = [](float v, int d) {
        const float a = roundHalfAway(v, d);
        const float b = roundHalfAwayReference(v, d);
        // Bitwise equality tells -0 from +0; two NaNs count as equal whatever their payload.
        return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
    };
    std::vector<float> values {0.0f, -0.0f, 0.005f, -0.005f, 1.005f, 8388607.5f, 4503599627370496.0f,
        -4503599627370497.0f, 3.4e38f, -3.4e38f, std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::denorm_min()};
    for (int i = 0; i < 200000; ++i) {
        // Raw bit patterns reach NaNs, infinities, denormals and huge values. The second value per
        // pass divides an integer of up to ±100000000 by 1000, giving amounts up to ±100000 with
        // three decimals.
        const std::uint32_t b = bits(gen);
        float f;
        std::memcpy(&f, &b, sizeof f);
        values.push_back(f);
        values.push_back(float(cents(gen)) / 1000.0f); // amounts as typed, with a third decimal
    }
    // Halves and their neighbours at every magnitude up to 2^23 after scaling, where the fast
    // rounding stays in single precision.
    std::uniform_int_distribution<std::int32_t> whole(0, 8388607);
    for (int i = 0; i < 50000; ++i) {
        // Each v = (n + 0.5) / scale sits near a half once scaled back by 1, 100 or 10000, that is
        // at 0, 2 or 4 decimals. Next to it go its neighbour towards zero and the negated
        // neighbour away from zero.
        const float half = float(whole(gen)) + 0.5f;
        for (float scale : {1.0f, 100.0f, 10000.0f}) {
            const float v = half / scale;
            values.insert(values.end(), {v, std::nextafter(v, 0.0f), -std::nextafter(v, 1e30f)});
        }
    }
    int mismatches = 0;
    // All mismatches are counted, but only the first five are reported.
    for (float v : values)
        for (int d : {0, 2, 4, 6})
            if (!same(v, d) && ++mismatches <= 5)
                ADD_FAILURE() << "v=" << v << " decimals=" << d;
    EXPECT_EQ(mismatches, 0);
}

#if defined(__SSE2__)
// The walk rounds four amounts at a time; every lane must give the bits of the one-by-one rules.
TEST(RoundHalfAway, FourAtATimeAsOneByOne)
{
    std::mt19937 gen(1412);
    std::uniform_int_distribution<std::uint32_t> bits;
    const float specials[] = {0.0f, -0.0f, 0.005f, -0.015f, 83886.07f, 83886.08f, -167772.16f, 1e30f,
        std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(), 1e-42f};
    // A quarter of the values are raw bit patterns, a quarter are specials, and half are amounts
    // with two decimals up to ±50000.
    const auto any = [&] {
        const std::uint32_t b = bits(gen);
        switch (b % 4) {
        case 0: return std::bit_cast<float>(b);
        case 1: return specials[b % std::size(specials)];
        default: return float(int(b % 20000001) - 10000000) / 200.0f;
        }
    };
    int mismatches = 0;
    for (int i = 0; i < 100000; ++i) {
        alignas(16) float amount[4], qty[4], rounded[4], avg[4];
        alignas(16) std::int32_t trade[4];
        LineType types[4];
        for (int k = 0; k < 4; ++k) {
            amount[k] = any();
            // Quantity 0 in about one lane in five, so the zero-quantity average is exercised.
            qty[k] = bits(gen) % 5 == 0 ? 0.0f : any();
            types[k] = LineType(bits(gen) % 5);
            // All bits set in a lane mark a trade line, in the mask form centsAndAverages takes.
            trade[k] = linerules::isTrade(types[k]) ? -1 : 0;
        }
        const linerules::FourLines f = linerules::centsAndAverages(_mm_load_ps(amount), _mm_load_ps(qty),
            _mm_castsi128_ps(_mm_load_si128(reinterpret_cast<const __m128i*>(trade))));
        _mm_store_ps(rounded, f.rounded);
        _mm_store_ps(avg, f.avg);
        for (int k = 0; k < 4; ++k) {
            // Each lane must match roundToCents and lineAverage bit for bit.
            const bool same = std::bit_cast<std::uint32_t>(rounded[k])
                    == std::bit_cast<std::uint32_t>(linerules::roundToCents(amount[k]))
                && std::bit_cast<std::uint32_t>(avg[k])
                    == std::bit_cast<std::uint32_t>(linerules::lineAverage(types[k], qty[k], amount[k]));
            if (!same && ++mismatches <= 5)
                ADD_FAILURE() << "amount " << amount[k] << " qty " << qty[k] << " type " << int(types[k]);
        }
    }
    EXPECT_EQ(mismatches, 0);
}
#endif

TEST_F(CardTest, QuantityLayoutCheck)
{
    // The narrow layout fits only a 2.xx segment with whole quantities from -32767 to 32767, and
    // the held total counts too: 20000 + 20000 = 40000 goes wide. A 3.xx segment stays narrow even
    // for 0.5 or 40000.
    const struct {
        const char* name;
        int segmentSize;
        std::vector<float> qtys;
        bool wide;
    } rows[] = {
        {"whole numbers", SegmentSize2, {10, 5, 3}, false},
        {"largest narrow quantity", SegmentSize2, {32767, -32767}, false},
        {"half share", SegmentSize2, {10, 0.5f}, true},
        {"40000 shares", SegmentSize2, {40000}, true},
        {"below -32767", SegmentSize2, {-32768}, true},
        {"held shares beyond 32767", SegmentSize2, {20000, 20000}, true},
        {"half share in a 3.xx file", SegmentSize3, {0.5f, 40000}, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<Line> lines;
        for (float q : r.qtys)
            lines.push_back({P, q, 1, 1, 2000, -100});
        load(lines);
        // The segment size is set after load and before computeTotals and the check.
        state.portfolio.segmentSize = r.segmentSize;
        computeTotals(state);
        state.card.wideQtyLayout = !r.wide; // the check sets the flag both ways
        checkQtyLayout(state);
        EXPECT_EQ(state.card.wideQtyLayout, r.wide);
    }
}
