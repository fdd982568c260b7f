/*
 * Checks the exact text that a Formats object, built from one QLocale, gives for each named number
 * format, for currency and for dates and times. Every expectation is a literal, so the locale
 * alone decides the decimal sign, grouping, currency pattern and date order. The cases cover
 * halves rounding away from zero, single-precision arguments formatted from their own decimal
 * text, the C and POSIX locales acting as en_US, and plain text without an exponent. Switching the
 * display language must leave every format unchanged.
 */
#include "core/format/Formats.h"
#include "support/CoreFixture.h"

#include <QDateTime>

#include <limits>
#include <string>

using namespace nuvex;

namespace {
// Expectations holding the euro sign or a no-break space are UTF-8 bytes; reading them as Latin-1
// would split each such character into several.
QString u8(const char* s)
{
    return QString::fromUtf8(s);
}

// The Swedish rows expect year-month-day dates and a no-break space as the thousands separator of
// currency.
QLocale swedish()
{
    return QLocale(QLocale::Swedish, QLocale::Sweden);
}

// One table row: a value and its expected text in each of the six named formats for that row's
// locale.
struct NamedRow {
    const char* name;
    QLocale locale;
    double value;
    const char* fixed;
    const char* percent;
    const char* fixed3;
    const char* fixed1;
    const char* currency;
    const char* plain;
};
} // namespace

// Every named format, in a month-day-year, a day-month-year and a year-month-day region.
TEST(NamedFormats, FollowTheRegionalSettings)
{
    // us tiny negative: -0.001 rounds to zero in fixed, fixed1 and currency and shows no minus
    // sign there, while percent gives -0.1 and keeps it as -0.10%. de large: 1234567.891 groups
    // its digits only in currency.
    const NamedRow rows[] = {
        {"us", test::usLocale(), 1234.5678, "1234.57", "123456.78%", "1234.568", "1234.6", "$1,234.57",
            "1234.5678"},
        {"us negative", test::usLocale(), -0.125, "-0.13", "-12.50%", "-0.125", "-0.1", "($0.13)", "-0.125"},
        {"us zero", test::usLocale(), 0, "0.00", "0.00%", "0.000", "0.0", "$0.00", "0"},
        {"us tiny negative", test::usLocale(), -0.001, "0.00", "-0.10%", "-0.001", "0.0", "$0.00", "-0.001"},
        {"de", test::germanLocale(), 1234.5678, "1234,57", "123456,78%", "1234,568", "1234,6",
            "1.234,57\u00a0€", "1234,5678"},
        {"de negative", test::germanLocale(), -0.125, "-0,13", "-12,50%", "-0,125", "-0,1", "-0,13\u00a0€",
            "-0,125"},
        {"de large", test::germanLocale(), 1234567.891, "1234567,89", "123456789,10%", "1234567,891",
            "1234567,9", "1.234.567,89\u00a0€", "1234567,891"},
        {"sv", swedish(), 1234.5678, "1234,57", "123456,78%", "1234,568", "1234,6", "1\u00a0234,57\u00a0kr",
            "1234,5678"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const Formats f(r.locale);
        EXPECT_EQ(f.fixed(r.value), u8(r.fixed));
        EXPECT_EQ(f.percent(r.value), u8(r.percent));
        EXPECT_EQ(f.fixed3(r.value), u8(r.fixed3));
        EXPECT_EQ(f.fixed1(r.value), u8(r.fixed1));
        EXPECT_EQ(f.currency(r.value), u8(r.currency));
        EXPECT_EQ(f.plain(r.value), u8(r.plain));
    }
}

TEST(NamedFormats, NegativeCurrencyUsesTheRegionalPattern)
{
    // One amount, two regional negative patterns: parentheses around the US amount, a leading
    // minus and a trailing symbol in German.
    EXPECT_EQ(Formats(test::usLocale()).currency(-1450), QStringLiteral("($1,450.00)"));
    EXPECT_EQ(Formats(test::germanLocale()).currency(-1450), u8("-1.450,00\u00a0€"));
}

TEST(NamedFormats, CLocaleCountsAsUnitedStates)
{
    // Both the C locale and the POSIX-named locale must report en_US, month-day-year order,
    // parenthesised negative currency and 12/31/2004.
    for (const QLocale& l : {QLocale::c(), QLocale(QStringLiteral("POSIX"))}) {
        const Formats f(l);
        EXPECT_EQ(f.locale().name(), QStringLiteral("en_US"));
        EXPECT_EQ(f.dateOrder(), DateOrder::MonthDayYear);
        EXPECT_EQ(f.currency(-1450), QStringLiteral("($1,450.00)"));
        EXPECT_EQ(f.dateText(QDate(2004, 12, 31)), QStringLiteral("12/31/2004"));
    }
}

// "###%" writes no digit at all for zero.
TEST(NamedFormats, WholePercent)
{
    // Each expected text holds no decimal or group separator, so one row set serves both locales.
    // 12.345 becomes 1234.5 and rounds to 1235%, with no grouping.
    const struct {
        double value;
        const char* text;
    } rows[] = {
        {0, "%"},
        {0.5, "50%"},
        {1, "100%"},
        {0.004, "%"},
        {-0.004, "%"},
        {0.005, "1%"},
        {0.285, "29%"},
        {0.995, "100%"},
        {-0.5, "-50%"},
        {12.345, "1235%"},
    };
    for (const QLocale& l : {test::usLocale(), test::germanLocale()}) {
        const Formats f(l);
        for (const auto& r : rows)
            EXPECT_EQ(f.wholePercent(r.value), QLatin1String(r.text))
                << r.value << " " << l.name().toStdString();
    }
}

// Halves go away from zero on the decimal value, also where the binary value lies just below.
TEST(NamedFormats, HalvesRoundAwayFromZero)
{
    // Rounds on the decimal value: 1.005 lies just below 1.005 in binary and must still give 1.01.
    // 999.995 carries into a new digit, giving 1000.00, and 0.004999 stays below the half at 0.00.
    const Formats f(test::usLocale());
    const struct {
        double value;
        int decimals;
        const char* text;
    } rows[] = {
        {0.125, 2, "0.13"},
        {-0.125, 2, "-0.13"},
        {1.005, 2, "1.01"},
        {-1.005, 2, "-1.01"},
        {2.675, 2, "2.68"},
        {0.1 + 0.2, 2, "0.30"},
        {999.995, 2, "1000.00"},
        {-999.995, 2, "-1000.00"},
        {0.0005, 3, "0.001"},
        {-83.3325, 3, "-83.333"},
        {0.05, 1, "0.1"},
        {-0.05, 1, "-0.1"},
        {9.95, 1, "10.0"},
        {0.004999, 2, "0.00"},
        {1e-20, 2, "0.00"},
        {12345678.125, 2, "12345678.13"},
    };
    for (const auto& r : rows) {
        const QString got = r.decimals == 3 ? f.fixed3(r.value)
            : r.decimals == 1               ? f.fixed1(r.value)
                                            : f.fixed(r.value);
        EXPECT_EQ(got, QLatin1String(r.text)) << r.value;
    }
    EXPECT_EQ(f.currency(0.125), QStringLiteral("$0.13"));
    EXPECT_EQ(f.currency(-0.125), QStringLiteral("($0.13)"));
    // -0.004 rounds to zero, so it shows no parentheses: only a negative amount that survives
    // rounding is shown as negative.
    EXPECT_EQ(f.currency(-0.004), QStringLiteral("$0.00"));
    // 0.000125 times 100 is 0.0125, a half at the second decimal, which rounds up to 0.01%.
    EXPECT_EQ(f.percent(0.000125), QStringLiteral("0.01%"));
}

// A single-precision field is shown by the decimal text it stands for, not by the binary value
// it widens to.
TEST(NamedFormats, SinglePrecisionValuesUseTheirOwnDigits)
{
    const Formats f(test::germanLocale());
    const float price = 2.675f; // 2.67499995... in binary
    EXPECT_EQ(f.plain(price), QStringLiteral("2,675"));
    // The float overload rounds the text 2.675 up to 2,68. The same value widened to double first
    // lies below the half and gives 2,67.
    EXPECT_EQ(f.fixed(price), QStringLiteral("2,68"));
    EXPECT_EQ(f.fixed(double(price)), QStringLiteral("2,67"));
    EXPECT_EQ(f.plain(0.1f), QStringLiteral("0,1"));
    EXPECT_EQ(f.plain(123456.78f), QStringLiteral("123456,78"));
    EXPECT_EQ(f.plain(-1450.5f), QStringLiteral("-1450,5"));
    EXPECT_EQ(f.fixed3(-83.3325f), QStringLiteral("-83,333"));
    EXPECT_EQ(f.fixed1(0.05f), QStringLiteral("0,1"));
    EXPECT_EQ(f.percent(0.125f), QStringLiteral("12,50%"));
    EXPECT_EQ(f.wholePercent(0.285f), QStringLiteral("29%"));
    // A percentage of a single is taken of its text, not of its product by 100 rounded to single
    // once more (99999.984375 for the fixed quote difference 999.9999).
    EXPECT_EQ(f.percent(999.9999f), QStringLiteral("99999,99%"));
    EXPECT_EQ(f.percent(-999.9999f), QStringLiteral("-99999,99%"));
    EXPECT_EQ(f.percent(99999.99f / 100.0f), QStringLiteral("99999,99%"));
    EXPECT_EQ(f.percent(0.3333333f), QStringLiteral("33,33%"));
    // Taken from the text 9.995, times 100 is 999.5, which rounds up to 1000%.
    EXPECT_EQ(f.wholePercent(9.995f), QStringLiteral("1000%"));
    EXPECT_EQ(f.currency(2.675f), u8("2,68\u00a0€"));
    // Integers still take the double path.
    EXPECT_EQ(f.fixed(7), QStringLiteral("7,00"));
    EXPECT_EQ(f.plain(7), QStringLiteral("7"));
}

TEST(NamedFormats, PlainIsTheShortestTextWithoutGrouping)
{
    // Plain shows at most 15 significant digits: 1/3 stops after fifteen 3s, 0.1 + 0.2 prints as
    // 0.3, and -0.0 loses its sign.
    const Formats f(test::usLocale());
    const struct {
        double value;
        const char* text;
    } rows[] = {
        {0, "0"},
        {-0.0, "0"},
        {100, "100"},
        {-42.75, "-42.75"},
        {0.1 + 0.2, "0.3"},
        {1e-7, "0.0000001"},
        {1e20, "100000000000000000000"},
        {1234567.5, "1234567.5"},
        {1.0 / 3, "0.333333333333333"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(f.plain(r.value), QLatin1String(r.text)) << r.value;
}

TEST(NamedFormats, DateAndTimeTexts)
{
    const QDate d(2004, 12, 31);
    const QDateTime dt(d, QTime(15, 4, 5));
    // Danish differs from German only by '.' between the time fields. The earliest date keeps a
    // four-digit year 0100 in every row, and only the US row leaves day and month unpadded.
    const struct {
        const char* name;
        QLocale locale;
        DateOrder order;
        const char* date;
        const char* dateTime;
        const char* earliest;
    } rows[] = {
        {"us", test::usLocale(), DateOrder::MonthDayYear, "12/31/2004", "12/31/2004 3:04:05 PM", "1/1/0100"},
        {"de", test::germanLocale(), DateOrder::DayMonthYear, "31.12.2004", "31.12.2004 15:04:05",
            "01.01.0100"},
        {"sv", swedish(), DateOrder::YearMonthDay, "2004-12-31", "2004-12-31 15:04:05", "0100-01-01"},
        {"da", QLocale(QLocale::Danish, QLocale::Denmark), DateOrder::DayMonthYear, "31.12.2004",
            "31.12.2004 15.04.05", "01.01.0100"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const Formats f(r.locale);
        EXPECT_EQ(f.dateOrder(), r.order);
        EXPECT_EQ(f.dateText(d), QLatin1String(r.date));
        EXPECT_EQ(f.dateTimeText(dt), QLatin1String(r.dateTime));
        EXPECT_EQ(f.dateText(earliestDate()), QLatin1String(r.earliest));
    }
}

TEST(NamedFormats, DisplayLanguageChangesNoFormat)
{
    const Formats f(test::germanLocale());
    const auto all = [&] {
        return QStringList {f.currency(-1234.5), f.fixed(2.5), f.percent(0.5), f.fixed3(1), f.fixed1(1),
            f.wholePercent(0.5), f.plain(2.5), f.dateText(QDate(2004, 12, 31)),
            f.dateTimeText(QDateTime(QDate(2004, 12, 31), QTime(9, 0)))};
    };
    // setLanguage changes state shared across tests, so the test sets language 0 again at its end.
    setLanguage(0);
    const QStringList english = all();
    setLanguage(1);
    EXPECT_EQ(all(), english);
    setLanguage(0);
}

// The plain text has no exponent: the largest and smallest numbers are written out in full.
TEST(NamedFormats, PlainWritesEveryMagnitudeInFull)
{
    const Formats us(test::usLocale());
    const Formats de(test::germanLocale());
    const struct {
        double value;
        std::string text;
    } rows[] = {
        {1500, "1500"},
        {0.0012, "0.0012"},
        {-0.0012, "-0.0012"},
        {1e300, "1" + std::string(300, '0')},
        {-1.5e-300, "-0." + std::string(299, '0') + "15"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(us.plain(r.value), QString::fromStdString(r.text)) << r.text;
        // The German text is the US text with '.' turned into ',', so plain groups in neither
        // locale. The words inf, -inf and nan stay the same in both.
        EXPECT_EQ(de.plain(r.value), QString::fromStdString(r.text).replace(QLatin1Char('.'), QLatin1Char(',')))
            << r.text;
    }
    // 1e30f widened to double has nonzero digits after the first. Formatting from the float's own
    // text gives 1 followed by exactly thirty zeros.
    EXPECT_EQ(us.plain(1e30f), QStringLiteral("1") + QString(30, QLatin1Char('0')));
}
