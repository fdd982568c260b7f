/*
 * Turns the current card into the texts the card editor shows, and checks typed input before it
 * goes onto the card. Display helpers read the card and formats from a PortfolioContext. Proposal
 * helpers treat any line index beyond zend as a new line. The refusal helpers parse through
 * Formats and refuse numbers whose whole part single precision would change. acceptedQuantity,
 * acceptedAmount and acceptedSalePrice run the matching refusal first and then round and sign the
 * value, so an accepted value never carries a refusal.
 */
#include "core/card/CardEditing.h"

#include "core/portfolio/PortfolioContext.h"
#include "core/portfolio/CardMath.h"
#include "core/format/Formats.h"
#include "core/text/Texts.h"

#include <cmath>

namespace nuvex {

QString titleDisplay(const QString& title)
{
    QString t = title;
    // replace changes the copy t in place and returns it, leaving the caller's title untouched.
    return t.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString titleRuler()
{
    return QStringLiteral("1---5----10---15---20---25_");
}

int gridRowCount(int zend)
{
    // Below a full card, the count rounds zend + L down to a multiple of L (L = LinesPerSegment)
    // and adds the header row, so an empty row always follows the last line: zend 0 gives L + 1
    // rows, and zend L gives 2L + 1.
    if (zend >= MaxLines)
        return MaxLines + 1;
    return (zend + LinesPerSegment) / LinesPerSegment * LinesPerSegment + 1;
}

QStringList gridHeader(const Formats& f, bool withComment)
{
    const QString symbol = f.currencySymbol();
    QStringList h {tx("Line"), tx("Particulars"), tx("Quantity"), tx("Date"),
        tx("Average (") + symbol + QLatin1Char(')'), tx("Line Total (") + symbol + QLatin1Char(')')};
    if (withComment)
        h << tx("Comment");
    return h;
}

QString gridRowNumber(int row)
{
    return QLatin1Char(' ') + QString::number(row);
}

bool showsAverage(const CardLine& l)
{
    // Only a DivFee with a negative amount hides its average; a positive DivFee shows it.
    return l.type != LineType::CarryOver && !(l.type == LineType::DivFee && l.amount < 0);
}

QString lineCellText(const PortfolioContext& s, int i, int column)
{
    const CardLine& l = s.card.line[i];
    const bool carry = l.type == LineType::CarryOver;
    const Formats& f = s.formats;
    switch (column) {
    case 1: return lineTypeText(l.type);
    case 2: return carry ? QString() : f.plain(l.qty);
    // A stored date that makeDate rejects is shown as "?" rather than as an empty cell.
    case 3: {
        if (carry)
            return {};
        const auto d = f.makeDate(l.day, l.month, l.year);
        return d ? f.dateText(*d) : QStringLiteral("?");
    }
    case 4: return showsAverage(l) ? f.fixed3(l.avg) : QString();
    case 5: return f.fixed(l.amount);
    case 6: return l.comment;
    default: return {};
    }
}

QString segmentText(const PortfolioContext& s)
{
    const CurrentCard& c = s.card;
    const int S = s.portfolio.segmentSize;
    // The first segment is cardStart divided by segmentSize, or 0 when that size is 0. Example:
    // cardStart 4·S with contSegments 2 gives " 4- 6".
    const std::int64_t first = S > 0 ? c.cardStart / S : 0;
    QString t = c.contSegments > 0
        ? QLatin1Char(' ') + QString::number(first) + QStringLiteral("- ") + QString::number(first + c.contSegments)
        : QString::number(first);
    if (c.cardChanged)
        t += QLatin1Char('*');
    if (S == SegmentSize2 && c.wideQtyLayout)
        t += QLatin1Char('.');
    return t;
}

std::array<QString, 5> totalsCaptions()
{
    return {tx("TOTALS:"), tx("Profit/loss from 'carry-over' lines:"), tx("Total payments for purchases:"),
        tx("Total receipts from sales:"), tx("Dividends/fees:")};
}

std::array<QString, 19> totalsTexts(const PortfolioContext& s)
{
    const CurrentCard& c = s.card;
    const Formats& f = s.formats;
    std::array<QString, 19> t;
    t[1] = f.currency(c.carryOverTotal);
    t[2] = f.currency(c.purchasesTotal);
    t[3] = f.currency(c.salesTotal);
    t[4] = f.currency(c.divFeeTotal);
    t[5] = tx("SHARES TOTAL:");
    t[6] = f.plain(c.sharesTotal);
    // The average price stays blank when no shares are held.
    if (c.sharesTotal != 0) {
        t[7] = tx("effect. avrg. price");
        t[8] = f.fixed3(c.avgPrice);
    }
    t[9] = f.currency(c.cardBalance);
    // With a sale date, the block shows the balance of that sale. Otherwise it shows only the
    // yield, and only when yieldShown is set; slots left unset stay empty.
    if (c.hasSaleDate()) {
        t[10] = tx("BALANCE with sale on");
        const auto d = f.makeDate(c.saleDay, c.saleMonth, c.saleYear);
        t[11] = d ? f.dateText(*d) : QStringLiteral("?");
        t[12] = tx("for");
        t[13] = f.fixed3(c.salePrice);
        t[14] = tx("/share");
        t[15] = f.currency(balanceWithSale(c));
        t[16] = tx("QUOTE DIFF.(%) and YIELD p.a. would be");
        t[17] = f.percent(quoteDiff(c.avgPrice, c.salePrice));
        t[18] = f.percent(c.yieldPa / 100.0f);
    } else if (c.yieldShown) {
        t[10] = tx("YIELD p.a.");
        t[15] = f.percent(c.yieldPa / 100.0f);
    }
    return t;
}

QString closeCardCaption(bool cardChanged)
{
    // Both captions are padded to the same width, so "ESC," stays in one column.
    return cardChanged ? tx("Clo&se Card ...       ESC,") : tx("Clo&se Card           ESC,");
}

QString yieldCaption(const CurrentCard& c)
{
    return c.sharesTotal == 0 ? tx("Calculate &Yield") : tx("Calculate &Yield ...");
}

bool yieldAvailable(const CurrentCard& c)
{
    // No yield is offered for a card without lines, or for one whose only line is a carry-over.
    return !(c.zend == 0 || (c.zend == 1 && c.line[1].type == LineType::CarryOver));
}

std::vector<LinePair> combinePairs(const CurrentCard& c)
{
    std::vector<LinePair> pairs;
    // Every a < b is tried, so pairs come ordered by a, then by b.
    for (int a = 1; a < c.zend; ++a) {
        for (int b = a + 1; b <= c.zend; ++b) {
            const LineType ta = c.line[a].type, tb = c.line[b].type;
            if ((ta == LineType::Purchase && tb == LineType::Sale)
                || (ta == LineType::CarryOver && tb == LineType::DivFee))
                pairs.push_back({a, b});
        }
    }
    return pairs;
}

QString combineCaption(const LinePair& p)
{
    return QLatin1Char(' ') + QString::number(p.a) + tx(" with ") + QLatin1Char(' ') + QString::number(p.b);
}

LinePair combinePairFromCaption(const QString& caption)
{
    // Three characters from each end are enough for one- or two-digit line numbers, however "with"
    // is translated: " 12 with  34" gives 12 and 34.
    return {caption.left(3).trimmed().toInt(), caption.right(3).trimmed().toInt()};
}

std::vector<LineType> offeredTypes(const CurrentCard& c, int i)
{
    std::vector<LineType> t {LineType::Purchase, LineType::Sale, LineType::DivFee};
    if (!(c.line[1].type == LineType::CarryOver && i != 1))
        t.push_back(LineType::CarryOver);
    return t;
}

bool typeAccepted(const CurrentCard& c, int i, LineType t)
{
    // Follows the same rule as offeredTypes; any other type except None is taken.
    if (t == LineType::CarryOver)
        return c.line[1].type != LineType::CarryOver || i == 1;
    return t != LineType::None;
}

QString proposedQuantity(const PortfolioContext& s, int i, bool wasCarryOver)
{
    const CurrentCard& c = s.card;
    // A former carry-over line has no quantity to propose. A new line proposes the shares still
    // held, or 1 when none are held.
    if (wasCarryOver)
        return {};
    if (i > c.zend)
        return c.sharesTotal > 0 ? s.formats.plain(c.sharesTotal) : QStringLiteral("1");
    return s.formats.plain(c.line[i].qty);
}

QString proposedDate(const PortfolioContext& s, int i, bool wasCarryOver)
{
    const CurrentCard& c = s.card;
    const Formats& f = s.formats;
    if (wasCarryOver)
        return {};
    if (i > c.zend) {
        const QDate today = s.today();
        // When the last line is dated after today, no date is proposed; otherwise today is.
        if (c.zend > 0) {
            const CardLine& last = c.line[c.zend];
            if (const auto d = f.makeDate(last.day, last.month, last.year); d && *d > today)
                return {};
        }
        return f.dateText(today);
    }
    const CardLine& l = c.line[i];
    const auto d = f.makeDate(l.day, l.month, l.year);
    return d ? f.dateText(*d) : QString();
}

QString proposedAmount(const PortfolioContext& s, int i)
{
    if (i > s.card.zend)
        return QStringLiteral("1");
    return s.formats.fixed(s.card.line[i].amount);
}

namespace {
QString notHeld(const QString& typed, const QString& stored)
{
    return tx("The card cannot hold %1: it keeps numbers to about seven digits and would store %2. Enter a "
              "smaller number.")
        .arg(typed, stored);
}

// Single precision rounds the last digits of large numbers, as the card always has; a number whose
// whole part it would change is refused.
bool wholePartKept(double typed, float stored)
{
    // Example: 123456789 becomes 123456792 as a float, so its whole part changes and the number is
    // refused.
    return std::trunc(typed) == std::trunc(double(stored));
}

QString tooLarge(const QString& typed)
{
    return tx("The card cannot hold %1: the number is far too large.").arg(typed);
}
} // namespace

QString quantityRefusal(const Formats& f, const QString& text)
{
    const auto v = f.parseNumber(text);
    // A text that is no number, or is zero, gives no refusal here; acceptedQuantity refuses zero
    // itself.
    if (!v || *v == 0)
        return {};
    const QString typed = text.trimmed();
    const float stored = float(*v);
    // Numbers beyond the float range become infinite and get the too-large text instead.
    if (!std::isfinite(stored))
        return tooLarge(typed);
    return wholePartKept(*v, stored) ? QString() : notHeld(typed, f.plain(stored));
}

QString amountRefusal(const Formats& f, const QString& text)
{
    const auto v = f.parseNumber(text);
    if (!v)
        return {};
    const float stored = roundHalfAway(float(*v), 2);
    if (!std::isfinite(stored))
        return tooLarge(text.trimmed());
    // Compared after the rounding to cents, so that 0.999 (stored as 1.00) is no refusal.
    const double cents = std::round(std::fabs(*v) * 100) / 100;
    return wholePartKept(cents, std::fabs(stored)) ? QString() : notHeld(text.trimmed(), f.fixed(stored));
}

QString markedToFit(const QString& text, const std::function<bool(const QString&)>& fits)
{
    if (fits(text))
        return text;
    // The prefix shrinks by one character at a time until prefix plus "#" fits: "12345" in a
    // four-character field gives "123#". If nothing fits, "#" alone is returned.
    for (qsizetype n = text.size() - 1; n > 0; --n)
        if (const QString cut = text.left(n) + QLatin1Char('#'); fits(cut))
            return cut;
    return QStringLiteral("#");
}

std::optional<float> acceptedQuantity(const Formats& f, const QString& text)
{
    const auto v = f.parseNumber(text);
    if (!v || *v == 0 || !quantityRefusal(f, text).isEmpty())
        return std::nullopt;
    return float(*v);
}

float signedByType(LineType type, float amount)
{
    if (type == LineType::Purchase)
        return amount == 0 ? 0.0f : -std::fabs(amount);
    if (type == LineType::Sale)
        return std::fabs(amount);
    return amount;
}

std::optional<float> acceptedAmount(const Formats& f, const QString& text, LineType type)
{
    const auto v = f.parseNumber(text);
    if (!v || !amountRefusal(f, text).isEmpty())
        return std::nullopt;
    // The value is rounded to cents before the sign is set, the same rounding amountRefusal
    // checked.
    return signedByType(type, roundHalfAway(float(*v), 2));
}

QDate proposedSaleDate(const PortfolioContext& s)
{
    const CurrentCard& c = s.card;
    const QDate today = s.today();
    if (c.zend < 1)
        return today;
    const CardLine& last = c.line[c.zend];
    const auto d = s.formats.makeDate(last.day, last.month, last.year);
    if (!d)
        return today;
    // After a 31st the next day shares its day number: two days on.
    const int step = last.day == 31 ? 2 : 1;
    // Today is proposed only when it lies after this bound. Example: last line on 31 January and
    // today 1 February; today is not after the bound (1 February), so 2 February is proposed.
    const QDate bound = last.day == 31 ? d->addDays(1) : *d;
    return today > bound ? today : d->addDays(step);
}

bool saleDateAccepted(const PortfolioContext& s, const QDate& d)
{
    // The comparison is strict, so a sale on the last line's own day number is refused.
    return dayNumber(d.day(), d.month(), d.year()) > lastYieldDayNumber(s.card);
}

std::optional<float> acceptedSalePrice(const Formats& f, const QString& text)
{
    const auto v = f.parseNumber(text);
    if (!v || !amountRefusal(f, text).isEmpty())
        return std::nullopt;
    // The typed sign is dropped, and a price that rounds to 0.00 is refused.
    const float price = std::fabs(roundHalfAway(float(*v), 2));
    if (price == 0)
        return std::nullopt;
    return price;
}

} // namespace nuvex
