#include "core/format/Formats.h"

#include "core/format/Cp1252.h"
#include "core/text/Texts.h"
#include "core/ui/Dialogs.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>

namespace nuvex {

namespace {
QLocale effectiveLocale(const QLocale& l)
{
    if (l.language() == QLocale::C)
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return l;
}

DateOrder probeOrder(const QLocale& l)
{
    const QString f = l.dateFormat(QLocale::ShortFormat);
    const qsizetype d = f.indexOf(QLatin1Char('d'));
    const qsizetype m = f.indexOf(QLatin1Char('M'));
    const qsizetype y = f.indexOf(QLatin1Char('y'));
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

// Rounded to `decimals` with halves away from zero; never a negative zero.
double roundAway(double v, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    double r = std::round(v * scale) / scale;
    return r == 0 ? 0.0 : r;
}

QString fixedText(const QLocale& l, double v, int decimals)
{
    QString s = QString::number(roundAway(v, decimals), 'f', decimals);
    const QString dec = l.decimalPoint();
    if (dec != QLatin1String("."))
        s.replace(QLatin1Char('.'), dec);
    return s;
}

QString shortDateFormat(const QLocale& l)
{
    QString f = l.dateFormat(QLocale::ShortFormat);
    // Four-digit years: a card can hold dates of any century.
    if (!f.contains(QLatin1String("yyyy")))
        f.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return f;
}
} // namespace

Formats::Formats(const QLocale& locale) : m_locale(effectiveLocale(locale)), m_order(probeOrder(m_locale)) {}

QString Formats::currency(double v) const
{
    return m_locale.toCurrencyString(roundAway(v, 2));
}

QString Formats::fixed(double v) const
{
    return fixedText(m_locale, v, 2);
}

QString Formats::percent(double v) const
{
    return fixedText(m_locale, v * 100.0, 2) + QLatin1Char('%');
}

QString Formats::fixed3(double v) const
{
    return fixedText(m_locale, v, 3);
}

QString Formats::fixed1(double v) const
{
    return fixedText(m_locale, v, 1);
}

QString Formats::wholePercent(double v) const
{
    const double r = roundAway(v * 100.0, 0);
    if (r == 0)
        return QStringLiteral("%");
    return QString::number(static_cast<long long>(r)) + QLatin1Char('%');
}

QString Formats::plain(double v) const
{
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    QString s = QString::fromLatin1(buf, res.ptr - buf);
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    const QString dec = m_locale.decimalPoint();
    if (dec != QLatin1String("."))
        s.replace(QLatin1Char('.'), dec);
    return s;
}

QString Formats::dateText(const QDate& d) const
{
    return m_locale.toString(d, shortDateFormat(m_locale));
}

QString Formats::dateTimeText(const QDateTime& dt) const
{
    QString tf = m_locale.timeFormat(QLocale::ShortFormat);
    if (!tf.contains(QLatin1Char('s'))) {
        const qsizetype m = tf.lastIndexOf(QLatin1String("mm"));
        if (m >= 0)
            tf.insert(m + 2, QLatin1String(":ss"));
    }
    return dateText(dt.date()) + QLatin1Char(' ') + m_locale.toString(dt.time(), tf);
}

std::optional<QDate> Formats::parseDate(const QString& text) const
{
    const QString t = text.trimmed();
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    if (auto m = iso.match(t); m.hasMatch()) {
        QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        if (d.isValid())
            return d;
        return std::nullopt;
    }
    static const QRegularExpression parts(QStringLiteral("^(\\d{1,4})[./\\-\\s]+(\\d{1,4})[./\\-\\s]+(\\d{1,4})\\.?$"));
    auto m = parts.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    int d = 0, mo = 0, y = 0;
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
    y = ys.toInt();
    if (ys.size() <= 2)
        y = completeYear(y);
    else if (y < 100)
        return std::nullopt;
    QDate date(y, mo, d);
    if (!date.isValid())
        return std::nullopt;
    return date;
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
    QDate d(year, month, day);
    if (!d.isValid())
        return std::nullopt;
    return d;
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

void detectCurrencySymbol(Formats& formats, Dialogs& dialogs)
{
    QString symbol;
    const QString text = formats.currency(0);
    const qsizetype len = text.size();
    for (qsizetype i = 0; i < len; ++i) {
        const QChar ch = text.at(i);
        int code = cp1252::codeOf(ch);
        if (code < 0)
            code = '?'; // not in the code page: it would come out as "?"
        if ((code >= 32 && code <= 43) || code == 45 || code >= 64)
            symbol += ch;
    }
    // Blanks, including the no-break space that many currency formats put before the symbol.
    while (!symbol.isEmpty() && (symbol.front() == QLatin1Char(' ') || symbol.front() == QChar(0xA0)))
        symbol.remove(0, 1);
    while (!symbol.isEmpty() && (symbol.back() == QLatin1Char(' ') || symbol.back() == QChar(0xA0)))
        symbol.chop(1);
    if (symbol.isEmpty()) {
        dialogs.message(tx("Error determining currency. '$' will be used."), Icon::Information);
        symbol = QStringLiteral("$");
    }
    formats.setCurrencySymbol(symbol);
}

} // namespace nuvex
