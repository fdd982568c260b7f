#include "core/quotes/QuotesFile.h"

#include "core/quotes/QuotesContext.h"
#include "core/card/CardEditing.h"
#include "core/format/Cp1252.h"
#include "core/portfolio/NuvexError.h"
#include "core/text/Texts.h"

#include "core/portfolio/NuvexError.h"
#include "core/portfolio/SafeIo.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace nuvex {

QString quotesFileName(const QString& portfolioPath)
{
    // Only a dot of the file name counts: "/data.2026/DEPOT" keeps its directory.
    const qsizetype nameStart = portfolioPath.lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype from = std::max(nameStart, portfolioPath.size() - 4);
    for (qsizetype i = from; i < portfolioPath.size(); ++i)
        if (portfolioPath[i] == QLatin1Char('.'))
            return portfolioPath.left(i) + QStringLiteral(".txt");
    return portfolioPath + QStringLiteral(".txt");
}

QString quotesFileName(const QuotesContext& s)
{
    return quotesFileName(s.portfolio.filePath);
}

double quoteNumber(QByteArrayView field)
{
    // Blanks anywhere are ignored; then sign, digits, one point, an exponent.
    std::string text;
    text.reserve(size_t(field.size()));
    for (char c : field)
        if (c != ' ' && c != '\t' && c != '\n')
            text.push_back(c);
    const auto digit = [&](size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    bool digits = false;
    for (; digit(i); ++i)
        digits = true;
    if (i < text.size() && text[i] == '.')
        for (++i; digit(i); ++i)
            digits = true;
    if (!digits)
        return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (digit(j)) {
            while (digit(j))
                ++j;
            i = j;
        }
    }
    const double v = std::strtod(text.substr(0, i).c_str(), nullptr);
    return std::isfinite(v) ? v : 0;
}

double quoteNumber(const QString& field)
{
    // Characters beyond ASCII never belong to a number: they end it like any other.
    QByteArray bytes(field.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char16_t u = field.at(i).unicode();
        bytes[i] = u < 0x80 ? char(u) : '\x01';
    }
    return quoteNumber(QByteArrayView(bytes));
}

Quote parseQuotesLine(QByteArrayView line)
{
    Quote q;
    const int w = QuotesNumberWidth;
    if (line.size() > QuotesTitleWidth)
        q.price = quoteNumber(
            line.sliced(QuotesTitleWidth, std::min<qsizetype>(w, line.size() - QuotesTitleWidth)));
    const qsizetype rate = QuotesTitleWidth + w;
    if (line.size() > rate) {
        const double f = std::abs(quoteNumber(line.sliced(rate, std::min<qsizetype>(w, line.size() - rate))));
        q.factor = f == 0 ? 1 : f;
    }
    return q;
}

QByteArray quotesNumberText(float v)
{
    if (v == 0)
        return QByteArrayLiteral(" 0");
    if (!std::isfinite(v))
        return v < 0        ? QByteArrayLiteral("-Inf")
            : std::isnan(v) ? QByteArrayLiteral(" NaN")
                            : QByteArrayLiteral(" Inf");
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.6e", std::fabs(double(v)));
    // buf is "d.dddddde+XX": seven significant digits and the exponent.
    std::string digits(1, buf[0]);
    digits.append(buf + 2, 6);
    const int exp = std::atoi(std::strchr(buf, 'e') + 1);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string body;
    if (exp >= -4 && exp <= 6) {
        if (exp >= 0) {
            std::string whole = digits.substr(0, std::min<size_t>(digits.size(), size_t(exp) + 1));
            whole.resize(size_t(exp) + 1, '0');
            body = whole;
            if (digits.size() > size_t(exp) + 1)
                body += '.' + digits.substr(size_t(exp) + 1);
        } else {
            body = '.' + std::string(size_t(-exp - 1), '0') + digits;
        }
    } else {
        body = digits.substr(0, 1);
        if (digits.size() > 1)
            body += '.' + digits.substr(1);
        char e[16];
        std::snprintf(e, sizeof e, "E%c%02d", exp < 0 ? '-' : '+', std::abs(exp));
        body += e;
    }
    return QByteArray(v < 0 ? "-" : " ") + QByteArray::fromStdString(body);
}

namespace {
QByteArray numberField(float v, bool unknownWhenZero)
{
    const QByteArray text = v == 0 && unknownWhenZero ? QByteArrayLiteral("-.--") : quotesNumberText(v);
    if (!std::isfinite(v) || text.size() > QuotesNumberWidth)
        throw NuvexError(NuvexError::Overflow, QStringLiteral("Overflow"));
    return QByteArray(QuotesNumberWidth - text.size(), ' ') + text;
}
} // namespace

QByteArray formatQuotesLine(const QString& title, double price, double factor, const QString& remark)
{
    QByteArray line = cp1252::encode(title.left(QuotesTitleWidth));
    line.append(QuotesTitleWidth - line.size(), ' ');
    line += numberField(float(price), true);
    const float f = float(factor);
    line += f == 1 ? QByteArray(QuotesNumberWidth, ' ') : numberField(f, false);
    line += cp1252::encode(remark);
    return line;
}

QString quotesHeaderLine(const QString& dateText)
{
    return tx("***Temporary Nuvex file of specified stock quotes.  Decimal symbol always '.'!  "
              "FORMAT (26+11[+11] columns) see below.  Date: ")
        + dateText;
}

QString quotesRulerLine(bool imported)
{
    QString ruler = tx("|-CARD-TITLE-------------||-PRICE---|[-EXCHG-R-]");
    if (imported)
        ruler += tx("[-IMPORT-MATCH-QUALITY--");
    return ruler;
}

QuotesTable QuotesTable::fromBytes(const QByteArray& all)
{
    QuotesTable t;
    t.m_exists = true;
    qsizetype pos = 0;
    while (pos < all.size()) {
        qsizetype end = all.indexOf('\n', pos);
        if (end < 0)
            end = all.size();
        const QByteArrayView line(all.constData() + pos, end - pos);
        if (line.size() >= QuotesTitleWidth) {
            const QByteArray key(line.data(), QuotesTitleWidth);
            if (!t.m_lines.contains(key))
                t.m_lines.insert(key, parseQuotesLine(line));
        }
        pos = end + 1;
    }
    return t;
}

QuotesTable QuotesTable::read(const QString& path)
{
    // Missing or unreadable (also a FIFO or a device): no quotes.
    try {
        return fromBytes(readRegularFile(path));
    } catch (const NuvexError&) {
        return {};
    }
}

std::optional<Quote> QuotesTable::lookupBytes(const QByteArray& title26) const
{
    const auto it = m_lines.constFind(title26);
    if (it == m_lines.cend())
        return std::nullopt;
    return *it;
}

std::optional<Quote> QuotesTable::lookup(const QString& title26) const
{
    if (title26.size() <= QuotesTitleWidth) {
        // The padded key in place, without building a byte array per card.
        char buf[QuotesTitleWidth];
        const qsizetype n = title26.size();
        const char16_t* in = reinterpret_cast<const char16_t*>(title26.constData());
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t u = in[i];
            const int code = u < 0x80 || (u >= 0xA0 && u <= 0xFF) ? int(u) : cp1252::codeOf(QChar(u));
            buf[i] = static_cast<char>(code < 0 ? '?' : code);
        }
        for (qsizetype i = n; i < QuotesTitleWidth; ++i)
            buf[i] = ' ';
        return lookupBytes(QByteArray::fromRawData(buf, QuotesTitleWidth));
    }
    QByteArray key = cp1252::encode(title26);
    if (key.size() < QuotesTitleWidth)
        key.append(QuotesTitleWidth - key.size(), ' ');
    return lookupBytes(key);
}

namespace {
QuotesCache::Stamp stampOf(const QString& path)
{
    QuotesCache::Stamp st;
    struct stat sb {};
    if (::stat(QFile::encodeName(path).constData(), &sb) != 0)
        return st;
    st.exists = true;
    st.device = quint64(sb.st_dev);
    st.inode = quint64(sb.st_ino);
    st.size = qint64(sb.st_size);
    st.modifiedNs = qint64(sb.st_mtim.tv_sec) * 1000000000 + sb.st_mtim.tv_nsec;
    st.changedNs = qint64(sb.st_ctim.tv_sec) * 1000000000 + sb.st_ctim.tv_nsec;
    return st;
}
} // namespace

const QuotesTable& QuotesCache::table(const QString& path)
{
    const Stamp stamp = stampOf(path);
    if (path != m_path || !(stamp == m_stamp)) {
        m_table = QuotesTable::read(path);
        m_path = path;
        m_stamp = stamp;
    }
    return m_table;
}

std::optional<Quote> lookupQuote(QuotesContext& s, const QString& title26)
{
    return s.quotes.table(quotesFileName(s)).lookup(title26);
}

PriceProposal proposedSalePrice(QuotesContext& s)
{
    if (const auto q = lookupQuote(s, s.card.cardTitle))
        return {s.formats.plain(float(q->price * q->factor)), true};
    return {s.formats.fixed(std::fabs(s.card.avgPrice)), false};
}

} // namespace nuvex
