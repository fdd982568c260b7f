#include "core/quotes/QuotesFile.h"

#include "core/AppState.h"
#include "core/format/Cp1252.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <cstdlib>
#include <string>

namespace nuvex {

QString quotesFileName(const QString& portfolioPath)
{
    const qsizetype nameStart = std::max(portfolioPath.lastIndexOf(QLatin1Char('/')), qsizetype(-1)) + 1;
    const qsizetype from = std::max(nameStart, portfolioPath.size() - 4);
    for (qsizetype i = from; i < portfolioPath.size(); ++i)
        if (portfolioPath[i] == QLatin1Char('.'))
            return portfolioPath.left(i) + QStringLiteral(".txt");
    return portfolioPath + QStringLiteral(".txt");
}

QString quotesFileName(const AppState& s)
{
    return quotesFileName(s.portfolio.filePath);
}

double quoteNumber(QByteArrayView field)
{
    // Blanks anywhere are ignored; then sign, digits, one point, an exponent.
    std::string text;
    text.reserve(size_t(field.size()));
    for (char c : field)
        if (c != ' ' && c != '\t')
            text.push_back(c);
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    const size_t digitsStart = i;
    bool digits = false;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
        ++i, digits = true;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
            ++i, digits = true;
    }
    if (!digits)
        return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
            while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])))
                ++j;
            i = j;
        }
    }
    (void)digitsStart;
    const double v = std::strtod(text.substr(0, i).c_str(), nullptr);
    return std::isfinite(v) ? v : 0;
}

Quote parseQuotesLine(QByteArrayView line)
{
    Quote q;
    if (line.size() > 26)
        q.price = quoteNumber(line.sliced(26, std::min<qsizetype>(11, line.size() - 26)));
    if (line.size() > 37) {
        const double f = std::abs(quoteNumber(line.sliced(37, std::min<qsizetype>(11, line.size() - 37))));
        q.factor = f == 0 ? 1 : f;
    }
    return q;
}

QuotesTable QuotesTable::read(const QString& path)
{
    QuotesTable t;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return t;
    t.m_exists = true;
    const QByteArray all = f.readAll();
    qsizetype pos = 0;
    while (pos < all.size()) {
        qsizetype end = all.indexOf('\n', pos);
        if (end < 0)
            end = all.size();
        const QByteArrayView line(all.constData() + pos, end - pos);
        if (line.size() >= 26) {
            const QByteArray key(line.data(), 26);
            if (!t.m_lines.contains(key))
                t.m_lines.insert(key, parseQuotesLine(line));
        }
        pos = end + 1;
    }
    return t;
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
    return lookupBytes(cp1252::encode(title26));
}

const QuotesTable& QuotesCache::table(const QString& path)
{
    const QFileInfo info(path);
    const bool exists = info.exists();
    const qint64 size = exists ? info.size() : -1;
    const QDateTime modified = exists ? info.lastModified() : QDateTime();
    if (path != m_path || exists != m_existed || size != m_size || modified != m_modified) {
        m_table = QuotesTable::read(path);
        m_path = path;
        m_existed = exists;
        m_size = size;
        m_modified = modified;
    }
    return m_table;
}

std::optional<Quote> lookupQuote(AppState& s, const QString& title26)
{
    return s.quotes.table(quotesFileName(s)).lookup(title26);
}

} // namespace nuvex
