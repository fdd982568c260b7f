#pragma once

#include <cmath>

namespace nuvex {

// v rounded to the given number of decimals (halves away from zero), without a negative zero.
inline double roundedDecimal(double v, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double r = std::round(v * scale) / scale;
    return r == 0 ? 0.0 : r;
}

// The decimal value a single-precision card figure stands for (amounts have cents, share counts four
// decimals). Widening the float directly would carry its binary noise into the sums: 10.10 + 20.20 -
// 30.30 would not add up to 0, and a break-even card would be ranked, or an investment of 0 divided by.
inline double decimalValue(float v, int decimals)
{
    return roundedDecimal(double(v), decimals);
}

} // namespace nuvex
