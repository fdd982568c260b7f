#pragma once

#include "core/portfolio/CurrentCard.h"

#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The per-line rules of the totals, inline: computeTotals applies them line by line, and the
// walk's reader applies them to each line as it decodes it.
namespace nuvex::linerules {

constexpr bool isTrade(LineType t)
{
    static_assert(int(LineType::Purchase) == 1 && int(LineType::Sale) == 2 && int(LineType::DivFee) == 3);
    return unsigned(t) - 1u < 3u;
}

// lineAvg. A trade line with quantity 0 cannot be typed in but can come from a file: it gets
// average 0 rather than an infinite or undefined one.
[[gnu::always_inline]] inline float lineAverage(LineType t, float qty, float amount)
{
    return isTrade(t) && qty != 0 ? amount / qty : 0.0f;
}

// floor(x + 0.5) for x >= 0 or NaN. Below 2^52 the conversion to a whole number truncates to the
// same value and needs no library call.
inline double wholeOfHalfUp(double x)
{
    return x < 4503599627370496.0 ? double(std::int64_t(x + 0.5)) : std::floor(x + 0.5);
}

// Halves away from zero at 1/scale.
[[gnu::always_inline]] inline float roundToScale(float v, float scale)
{
    // Scaled in single precision, so that a typed half (0.125, 1.005) is still a half. Where single
    // precision has no fractions left (2^23 and up) it would only add noise: 32767 shares would
    // come back as 32767.002. There the exact product is rounded.
    const float single = v * scale;
    if (const float a = std::fabs(single); a < 8388608.0f) [[likely]] {
        // Below 2^23 a + 0.5 is exact in single precision, and the whole number and the scale
        // are exact floats, so one single division rounds as the double one rounded twice would.
        const float r = float(std::int32_t(a + 0.5f)) / scale;
        // v's sign put back without a branch (amounts change sign from line to line); adding +0
        // turns a negative zero into +0.
        return std::copysign(r, v) + 0.0f;
    }
    const float r = static_cast<float>(wholeOfHalfUp(std::fabs(double(v) * double(scale))) / scale);
    return v < 0 && r != 0 ? -r : r; // no negative zero
}

[[gnu::always_inline]] inline float roundToCents(float amount)
{
    return roundToScale(amount, 100.0f);
}

#if defined(__SSE2__)
// roundToCents and lineAverage four slots at a time, bit for bit: the same single-precision
// steps, lane by lane. Lanes beyond the fast path of the rounding take the one-by-one rule.
// tradeMask holds all ones in the lanes of a trade line.
struct FourLines {
    __m128 rounded;
    __m128 avg;
};

inline FourLines centsAndAverages(__m128 amount, __m128 qty, __m128 tradeMask)
{
    const __m128 scale = _mm_set1_ps(100.0f);
    const __m128 sign = _mm_set1_ps(-0.0f);
    const __m128 a = _mm_andnot_ps(sign, _mm_mul_ps(amount, scale));
    const __m128 fast = _mm_cmplt_ps(a, _mm_set1_ps(8388608.0f));
    const __m128 whole = _mm_cvtepi32_ps(_mm_cvttps_epi32(_mm_add_ps(a, _mm_set1_ps(0.5f))));
    const __m128 r = _mm_div_ps(whole, scale);
    __m128 rounded = _mm_add_ps(_mm_or_ps(r, _mm_and_ps(sign, amount)), _mm_setzero_ps());
    if (_mm_movemask_ps(fast) != 0xF) [[unlikely]] {
        alignas(16) float in[4], out[4];
        _mm_store_ps(in, amount);
        _mm_store_ps(out, rounded);
        for (int i = 0; i < 4; ++i)
            out[i] = roundToCents(in[i]);
        rounded = _mm_load_ps(out);
    }
    const __m128 keep = _mm_and_ps(tradeMask, _mm_cmpneq_ps(qty, _mm_setzero_ps()));
    return {rounded, _mm_and_ps(_mm_div_ps(amount, qty), keep)};
}
#endif

// The sums over the counted lines, in line order. Only line 1 counts as a carry-over, so carry-over
// lines add nothing here.
struct LineSums {
    float purchases = 0, sales = 0, divFee = 0, dividends = 0, fees = 0, shares = 0;

    [[gnu::always_inline]] void add(LineType t, float amount, float qty)
    {
        // Purchases tested first: they are the most common line.
        if (t == LineType::Purchase) [[likely]] {
            purchases += amount;
            shares += qty;
        } else if (t == LineType::Sale) {
            sales += amount;
            shares -= qty;
        } else if (t == LineType::DivFee) {
            divFee += amount;
            if (amount >= 0)
                dividends += amount;
            else
                fees += amount;
        }
    }
};

// The totals of a card whose lines 1..zend have their averages set and whose lines 2..zend are
// rounded to cents already: line 1 (the carry-over) is rounded here, then everything is summed.
// With `sums` the lines were summed already, line 1 with its amount rounded twice.
void totalsOfRoundedLines(CurrentCard& c, const LineSums* sums = nullptr);

} // namespace nuvex::linerules
