#include "core/format/FixedValue.h"

#include <array>
#include <charconv>
#include <cmath>

namespace nuvex {

std::optional<double> fixedValue(const Formats& formats, double v)
{
    const QString text = formats.fixed(v);
    const QLocale& locale = formats.locale();
    const QString dec = locale.decimalPoint();
    // The text has ASCII digits and sign; where the locale reads those back as written, the
    // number is taken straight from the characters.
    const bool plain = (dec == QLatin1String(".") || dec == QLatin1String(","))
        && locale.negativeSign() == QLatin1String("-") && locale.zeroDigit() == QLatin1String("0")
        && locale.groupSeparator() != dec;
    std::array<char, 64> ascii;
    if (!plain || text.size() > qsizetype(ascii.size()))
        return formats.parseNumber(text);
    const char point = dec.at(0).toLatin1();
    std::size_t n = 0;
    for (const QChar c : text) {
        const char a = c.toLatin1();
        ascii[n++] = a == point ? '.' : a;
    }
    double d = 0;
    const auto [end, err] = std::from_chars(ascii.data(), ascii.data() + n, d);
    if (err != std::errc() || end != ascii.data() + n || !std::isfinite(d))
        return std::nullopt;
    return d;
}

} // namespace nuvex
