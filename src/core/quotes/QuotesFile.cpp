/*
 * Reads, indexes and writes a portfolio's quotes file, whose lines hold a 26-character title, an
 * 11-character price, an 11-character exchange factor, then a remark. QuotesTable::fromBytes
 * converts the file to Windows-1252 once and builds an open-addressing index from each title's 26
 * bytes to the first line that holds it. A look-up pads or encodes a card title to 26 bytes, tries
 * a QuotesHint or else probes the index, and parses only the line it finds. QuotesCache keeps one
 * table and rebuilds it only when the file's path or stat stamp changes, so lookupQuote over every
 * card reads the file once. quotesNumberText and formatQuotesLine write numbers into the same
 * columns that quoteNumber and parseQuotesLine read.
 */
#include "core/quotes/QuotesFile.h"

#include "core/quotes/QuotesContext.h"
#include "core/card/CardEditing.h"
#include "core/format/Cp1252.h"
#include "core/portfolio/NuvexError.h"
#include "core/text/Texts.h"

#include "core/portfolio/CardFile.h"
#include "core/portfolio/SafeIo.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace nuvex {

// Only the leftmost dot inside the window counts: "/x/a.b.dat" has size 10 and its name starts at
// 3, so the scan runs from 6, finds the dot there and gives "/x/a.b.txt".
QString quotesFileName(const QString& portfolioPath)
{
    // Only a dot of the file name counts: "/data.2026/DEPOT" keeps its directory.
    const qsizetype nameStart = portfolioPath.lastIndexOf(QLatin1Char('/')) + 1;
    // The window is the last four characters, but never reaches back past the start of the file
    // name.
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

namespace {
// Scans the longest prefix shaped like a number and parses only that span; anything after it is
// ignored, so "12.5abc" gives 12.5, and a text without digits ("", "+", ".") gives 0.
double quoteNumberOf(const char* text, std::size_t size)
{
    const auto digit = [&](std::size_t k) { return k < size && text[k] >= '0' && text[k] <= '9'; };
    std::size_t i = 0;
    if (i < size && (text[i] == '+' || text[i] == '-'))
        ++i;
    bool digits = false;
    for (; digit(i); ++i)
        digits = true;
    if (i < size && text[i] == '.')
        for (++i; digit(i); ++i)
            digits = true;
    if (!digits)
        return 0;
    if (i < size && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < size && (text[j] == '+' || text[j] == '-'))
            ++j;
        // An exponent counts only with digits after it: for "2e+" the end stays before the 'e', so
        // it reads as 2.
        if (digit(j)) {
            while (digit(j))
                ++j;
            i = j;
        }
    }
    // A plain decimal text: from_chars reads it as strtod does, without the locale. Where it
    // reports a range error (tiny or huge), strtod's own answer stands.
    const char* from = text[0] == '+' ? text + 1 : text;
    double v = 0;
    // from_chars rejects a leading '+', hence `from` skips it; the parse must consume exactly the
    // scanned span, or strtod decides.
    const auto [end, err] = std::from_chars(from, text + i, v);
    if (err != std::errc() || end != text + i)
        v = std::strtod(std::string(text, i).c_str(), nullptr);
    // An overflow such as "1e999" ends as infinity from strtod and so reads as 0, like a text
    // without a number.
    return std::isfinite(v) ? v : 0;
}
} // namespace

// The copy without blanks is never longer than the field, so a 64-byte stack buffer serves short
// fields and a heap string the rest; " 1 234.5" reads as 1234.5. A '\r' is not removed and ends
// the number.
double quoteNumber(QByteArrayView field)
{
    // Blanks anywhere are ignored; then sign, digits, one point, an exponent.
    char small[64];
    std::string large;
    char* text = small;
    if (field.size() > qsizetype(sizeof small)) {
        large.resize(std::size_t(field.size()));
        text = large.data();
    }
    std::size_t n = 0;
    for (char c : field)
        if (c != ' ' && c != '\t' && c != '\n')
            text[n++] = c;
    return quoteNumberOf(text, n);
}

double quoteNumber(const QString& field)
{
    // Characters beyond ASCII never belong to a number: they end it like any other.
    QByteArray bytes(field.size(), Qt::Uninitialized);
    // One byte per UTF-16 unit, so a non-ASCII character stops the number where it stands.
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char16_t u = field.at(i).unicode();
        bytes[i] = u < 0x80 ? char(u) : '\x01';
    }
    return quoteNumber(QByteArrayView(bytes));
}

// A line too short for a column keeps that column's default: a 30-byte line gives the price from
// its 4 bytes after the title and factor 1. A blank, zero or missing factor becomes 1, and a
// negative one is made positive.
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

// Example: 45.3f prints as "4.530000e+01", the digits trim to "453" with exponent 1, and the
// result is " 45.3".
QByteArray quotesNumberText(float v)
{
    if (v == 0)
        return QByteArrayLiteral(" 0");
    if (!std::isfinite(v))
        return v < 0        ? QByteArrayLiteral("-Inf")
            : std::isnan(v) ? QByteArrayLiteral(" NaN")
                            : QByteArrayLiteral(" Inf");
    char buf[40];
    // Formatted without its sign; the sign or a blank is put in front at the end.
    std::snprintf(buf, sizeof buf, "%.6e", std::fabs(double(v)));
    // buf is "d.dddddde+XX": seven significant digits and the exponent.
    std::string digits(1, buf[0]);
    digits.append(buf + 2, 6);
    const int exp = std::atoi(std::strchr(buf, 'e') + 1);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string body;
    // Exponents -4..6 are written without an exponent, all others as d.dddE±XX.
    if (exp >= -4 && exp <= 6) {
        if (exp >= 0) {
            std::string whole = digits.substr(0, std::min<size_t>(digits.size(), size_t(exp) + 1));
            // Missing whole digits are zeros: 1200000 has digits "12" and exponent 6, giving
            // "1200000".
            whole.resize(size_t(exp) + 1, '0');
            body = whole;
            if (digits.size() > size_t(exp) + 1)
                body += '.' + digits.substr(size_t(exp) + 1);
        } else {
            // 2.5e-3 has digits "25" and exponent -3: two zeros after the point give ".0025".
            body = '.' + std::string(size_t(-exp - 1), '0') + digits;
        }
    } else {
        // 12345678 gives " 1.234568E+07", 13 characters, which numberField refuses as too wide for
        // an 11-character column.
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
    // A price of 0 is written as "-.--" (unknown), which isQuoteLine still accepts as a quote.
    // Infinite or NaN values, and any text longer than the column, throw Overflow.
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
    // A factor of exactly 1 as a float leaves the column blank, which parseQuotesLine reads back
    // as factor 1.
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

bool isQuoteLine(QByteArrayView line)
{
    if (line.size() <= QuotesTitleWidth)
        return false;
    QByteArray price;
    for (char c : line.sliced(QuotesTitleWidth, std::min<qsizetype>(QuotesNumberWidth, line.size() - QuotesTitleWidth)))
        if (c != ' ' && c != '\t' && c != '\r')
            price += c;
    if (price == "-.--")
        return true;
    // After an optional sign and an optional point, a digit must follow: " 45.3", " .5" and "-2"
    // pass, while " Inf", " NaN" or a column starting with '|' fail.
    qsizetype i = price.startsWith('+') || price.startsWith('-') ? 1 : 0;
    if (i < price.size() && price[i] == '.')
        ++i;
    return i < price.size() && price[i] >= '0' && price[i] <= '9';
}

QString unmatchedLinesText(const UnmatchedLines& u)
{
    if (u.count == 0)
        return {};
    QStringList titles;
    for (const QString& t : u.first)
        titles << QLatin1Char('"') + t + QLatin1Char('"');
    QString list = titles.join(QStringLiteral(", "));
    // Example: 7 unmatched lines with 5 titles listed give the five quoted titles followed by "and
    // 2 more".
    if (u.count > u.first.size())
        list = tx("%1 and %2 more").arg(list, QString::number(u.count - u.first.size()));
    if (u.count == 1)
        return tx("1 line of the 'Today's Quotes' file matches no card title (its first 26 characters must "
                  "equal the title exactly): %1.")
            .arg(list);
    return tx("%1 lines of the 'Today's Quotes' file match no card title (their first 26 characters must "
              "equal the title exactly): %2.")
        .arg(u.count)
        .arg(list);
}

namespace {
// The 26 title bytes mixed into a slot number.
std::uint64_t titleHash(const char* p)
{
    // The 26 bytes are read as three 8-byte words and one 2-byte word through memcpy, so the title
    // needs no alignment. Each word is multiplied by its own constant and the high bits are folded
    // in. Word order follows the machine, which only matters within one process.
    std::uint64_t a, b, c;
    std::uint16_t d;
    std::memcpy(&a, p, 8);
    std::memcpy(&b, p + 8, 8);
    std::memcpy(&c, p + 16, 8);
    std::memcpy(&d, p + 24, 2);
    std::uint64_t h = (a * 0x9E3779B97F4A7C15ULL) ^ (b * 0xC2B2AE3D27D4EB4FULL) ^ (c * 0x165667B19E3779F9ULL)
        ^ (std::uint64_t(d) * 0x27D4EB2F165667C5ULL);
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ULL;
    return h ^ (h >> 32);
}
} // namespace

QuotesTable QuotesTable::fromBytes(const QByteArray& file)
{
    QuotesTable t;
    t.m_exists = true;
    // Card titles are Windows-1252: a file an editor saved as UTF-8 is converted once here, so that
    // every look-up compares bytes as before and the columns count characters.
    t.m_bytes = cp1252::fromTextFile(file);
    const QByteArray& all = t.m_bytes;
    const char* data = all.constData();
    const qsizetype size = all.size();
    // Twice as many slots as lines keeps the probes short.
    const qsizetype lines = std::count(data, data + size, '\n') + 1;
    qsizetype capacity = 16;
    while (capacity < 2 * lines)
        capacity *= 2;
    t.m_slots = QList<quint32>(capacity, 0);
    quint32* slots = t.m_slots.data();
    const std::uint64_t mask = std::uint64_t(capacity) - 1;
    qsizetype pos = 0;
    while (pos < size) {
        const char* nl = static_cast<const char*>(std::memchr(data + pos, '\n', std::size_t(size - pos)));
        const qsizetype end = nl ? nl - data : size;
        // Lines shorter than a title, such as empty lines, are not indexed; the length counts a
        // trailing '\r'.
        if (end - pos >= QuotesTitleWidth) {
            // The first line with a title wins.
            for (std::uint64_t i = titleHash(data + pos) & mask;; i = (i + 1) & mask) {
                if (slots[i] == 0) {
                    // The offset plus one is stored, so 0 can mark an empty slot.
                    slots[i] = quint32(pos + 1);
                    break;
                }
                // A repeated title keeps the earlier line. Clearing m_uniqueTitles turns off the
                // hint in find, since a hint could point at a later duplicate instead of the first
                // line.
                if (std::memcmp(data + slots[i] - 1, data + pos, QuotesTitleWidth) == 0) {
                    t.m_uniqueTitles = false;
                    break;
                }
            }
        }
        pos = end + 1;
    }
    return t;
}

// Any NuvexError gives a default table: no slots, exists() false, and every look-up finds nothing.
QuotesTable QuotesTable::read(const QString& path)
{
    // Missing or unreadable (also a FIFO or a device): no quotes. The read limit (2 GiB) keeps
    // every offset within the index's 32 bits.
    try {
        return fromBytes(readRegularFile(path));
    } catch (const NuvexError&) {
        return {};
    }
}

const char* QuotesTable::find(const char* title26, const QuotesHint* hint) const
{
    if (m_slots.isEmpty())
        return nullptr;
    const char* data = m_bytes.constData();
    // The hinted line counts when it has a whole title, as every line in the index has.
    if (hint && m_uniqueTitles && hint->next >= 0 && hint->next <= m_bytes.size() - QuotesTitleWidth) {
        // The offset check leaves 26 readable bytes, and the memchr check keeps them within one
        // line.
        const char* line = data + hint->next;
        if (std::memcmp(line, title26, QuotesTitleWidth) == 0 && !std::memchr(line, '\n', QuotesTitleWidth))
            return line;
    }
    // Slots hold the offset plus one, hence the -1.
    const qsizetype slot = slotOf(title26);
    return slot < 0 ? nullptr : data + m_slots[slot] - 1;
}

qsizetype QuotesTable::slotOf(const char* title26) const
{
    if (m_slots.isEmpty())
        return -1;
    const char* data = m_bytes.constData();
    const quint32* slots = m_slots.constData();
    const std::uint64_t mask = std::uint64_t(m_slots.size()) - 1;
    // Linear probing stops at the first empty slot, and there always is one at half load. The slot
    // itself is returned, not the offset, so unmatched() can mark it.
    for (std::uint64_t i = titleHash(title26) & mask; slots[i] != 0; i = (i + 1) & mask) {
        if (std::memcmp(data + slots[i] - 1, title26, QuotesTitleWidth) == 0)
            return qsizetype(i);
    }
    return -1;
}

UnmatchedLines QuotesTable::unmatched(QByteArrayView titles26) const
{
    // A line belongs to a card when the first line of its title does: mark those slots, then
    // walk the lines once.
    std::vector<bool> ofACard(std::size_t(m_slots.size()), false);
    // A trailing piece shorter than 26 bytes is ignored.
    for (qsizetype at = 0; at + QuotesTitleWidth <= titles26.size(); at += QuotesTitleWidth)
        if (const qsizetype slot = slotOf(titles26.data() + at); slot >= 0)
            ofACard[std::size_t(slot)] = true;
    UnmatchedLines u;
    const char* data = m_bytes.constData();
    const qsizetype size = m_bytes.size();
    for (qsizetype pos = 0; pos < size;) {
        const char* nl = static_cast<const char*>(std::memchr(data + pos, '\n', std::size_t(size - pos)));
        const qsizetype end = nl ? nl - data : size;
        // isQuoteLine needs more than 26 bytes, so the line, or an earlier one with its title, is
        // in the index and slotOf cannot give -1 here. Every line repeating a card's title counts
        // as matched, and each repeat of an unknown title counts once more.
        if (isQuoteLine(QByteArrayView(data + pos, end - pos)) && !ofACard[std::size_t(slotOf(data + pos))]) {
            if (u.first.size() < UnmatchedLines::Shown)
                u.first << cp1252::decode(data + pos, QuotesTitleWidth).trimmed();
            ++u.count;
        }
        pos = end + 1;
    }
    return u;
}

std::optional<Quote> QuotesTable::lookupBytes(const QByteArray& title26, QuotesHint* hint) const
{
    if (title26.size() != QuotesTitleWidth)
        return std::nullopt;
    const char* line = find(title26.constData(), hint);
    if (!line)
        return std::nullopt;
    const char* end = m_bytes.constData() + m_bytes.size();
    const char* nl = static_cast<const char*>(std::memchr(line, '\n', std::size_t(end - line)));
    // The hint points past this line's '\n', or is -1 when the line ends the file.
    if (hint)
        hint->next = nl ? nl + 1 - m_bytes.constData() : -1;
    return parseQuotesLine(QByteArrayView(line, (nl ? nl : end) - line));
}

std::optional<Quote> QuotesTable::lookup(const QString& title26, QuotesHint* hint) const
{
    if (title26.size() <= QuotesTitleWidth) {
        // The padded key in place, without building a byte array per card.
        char buf[QuotesTitleWidth];
        const qsizetype n = title26.size();
        const char16_t* in = reinterpret_cast<const char16_t*>(title26.constData());
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t u = in[i];
            // ASCII and U+00A0..U+00FF are the same byte in Windows-1252; other characters go
            // through codeOf, and those it cannot map become '?'.
            const int code = u < 0x80 || (u >= 0xA0 && u <= 0xFF) ? int(u) : cp1252::codeOf(QChar(u));
            buf[i] = static_cast<char>(code < 0 ? '?' : code);
        }
        for (qsizetype i = n; i < QuotesTitleWidth; ++i)
            buf[i] = ' ';
        // fromRawData does not copy, and buf lives until lookupBytes returns.
        return lookupBytes(QByteArray::fromRawData(buf, QuotesTitleWidth), hint);
    }
    // Longer titles are encoded whole; lookupBytes then finds nothing unless the key comes to
    // exactly 26 bytes.
    QByteArray key = cp1252::encode(title26);
    if (key.size() < QuotesTitleWidth)
        key.append(QuotesTitleWidth - key.size(), ' ');
    return lookupBytes(key, hint);
}

namespace {
QuotesCache::Stamp stampOf(const QString& path)
{
    QuotesCache::Stamp st;
    struct stat sb {};
    // A file that cannot be stat'ed gives the default stamp, which equals the stored one while the
    // file stays missing, so the empty table is not rebuilt on every call.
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
    // The returned reference stays valid until a later call re-reads; clear() empties the path so
    // that the next call re-reads.
    if (path != m_path || !(stamp == m_stamp)) {
        m_table = QuotesTable::read(path);
        m_path = path;
        m_stamp = stamp;
    }
    return m_table;
}

// Each card's 26 stored title bytes in walk order; empty when no portfolio is open.
QByteArray allCardTitles(QuotesContext& s)
{
    QByteArray titles;
    if (!s.portfolio.isOpen())
        return titles;
    walkCards(s, [&] {
        titles.append(reinterpret_cast<const char*>(s.file.view(s.card.cardStart, 1)), QuotesTitleWidth);
    });
    return titles;
}

UnmatchedLines unmatchedQuotesLines(QuotesContext& s)
{
    if (!s.portfolio.isOpen())
        return {};
    const QByteArray titles = allCardTitles(s);
    return s.quotes.table(quotesFileName(s)).unmatched(titles);
}

// No hint is passed, so each call probes the hashed index.
std::optional<Quote> lookupQuote(QuotesContext& s, const QString& title26)
{
    return s.quotes.table(quotesFileName(s)).lookup(title26);
}

// The quote is price times factor, converted to float and shown in the plain format, and the flag
// is true. Without a quote the average price's magnitude is shown in the fixed format, and the
// flag is false.
PriceProposal proposedSalePrice(QuotesContext& s)
{
    if (const auto q = lookupQuote(s, s.card.cardTitle))
        return {s.formats.plain(float(q->price * q->factor)), true};
    return {s.formats.fixed(std::fabs(s.card.avgPrice)), false};
}

} // namespace nuvex
