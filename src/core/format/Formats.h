#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>

namespace nuvex {

class Dialogs;

enum class DateOrder { DayMonthYear, MonthDayYear, YearMonthDay, Unknown };

// A number as shown, held in a buffer of its own: a row builder measures, cuts and aligns it and
// appends it to the row without a string allocated in between.
class ShownNumber {
public:
    QStringView view() const { return QStringView(m_text, m_length); }
    operator QStringView() const { return view(); }
    qsizetype size() const { return m_length; }

private:
    friend class Formats;
    // The widest text: a double in full (309 digits), its sign, a point and the decimals.
    static constexpr int Capacity = 400;
    char16_t m_text[Capacity];
    qsizetype m_length = 0;
};

// Number, date and currency formats of the regional settings. A C/POSIX locale counts as en_US.
//
// Rounding: a format that cuts decimals rounds halves away from zero, on the decimal digits the
// value stands for. A double is read by 15 significant digits (so 1.005 shows as 1.01 and binary
// noise such as 0.1 + 0.2 disappears); a single-precision value, which picks the float overloads,
// by its shortest round-trip text (2.675f shows as 2.68, matching its plain text "2.675").
// Negative values that round to zero show without a sign. Digits and the minus sign are ASCII;
// only the decimal separator (and, for currency, the whole pattern) is regional.
class Formats {
public:
    explicit Formats(const QLocale& locale = QLocale::system());

    const QLocale& locale() const { return m_locale; }
    // The regional decimal point, and whether the region writes the ASCII minus sign and digits
    // with a group separator other than that point (numbers can then be read back by character).
    const QString& decimalPoint() const { return m_point; }
    bool asciiNumbers() const { return m_asciiNumbers; }
    DateOrder dateOrder() const { return m_order; }

    // Currency symbol found by detectCurrencySymbol(); empty before.
    const QString& currencySymbol() const { return m_currencySymbol; }
    void setCurrencySymbol(const QString& s) { m_currencySymbol = s; }

    QString currency(double v) const;     // regional currency format
    QString fixed(double v) const;        // "Fixed": two decimals, no grouping
    QString percent(double v) const;      // "Percent": v*100, two decimals, "%"
    QString fixed3(double v) const;       // "0.000"
    QString fixed1(double v) const;       // "0.0"
    // fixed() with "." as decimal point whatever the region: the shown value, to be read back.
    std::string fixedAscii(double v) const;
    QString wholePercent(double v) const; // "###%": 0.5 -> "50%", 0 -> "%"
    QString plain(double v) const;        // shortest regional text, no grouping
    // fixed(), percent() and plain() without a string.
    ShownNumber shownFixed(double v) const { return shownDecimals(v, false, 2); }
    ShownNumber shownPercent(double v) const;
    ShownNumber shownPlain(double v) const { return shownPlainOf(v, false); }

    // The same formats for a single-precision value (only an exact float argument picks these).
    template <std::same_as<float> F> QString currency(F v) const { return currencyOf(v, true); }
    template <std::same_as<float> F> QString fixed(F v) const { return decimalsOf(v, true, 2); }
    template <std::same_as<float> F> QString percent(F v) const { return percentOf(v, true); }
    template <std::same_as<float> F> QString fixed3(F v) const { return decimalsOf(v, true, 3); }
    template <std::same_as<float> F> QString fixed1(F v) const { return decimalsOf(v, true, 1); }
    template <std::same_as<float> F> QString wholePercent(F v) const { return wholePercentOf(v, true); }
    template <std::same_as<float> F> QString plain(F v) const { return plainOf(v, true); }
    template <std::same_as<float> F> ShownNumber shownFixed(F v) const { return shownDecimals(v, true, 2); }
    template <std::same_as<float> F> ShownNumber shownPlain(F v) const { return shownPlainOf(v, true); }

    QString dateText(const QDate& d) const;          // regional short date, four-digit year
    QString dateTimeText(const QDateTime& dt) const; // regional short date and time with seconds

    // A date typed by the user: the regional short form (regional order, any of the usual
    // separators, two-digit years completed) or ISO YYYY-MM-DD. Impossible dates are refused.
    std::optional<QDate> parseDate(const QString& text) const;
    // A number typed by the user, with the regional decimal separator ("." also accepted when
    // it is not the regional group separator).
    std::optional<double> parseNumber(const QString& text) const;

    // The date of stored day, month and year parts in the regional order, or none ("?").
    std::optional<QDate> makeDate(int day, int month, int year) const;

private:
    QString currencyOf(double v, bool single) const;
    QString decimalsOf(double v, bool single, int decimals) const;
    QString percentOf(double v, bool single) const;
    QString wholePercentOf(double v, bool single) const;
    QString plainOf(double v, bool single) const;
    ShownNumber shownDecimals(double v, bool single, int decimals) const;
    ShownNumber shownPlainOf(double v, bool single) const;
    // ASCII digits, sign and "." as regional text.
    ShownNumber regional(const char* ascii, int n) const;

    QLocale m_locale;
    QString m_point;
    bool m_pointIsDot; // asked for every number shown
    bool m_asciiNumbers;
    DateOrder m_order;
    int m_currencyDecimals;
    QString m_dateFormat; // regional short date with a four-digit year
    QString m_currencySymbol;
};

// The currency symbol inside the regional currency text of 0: letters, currency signs and the
// characters blank to "+" and "-" are kept, digits and separators dropped, blanks trimmed
// ("SFr. 0.00" -> "SFr", "0,00 €" -> "€"). Empty when nothing is left.
QString currencySymbolFromText(const QString& formattedZero);

// Sets the currency symbol from the regional currency format of 0; "$" with a message when none
// can be found.
void detectCurrencySymbol(Formats& formats, Dialogs& dialogs);
// The same from a given currency text of 0.
void detectCurrencySymbol(Formats& formats, Dialogs& dialogs, const QString& formattedZero);

// Completes a two-digit year as the platform does (00-29 -> 20xx, 30-99 -> 19xx).
// The whole-percent text of a fraction for a progress bar that moves by small steps: worked out
// again only when the percent shown can have changed.
class WholePercentText {
public:
    const QString& of(const Formats& f, double done)
    {
        if (!(done >= m_low && done < m_high)) {
            m_text = f.wholePercent(done);
            // Kept for the fractions well inside the same whole percent; near a half, where the
            // rounding of the text decides, it is worked out each time.
            const double x = done * 100.0;
            const double p = std::floor(x + 0.5);
            constexpr double Margin = 1e-6;
            const bool inside = std::isfinite(x) && x > p - 0.5 + Margin && x < p + 0.5 - Margin;
            m_low = inside ? (p - 0.5 + Margin) / 100.0 : 1.0;
            m_high = inside ? (p + 0.5 - Margin) / 100.0 : 0.0;
        }
        return m_text;
    }

private:
    double m_low = 1.0;
    double m_high = 0.0;
    QString m_text;
};

int completeYear(int year);

// QDate(year, month, day), without the calendar machinery for the years of the common era: walks
// over a portfolio date every line of every card.
QDate gregorianDate(int year, int month, int day);

// Day number counted from 30 December 1899 (the accepted numeric form of a date bound).
std::int64_t serialDay(const QDate& d);
QDate fromSerialDay(std::int64_t n);

// Bounds meaning "every line".
// As day numbers: a walk passes them for every card, and QDate(y, m, d) goes through the calendar.
inline QDate earliestDate()
{
    return QDate::fromJulianDay(1757585); // 1 January 100
}
inline QDate latestDate()
{
    return QDate::fromJulianDay(5373484); // 31 December 9999
}

} // namespace nuvex
