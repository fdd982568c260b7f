#include "core/format/FixedValue.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace nuvex {

std::optional<double> fixedValue(const Formats& formats, double v)
{
    const QString& dec = formats.decimalPoint();
    // The text has ASCII digits and sign; where the locale reads those back as written, the
    // number is taken straight from the characters.
    const bool plain
        = (dec == QLatin1String(".") || dec == QLatin1String(",")) && formats.asciiNumbers();
    std::array<char, 64> ascii;
    if (plain) {
        // The same characters with "." for the point, without the regional text in between.
        const std::string text = formats.fixedAscii(v);
        if (text.size() <= ascii.size()) {
            double d = 0;
            const char* end = text.data() + text.size();
            const auto [stop, err] = std::from_chars(text.data(), end, d);
            if (err != std::errc() || stop != end || !std::isfinite(d))
                return std::nullopt;
            return d;
        }
    }
    const QString text = formats.fixed(v);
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
