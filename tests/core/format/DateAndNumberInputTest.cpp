/*
 * Checks how dates and numbers are read from stored parts or from typed text. makeDate builds a
 * date from day, month and year parts. parseDate reads the locale's short date order or the ISO
 * form. parseNumber reads a number in the regional style. Two-digit years are completed in the
 * same way everywhere: 0 to 29 go to the 2000s, 30 to 99 go to the 1900s, and 100 or more are kept
 * as they are. Round-trip tests read back the texts that dateText and the number formats produce.
 * Failure is an empty optional, which orNull turns into a null QDate for the comparisons.
 */
#include "core/format/Formats.h"
#include "support/CoreFixture.h"

using namespace nuvex;

namespace {
// The rows below show this region reading year-first dates such as "2004-12-31" and "04-12-31".
QLocale swedish()
{
    return QLocale(QLocale::Swedish, QLocale::Sweden);
}

// 0 for "no date".
QDate orNull(std::optional<QDate> d)
{
    // Maps a refusal to a null QDate, so rows that expect no date can write {}.
    return d ? *d : QDate();
}
} // namespace

// The stored parts give the same date whatever the regional order; impossible parts give none.
TEST(MakeDate, BuildsDatesInEveryRegionalOrder)
{
    // The accepted years run from 100 to 9999: year 100 stays year 100, while 10000 and negative
    // years are refused.
    const struct {
        int day, month, year;
        QDate expected; // null: "?"
    } rows[] = {
        {31, 12, 2004, QDate(2004, 12, 31)},
        {29, 2, 2004, QDate(2004, 2, 29)},
        {10, 11, 12, QDate(2012, 11, 10)},
        {1, 1, 4, QDate(2004, 1, 1)},
        {1, 1, 0, QDate(2000, 1, 1)},
        {1, 1, 29, QDate(2029, 1, 1)},
        {1, 1, 30, QDate(1930, 1, 1)},
        {1, 1, 99, QDate(1999, 1, 1)},
        {1, 1, 100, QDate(100, 1, 1)},
        {31, 12, 9999, QDate(9999, 12, 31)},
        {0, 0, 0, {}}, // carry-over line
        {0, 1, 2004, {}}, // day 0
        {31, 2, 2005, {}},
        {29, 2, 2005, {}},
        {31, 4, 2005, {}},
        {1, 13, 2005, {}},
        {1, 0, 2005, {}},
        {32, 1, 2005, {}},
        {1, 1, 10000, {}},
        {-1, 1, 2005, {}},
        {1, 1, -5, {}},
    };
    // makeDate always takes its parts as day, month, year, so the same rows must hold in the US,
    // German and Swedish orders.
    for (const QLocale& l : {test::usLocale(), test::germanLocale(), swedish()}) {
        const Formats f(l);
        for (const auto& r : rows)
            EXPECT_EQ(orNull(f.makeDate(r.day, r.month, r.year)), r.expected)
                << r.day << "." << r.month << "." << r.year << " in " << l.name().toStdString();
    }
}

TEST(ParseDate, RegionalFormsIsoAndTwoDigitYears)
{
    // Each region refuses the other region's order: "31/12/2004" in the US and "12/31/2004" in
    // Germany. ISO text is read in all of them, blanks around the text are allowed, and a missing
    // year ("12/31") is refused.
    const struct {
        const char* name;
        QLocale locale;
        const char* text;
        QDate expected; // null: refused
    } rows[] = {
        {"us", test::usLocale(), "12/31/2004", QDate(2004, 12, 31)},
        {"us", test::usLocale(), " 12/31/2004 ", QDate(2004, 12, 31)},
        {"us", test::usLocale(), "12-31-2004", QDate(2004, 12, 31)},
        {"us", test::usLocale(), "12/31/04", QDate(2004, 12, 31)},
        {"us", test::usLocale(), "1/2/30", QDate(1930, 1, 2)},
        {"us", test::usLocale(), "2004-12-31", QDate(2004, 12, 31)},
        {"us", test::usLocale(), "31/12/2004", {}},
        {"us", test::usLocale(), "2/29/2005", {}},
        {"us", test::usLocale(), "12/31", {}},
        {"de", test::germanLocale(), "31.12.2004", QDate(2004, 12, 31)},
        {"de", test::germanLocale(), "1.2.2004", QDate(2004, 2, 1)},
        {"de", test::germanLocale(), "31.12.04", QDate(2004, 12, 31)},
        {"de", test::germanLocale(), "31.12.29", QDate(2029, 12, 31)},
        {"de", test::germanLocale(), "1.1.30", QDate(1930, 1, 1)},
        {"de", test::germanLocale(), "31 12 2004", QDate(2004, 12, 31)},
        {"de", test::germanLocale(), "2004-12-31", QDate(2004, 12, 31)},
        {"de", test::germanLocale(), "31.02.2005", {}},
        {"de", test::germanLocale(), "2005-02-31", {}},
        {"de", test::germanLocale(), "12/31/2004", {}},
        {"de", test::germanLocale(), "0.1.2004", {}},
        {"de", test::germanLocale(), "1.1.10000", {}},
        {"de", test::germanLocale(), "", {}},
        {"de", test::germanLocale(), "heute", {}},
        {"sv", swedish(), "2004-12-31", QDate(2004, 12, 31)},
        {"sv", swedish(), "04-12-31", QDate(2004, 12, 31)},
        {"sv", swedish(), "2005-02-29", {}},
    };
    for (const auto& r : rows) {
        const Formats f(r.locale);
        EXPECT_EQ(orNull(f.parseDate(QString::fromUtf8(r.text))), r.expected)
            << r.name << " \"" << r.text << "\"";
    }
}

// Whatever dateText shows can be typed back, also in regions that put words or marks around it.
TEST(ParseDate, ReadsBackEveryDateText)
{
    const char* locales[]
        = {"en_US", "de_DE", "sv_SE", "en_GB", "fr_FR", "hu_HU", "bg_BG", "ko_KR", "ja_JP", "nl_NL"};
    // The dates reach both bounds, 100 and 9999, and sit on either side of the 29/30 split of
    // two-digit years.
    const QDate dates[]
        = {QDate(100, 1, 1), QDate(1930, 1, 2), QDate(2004, 12, 31), QDate(2029, 2, 28), QDate(9999, 12, 31)};
    for (const char* name : locales) {
        // Each locale is built from its name alone, so the region that name resolves to decides
        // the format.
        const Formats f {QLocale(QLatin1String(name))};
        for (const QDate& d : dates)
            EXPECT_EQ(orNull(f.parseDate(f.dateText(d))), d) << name << " " << f.dateText(d).toStdString();
    }
}

TEST(ParseNumber, UsesTheRegionalDecimalSeparator)
{
    // In German "." only groups thousands, so "1.5" is refused while "1.234,5" is read as 1234.5.
    // Swedish accepts both "," and "." as the decimal mark. "1e400" is too large for a double and
    // is refused.
    const struct {
        const char* name;
        QLocale locale;
        const char* text;
        std::optional<double> expected;
    } rows[] = {
        {"de", test::germanLocale(), "12,5", 12.5},
        {"de", test::germanLocale(), "-0,75", -0.75},
        {"de", test::germanLocale(), " 1.234,5 ", 1234.5},
        {"de", test::germanLocale(), "7", 7.0},
        {"de", test::germanLocale(), "1.5", std::nullopt}, // "." groups thousands here
        {"de", test::germanLocale(), "", std::nullopt},
        {"de", test::germanLocale(), "zwölf", std::nullopt},
        {"de", test::germanLocale(), "1e400", std::nullopt},
        {"us", test::usLocale(), "12.5", 12.5},
        {"us", test::usLocale(), "-1,234.5", -1234.5},
        {"us", test::usLocale(), "12,5", std::nullopt},
        {"sv", swedish(), "12,5", 12.5},
        {"sv", swedish(), "12.5", 12.5},
        {"sv", swedish(), "-3,5", -3.5},
    };
    for (const auto& r : rows) {
        const Formats f(r.locale);
        EXPECT_EQ(f.parseNumber(QString::fromUtf8(r.text)), r.expected) << r.name << " \"" << r.text << "\"";
    }
}

// Numbers shown by the formats can be typed back in the same region.
TEST(ParseNumber, ReadsBackTheNamedFormats)
{
    for (const QLocale& l : {test::usLocale(), test::germanLocale(), swedish()}) {
        const Formats f(l);
        // Exact equality holds because every value has at most two decimals, so the text fixed
        // writes parses back to the same double.
        for (double v : {0.0, 2.5, -1234.56, 1234567.25}) {
            EXPECT_EQ(f.parseNumber(f.fixed(v)), v) << l.name().toStdString();
            EXPECT_EQ(f.parseNumber(f.plain(v)), v) << l.name().toStdString();
        }
        // plain writes a float's short text, so 0.1f reads back as the double 0.1 and not as the
        // float's wider binary value.
        EXPECT_EQ(f.parseNumber(f.plain(0.1f)), 0.1);
    }
}

TEST(DateNumbers, CompleteYearAndSerialDays)
{
    // Pairs of typed year and completed year.
    const std::pair<int, int> years[]
        = {{0, 2000}, {29, 2029}, {30, 1930}, {99, 1999}, {100, 100}, {2004, 2004}};
    for (const auto& [typed, full] : years)
        EXPECT_EQ(completeYear(typed), full) << typed;

    // Day 0 is 30 Dec 1899, so 1 Jan 1900 is day 2. The two bounds give the largest negative and
    // positive serials.
    const std::pair<QDate, std::int64_t> serials[] = {
        {QDate(1899, 12, 30), 0},
        {QDate(1900, 1, 1), 2},
        {QDate(2004, 12, 31), 38352},
        {earliestDate(), -657434},
        {latestDate(), 2958465},
    };
    // Each pair is checked in both directions, so serialDay and fromSerialDay must be inverses.
    for (const auto& [date, n] : serials) {
        EXPECT_EQ(serialDay(date), n) << date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(fromSerialDay(n), date) << n;
    }
}
