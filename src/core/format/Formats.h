#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>

namespace nuvex {

class Dialogs;

enum class DateOrder { DayMonthYear, MonthDayYear, YearMonthDay, Unknown };

// Number, date and currency formats of the regional settings. A C/POSIX locale counts as en_US.
class Formats {
public:
    explicit Formats(const QLocale& locale = QLocale::system());

    const QLocale& locale() const { return m_locale; }
    DateOrder dateOrder() const { return m_order; }

    // Currency symbol found by detectCurrencySymbol(); empty before.
    const QString& currencySymbol() const { return m_currencySymbol; }
    void setCurrencySymbol(const QString& s) { m_currencySymbol = s; }

    QString currency(double v) const;     // regional currency format
    QString fixed(double v) const;        // "Fixed": two decimals, no grouping
    QString percent(double v) const;      // "Percent": v*100, two decimals, "%"
    QString fixed3(double v) const;       // "0.000"
    QString fixed1(double v) const;       // "0.0"
    QString wholePercent(double v) const; // "###%": 0.5 -> "50%", 0 -> "%"
    QString plain(double v) const;        // shortest regional text, no grouping
    QString dateText(const QDate& d) const;          // regional short date
    QString dateTimeText(const QDateTime& dt) const; // regional short date and time

    // A date typed by the user: the regional short form (regional order, any of the usual
    // separators, two-digit years completed) or ISO YYYY-MM-DD. Impossible dates are refused.
    std::optional<QDate> parseDate(const QString& text) const;
    // A number typed by the user, with the regional decimal separator ("." also accepted when
    // it is not the regional group separator).
    std::optional<double> parseNumber(const QString& text) const;

    // The date of stored day, month and year parts in the regional order, or none ("?").
    std::optional<QDate> makeDate(int day, int month, int year) const;

private:
    QLocale m_locale;
    DateOrder m_order;
    QString m_currencySymbol;
};

// Sets the currency symbol from the regional currency format of 0; "$" with a message when none
// can be found.
void detectCurrencySymbol(Formats& formats, Dialogs& dialogs);

// Completes a two-digit year as the platform does (00-29 -> 20xx, 30-99 -> 19xx).
int completeYear(int year);

// Day number counted from 30 December 1899 (the accepted numeric form of a date bound).
std::int64_t serialDay(const QDate& d);
QDate fromSerialDay(std::int64_t n);

// Bounds meaning "every line".
inline QDate earliestDate() { return QDate(100, 1, 1); }
inline QDate latestDate() { return QDate(9999, 12, 31); }

} // namespace nuvex
