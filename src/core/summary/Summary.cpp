/*
 * Builds the portfolio summary list and the texts around it. pv1 walks the open portfolio file
 * segment by segment under a read lock. For each card head that passes the filter it makes one
 * fixed-width row: title, shares, price and up to two flexi fields. While doing so it adds up the
 * flexi columns, then sorts the rows by a text or number column and writes the column totals. It
 * shares s.card with the card readers, and a progress handler may set s.card.cardStart to -1 to
 * stop the walk. The remaining functions make the header, info, clipboard and file-info texts,
 * normalise the sort column and change SummarySettings.
 */
#include "core/summary/Summary.h"

#include "core/AppState.h"
#include "core/portfolio/CardMath.h"
#include "core/format/FixedValue.h"
#include "core/portfolio/CardFile.h"
#include "core/portfolio/FileFormat.h"
#include "core/portfolio/FileOps.h"
#include "core/portfolio/WriteLock.h"
#include "core/portfolio/NuvexError.h"
#include "core/quotes/QuotesFile.h"
#include "core/summary/ExchangeOrder.h"
#include "core/text/FixedWidth.h"
#include "core/text/PlainCollation.h"
#include "core/text/Texts.h"

#include <QCollator>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

namespace nuvex {

namespace {

// "#" and the last `keep` characters when the text is longer than `limit`.
QString cutFront(const QString& text, int limit, int keep)
{
    // With limit 5 and keep 4, "abcdefg" becomes "#defg", always keep+1 characters, so the cut
    // front is marked.
    return text.size() > limit ? QLatin1Char('#') + text.right(keep) : text;
}

// A number with a leading blank when it is not negative.
QString signedNumber(qint64 n)
{
    // 42 gives " 42" and -3 gives "-3", so positive numbers take the place of a sign.
    return n >= 0 ? QLatin1Char(' ') + QString::number(n) : QString::number(n);
}

// A complete card (no shares) gets a blank field. A number too wide keeps its first width-1
// characters and ends in "#", so a cut is never read as a smaller number.
void appendSharesField(RowBuffer& row, const Formats& f, float shares)
{
    if (shares == 0) {
        row.resize(row.size() + SharesFieldWidth, QLatin1Char(' '));
        return;
    }
    const ShownNumber shown = f.shownPlain(shares);
    const QStringView t = shown;
    if (t.size() > SharesFieldWidth) {
        row.append(t.first(SharesFieldWidth - 1));
        row.append(QLatin1Char('#'));
        return;
    }
    appendRightAligned(row, t, SharesFieldWidth);
}

// Held cards show the price right-aligned in width-1. Sold-out cards show it as "[n]". Whichever
// branch runs, the field ends up exactly PriceFieldWidth characters wide.
void appendPriceField(RowBuffer& row, const Formats& f, float shares, float price)
{
    const ShownNumber number = f.shownFixed(price);
    const QStringView n = number;
    const qsizetype start = row.size();
    if (shares != 0) {
        if (n.size() > PriceFieldWidth - 1) {
            row.append(n.first(10));
            row.append(QLatin1Char('#'));
        } else {
            row.resize(row.size() + (PriceFieldWidth - 1 - n.size()), QLatin1Char(' '));
            row.append(n);
        }
        // Pads the trailing column left by width-1 alignment, or the space after a cut number.
        row.resize(start + PriceFieldWidth, QLatin1Char(' '));
        return;
    }
    if (n.size() > PriceFieldWidth - 2) {
        // "[" and the first nine characters, marked as cut.
        row.append(QLatin1Char('['));
        row.append(n.first(9));
        row.append(QLatin1Char('#'));
        row.resize(start + PriceFieldWidth, QLatin1Char(' '));
        return;
    }
    row.resize(row.size() + (PriceFieldWidth - 2 - n.size()), QLatin1Char(' '));
    row.append(QLatin1Char('['));
    row.append(n);
    row.append(QLatin1Char(']'));
}

// A flexi field's text right-aligned in its width.
void appendFlexiText(RowBuffer& row, QStringView text)
{
    appendRightAligned(row, text, FlexiFieldWidth);
}

// A number too wide for a flexi field shows "#" and its last digits, never a smaller number.
void appendCutFront(RowBuffer& row, QStringView text)
{
    // A text that fits in width-1 keeps at least one leading blank. Otherwise the field becomes "
    // #" plus the last width-2 characters, which together fill the width exactly.
    if (text.size() <= FlexiFieldWidth - 1) {
        appendFlexiText(row, text);
        return;
    }
    row.append(QLatin1Char(' '));
    row.append(QLatin1Char('#'));
    row.append(text.last(FlexiFieldWidth - 2));
}

// The percentage of kind 7: the sign, then the percent text (cut and marked when too wide).
void appendSignedPercent(RowBuffer& row, const Formats& f, double r)
{
    // The sign is inverted because r = (price + q) / price with a negative price. For price -10
    // and quote 12, r = -0.2 and the field shows "+" with 20 percent. For quote 8, r = 0.2 and it
    // shows "-".
    const ShownNumber shown = f.shownPercent(std::fabs(r));
    QStringView pct = shown;
    const bool cut = pct.size() > FlexiFieldWidth - 1;
    if (cut)
        pct = pct.first(FlexiFieldWidth - 2);
    const qsizetype width = 1 + pct.size() + (cut ? 1 : 0);
    row.resize(row.size() + (FlexiFieldWidth - width), QLatin1Char(' '));
    row.append(r >= 0 ? QLatin1Char('-') : QLatin1Char('+'));
    row.append(pct);
    if (cut)
        row.append(QLatin1Char('#'));
}

// A running total rounded to cents the way the list does: formatted "Fixed" and read back.
double roundedSum(const Formats& f, double sum)
{
    // When fixedValue gives nothing, the unrounded sum is kept.
    return fixedValue(f, sum).value_or(sum);
}

// summed stays false until a row adds to values, so a column that nothing added to gets an empty
// total rather than a zero.
struct ColumnSums {
    double values = 0; // kinds 3, 5, 6
    bool summed = false;
    double cost = 0; // kind 7
    double todays = 0; // kind 7
};

QString headingField(const QString& heading)
{
    // A heading longer than width-1 becomes "#" and its last width-2 characters. It is then
    // right-aligned, so it always keeps a leading blank.
    return rightAligned(cutFront(heading, FlexiFieldWidth - 1, FlexiFieldWidth - 2), FlexiFieldWidth);
}

// What the flexi field of one row is made from.
struct FlexiRow {
    const Formats& f;
    const fileformat::SegmentHead& head;
    bool incomplete;
    const CurrentCard& card; // loaded when the kind needs the card's lines
    bool quotesFile; // false: no quotes file
    const std::optional<Quote>& quote; // the card's line of the quotes file
};

// The kinds that value the card with today's quote: "-" without one; blank for a sold-out card
// when there is a quotes file.
void appendQuoteField(RowBuffer& row, int kind, const FlexiRow& in, ColumnSums& sum)
{
    // Without a quote, the field shows "-" unless there is a quotes file and the card is sold out;
    // in that case it is blank.
    const bool blank = in.quotesFile && !in.incomplete;
    const std::optional<Quote>& quote = in.quote;
    if (!quote) {
        appendFlexiText(row, blank ? QStringView() : QStringView(u"-"));
        return;
    }
    const double q = quote->todaysQuote();
    const double shares = in.head.shares;
    const qsizetype start = row.size();
    if (kind == FlexiTodaysQuote) {
        appendCutFront(row, in.f.shownFixed(q));
    } else if (kind == FlexiValueDiffPercent) {
        const double price = in.head.price;
        // A price that is not below -ZeroAmountGuard gives no usable ratio and shows "---%". Its
        // cost and today's value still go into the column's sums.
        if (price >= -ZeroAmountGuard)
            appendFlexiText(row, u"---%");
        else
            appendSignedPercent(row, in.f, (price + q) / price);
        sum.cost += shares * price;
        sum.todays += shares * q;
    } else {
        // ValueDiff adds the card balance to today's value. The running sum is rounded to cents
        // after every row, as the list shows it.
        double v = shares * q;
        if (kind == FlexiValueDiff)
            v += double(in.card.cardBalance);
        appendCutFront(row, in.f.shownFixed(v));
        sum.values = roundedSum(in.f, sum.values + v);
        sum.summed = true;
    }
    // For a blanked sold-out card the text is dropped but the sums above were still added, and the
    // field keeps its width.
    if (blank) {
        row.truncate(start);
        row.resize(start + FlexiFieldWidth, QLatin1Char(' '));
    }
}

// One flexi field of a row, right-aligned in its width, adding to the column's sums.
void appendFlexiField(RowBuffer& row, int kind, const FlexiRow& in, ColumnSums& sum)
{
    // Every case whose condition fails breaks to the blank field at the end, for example the last
    // purchase of a complete card.
    switch (kind) {
    case FlexiLastPurchase:
        if (in.incomplete && in.card.lastPurchaseDate && in.card.lastPurchaseDate->isValid()) {
            appendCutFront(row, in.f.dateText(*in.card.lastPurchaseDate));
            return;
        }
        break;
    case FlexiLastEntry:
        // zend is the card's last line; 0 means there is none, and a carry-over line does not
        // count as an entry. A date that makeDate rejects shows "?".
        if (in.card.zend > 0 && in.card.line[in.card.zend].type != LineType::CarryOver) {
            const CardLine& l = in.card.line[in.card.zend];
            const auto d = in.f.makeDate(l.day, l.month, l.year);
            appendFlexiText(row, d ? in.f.dateText(*d) : QStringLiteral("?"));
            return;
        }
        break;
    case FlexiInvestment:
        // Unlike appendCutFront, a cut investment keeps its first width-1 characters and ends in
        // "#".
        if (in.incomplete) {
            const ShownNumber shown = in.f.shownFixed(in.card.cardBalance);
            const QStringView text = shown;
            // A cut amount is marked, never shown as a smaller number.
            if (text.size() > FlexiFieldWidth) {
                row.append(text.first(FlexiFieldWidth - 1));
                row.append(QLatin1Char('#'));
            } else {
                appendFlexiText(row, text);
            }
            sum.values = roundedSum(in.f, sum.values + double(in.card.cardBalance));
            sum.summed = true;
            return;
        }
        break;
    case FlexiTodaysQuote:
    case FlexiTodaysValue:
    case FlexiValueDiff:
    case FlexiValueDiffPercent:
        appendQuoteField(row, kind, in, sum);
        return;
    default: break;
    }
    row.resize(row.size() + FlexiFieldWidth, QLatin1Char(' '));
}

// The totals under the flexi columns, right-aligned to end under them, with their colours.
void columnTotals(SummaryList& list, const std::array<int, 2>& kind, const std::array<ColumnSums, 2>& sums,
    int shownColumns, const Formats& f)
{
    // Values are green when the sum is at least zero and red otherwise. The percent column takes
    // the row formula over the summed cost and today's value, and turns red when it shows "-" (r
    // >= 0).
    for (int k = 0; k < shownColumns; ++k) {
        const ColumnSums& sum = sums[std::size_t(k)];
        QString text = sum.summed ? f.fixed(sum.values) : QString();
        TotalColour colour = sum.values >= 0 ? TotalColour::Green : TotalColour::Red;
        if (kind[k] == FlexiValueDiffPercent && !(sum.cost == 0 && sum.todays == 0)) {
            if (sum.cost >= -ZeroAmountGuard) {
                text = QStringLiteral("---%");
                colour = TotalColour::Black;
            } else {
                const double r = (sum.cost + sum.todays) / sum.cost;
                text = (r >= 0 ? QLatin1Char('-') : QLatin1Char('+')) + f.percent(std::fabs(r));
                colour = r >= 0 ? TotalColour::Red : TotalColour::Green;
            }
        }
        list.totals[std::size_t(k)] = text;
        list.totalColours[std::size_t(k)] = colour;
    }
    // Left-padding makes the first total end at Total1End and the second at Total2End.
    list.totals[0] = blanks(Total1End - list.totals[0].size()) + list.totals[0];
    list.totals[1] = blanks(Total2End - list.totals[1].size()) + list.totals[1];
}

} // namespace

// Every kind marked "*" is valued with the quotes file, which summaryInfoLine notes. A kind with
// no text gives an empty string.
QString flexiItemText(int kind)
{
    switch (kind) {
    case FlexiLastPurchase: return tx("LastPurchase");
    case FlexiLastEntry: return tx("  Last Entry");
    case FlexiInvestment: return tx("  Investment");
    case FlexiTodaysQuote: return tx("Tdy'sQuote *");
    case FlexiTodaysValue: return tx("Tdy'sValue *");
    case FlexiValueDiff: return tx(" ValueDiff *");
    case FlexiValueDiffPercent: return tx("ValueDiff% *");
    default: return {};
    }
}

// Item k is the text of kind k, so a list index can be stored directly as a flexi choice.
QStringList flexiItems()
{
    QStringList items;
    for (int k = 0; k < FlexiKindCount; ++k)
        items << flexiItemText(k);
    return items;
}

// A path too long keeps its front and ends in "# ". The first heading is written even when blank
// if the second is not, so the second keeps its column.
QString summaryHeaderLine(const AppState& s)
{
    const QString& path = s.portfolio.filePath;
    QString line = path.size() > TitleFieldWidth - 1 ? path.left(TitleFieldWidth - 2) + QStringLiteral("# ")
                                                     : leftAligned(path, TitleFieldWidth);
    line += rightAligned(cutFront(tx("Shares"), SharesFieldWidth, SharesFieldWidth - 1), SharesFieldWidth);
    const QString unit = s.formats.currencySymbol() + tx("/Share") + QLatin1Char(' ');
    line += rightAligned(cutFront(unit, PriceFieldWidth, PriceFieldWidth - 1), PriceFieldWidth);
    const QString h1 = flexiItemText(s.summary.flexiChoice[0]);
    const QString h2 = flexiItemText(s.summary.flexiChoice[1]);
    if (!h2.trimmed().isEmpty())
        line += headingField(h1) + headingField(h2);
    else if (!h1.trimmed().isEmpty())
        line += headingField(h1);
    return line;
}

QString quotesFileNote(const AppState& s)
{
    const QFileInfo quotes(quotesFileName(s));
    if (quotes.exists())
        return tx(", *)Quotes file of ") + s.formats.dateTimeText(quotes.lastModified());
    return tx(", *)Quotes file not present");
}

// filterMask 1 or 2 names the one kind shown, and 3 adds nothing. A sort column above 1 is named,
// and the quotes note is added when either chosen kind needs quotes.
QString summaryInfoLine(const AppState& s)
{
    const SummarySettings& o = s.summary;
    const QFileInfo file(s.portfolio.filePath);
    QString line = file.exists() ? s.formats.dateTimeText(file.lastModified()) : QString();
    if (o.filterMask == 1)
        line += tx(", Incomplete Cards");
    else if (o.filterMask == 2)
        line += tx(", Complete Cards");
    if (o.sortColumn > 1)
        line += tx(", Sorted by Column") + signedNumber(o.sortColumn);
    if (o.flexiChoice[0] >= FlexiTodaysQuote || o.flexiChoice[1] >= FlexiTodaysQuote)
        line += quotesFileNote(s);
    return line;
}

SummaryList pv1(AppState& s)
{
    SummaryList list;
    SummarySettings& o = s.summary;
    const Formats& f = s.formats;
    Dialogs& dialogs = *s.dialogs;
    // A row carries fields up to its last non-zero kind. Kinds {0, 4} give two fields, the first
    // blank. A column not shown gets kind 0, and with it a blank field.
    const bool two = o.twoColumns();
    const int shownColumns = two ? 2 : 1;
    const std::array<int, 2> kind = o.flexiChoice;
    const bool showIncomplete = (o.filterMask & 1) != 0;
    const bool showComplete = (o.filterMask & 2) != 0;
    // Which flexi fields a row carries.
    const int rowFields = kind[1] != 0 ? 2 : (kind[0] != 0 ? 1 : 0);
    bool anyQuoteKind = false;
    bool linesAlways = false;
    bool linesIfIncomplete = false;
    // Only shown columns can ask for quotes. linesAlways and linesIfIncomplete decide when a
    // card's lines must be read, which costs far more than reading its head.
    for (int k = 0; k < 2; ++k) {
        anyQuoteKind = anyQuoteKind || (k < shownColumns && flexiNeedsQuotes(kind[k]));
        linesAlways = linesAlways || kind[k] == FlexiLastPurchase || kind[k] == FlexiLastEntry
            || kind[k] == FlexiValueDiff;
        linesIfIncomplete = linesIfIncomplete || kind[k] == FlexiInvestment;
    }
    std::array<ColumnSums, 2> sums {};
    WholePercentText progressText;

    try {
        BusyPointer busy(dialogs);
        list.headerLine = summaryHeaderLine(s);
        list.infoLine = summaryInfoLine(s);
        // Without an open portfolio the list holds only its two text lines: no rows and no totals.
        if (!s.portfolio.isOpen())
            return list;
        // No other program's change is seen half done.
        ReadLock lock(s, s.portfolio.filePath);

        // Reopened for reading under the lock; the value readLesatz gives is the last record the
        // walk may reach.
        reopenPortfolio(s, 'r');
        s.portfolio.lesatz = fileformat::readLesatz(s.file);
        const std::int32_t S = s.portfolio.segmentSize;
        const std::int32_t lesatz = s.portfolio.lesatz;
        const bool twoFormat = S == SegmentSize2;
        // Read once for the whole run.
        const QuotesTable* quotes = anyQuoteKind ? &s.quotes.table(quotesFileName(s)) : nullptr;
        const bool quotesExist = quotes && quotes->exists();
        QuotesHint quotesHint;

        // Heads past the end of the file hold nothing.
        const std::int64_t last
            = S > 0 ? std::min<std::int64_t>(lesatz, s.file.sizeBytes() / RecordFile::RecordSize) : 0;
        // At most a row a segment; growing the list instead would touch twice its memory.
        if (S > 0)
            list.rows.reserve(qsizetype(last / S));
        // Heads sit at records S, 2S, 3S and so on; p / S is the segment number the row keeps.
        for (std::int64_t p = S; S > 0 && p <= last; p += S) {
            // Set so that readCardTotals reads this card, and so that the progress handler can set
            // it to -1 to cancel.
            s.card.cardStart = std::int32_t(p);
            // Straight from the read window (a head is a record of its own).
            RecordFile::Record rec;
            std::memcpy(rec.data(), s.file.view(p, 1), rec.size());
            // Continuation segments belong to the card before them and give no row.
            if (rec[0] == fileformat::FreeMark) {
                ++list.freeSegments;
            } else if (rec[0] != fileformat::ContinuationMark) {
                const fileformat::SegmentHead head = fileformat::decodeHead(rec, twoFormat);
                const bool incomplete = head.shares != 0;
                if ((incomplete && showIncomplete) || (!incomplete && showComplete)) {
                    // Built at its final width, then made a string once.
                    RowBuffer row;
                    appendLeftAligned(row, head.title, TitleLength);
                    row.append(QLatin1Char(' '));
                    appendSharesField(row, f, head.shares);
                    appendPriceField(row, f, head.shares, head.price);

                    // readCardTotals fills s.card, which in turns the FlexiRow below points at.
                    if (linesAlways || (linesIfIncomplete && incomplete)) {
                        readCardTotals(s, earliestDate(), latestDate(), CardText::FiguresOnly);
                    }
                    const CurrentCard& card = s.card;
                    // One look-up serves both columns.
                    std::optional<Quote> quote;
                    // The title bytes come straight from the record. The hint is passed between
                    // look-ups, which arrive in file order.
                    if (quotesExist)
                        quote = quotes->lookupBytes(
                            QByteArray::fromRawData(reinterpret_cast<const char*>(rec.data()), TitleLength),
                            &quotesHint);

                    // Every shown column adds to its sums; a row carries the fields up to its last kind.
                    // Only kind 0 (nothing) is shown without a field of its own.
                    const FlexiRow in {f, head, incomplete, card, quotesExist, quote};
                    for (int k = 0; k < rowFields; ++k)
                        appendFlexiField(row, k < shownColumns ? kind[k] : 0, in, sums[std::size_t(k)]);
                    list.rows.append({row.toString(), std::int32_t(p / S)});
                }
            }
            // With S = 4, lesatz = 100 and p = 48, done is 52/100 = 0.52; it is capped at 1 for
            // the last segment.
            const double done = std::min(1.0, double(p + S) / double(lesatz));
            dialogs.progress(done, progressText.of(f, done));
            // After a cancel, the rows so far are returned unsorted and without totals.
            if (s.card.cardStart == -1) {
                list.cancelled = true;
                break;
            }
        }

        // The selection is kept within the rows; with no rows it becomes -1.
        if (o.selectedRow >= list.rows.size())
            o.selectedRow = int(list.rows.size()) - 1;
        if (list.cancelled)
            return list;

        dialogs.progressWithText(1.0, tx("100%, sorting list ..."));
        // Columns 1 to TitleLength sort by text and columns from 28 by number; columns in between
        // leave the file order.
        if (o.sortColumn >= 1 && o.sortColumn <= TitleLength)
            sortByText(list.rows, o.sortColumn, f.locale());
        else if (o.sortColumn >= 28)
            sortByNumber(list.rows, o.sortColumn, o.flexiChoice, f);
        list.selectedRow = o.selectedRow >= 0 && !list.rows.isEmpty() ? o.selectedRow : -1;

        columnTotals(list, kind, sums, shownColumns, f);
    } catch (const NuvexError& e) {
        // On an error the saved window size and state are cleared and the list is marked failed.
        // Rows built before the error stay in it.
        dialogs.message(errorMessage(QStringLiteral("Sub_pv1:  Error"), e), Icon::Exclamation);
        o.savedHeight = 0;
        o.savedWidth = 0;
        o.savedWindowState = 0;
        list.failed = true;
    }
    return list;
}

void sortByText(QList<SummaryRow>& rows, int column, const QLocale& locale)
{
    // Only the first row's length is checked; rows shorter than the title give no sort.
    if (rows.isEmpty() || rows.first().text.size() < TitleLength)
        return;
    column = std::clamp(column, 1, TitleLength);
    // Rows compared by the collator stop at the first difference; a sort key would weigh every
    // character of every row.
    std::vector<QString> rotated;
    if (column > 1) {
        rotated.reserve(std::size_t(rows.size()));
        for (const SummaryRow& r : rows) {
            const QString& t = r.text;
            // The key starts at the chosen column and wraps around the title, then the rest of the
            // row follows. Column 3 on "ABCDE" gives "CDEAB" followed by the fields.
            rotated.push_back(t.mid(column - 1, TitleLength - column + 1) + t.left(column - 1) + t.mid(TitleLength));
        }
    }
    const auto key = [&](int i) -> const QString& {
        return column > 1 ? rotated[std::size_t(i)] : rows.at(i).text;
    };
    // Plain ASCII rows in a locale that orders them as the root order does are compared without
    // the collator, which is built (and its tables loaded) only for the rows that need it.
    std::vector<char> plainRow(std::size_t(rows.size()), 0);
    if (collatesAsciiAsRoot(locale))
        for (int i = 0; i < rows.size(); ++i)
            plainRow[std::size_t(i)] = plainCollationText(key(i));
    std::optional<QCollator> collator;
    const auto before = [&](int a, int b) {
        if (plainRow[std::size_t(a)] && plainRow[std::size_t(b)])
            if (const std::optional<bool> plainOrder = plainCollatesBefore(key(a), key(b)))
                return *plainOrder;
        if (!collator) {
            collator.emplace(locale);
            collator->setCaseSensitivity(Qt::CaseInsensitive);
        }
        return collator->compare(key(a), key(b)) < 0;
    };
    // A list kept in title order (the usual case) needs one comparison per row to be known as
    // sorted; the stable sort would leave it as it is.
    bool sorted = true;
    // This takes n-1 comparisons. Equal neighbours count as sorted, which matches what stable_sort
    // would leave.
    for (int i = 1; i < rows.size() && sorted; ++i)
        sorted = !before(i, i - 1);
    if (sorted)
        return;
    std::vector<int> order(std::size_t(rows.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), before);
    QList<SummaryRow> inOrder;
    inOrder.reserve(rows.size());
    for (int i : order)
        inOrder.append(std::move(rows[i]));
    rows = std::move(inOrder);
}

float sortKeyValue(const QString& excerpt, int width, bool dateColumn, const Formats& formats)
{
    // Brackets and "%" become blanks so that the number parses. A "#" in the first half becomes 9
    // and in the second half 0, so " #12345" reads as " 912345" (large) and "1234567890#" as
    // "12345678900".
    QString t = excerpt.left(width);
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char('[') || c == QLatin1Char(']') || c == QLatin1Char('%'))
            t[i] = QLatin1Char(' ');
        else if (c == QLatin1Char('#'))
            t[i] = double(i + 1) < double(width) / 2 ? QLatin1Char('9') : QLatin1Char('0');
    }
    if (dateColumn) {
        const auto d = formats.parseDate(t);
        // Dates sort by serial day number; text that does not parse as a date gives 0.
        return d ? float(serialDay(*d)) : 0.0f;
    }
    const auto v = formats.parseNumber(t);
    if (!v)
        return 0;
    const float key = float(*v);
    return std::isfinite(key) ? key : 0.0f;
}

void sortByNumber(
    QList<SummaryRow>& rows, int column, const std::array<int, 2>& flexiChoice, const Formats& formats)
{
    // Column 28 is the shares field and column 34 the price without its trailing column. Columns
    // 46 and 59 are the flexi fields, read as dates for the two date kinds.
    int width = FlexiFieldWidth;
    bool dates = false;
    if (column == 28) {
        width = SharesFieldWidth;
    } else if (column == 34) {
        width = PriceFieldWidth - 1;
    } else {
        const int kind = column == 46 ? flexiChoice[0] : column == 59 ? flexiChoice[1] : FlexiNone;
        dates = kind == FlexiLastPurchase || kind == FlexiLastEntry;
    }
    std::vector<float> keys;
    keys.reserve(std::size_t(rows.size()));
    for (const SummaryRow& r : rows)
        keys.push_back(sortKeyValue(r.text.mid(column - 1, width), width, dates, formats));
    QList<SummaryRow> sorted;
    sorted.reserve(rows.size());
    // exchangeSortOrder gives the descending order the exchange sort gives, equal keys included.
    for (int i : exchangeSortOrder(keys))
        sorted.append(std::move(rows[i]));
    rows = std::move(sorted);
}

int normaliseSortColumn(const QString& text, bool twoColumns, const Formats& formats)
{
    int c = 1;
    if (const auto v = formats.parseNumber(text)) {
        // Halves go to the even neighbour.
        double rounded = std::floor(*v);
        const double frac = *v - rounded;
        if (frac > 0.5 || (frac == 0.5 && std::fmod(rounded, 2.0) != 0))
            rounded += 1;
        c = rounded >= -32768 && rounded <= 32767 ? int(rounded) : 1;
    }
    // Columns inside a field map to the field's start, so 50 gives 46. Separator columns 27 and
    // 45, columns from 72, and 59 to 71 without a second column all give 1.
    if (c >= 72)
        c = 1;
    else if (c >= 59 && c <= 71)
        c = twoColumns ? 59 : 1;
    else if (c >= 46 && c <= 58)
        c = 46;
    else if (c == 45)
        c = 1;
    else if (c >= 34 && c <= 44)
        c = 34;
    else if (c >= 28 && c <= 33)
        c = 28;
    else if (c == 27)
        c = 1;
    else if (c < 1)
        c = 1;
    return c;
}

// The text is version/rows/segments/current/free. A card at segment 12 with 2 continuation
// segments gives " 12- 14", with "." added for the wide layout. Reading it sets s.card to the
// selected card.
QString summaryFileInfo(AppState& s, const SummaryList& list, int selectedRow)
{
    const std::int32_t S = s.portfolio.segmentSize;
    QString current;
    if (selectedRow >= 0 && selectedRow < list.rows.size()) {
        const std::int32_t segment = list.rows[selectedRow].segment;
        current = signedNumber(segment);
        if (S > 0) {
            s.card.cardStart = segment * S;
            readCard(s);
            if (s.card.contSegments > 0)
                current += QLatin1Char('-') + signedNumber(qint64(segment) + s.card.contSegments);
            if (S == SegmentSize2 && s.card.wideQtyLayout)
                current += QLatin1Char('.');
        }
    }
    const QLatin1Char slash('/');
    return s.portfolio.fileVersion + slash + signedNumber(list.rows.size()) + slash
        + signedNumber(S > 0 ? s.portfolio.lesatz / S : 0) + slash + current + slash
        + signedNumber(list.freeSegments);
}

QString summaryClipboardText(const SummaryList& list)
{
    const QString crlf = QStringLiteral("\r\n");
    // Only a size estimate for reserve; the text is built the same way whatever it comes to.
    qsizetype size = list.infoLine.size() + list.headerLine.size() + 8 + 2 * FlexiFieldWidth
        + list.totals[0].size();
    for (const SummaryRow& r : list.rows)
        size += r.text.size() + 2;
    QString t;
    t.reserve(size);
    // Lines end in CR LF, with an empty line after the header and another before the totals.
    t += list.infoLine + crlf + list.headerLine + crlf + crlf;
    for (const SummaryRow& r : list.rows)
        t += r.text + crlf;
    t += crlf + summaryTotalsLine(list);
    return t;
}

QString summaryTotalsLine(const SummaryList& list)
{
    // The second total's last FlexiFieldWidth characters carry its own column, and they are
    // appended after the first total.
    return list.totals[0] + list.totals[1].right(FlexiFieldWidth);
}

std::optional<QString> summaryPrintTotals(const SummaryList& list)
{
    // Totals that are all blanks are left out: with both blank there is no totals line to print.
    if (list.totals[1] != blanks(Total2End))
        return list.totals[0] + list.totals[1].right(FlexiFieldWidth);
    if (list.totals[0] != blanks(Total1End))
        return list.totals[0];
    return std::nullopt;
}

QString summaryWindowTitle(const AppState& s)
{
    return tx("Nuvex-Portfolio Summary - ") + s.portfolio.filePath;
}

QString summaryRuler(bool twoColumns)
{
    // The ruler marks the columns 28, 34, 46 and 59 that normaliseSortColumn maps sort columns
    // onto.
    return twoColumns
        ? QStringLiteral("1---5----10---15---20---25_28>>>>34>>>>>>>>>_46>>>>>>>>>>>59>>>>>>>>>>>_")
        : QStringLiteral("1---5----10---15---20---25_28>>>>34>>>>>>>>>_46>>>>>>>>>>>_");
}

void setSummaryFilter(SummarySettings& o, int bit, bool on)
{
    // Bit 0 is the incomplete cards (mask 1) and any other bit the complete ones (mask 2). The
    // selection goes back to the first row.
    const int mask = bit == 0 ? 1 : 2;
    o.filterMask = on ? (o.filterMask | mask) : (o.filterMask & ~mask);
    o.selectedRow = 0;
}

void applySummaryFontSize(SummarySettings& o, float size)
{
    // Any size other than TwoColumnSize means one column, and the second flexi choice is then
    // cleared.
    o.listFontSize = size == SummarySettings::TwoColumnSize ? SummarySettings::TwoColumnSize
                                                            : SummarySettings::OneColumnSize;
    if (!o.twoColumns())
        o.flexiChoice[1] = 0;
}

void toggleSummaryExpansion(SummarySettings& o)
{
    applySummaryFontSize(o, o.twoColumns() ? SummarySettings::OneColumnSize : SummarySettings::TwoColumnSize);
}

void resetSummaryOnClose(SummarySettings& o)
{
    // Both filters on, first row, sort by title start, and no saved window size or state.
    o.filterMask = 3;
    o.selectedRow = 0;
    o.sortColumn = 1;
    o.savedHeight = 0;
    o.savedWidth = 0;
    o.savedWindowState = 0;
}

} // namespace nuvex
