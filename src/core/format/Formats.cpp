#include "core/format/Formats.h"

#include "core/format/Cp1252.h"
#include "core/text/Texts.h"
#include "core/ui/Dialogs.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace nuvex {

namespace {
QLocale effectiveLocale(const QLocale& l)
{
    if (l.language() == QLocale::C)
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return l;
}

// Position of the first unquoted `field` letter in a date/time format, or -1.
qsizetype fieldIndex(const QString& format, QChar field)
{
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format.at(i) == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && format.at(i) == field)
            return i;
    }
    return -1;
}

DateOrder probeOrder(const QLocale& l)
{
    const QString f = l.dateFormat(QLocale::ShortFormat);
    const qsizetype d = fieldIndex(f, QLatin1Char('d'));
    const qsizetype m = fieldIndex(f, QLatin1Char('M'));
    const qsizetype y = fieldIndex(f, QLatin1Char('y'));
    if (d < 0 || m < 0 || y < 0)
        return DateOrder::Unknown;
    if (d < m && m < y)
        return DateOrder::DayMonthYear;
    if (m < d && d < y)
        return DateOrder::MonthDayYear;
    if (y < m && m < d)
        return DateOrder::YearMonthDay;
    return DateOrder::Unknown;
}

// The regional short date format with a four-digit year: a card holds dates of any century.
QString shortDateFormat(const QLocale& l)
{
    QString f = l.dateFormat(QLocale::ShortFormat);
    const qsizetype y = fieldIndex(f, QLatin1Char('y'));
    if (y >= 0 && f.mid(y, 4) != QLatin1String("yyyy"))
        f.replace(y, f.mid(y, 2) == QLatin1String("yy") ? 2 : 1, QStringLiteral("yyyy"));
    return f;
}

// The regional short time format with seconds, in the separator it uses between hours and minutes.
QString timeFormatWithSeconds(const QLocale& l)
{
    QString f = l.timeFormat(QLocale::ShortFormat);
    if (fieldIndex(f, QLatin1Char('s')) >= 0)
        return f;
    const qsizetype m = fieldIndex(f, QLatin1Char('m'));
    if (m < 0)
        return f;
    qsizetype h = m;
    while (h > 0 && f.at(h - 1) != QLatin1Char('h') && f.at(h - 1) != QLatin1Char('H'))
        --h;
    const QString separator = h > 0 ? f.mid(h, m - h) : QStringLiteral(":");
    qsizetype end = m;
    while (end < f.size() && f.at(end) == QLatin1Char('m'))
        ++end;
    f.insert(end, separator + QStringLiteral("ss"));
    return f;
}

// Decimals of the regional currency format: the digits after the first decimal separator that
// follows a digit in the text of 0 (a symbol such as "S/." may contain the separator itself).
int currencyDecimals(const QLocale& l)
{
    const QString zero = l.toCurrencyString(0.0);
    const QString point = l.decimalPoint();
    for (qsizetype p = zero.indexOf(point); p > 0; p = zero.indexOf(point, p + 1)) {
        if (!zero.at(p - 1).isDigit())
            continue;
        int n = 0;
        for (qsizetype i = p + point.size(); i < zero.size() && zero.at(i).isDigit(); ++i)
            ++n;
        return n;
    }
    return 0;
}

// The decimal digits of |v| with the power of ten of the first one.
struct Digits {
    std::string digits;
    int exp10 = 0;
    bool negative = false;
};

Digits digitsOf(double v, bool single)
{
    char buf[64];
    const auto res = single
        ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(v), std::chars_format::scientific)
        : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    Digits d;
    const char* p = buf;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    const char* end = res.ptr;
    const char* e = std::find(p, end, 'e');
    for (; p < e; ++p)
        if (*p != '.')
            d.digits += *p;
    if (e < end) {
        const char* x = e + 1;
        if (x < end && *x == '+')
            ++x;
        std::from_chars(x, end, d.exp10);
    }
    return d;
}

bool nonFinite(double v, bool single, std::string& text)
{
    const double x = single ? double(static_cast<float>(v)) : v;
    if (std::isfinite(x))
        return false;
    text = std::isnan(x) ? "nan" : (x < 0 ? "-inf" : "inf");
    return true;
}

// v rounded to `decimals` places, halves away from zero, as "-123.45" (never "-0.00").
std::string roundedText(double v, bool single, int decimals)
{
    std::string out;
    if (nonFinite(v, single, out))
        return out;
    const Digits d = digitsOf(v, single);
    const int keep = d.exp10 + 1 + decimals; // digits down to the last shown place
    if (keep >= 0) {
        const auto k = static_cast<std::size_t>(keep);
        out = d.digits.substr(0, std::min(k, d.digits.size()));
        out.append(k - out.size(), '0');
        if (k < d.digits.size() && d.digits[k] >= '5') {
            auto i = static_cast<std::ptrdiff_t>(out.size()) - 1;
            while (i >= 0 && out[i] == '9')
                out[i--] = '0';
            if (i < 0)
                out.insert(out.begin(), '1');
            else
                ++out[i];
        }
    }
    const auto first = out.find_first_not_of('0');
    const bool zero = first == std::string::npos;
    out = zero ? std::string() : out.substr(first);
    const auto width = static_cast<std::size_t>(decimals) + 1;
    if (out.size() < width)
        out.insert(0, width - out.size(), '0');
    if (decimals > 0)
        out.insert(out.size() - decimals, 1, '.');
    if (d.negative && !zero)
        out.insert(0, 1, '-');
    return out;
}

// The fifteen significant digits of a > 0 as to_chars with precision 14 gives them (ties to
// even on the exact binary value), as an integer d, 1e14 <= d < 1e15, and the power of ten of the
// first digit; worked out in integers. False outside 1e-5 <= a < 1e15.
constexpr std::uint64_t Pow10[20] = {1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL,
    10000000ULL, 100000000ULL, 1000000000ULL, 10000000000ULL, 100000000000ULL, 1000000000000ULL,
    10000000000000ULL, 100000000000000ULL, 1000000000000000ULL, 10000000000000000ULL,
    100000000000000000ULL, 1000000000000000000ULL, 10000000000000000000ULL};

constexpr auto Pow5 = [] {
    std::array<std::uint64_t, 20> p {};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i)
        p[i] = p[i - 1] * 5;
    return p;
}();

constexpr auto Pow10Double = [] {
    std::array<double, 16> p {};
    for (std::size_t i = 0; i < p.size(); ++i)
        p[i] = double(Pow10[i]);
    return p;
}();

__extension__ typedef unsigned __int128 Wide;

bool fifteenDigits(double a, std::uint64_t& digits, int& exp10)
{
    if (!(a >= 1e-5 && a < 1e15))
        return false;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &a, sizeof bits);
    const std::uint64_t mantissa = (bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52);
    const int binExp = int((bits >> 52) & 0x7ff) - 1075; // a = mantissa * 2^binExp
    int e = 0;
    if (a >= 1) {
        while (e < 14 && a >= Pow10Double[e + 1])
            ++e;
    } else {
        e = int(std::floor(std::log10(a)));
    }
    // A guess near a power of ten can be one off; the digits' count tells.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int p = 14 - e; // a * 10^p holds the fifteen digits before the point
        if (p < 0 || p > 19)
            return false;
        const Wide n = static_cast<Wide>(mantissa) * Pow5[p]; // * 2^(binExp + p)
        const int shift = binExp + p;
        Wide q;
        if (shift >= 0) {
            if (shift > 20)
                return false;
            q = n << shift;
        } else {
            const int s = -shift;
            if (s >= 127)
                return false;
            q = n >> s;
            const Wide rest = n - (q << s);
            const Wide half = static_cast<Wide>(1) << (s - 1);
            if (rest > half || (rest == half && (q & 1) != 0))
                ++q;
        }
        if (q < Pow10[14]) {
            --e;
            continue;
        }
        if (q > Pow10[15]) {
            ++e;
            continue;
        }
        if (q == Pow10[15]) { // rounded up to the next power of ten
            q = Pow10[14];
            ++e;
        }
        digits = std::uint64_t(q);
        exp10 = e;
        return true;
    }
    return false;
}

// "00" to "99", for writing two digits at a time.
constexpr auto DigitPairs = [] {
    std::array<char, 200> d {};
    for (int i = 0; i < 100; ++i) {
        d[std::size_t(2 * i)] = char('0' + i / 10);
        d[std::size_t(2 * i + 1)] = char('0' + i % 10);
    }
    return d;
}();

// The shown digits r with `decimals` of them after the point: "-12.34", "0.05", never "-0.00".
bool writeRounded(std::uint64_t r, bool negative, int decimals, char* out, int& length)
{
    // Right to left: the decimals, the point, the whole part (at least "0"), the sign.
    char buf[32];
    char* p = buf + sizeof buf;
    const bool zero = r == 0;
    int d = decimals;
    for (; d >= 2; d -= 2) {
        p -= 2;
        std::memcpy(p, &DigitPairs[std::size_t(2 * (r % 100))], 2);
        r /= 100;
    }
    if (d == 1) {
        *--p = char('0' + r % 10);
        r /= 10;
    }
    if (decimals > 0)
        *--p = '.';
    while (r >= 10) {
        p -= 2;
        std::memcpy(p, &DigitPairs[std::size_t(2 * (r % 100))], 2);
        r /= 100;
    }
    if (r > 0 || p == buf + sizeof buf || *p == '.')
        *--p = char('0' + r);
    if (negative && !zero)
        *--p = '-';
    length = int(buf + sizeof buf - p);
    std::memcpy(out, p, std::size_t(length));
    return true;
}

// roundedShort() for a double of the usual magnitudes, in integers: false where it does not apply.
bool roundedInIntegers(double v, int decimals, char* out, int& length)
{
    if (decimals > 4)
        return false;
    const double a = std::fabs(v);
    std::uint64_t r = 0; // the shown digits, the last `decimals` of them after the point
    if (a != 0) {
        std::uint64_t d = 0;
        int e = 0;
        if (!fifteenDigits(a, d, e))
            return false;
        const int drop = 14 - e - decimals; // digits of d below the last shown place
        if (drop <= 0)
            r = d * Pow10[-drop]; // at most 10^15 * 10^4
        else if (drop <= 15)
            r = (d + 5 * Pow10[drop - 1]) / Pow10[drop]; // halves away from zero
    }
    return writeRounded(r, std::signbit(v), decimals, out, length);
}

// roundedInIntegers() for a single-precision value, whose digits are its shortest text: that text
// lies within half a float step of the value, so where no rounding boundary is that near, the value
// itself rounds the same way. False near a boundary (and for large values): the text decides there.
bool roundedFloatInIntegers(float f, int decimals, char* out, int& length)
{
    if (decimals > 4)
        return false;
    const double x = std::fabs(double(f));
    if (!(x < 1e9))
        return false;
    const double scale = double(Pow10[decimals]);
    const double scaled = x * scale;
    const double whole = std::floor(scaled);
    const double halfStep = (double(std::nextafter(std::fabs(f), HUGE_VALF)) - x) * 0.5 * scale;
    if (std::fabs(scaled - whole - 0.5) <= 2 * halfStep)
        return false;
    std::uint64_t r = std::uint64_t(whole) + (scaled - whole > 0.5 ? 1 : 0);
    return writeRounded(r, std::signbit(f), decimals, out, length);
}

// roundedText() into a buffer, for the usual magnitudes: false (and nothing written) where the
// text would not fit or the value is not finite. Same digits, same rules.
constexpr int ShortText = 48;
bool roundedShort(double v, bool single, int decimals, char* out, int& length)
{
    if (decimals < 0 || decimals > 20)
        return false;
    const double x = single ? double(static_cast<float>(v)) : v;
    if (!std::isfinite(x))
        return false;
    if (single ? roundedFloatInIntegers(static_cast<float>(v), decimals, out, length)
               : roundedInIntegers(v, decimals, out, length))
        return true;
    char buf[64];
    const auto res = single
        ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(v), std::chars_format::scientific)
        : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    const char* p = buf;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    const char* end = res.ptr;
    char digits[32];
    int nd = 0;
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.' && nd < int(sizeof digits))
            digits[nd++] = *p;
    int exp10 = 0;
    if (p < end) {
        const char* e = p + 1;
        if (e < end && *e == '+')
            ++e;
        std::from_chars(e, end, exp10);
    }
    const int keep = exp10 + 1 + decimals;
    if (nd >= int(sizeof digits) || keep > ShortText - 4)
        return false;
    // Digits down to the last shown place, with a spare place in front for a carry.
    char num[ShortText];
    int n = 0;
    if (keep >= 0) {
        num[n++] = '0';
        for (int i = 0; i < keep; ++i)
            num[n++] = i < nd ? digits[i] : '0';
        if (keep < nd && digits[keep] >= '5') {
            int i = n - 1;
            while (num[i] == '9')
                num[i--] = '0';
            ++num[i];
        }
    }
    int first = 0;
    while (first < n && num[first] == '0')
        ++first;
    const bool zero = first == n;
    const int len = n - first;
    const int width = decimals + 1;
    char body[ShortText];
    int b = 0;
    for (int i = len; i < width; ++i)
        body[b++] = '0';
    for (int i = first; i < n; ++i)
        body[b++] = num[i];
    int o = 0;
    if (negative && !zero)
        out[o++] = '-';
    for (int i = 0; i < b; ++i) {
        if (decimals > 0 && i == b - decimals)
            out[o++] = '.';
        out[o++] = body[i];
    }
    length = o;
    return true;
}

// v in its shortest digits without an exponent ("-0.0012", "1500") into out, which holds
// PlainText characters; returns the length.
constexpr int PlainText = 400; // the widest double: 308 digits before the point or 323 after
int plainInto(double v, bool single, char* out)
{
    // A whole number below the first one with a gap of more than one: its digits are its text.
    const double x = single ? double(static_cast<float>(v)) : v;
    if (std::fabs(x) < (single ? 16777216.0 : 1e15) && x == std::trunc(x)) {
        std::uint64_t r = std::uint64_t(std::fabs(x));
        int length = 0;
        writeRounded(r, x < 0, 0, out, length);
        return length;
    }
    std::string special;
    if (nonFinite(v, single, special)) {
        std::memcpy(out, special.data(), special.size());
        return int(special.size());
    }
    const Digits d = digitsOf(v, single);
    const auto last = d.digits.find_last_not_of('0');
    if (last == std::string::npos) {
        out[0] = '0';
        return 1;
    }
    const int n = int(last + 1);
    const char* digits = d.digits.data();
    const int whole = d.exp10 + 1;
    char* o = out;
    if (d.negative)
        *o++ = '-';
    if (whole <= 0) {
        *o++ = '0';
        *o++ = '.';
        o = std::fill_n(o, -whole, '0');
        o = std::copy_n(digits, n, o);
    } else if (whole >= n) {
        o = std::copy_n(digits, n, o);
        o = std::fill_n(o, whole - n, '0');
    } else {
        o = std::copy_n(digits, whole, o);
        *o++ = '.';
        o = std::copy_n(digits + whole, n - whole, o);
    }
    return int(o - out);
}
// The value a percentage is taken of. A single-precision value stands for its shortest text:
// scaled by 100 in single precision it would be rounded a second time (999.9999 would show as
// 99999.98 %).
double percentBase(double v, bool single)
{
    if (!single)
        return v;
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, static_cast<float>(v));
    double shortest = 0;
    if (std::from_chars(buf, res.ptr, shortest).ec != std::errc())
        return double(static_cast<float>(v));
    return shortest;
}
} // namespace

Formats::Formats(const QLocale& locale)
    : m_locale(effectiveLocale(locale))
    , m_point(m_locale.decimalPoint())
    , m_pointIsDot(m_point == QLatin1String("."))
    , m_asciiNumbers(m_locale.negativeSign() == QLatin1String("-") && m_locale.zeroDigit() == QLatin1String("0")
          && m_locale.groupSeparator() != m_point)
    , m_order(probeOrder(m_locale))
    , m_currencyDecimals(currencyDecimals(m_locale))
    , m_dateFormat(shortDateFormat(m_locale))
{
}

ShownNumber Formats::regional(const char* ascii, int n) const
{
    ShownNumber out;
    const QStringView point(m_point);
    if (m_pointIsDot || point.size() == 1) {
        const char16_t p = m_pointIsDot ? u'.' : point.front().unicode();
        n = std::min(n, ShownNumber::Capacity);
        for (int i = 0; i < n; ++i)
            out.m_text[i] = ascii[i] == '.' ? p : char16_t(static_cast<unsigned char>(ascii[i]));
        out.m_length = n;
        return out;
    }
    qsizetype o = 0;
    for (int i = 0; i < n && o < ShownNumber::Capacity; ++i) {
        if (ascii[i] == '.') {
            for (qsizetype k = 0; k < point.size() && o < ShownNumber::Capacity; ++k)
                out.m_text[o++] = point[k].unicode();
        } else {
            out.m_text[o++] = char16_t(static_cast<unsigned char>(ascii[i]));
        }
    }
    out.m_length = o;
    return out;
}

QString Formats::currencyOf(double v, bool single) const
{
    // Rounded here so that halves go away from zero; the regional pattern does the rest.
    const std::string r = roundedText(v, single, m_currencyDecimals);
    double rounded = 0;
    std::from_chars(r.data(), r.data() + r.size(), rounded);
    return m_locale.toCurrencyString(rounded);
}

ShownNumber Formats::shownDecimals(double v, bool single, int decimals) const
{
    char buf[ShortText];
    int n = 0;
    if (roundedShort(v, single, decimals, buf, n))
        return regional(buf, n);
    const std::string text = roundedText(v, single, decimals);
    return regional(text.data(), int(text.size()));
}

QString Formats::decimalsOf(double v, bool single, int decimals) const
{
    return shownDecimals(v, single, decimals).view().toString();
}

ShownNumber Formats::shownPercent(double v) const
{
    ShownNumber out = shownDecimals(v * 100.0, false, 2);
    if (out.m_length < ShownNumber::Capacity)
        out.m_text[out.m_length++] = u'%';
    return out;
}

QString Formats::percentOf(double v, bool single) const
{
    return decimalsOf(percentBase(v, single) * 100.0, false, 2) + QLatin1Char('%');
}

QString Formats::wholePercentOf(double v, bool single) const
{
    const ShownNumber whole = shownDecimals(percentBase(v, single) * 100.0, false, 0);
    if (whole.view() == u"0")
        return QStringLiteral("%");
    return whole.view() + QLatin1Char('%');
}

ShownNumber Formats::shownPlainOf(double v, bool single) const
{
    char buf[PlainText];
    return regional(buf, plainInto(v, single, buf));
}

QString Formats::plainOf(double v, bool single) const
{
    return shownPlainOf(v, single).view().toString();
}

QString Formats::currency(double v) const
{
    return currencyOf(v, false);
}

QString Formats::fixed(double v) const
{
    return decimalsOf(v, false, 2);
}

QString Formats::percent(double v) const
{
    return percentOf(v, false);
}

std::string Formats::fixedAscii(double v) const
{
    char buf[ShortText];
    int n = 0;
    if (roundedShort(v, false, 2, buf, n))
        return std::string(buf, std::size_t(n));
    return roundedText(v, false, 2);
}

QString Formats::fixed3(double v) const
{
    return decimalsOf(v, false, 3);
}

QString Formats::fixed1(double v) const
{
    return decimalsOf(v, false, 1);
}

QString Formats::wholePercent(double v) const
{
    return wholePercentOf(v, false);
}

QString Formats::plain(double v) const
{
    return plainOf(v, false);
}

namespace {
// A date format of plain fields (d, dd, M, MM, yyyy) and separators that are neither letters nor
// quotes, taken apart once; such a date is written without the locale's general formatter.
struct DatePlan {
    enum Kind : char { Day, Day2, Month, Month2, Year4, Literal };
    struct Item {
        Kind kind;
        char16_t literal;
    };
    QString format;
    std::vector<Item> items;
    bool plain = false;
};

DatePlan planOf(const QString& format)
{
    DatePlan plan;
    plan.format = format;
    for (qsizetype i = 0; i < format.size();) {
        const char16_t c = format.at(i).unicode();
        qsizetype run = 1;
        while (i + run < format.size() && format.at(i + run).unicode() == c)
            ++run;
        if (c == u'd' && run <= 2) {
            plan.items.push_back({run == 1 ? DatePlan::Day : DatePlan::Day2, 0});
        } else if (c == u'M' && run <= 2) {
            plan.items.push_back({run == 1 ? DatePlan::Month : DatePlan::Month2, 0});
        } else if (c == u'y' && run == 4) {
            plan.items.push_back({DatePlan::Year4, 0});
        } else if (c < 0x80 && c != u'\'' && !QChar(c).isLetter()) {
            for (qsizetype k = 0; k < run; ++k)
                plan.items.push_back({DatePlan::Literal, c});
        } else {
            plan.items.clear();
            return plan;
        }
        i += run;
    }
    plan.plain = !plan.items.empty();
    return plan;
}

char* putNumber(char* out, int v, int width)
{
    char digits[8];
    int n = 0;
    do {
        digits[n++] = char('0' + v % 10);
        v /= 10;
    } while (v > 0);
    for (int k = n; k < width; ++k)
        *out++ = '0';
    while (n > 0)
        *out++ = digits[--n];
    return out;
}
} // namespace

QString Formats::dateText(const QDate& d) const
{
    thread_local DatePlan plan;
    if (plan.format != m_dateFormat || plan.format.isNull())
        plan = planOf(m_dateFormat);
    int y = 0, m = 0, day = 0;
    if (plan.plain && m_asciiNumbers && d.isValid()) {
        d.getDate(&y, &m, &day);
        if (y >= 1 && y <= 9999) {
            char buf[64];
            char* o = buf;
            for (const DatePlan::Item& it : plan.items) {
                if (o > buf + sizeof buf - 8)
                    return m_locale.toString(d, m_dateFormat);
                switch (it.kind) {
                case DatePlan::Day: o = putNumber(o, day, 1); break;
                case DatePlan::Day2: o = putNumber(o, day, 2); break;
                case DatePlan::Month: o = putNumber(o, m, 1); break;
                case DatePlan::Month2: o = putNumber(o, m, 2); break;
                case DatePlan::Year4: o = putNumber(o, y, 4); break;
                case DatePlan::Literal: *o++ = char(it.literal); break;
                }
            }
            return QString::fromLatin1(buf, o - buf);
        }
    }
    return m_locale.toString(d, m_dateFormat);
}

QString Formats::dateTimeText(const QDateTime& dt) const
{
    return dateText(dt.date()) + QLatin1Char(' ')
        + m_locale.toString(dt.time(), timeFormatWithSeconds(m_locale));
}

std::optional<QDate> Formats::parseDate(const QString& text) const
{
    const QString t = text.trimmed();
    const auto valid = [](int y, int m, int d) -> std::optional<QDate> {
        if (y < 100 || y > 9999)
            return std::nullopt;
        const QDate date(y, m, d);
        if (!date.isValid())
            return std::nullopt;
        return date;
    };
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    if (const auto m = iso.match(t); m.hasMatch())
        return valid(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());

    static const QRegularExpression parts(
        QStringLiteral("^(\\d{1,4})[./\\-\\s]+(\\d{1,4})[./\\-\\s]+(\\d{1,4})\\.?$"));
    if (const auto m = parts.match(t); m.hasMatch()) {
        int d = 0, mo = 0;
        QString ys;
        switch (m_order) {
        case DateOrder::DayMonthYear:
            d = m.captured(1).toInt(), mo = m.captured(2).toInt(), ys = m.captured(3);
            break;
        case DateOrder::MonthDayYear:
            mo = m.captured(1).toInt(), d = m.captured(2).toInt(), ys = m.captured(3);
            break;
        case DateOrder::YearMonthDay:
            ys = m.captured(1), mo = m.captured(2).toInt(), d = m.captured(3).toInt();
            break;
        case DateOrder::Unknown: return std::nullopt;
        }
        const int y = ys.size() <= 2 ? completeYear(ys.toInt()) : ys.toInt();
        return valid(y, mo, d);
    }

    // Regional forms with words or marks around the numbers, as dateText writes them.
    const QDate d = m_locale.toDate(t, m_dateFormat);
    if (d.isValid())
        return valid(d.year(), d.month(), d.day());
    return std::nullopt;
}

std::optional<double> Formats::parseNumber(const QString& text) const
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    double v = m_locale.toDouble(t, &ok);
    if (ok && std::isfinite(v))
        return v;
    if (m_locale.groupSeparator() != QLatin1String(".")) {
        v = QLocale::c().toDouble(t, &ok);
        if (ok && std::isfinite(v))
            return v;
    }
    return std::nullopt;
}

std::optional<QDate> Formats::makeDate(int day, int month, int year) const
{
    if (m_order == DateOrder::Unknown || day < 0 || month < 0 || year < 0)
        return std::nullopt;
    if (year < 100)
        year = completeYear(year);
    else if (year > 9999)
        return std::nullopt;
    const QDate d = gregorianDate(year, month, day);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QDate gregorianDate(int year, int month, int day)
{
    if (year < 1 || month < 1 || month > 12 || day < 1)
        return QDate(year, month, day);
    static constexpr int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (day > Days[month - 1] + (month == 2 && leap))
        return QDate();
    // Days from 1970-01-01 of the proleptic Gregorian calendar, then the Julian day.
    const int y = year - (month <= 2);
    const int era = y / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const qint64 days = qint64(era) * 146097 + doe - 719468;
    return QDate::fromJulianDay(days + 2440588);
}

int completeYear(int year)
{
    if (year < 0 || year > 99)
        return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

std::int64_t serialDay(const QDate& d)
{
    return d.toJulianDay() - QDate(1899, 12, 30).toJulianDay();
}

QDate fromSerialDay(std::int64_t n)
{
    return QDate::fromJulianDay(QDate(1899, 12, 30).toJulianDay() + n);
}

QString currencySymbolFromText(const QString& formattedZero)
{
    QString symbol;
    for (const uint u : formattedZero.toUcs4()) {
        const auto c = static_cast<char32_t>(u);
        const int code = c <= 0xFFFF ? cp1252::codeOf(QChar(char16_t(c))) : -1;
        bool keep;
        if (code >= 0) {
            keep = (code >= 32 && code <= 43) || code == 45 || code >= 64;
        } else {
            // Outside the code page: kept where a code page of its own region would give it a
            // high code (letters and currency signs); digits, marks and punctuation are dropped.
            keep = QChar::isLetter(c) || QChar::category(c) == QChar::Symbol_Currency;
        }
        if (keep)
            symbol += QString::fromUcs4(&c, 1);
    }
    // Blanks, including the no-break space that currency formats put beside the symbol.
    const auto blank = [](QChar ch) { return ch == QLatin1Char(' ') || ch == QChar(0xA0); };
    while (!symbol.isEmpty() && blank(symbol.front()))
        symbol.remove(0, 1);
    while (!symbol.isEmpty() && blank(symbol.back()))
        symbol.chop(1);
    return symbol;
}

void detectCurrencySymbol(Formats& formats, Dialogs& dialogs, const QString& formattedZero)
{
    QString symbol = currencySymbolFromText(formattedZero);
    if (symbol.isEmpty()) {
        dialogs.message(tx("Error determining currency. '$' will be used."), Icon::Information);
        symbol = QStringLiteral("$");
    }
    formats.setCurrencySymbol(symbol);
}

void detectCurrencySymbol(Formats& formats, Dialogs& dialogs)
{
    detectCurrencySymbol(formats, dialogs, formats.currency(0.0));
}

} // namespace nuvex
