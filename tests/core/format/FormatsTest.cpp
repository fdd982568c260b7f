/*
 * Checks that the fast paths in Formats give the same results as slow references. The fixed-point
 * texts are compared with referenceRounded, which rounds the printed decimal digits as strings.
 * dateText is compared with QLocale::toString in every available locale, using the short format
 * with four-digit years. gregorianDate is compared with QDate on valid and impossible parts. Only
 * the first five mismatches are reported, but all of them are counted.
 */
#include "core/format/Formats.h"
#include "support/CoreFixture.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace nuvex;

// 0.0.0 (the carry-over parts) and 31 Feb give no date whatever the regional order.
TEST(MakeDate, FollowsRegionalOrderAndRefusesImpossibleParts)
{
    for (const QLocale& l : {test::usLocale(), test::germanLocale()}) {
        Formats f(l);
        EXPECT_EQ(f.makeDate(24, 12, 2004), QDate(2004, 12, 24));
        EXPECT_FALSE(f.makeDate(0, 0, 0));
        EXPECT_FALSE(f.makeDate(31, 2, 2005));
    }
}

namespace {
// The rounding of shown numbers written out plainly with strings: the fast formatting must give
// the same text for every value.
std::string referenceRounded(double v, bool single, int decimals)
{
    // For the float overloads the value is first narrowed to float, so the reference shows what a
    // float holds.
    const double x = single ? double(static_cast<float>(v)) : v;
    if (!std::isfinite(x))
        return std::isnan(x) ? "nan" : (x < 0 ? "-inf" : "inf");
    char buf[64];
    // Floats print their shortest round-trip digits and doubles print 15 significant digits.
    // Rounding these digits means 2.675, stored just below 2.675, prints as 2.67500000000000 and
    // rounds half-up to "2.68".
    const auto res = single
        ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(v), std::chars_format::scientific)
        : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    const std::string text(buf, res.ptr);
    const bool negative = text[0] == '-';
    const auto e = text.find('e');
    std::string digits;
    // Collects the mantissa digits without sign or point, e.g. "-1.2345e+02" gives "12345" and
    // exp10 2.
    for (std::size_t i = negative ? 1 : 0; i < e; ++i)
        if (text[i] != '.')
            digits += text[i];
    const int exp10 = std::stoi(text.substr(e + 1));
    std::string out;
    // Number of digits before the cut: exp10 + 1 whole digits plus decimals, e.g. 123.45 at 2
    // places keeps 5.
    const int keep = exp10 + 1 + decimals;
    // A negative keep means the value lies below a tenth of the last shown place, so out stays
    // empty and reads as zero. With keep 0, as for 0.005 at 2 places, out starts empty, the
    // dropped '5' rounds it up to "1", and the result is "0.01".
    if (keep >= 0) {
        const auto k = std::size_t(keep);
        out = digits.substr(0, std::min(k, digits.size()));
        out.append(k - out.size(), '0');
        // Half-up on the first dropped digit, carrying through nines: 9.995 keeps "999", which
        // becomes "1000" and shows as "10.00".
        if (k < digits.size() && digits[k] >= '5') {
            auto i = std::ptrdiff_t(out.size()) - 1;
            while (i >= 0 && out[std::size_t(i)] == '9')
                out[std::size_t(i--)] = '0';
            if (i < 0)
                out.insert(out.begin(), '1');
            else
                ++out[std::size_t(i)];
        }
    }
    // Leading zeros go. An all-zero result also drops the minus sign, so -0.001 shows "0.00".
    const auto first = out.find_first_not_of('0');
    const bool zero = first == std::string::npos;
    out = zero ? std::string() : out.substr(first);
    // Pads so that one whole digit is in front of the point: "5" at 2 places becomes "005", which
    // shows as "0.05".
    if (out.size() < std::size_t(decimals) + 1)
        out.insert(0, std::size_t(decimals) + 1 - out.size(), '0');
    if (decimals > 0)
        out.insert(out.size() - std::size_t(decimals), 1, '.');
    if (negative && !zero)
        out.insert(0, 1, '-');
    return out;
}
} // namespace

TEST(FixedFormats, SameTextAsPlainRounding)
{
    const Formats us(test::usLocale());
    const Formats de(test::germanLocale());
    // A fixed seed gives the same values on every run.
    std::mt19937_64 gen(1214);
    std::uniform_int_distribution<std::uint64_t> bits;
    std::uniform_int_distribution<std::int64_t> cents(-10000000000LL, 10000000000LL);
    std::uniform_int_distribution<int> scale(0, 40);
    std::vector<double> values {0.0, -0.0, 0.005, -0.005, 1.005, 2.675, 0.995, 9.995, -9.995,
        999999999999.995, 1e15, 1e40, -1e40, 1e300, 5e-324, 0.0049999999999999, 0.1 + 0.2,
        std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    // Exact binary fractions whose sixteenth digit is a tie, values next to powers of ten and next
    // to the halves of the shown places, where digits and rounding decide.
    for (const double n : {123456789012345.0, 99999999999999.0, 100000000000000.0, 12345678901234.0,
             1234567890123.0, 999999999999.0})
        for (const double f : {0.5, 0.25, 0.75, 0.125, 0.375, 0.0625})
            values.insert(values.end(), {n + f, -(n + f), (n + f) / 1024, (n + f) / 1e6});
    for (int k = -6; k <= 15; ++k) {
        const double p = std::pow(10.0, k);
        values.insert(values.end(), {p, std::nextafter(p, 0.0), std::nextafter(p, 1e300), -p, p * 9.9999999999999995,
                                        p * 0.5, p * 0.05, p * 0.005, p * 0.0005});
    }
    for (int k = 0; k < 4096; ++k)
        values.insert(values.end(), {k / 8.0, k / 64.0 + 1e6, k / 1024.0, k * 0.005, -k * 0.0005, k * 0.00005});
    // Random bit patterns reach every exponent, subnormals, NaN and infinities. The cents and
    // scaled draws give values with few decimals near the rounding ties.
    for (int i = 0; i < 40000; ++i) {
        const std::uint64_t b = bits(gen);
        double d;
        std::memcpy(&d, &b, sizeof d);
        values.push_back(d);
        values.push_back(double(cents(gen)) / 1000.0);
        values.push_back(double(cents(gen)) * std::pow(10.0, -scale(gen)));
    }
    int mismatches = 0;
    // Only the first five mismatches are printed, so one broken case does not flood the output;
    // the final count still covers all of them.
    const auto check = [&](const QString& got, const std::string& want, double v) {
        if (got != QString::fromStdString(want) && ++mismatches <= 5)
            ADD_FAILURE() << "v=" << v << " got " << got.toStdString() << " want " << want;
    };
    for (const double v : values) {
        const float f = static_cast<float>(v);
        check(us.fixed(v), referenceRounded(v, false, 2), v);
        check(us.fixed1(v), referenceRounded(v, false, 1), v);
        check(us.fixed3(v), referenceRounded(v, false, 3), v);
        check(us.fixed(f), referenceRounded(f, true, 2), v);
        check(us.fixed3(f), referenceRounded(f, true, 3), v);
        // percent is v * 100 at two places followed by "%", and wholePercent shows a bare "%" when
        // the rounded whole percent is 0.
        check(us.percent(v), referenceRounded(v * 100.0, false, 2) + "%", v);
        const std::string whole = referenceRounded(v * 100.0, false, 0);
        check(us.wholePercent(v), whole == "0" ? "%" : whole + "%", v);
        // fixedAscii keeps '.' even in the German region, while de.fixed only swaps in ','.
        // Neither of them groups thousands.
        check(QString::fromStdString(de.fixedAscii(v)), referenceRounded(v, false, 2), v);
        std::string regional = referenceRounded(v, false, 2);
        std::replace(regional.begin(), regional.end(), '.', ',');
        check(de.fixed(v), regional, v);
    }
    EXPECT_EQ(mismatches, 0);
}

// The short date of every region, written by the general formatter of the locale: the text must be
// the same whichever way it is produced.
TEST(DateText, SameAsTheLocaleFormatterInEveryRegion)
{
    const QList<QLocale> all = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    const QDate dates[] = {QDate(2004, 12, 31), QDate(2026, 1, 5), QDate(1999, 10, 9), QDate(100, 1, 1),
        QDate(999, 7, 17), QDate(9999, 12, 31), QDate(2000, 2, 29)};
    int checked = 0;
    int mismatches = 0;
    for (const QLocale& l : all) {
        QString format = l.dateFormat(QLocale::ShortFormat);
        // Formats with quoted literal text are skipped.
        if (format.contains(QLatin1Char('\'')))
            continue;
        // The first run of y is widened to yyyy, e.g. "dd.MM.yy" becomes "dd.MM.yyyy", so the
        // reference always shows four-digit years.
        const qsizetype y = format.indexOf(QLatin1Char('y'));
        if (y >= 0 && format.mid(y, 4) != QLatin1String("yyyy"))
            format.replace(y, format.mid(y, 2) == QLatin1String("yy") ? 2 : 1, QStringLiteral("yyyy"));
        const Formats f(l);
        // Skips locales where Formats settles on a different locale than the one asked for.
        if (f.locale() != l)
            continue; // C/POSIX stand for another region
        for (const QDate& d : dates) {
            ++checked;
            const QString want = l.toString(d, format);
            if (f.dateText(d) != want && ++mismatches <= 5)
                ADD_FAILURE() << l.name().toStdString() << " " << f.dateText(d).toStdString() << " want "
                              << want.toStdString();
        }
    }
    // Guards against the skips above leaving almost nothing checked.
    EXPECT_GT(checked, 1000);
    EXPECT_EQ(mismatches, 0);
}

// The fast calendar agrees with QDate on every day of a wide range and on the impossible ones.
TEST(GregorianDate, AgreesWithQDate)
{
    // Months -1 to 14 and days -1 to 33 include impossible parts. The years include 1900 and 2100,
    // which are not leap years, 2000 and 2400, which are, and 32767.
    for (int y : {1, 2, 3, 4, 99, 100, 400, 1582, 1600, 1899, 1900, 1970, 1999, 2000, 2024, 2100, 2400, 9999, 32767})
        for (int m = -1; m <= 14; ++m)
            for (int d = -1; d <= 33; ++d)
                EXPECT_EQ(gregorianDate(y, m, d), QDate(y, m, d)) << y << '-' << m << '-' << d;
    // ASSERT_EQ stops at the first disagreement in this dense range instead of reporting
    // thousands.
    for (int y = 1800; y <= 2200; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= 31; ++d)
                ASSERT_EQ(gregorianDate(y, m, d), QDate(y, m, d)) << y << '-' << m << '-' << d;
    // Year 0 and negative years must give whatever QDate gives for them.
    EXPECT_EQ(gregorianDate(0, 1, 1), QDate(0, 1, 1));
    EXPECT_EQ(gregorianDate(-5, 3, 1), QDate(-5, 3, 1));
}

// The bounds of "every line" are given as day numbers; they must be the calendar dates they name.
TEST(GregorianDate, EveryLineBounds)
{
    EXPECT_EQ(earliestDate(), QDate(100, 1, 1));
    EXPECT_EQ(latestDate(), QDate(9999, 12, 31));
}
