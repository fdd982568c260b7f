// Building the summary list: row layout, flexi columns, filters, totals, info and header lines.
#include "SummaryFixture.h"

#include "core/summary/Summary.h"

#include <QDir>

using namespace nuvex;
using namespace nuvex::test;

namespace {

// Cards whose cached head values need cutting in every field.
FileBuilder layoutFile()
{
    // Card heads chosen to fill or overflow each field: a 26-character title, seven-digit shares,
    // and average prices from 11 to 13 characters. Cards with 0 shares are complete.
    return FileBuilder::format3()
        .card({"Alpha AG", 100, -25.3f}, {purchase(100, 1, 3, 2005, -2530)})
        .card({"Beta Corp", 0, 412.5f}, {})
        .card({"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 1234567, -123456789.5f}, {})
        .card({"Half", 12.5f, -8}, {})
        .card({"Exact fit", 0, 1234567.5f}, {})
        .card({"Cut balance", 0, -98765432}, {})
        .card({"Wide price", 1, -1234567.5f}, {});
}

// Each row is the title in 26 columns, a space, shares to column 33, the price per share to column
// 44, and column 45 blank. A field too wide is cut and ends in '#'. Complete cards show the price
// in brackets, the closing one in column 45, and it is lost when the value is cut.
TEST_F(SummaryTest, RowsAreFixedFieldsCutAndMarkedWhenTooWide)
{
    open(layoutFile());
    const SummaryList list = pv1(state);
    ASSERT_FALSE(list.failed);
    // Rows are sorted by title, so the third card comes first.
    EXPECT_EQ(texts(list),
        QStringList({
            qs("ABCDEFGHIJKLMNOPQRSTUVWXYZ 12345#-123456790# "),
            qs("Alpha AG                      100     -25.30 "),
            qs("Beta Corp                            [412.50]"),
            qs("Cut balance                      [-98765430# "),
            qs("Exact fit                        [1234567.50]"),
            qs("Half                         12.5      -8.00 "),
            qs("Wide price                      1-1234567.50 "),
        }));
    // Each row remembers its card: first segment head / segment size.
    ASSERT_EQ(list.rows.size(), 7);
    // Each card here has one segment, so the k-th card's row points to segment k.
    EXPECT_EQ(list.rows[0].segment, 3);
    EXPECT_EQ(list.rows[1].segment, 1);
    EXPECT_EQ(list.rows[6].segment, 7);
    // Without a flexi column there are no totals.
    EXPECT_EQ(list.totals[0], QString(58, QLatin1Char(' ')));
    EXPECT_EQ(list.totals[1], QString(71, QLatin1Char(' ')));
}

// Only the decimal sign changes; widths, cuts and marks stay the same.
TEST_F(GermanSummaryTest, RowsUseTheRegionalDecimalSeparator)
{
    open(layoutFile());
    const SummaryList list = pv1(state);
    EXPECT_EQ(texts(list),
        QStringList({
            qs("ABCDEFGHIJKLMNOPQRSTUVWXYZ 12345#-123456790# "),
            qs("Alpha AG                      100     -25,30 "),
            qs("Beta Corp                            [412,50]"),
            qs("Cut balance                      [-98765430# "),
            qs("Exact fit                        [1234567,50]"),
            qs("Half                         12,5      -8,00 "),
            qs("Wide price                      1-1234567,50 "),
        }));
}

// Narrow and wide format-2 card heads give the same rows as format 3.
TEST_F(SummaryTest, NarrowTwoFormatHeadsAreRead)
{
    open(FileBuilder::format2("2.10")
             .card({"Old narrow", 30, -12.5f}, {purchase(30, 1, 2, 1999, -375)}, Layout::Narrow)
             .card({"Old wide", 2.5f, -4}, {purchase(2.5f, 1, 2, 1999, -10)}, Layout::Wide));
    const SummaryList list = pv1(state);
    EXPECT_EQ(texts(list),
        QStringList({
            qs("Old narrow                     30     -12.50 "),
            qs("Old wide                      2.5      -4.00 "),
        }));
}

// Cards for the flexi columns; the quotes file lists Alpha (with an exchange factor), Beta and
// Epsilon.
FileBuilder flexiFile()
{
    // The arguments of purchase and the others run shares, day, month, year, amount. Beta sold all
    // its shares and Foxtrot only carries a balance, so both are complete. Epsilon holds -5
    // shares.
    return FileBuilder::format3()
        .card({"Alpha AG", 100, -24.8f}, {purchase(100, 1, 3, 2005, -2500), divFee(100, 15, 6, 2006, 20)})
        .card({"Beta Corp", 0, 412.5f}, {purchase(10, 1, 2, 2004, -1000), sale(10, 1, 6, 2006, 1412.5f)})
        .card({"Gamma", 40, -100}, {purchase(40, 2, 1, 2007, -4000)})
        .card({"Epsilon", -5, -100}, {sale(5, 1, 1, 2009, 500)})
        .card({"Foxtrot", 0, 150}, {carryOver(150)});
}

// Gamma and Foxtrot get no quote line.
class SummaryFlexi : public SummaryTest {
protected:
    void SetUp() override
    {
        // The flexi file is opened before the quotes are written; no step between them reads the
        // quotes.
        open(flexiFile());
        writeQuotes({{"Alpha AG", "20", "1.5"}, {"Beta Corp", "50"}, {"Epsilon", "110"}});
    }
};

// A worked example for each flexi kind with the cards above.
TEST_F(SummaryFlexi, EachKindShowsItsValueAndTotal)
{
    const struct {
        int kind;
        QStringList fields; // Alpha, Beta, Epsilon, Foxtrot, Gamma (sorted by title)
        QString total;
        // Green for a total of 0 or more and for kinds with no total, red for a negative total.
        TotalColour colour;
    } rows[] = {
        {FlexiLastPurchase, {qs("3/1/2005"), qs(""), qs(""), qs(""), qs("1/2/2007")}, qs(""),
            TotalColour::Green},
        {FlexiLastEntry, {qs("6/15/2006"), qs("6/1/2006"), qs("1/1/2009"), qs(""), qs("1/2/2007")}, qs(""),
            TotalColour::Green},
        {FlexiInvestment, {qs("-2480.00"), qs(""), qs("500.00"), qs(""), qs("-4000.00")}, qs("-5980.00"),
            TotalColour::Red},
        {FlexiTodaysQuote, {qs("30.00"), qs(""), qs("110.00"), qs(""), qs("-")}, qs(""), TotalColour::Green},
        // Complete cards are blanked, quote or not.
        {FlexiTodaysValue, {qs("3000.00"), qs(""), qs("-550.00"), qs(""), qs("-")}, qs("2450.00"),
            TotalColour::Green},
        // The blanked complete card with a quote still adds its balance (412.50).
        {FlexiValueDiff, {qs("520.00"), qs(""), qs("-50.00"), qs(""), qs("-")}, qs("882.50"),
            TotalColour::Green},
        {FlexiValueDiffPercent, {qs("+20.97%"), qs(""), qs("+10.00%"), qs(""), qs("-")}, qs("+23.74%"),
            TotalColour::Green},
    };
    // The rows use the Alpha figures. Its investment of -2480 is -2500 bought plus 20 from the
    // dividend. Its quote is 20 × 1.5 = 30 and its value 100 × 30 = 3000, a gain of 520, which is
    // 20.97% of 2480. Epsilon: -5 × 110 = -550 against 500 gives -50.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.kind);
        setFlexi(r.kind);
        const SummaryList list = pv1(state);
        ASSERT_FALSE(list.failed);
        ASSERT_EQ(titles(list),
            QStringList({qs("Alpha AG"), qs("Beta Corp"), qs("Epsilon"), qs("Foxtrot"), qs("Gamma")}));
        QStringList fields;
        for (const SummaryRow& row : list.rows) {
            // With one flexi column each row is 58 characters: 45 fixed, then one 13-column field.
            EXPECT_EQ(row.text.size(), 58) << row.text.toStdString();
            fields << field(row, 0);
        }
        EXPECT_EQ(fields, r.fields);
        EXPECT_EQ(list.totals[0].size(), 58);
        EXPECT_EQ(list.totals[0].trimmed(), r.total);
        EXPECT_EQ(list.totalColours[0], r.colour);
    }
}

// Column 1 empty and column 2 chosen: the row leaves 13 blank columns and puts the value at
// columns 59 to 71.
TEST_F(SummaryFlexi, SecondColumnStandsAtPosition59AndTotalsUnderIt)
{
    setFlexi(FlexiNone, FlexiTodaysValue);
    const SummaryList list = pv1(state);
    ASSERT_FALSE(list.rows.isEmpty());
    EXPECT_EQ(
        list.rows[0].text, qs("Alpha AG                      100     -24.80                    3000.00"));
    EXPECT_EQ(list.totals[0], QString(58, QLatin1Char(' ')));
    // The total of 3000 and -550 stands under the second column, ending at column 71.
    EXPECT_EQ(list.totals[1], QString(64, QLatin1Char(' ')) + qs("2450.00"));
    // The '*' in a heading marks a kind that needs the quotes file.
    EXPECT_EQ(list.headerLine.right(26), QString(13, QLatin1Char(' ')) + qs(" Tdy'sValue *"));

    // Two columns offered, only the first chosen: one flexi field per row.
    setFlexi(FlexiInvestment, FlexiNone);
    const SummaryList one = pv1(state);
    ASSERT_FALSE(one.rows.isEmpty());
    EXPECT_EQ(one.rows[0].text, qs("Alpha AG                      100     -24.80      -2480.00"));
}

// Without a quotes file every field is "-", the info line says so, and no total is formed.
TEST_F(SummaryFlexi, MissingQuotesFileGivesDashesEverywhere)
{
    ASSERT_TRUE(QFile::remove(quotesPath));
    setFlexi(FlexiTodaysQuote);
    const SummaryList list = pv1(state);
    QStringList fields;
    for (const SummaryRow& row : list.rows)
        fields << row.text.mid(45);
    // A dash right-aligned in the 13-column field.
    const QString dash = QString(12, QLatin1Char(' ')) + QLatin1Char('-');
    EXPECT_EQ(fields, QStringList({dash, dash, dash, dash, dash}));
    EXPECT_TRUE(list.infoLine.endsWith(qs(", *)Quotes file not present"))) << list.infoLine.toStdString();
    EXPECT_EQ(list.totals[0], QString(58, QLatin1Char(' ')));
}

// filterMask bits: 1 selects the incomplete cards, 2 the complete ones; 3 gives all and 0 none.
TEST_F(SummaryFlexi, FilterChoosesIncompleteOrCompleteCards)
{
    const struct {
        int mask;
        QStringList titles;
    } rows[] = {
        {1, {qs("Alpha AG"), qs("Epsilon"), qs("Gamma")}},
        {2, {qs("Beta Corp"), qs("Foxtrot")}},
        {3, {qs("Alpha AG"), qs("Beta Corp"), qs("Epsilon"), qs("Foxtrot"), qs("Gamma")}},
        {0, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.mask);
        state.summary.filterMask = r.mask;
        EXPECT_EQ(titles(pv1(state)), r.titles);
    }
}

// Each addition to a running total is rounded to cents, so the total is the sum of the shown values.
TEST_F(SummaryTest, RunningTotalsAreRoundedAfterEveryAddition)
{
    // 3 x 0.335 = 1.005 shows as 1.01; with the balance of -3 as -2.00 (-1.995).
    open(FileBuilder::format3()
             .card({"A", 3, -1}, {purchase(3, 1, 1, 2001, -3)})
             .card({"B", 3, -1}, {purchase(3, 1, 1, 2001, -3)}));
    // 0.335 × 3 = 1.005, which shows as 1.01.
    writeQuotes({{"A", "0.335"}, {"B", "0.335"}});
    const struct {
        int kind;
        QString field;
        QString total; // unrounded sums would give 2.01 and -3.99
    } rows[] = {
        {FlexiTodaysValue, qs("1.01"), qs("2.02")},
        {FlexiValueDiff, qs("-2.00"), qs("-4.00")},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.kind);
        setFlexi(r.kind);
        const SummaryList list = pv1(state);
        ASSERT_EQ(titles(list), QStringList({qs("A"), qs("B")}));
        EXPECT_EQ(field(list.rows[0], 0), r.field);
        EXPECT_EQ(field(list.rows[1], 0), r.field);
        EXPECT_EQ(list.totals[0].trimmed(), r.total);
    }
}

// Kind 7 with one card of 10 shares at the cached average price and the quote.
TEST_F(SummaryTest, ValueDiffPercentSignsAndTotal)
{
    // 10 shares at -100 means 1000 invested. A quote of 120 gives +20%, one of 80 gives -20%. An
    // equal quote shows "-0.00%" in red, and a card with no average price has no base and shows
    // "---%" in black.
    const struct {
        float avg;
        const char* quote;
        QString text;
        QString total;
        TotalColour colour;
    } rows[] = {
        {-100, "120", qs("+20.00%"), qs("+20.00%"), TotalColour::Green},
        {-100, "80", qs("-20.00%"), qs("-20.00%"), TotalColour::Red},
        {-100, "100", qs("-0.00%"), qs("-0.00%"), TotalColour::Red},
        {0, "50", qs("---%"), qs("---%"), TotalColour::Black},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.quote);
        // A new portfolio for each row, so its head has the row's average price.
        open(FileBuilder::format3().card({"Kappa", 10, r.avg}, {}));
        writeQuotes({{"Kappa", r.quote}});
        setFlexi(FlexiValueDiffPercent);
        const SummaryList list = pv1(state);
        ASSERT_EQ(list.rows.size(), 1);
        // The text is right-aligned in the 13 columns from column 46.
        EXPECT_EQ(list.rows[0].text.mid(45), QString(13 - r.text.size(), QLatin1Char(' ')) + r.text);
        EXPECT_EQ(list.totals[0].trimmed(), r.total);
        EXPECT_EQ(list.totalColours[0], r.colour);
        // Closed, so the next row's open starts fresh.
        closePortfolio(state);
    }
}

// Sorted, the rows are Big, Giant and Huge loss, and Giant has no quote.
TEST_F(SummaryTest, WideValuesInFlexiFieldsAreCutAndMarked)
{
    open(FileBuilder::format3()
             .card({"Big", 1000000, -0.5f}, {purchase(1000000, 1, 1, 2001, -98765432)})
             .card({"Huge loss", 1, -1}, {purchase(1, 1, 1, 2001, -1)})
             .card({"Giant", 1, -1}, {purchase(1, 1, 1, 2001, -1e11f)}));
    // Big's quote makes a value far too wide for 13 columns; Huge loss's tiny quote makes a
    // near-total loss.
    writeQuotes({{"Big", "49999999.5"}, {"Huge loss", "0.0001"}});
    // Quote times shares: 49999999500000.00 is 17 characters.
    setFlexi(FlexiTodaysValue, FlexiInvestment);
    SummaryList list = pv1(state);
    ASSERT_EQ(list.rows.size(), 3);
    // A value too wide keeps its trailing digits behind a leading '#', while the investment here
    // just fits.
    EXPECT_EQ(list.rows[0].text.mid(45), qs(" #99500000.00") + qs(" -98765430.00"));
    // An investment too wide for its column keeps its leading digits and is marked.
    EXPECT_EQ(list.rows[1].text.mid(45), qs("            -") + qs("-10000000000#"));
    // Kind 7: the percentage of (p + q) / p with p = -0.5, 9999999800.00%, is cut after the sign.
    setFlexi(FlexiValueDiffPercent);
    list = pv1(state);
    EXPECT_EQ(list.rows[0].text.mid(45), qs("+9999999800.#"));
    // 1 share at 0.0001 against 1 invested: -99.99%.
    EXPECT_EQ(list.rows[2].text.mid(45), qs("      -99.99%"));
}

// The header is the portfolio path in 26 columns, then the shares and per-share headings with the
// currency symbol, then the headings of the chosen flexi columns.
TEST_F(SummaryTest, HeaderLineFields)
{
    const QString p26 = qs("/data/folder/portfolio.nvx"); // 26 characters
    const QString p30 = qs("/data/folders/my-portfolio.nvx"); // 30 characters
    ASSERT_EQ(p26.size(), 26);
    ASSERT_EQ(p30.size(), 30);
    // Set directly, so the headings do not depend on the machine's locale.
    state.formats.setCurrencySymbol(qs("$"));
    const struct {
        QString path;
        int k1, k2;
        QString line;
    } rows[] = {
        {p26, 0, -1, qs("/data/folder/portfolio.nvx Shares    $/Share ")},
        {p30, 0, -1, qs("/data/folders/my-portfoli# Shares    $/Share ")},
        {p26, 3, -1, qs("/data/folder/portfolio.nvx Shares    $/Share    Investment")},
        {p26, 0, 7, qs("/data/folder/portfolio.nvx Shares    $/Share               ValueDiff% *")},
        {p26, 4, 1, qs("/data/folder/portfolio.nvx Shares    $/Share  Tdy'sQuote * LastPurchase")},
    };
    // A path of 30 characters is cut to 25 plus '#'. Kind 3 gives one heading; with k1 0 and k2 7
    // the first field is left blank.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.line.toStdString());
        state.portfolio.filePath = r.path;
        setFlexi(r.k1, r.k2);
        EXPECT_EQ(summaryHeaderLine(state), r.line);
    }
    // A long currency symbol keeps the end of the heading.
    state.formats.setCurrencySymbol(qs("SFr.Sfr"));
    setFlexi(0);
    // A heading too long for its field loses its front: the cut keeps the end and starts with '#'.
    EXPECT_EQ(summaryHeaderLine(state).mid(33), qs("#.Sfr/Share "));
}

TEST_F(GermanSummaryTest, HeaderAndFlexiItemsInGerman)
{
    state.formats.setCurrencySymbol(qs("€"));
    state.portfolio.filePath = qs("/d/p.nvx");
    setFlexi(FlexiLastEntry, FlexiValueDiff);
    EXPECT_EQ(summaryHeaderLine(state),
        qs("/d/p.nvx                    Stück    €/Stück  Letzte Zeile   Wertdiff *"));
    // Index 0, the empty entry, means no column; the entries with '*' need quotes.
    EXPECT_EQ(flexiItems(),
        QStringList({qs(""), qs("Letzter Kauf"), qs("Letzte Zeile"), qs(" Investition"), qs(" Tageskurs *"),
            qs(" Tageswert *"), qs("  Wertdiff *"), qs(" Wertdiff% *")}));
    EXPECT_EQ(summaryWindowTitle(state), qs("Nuvex-Portfolio-Übersicht - /d/p.nvx"));
}

// The info line starts with the portfolio's modification time. Filter and sort column are named
// only when they differ from all cards and column 1, and the quotes file only for kinds that need
// it.
TEST_F(SummaryTest, InfoLineNamesFilterSortColumnAndQuotesFile)
{
    open(FileBuilder::format3().card({"Alpha AG", 1, -1}, {}));
    const QString fileTime = state.formats.dateTimeText(QDateTime(QDate(2026, 12, 1), QTime(9, 5, 7)));
    setModified(pf, QDateTime(QDate(2026, 12, 1), QTime(9, 5, 7)));
    const QString quotesTime = state.formats.dateTimeText(QDateTime(QDate(2026, 12, 13), QTime(8, 0, 0)));
    // Checks the US date and time form the tails below are joined to.
    EXPECT_EQ(fileTime, qs("12/1/2026 9:05:07 AM"));

    const struct {
        int mask;
        int sort;
        int kind;
        bool quotes;
        QString tail;
    } rows[] = {
        {3, 1, 0, true, qs("")},
        {0, 1, 0, true, qs("")},
        {1, 34, 0, false, qs(", Incomplete Cards, Sorted by Column 34")},
        {2, 2, 5, true, qs(", Complete Cards, Sorted by Column 2, *)Quotes file of ") + quotesTime},
        {3, 1, 7, false, qs(", *)Quotes file not present")},
        // Kinds that need no quotes say nothing about the file.
        {3, 1, 3, true, qs("")},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.tail.toStdString());
        // Each row starts without a quotes file and writes one, with a fixed time, only when it
        // asks for quotes.
        QFile::remove(quotesPath);
        if (r.quotes) {
            writeQuotes({{"Alpha AG", "1"}});
            setModified(quotesPath, QDateTime(QDate(2026, 12, 13), QTime(8, 0, 0)));
        }
        state.summary.filterMask = r.mask;
        state.summary.sortColumn = r.sort;
        setFlexi(r.kind);
        EXPECT_EQ(pv1(state).infoLine, fileTime + r.tail);
    }
}

// German wording for filter, sort column and quotes file, with day-first dates.
TEST_F(GermanSummaryTest, InfoLineInGerman)
{
    open(FileBuilder::format3().card({"Alpha AG", 1, -1}, {}));
    const QDateTime when(QDate(2026, 12, 1), QTime(9, 5, 7));
    setModified(pf, when);
    writeQuotes({{"Alpha AG", "1"}});
    setModified(quotesPath, when);
    state.summary.filterMask = 1;
    state.summary.sortColumn = 28;
    setFlexi(FlexiTodaysQuote);
    const QString t = state.formats.dateTimeText(when);
    EXPECT_TRUE(t.startsWith(qs("01.12.2026 "))) << t.toStdString();
    EXPECT_EQ(
        pv1(state).infoLine, t + qs(", nicht-abgeschl. Karten, sortiert n. Sp. 28, *)Kursdatei vom ") + t);
    QFile::remove(quotesPath);
    state.summary.filterMask = 2;
    EXPECT_EQ(
        pv1(state).infoLine, t + qs(", abgeschl. Karten, sortiert n. Sp. 28, *)Kursdatei nicht vorhanden"));
}

// German dates and decimal commas in both flexi columns and in the total.
TEST_F(GermanSummaryTest, FlexiValuesUseRegionalDatesAndNumbers)
{
    open(flexiFile());
    writeQuotes({{"Alpha AG", "20", "1.5"}});
    setFlexi(FlexiLastPurchase, FlexiValueDiffPercent);
    const SummaryList list = pv1(state);
    ASSERT_FALSE(list.rows.isEmpty());
    EXPECT_EQ(
        list.rows[0].text, qs("Alpha AG                      100     -24,80    01.03.2005      +20,97%"));
    EXPECT_EQ(list.totals[1].trimmed(), qs("+20,97%"));
}

// The remembered row is kept while the list is long enough, becomes the last row past the end, and
// becomes -1 (none) when the list is empty; -1 stays -1.
TEST_F(SummaryTest, SelectedRowFollowsTheListLength)
{
    open(FileBuilder::format3().card({"A", 1, -1}, {}).card({"B", 1, -1}, {}).card({"C", 0, 1}, {}));
    const struct {
        int mask;
        int remembered;
        int selected;
    } rows[] = {
        {3, 1, 1}, {3, 5, 2}, // beyond the end: the last row
        {1, 5, 1}, {3, -1, -1}, // none selected stays none
        {2, 0, 0}, {0, 0, -1}, // empty list
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.mask << "/" << r.remembered);
        state.summary.filterMask = r.mask;
        state.summary.selectedRow = r.remembered;
        const SummaryList list = pv1(state);
        EXPECT_EQ(list.selectedRow, r.selected);
        EXPECT_EQ(list.hasSelection(), r.selected >= 0);
    }
}

// An empty portfolio still has a header, but no rows, no selection and no printed totals.
TEST_F(SummaryTest, EmptyFileGivesHeaderButNoRowsOrTotals)
{
    open(FileBuilder::format3());
    setFlexi(FlexiInvestment);
    const SummaryList list = pv1(state);
    EXPECT_FALSE(list.failed);
    EXPECT_TRUE(list.rows.isEmpty());
    EXPECT_FALSE(list.hasSelection());
    EXPECT_FALSE(list.headerLine.isEmpty());
    EXPECT_EQ(summaryPrintTotals(list), std::nullopt);
}

// The free segment and Long's second segment give no rows, but the continuation is read for Long's
// values.
TEST_F(SummaryTest, FreeAndContinuationSegmentsAreSkipped)
{
    std::vector<Slot> many;
    for (int i = 1; i <= 20; ++i)
        many.push_back(purchase(1, i, 1, 2001, -1));
    // Segments: First at 1, the free one at 2, Long at 3 and 4, and Last at 5.
    open(FileBuilder::format3()
             .card({"First", 1, -1}, {})
             .freeSegment()
             .card({"Long", 20, -1}, many)
             .card({"Last", 1, -1}, {}));
    setFlexi(FlexiLastEntry);
    const SummaryList list = pv1(state);
    EXPECT_EQ(titles(list), QStringList({qs("First"), qs("Last"), qs("Long")}));
    ASSERT_EQ(list.rows.size(), 3);
    EXPECT_EQ(list.rows[1].segment, 5);
    EXPECT_EQ(list.rows[2].segment, 3);
    // Long's last entry, the 20th, lies in its continuation segment.
    EXPECT_EQ(field(list.rows[2], 0), qs("1/20/2001"));
    EXPECT_EQ(list.freeSegments, 1);
}

// A card with more chained segments than allowed makes pv1 fail with its own error and reset its
// state.
TEST_F(SummaryTest, ReadErrorEndsTheRunWithItsMessage)
{
    // Six chained segments: more than a card may have.
    std::vector<Slot> lines;
    // 1 + i % 28 keeps every day between 1 and 28.
    for (int i = 1; i <= 6 * 18; ++i)
        lines.push_back(purchase(1, 1 + i % 28, 1, 2001, -1));
    open(FileBuilder::format3().card({"Broken", 1, -1}, lines, Layout::Three, 6));
    // Set to show that the failure resets the saved height to 0.
    state.summary.savedHeight = 500;
    setFlexi(FlexiLastPurchase);
    const SummaryList list = pv1(state);
    EXPECT_TRUE(list.failed);
    ASSERT_FALSE(dialogs.shown.isEmpty());
    EXPECT_TRUE(dialogs.shown.last().text.startsWith(qs("Sub_pv1:  Error ")))
        << dialogs.shown.last().text.toStdString();
    EXPECT_EQ(dialogs.shown.last().icon, Icon::Exclamation);
    EXPECT_EQ(state.summary.savedHeight, 0);
    EXPECT_EQ(dialogs.busyDepth, 0);
}

// The walk stops after the card whose progress step set the signal, so only A is listed.
TEST_F(SummaryTest, StoppedWalkEndsAfterTheCurrentCard)
{
    open(FileBuilder::format3().card({"A", 1, -1}, {}).card({"B", 1, -1}, {}));
    // Stopped at the first progress step, as the window's close does.
    dialogs.onProgress = [this] { state.card.cardStart = -1; };
    const SummaryList list = pv1(state);
    EXPECT_TRUE(list.cancelled);
    EXPECT_EQ(titles(list), QStringList({qs("A")}));
}

// Built by hand, so the texts depend on the list alone and no file is needed.
TEST_F(SummaryTest, ClipboardTextAndPrintedTotals)
{
    SummaryList list;
    list.infoLine = qs("info");
    list.headerLine = qs("head");
    list.rows = {{qs("row 1"), 1}, {qs("row 2"), 2}};
    list.totals
        = {QString(50, QLatin1Char(' ')) + qs("-5980.00"), QString(64, QLatin1Char(' ')) + qs("2450.00")};
    // The second total contributes only what lies past the first line's 58 columns: 64 spaces plus
    // "2450.00" become 6 spaces plus "2450.00".
    EXPECT_EQ(summaryClipboardText(list),
        qs("info\r\nhead\r\n\r\nrow 1\r\nrow 2\r\n\r\n") + QString(50, QLatin1Char(' ')) + qs("-5980.00")
            + qs("      2450.00"));
    EXPECT_EQ(summaryPrintTotals(list), QString(50, QLatin1Char(' ')) + qs("-5980.00      2450.00"));
    list.totals[1] = QString(71, QLatin1Char(' '));
    // An all-blank second total adds nothing.
    EXPECT_EQ(summaryPrintTotals(list), QString(50, QLatin1Char(' ')) + qs("-5980.00"));
}

// Option changes from the summary window and what closing it resets.
TEST_F(SummaryTest, WindowOptionChanges)
{
    SummarySettings o;
    o.flexiChoice = {3, 5};
    o.listFontSize = SummarySettings::TwoColumnSize;
    // Going from two columns to one drops the second choice to 0 and takes the one-column size.
    toggleSummaryExpansion(o);
    EXPECT_EQ(o.listFontSize, SummarySettings::OneColumnSize);
    EXPECT_EQ(o.flexiChoice, (std::array<int, 2> {3, 0}));
    toggleSummaryExpansion(o);
    EXPECT_TRUE(o.twoColumns());

    o.selectedRow = 4;
    // Clearing bit 0 of 3 leaves 2 and moves the selection to the first row.
    setSummaryFilter(o, 0, false);
    EXPECT_EQ(o.filterMask, 2);
    EXPECT_EQ(o.selectedRow, 0);
    // The mask goes 2, then 0, then 1.
    setSummaryFilter(o, 1, false);
    setSummaryFilter(o, 0, true);
    EXPECT_EQ(o.filterMask, 1);

    o.sortColumn = 34;
    o.savedHeight = 300;
    o.infoShown = 1;
    // Filter, sort column and height go back to their defaults; flexi choice and info shown stay.
    resetSummaryOnClose(o);
    EXPECT_EQ(o.filterMask, 3);
    EXPECT_EQ(o.sortColumn, 1);
    EXPECT_EQ(o.savedHeight, 0);
    // Kept for the next opening.
    EXPECT_EQ(o.flexiChoice, (std::array<int, 2> {3, 0}));
    EXPECT_EQ(o.infoShown, 1);
    EXPECT_EQ(summaryRuler(true).size(), 72);
    // The ruler's "46" stands at index 45, where the first flexi field begins.
    EXPECT_EQ(summaryRuler(false).indexOf(qs("46")), 45);
}

} // namespace

namespace {

// The file info gives version, rows, segments, the selected card's segment range and the free
// segments; with no selection the card part is empty.
TEST_F(SummaryTest, FileInfoNamesVersionRowsSegmentsCurrentCardAndFreeSegments)
{
    std::vector<Slot> many;
    for (int i = 1; i <= 20; ++i)
        many.push_back(purchase(1, i, 1, 2001, -1));
    open(FileBuilder::format3()
             .card({"First", 1, -1}, {})
             .freeSegment()
             .card({"Long", 20, -1}, many)
             .card({"Last", 1, -1}, {}));
    // Rows sorted First, Last, Long, so row 2 is Long, which takes segments 3 and 4.
    const SummaryList list = pv1(state); // First, Last, Long
    const struct {
        int selected;
        QString info;
    } rows[] = {
        {2, qs("3.22/ 3/ 5/ 3- 4/ 1")}, // a card of two segments
        {0, qs("3.22/ 3/ 5/ 1/ 1")},
        {-1, qs("3.22/ 3/ 5// 1")},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.selected);
        EXPECT_EQ(summaryFileInfo(state, list, r.selected), r.info);
    }
}

TEST_F(SummaryTest, FileInfoMarksAWideTwoFormatCard)
{
    open(FileBuilder::format2("2.10").card(
        {"Wide", 2.5f, -4}, {purchase(2.5f, 1, 2, 1999, -10)}, Layout::Wide));
    const SummaryList list = pv1(state);
    // The dot after the card part marks the wide format-2 layout.
    EXPECT_EQ(summaryFileInfo(state, list, 0), qs("2.10/ 1/ 1/ 1./ 0"));
}

} // namespace

namespace nuvex::test {
namespace {

// The percent beside the progress bar is the whole percent of each step, however many steps share
// one percent (a file of 1,000 one-segment cards steps by a tenth of a percent).
TEST_F(SummaryTest, ProgressTextIsTheWholePercentOfEveryStep)
{
    // 1000 one-segment cards make one step per card, so 10 steps share each whole percent.
    FileBuilder b = FileBuilder::format3();
    for (int k = 0; k < 1000; ++k)
        b.card({"Card " + std::to_string(k)}, {});
    open(b);
    const SummaryList list = pv1(state);
    ASSERT_EQ(list.rows.size(), 1000);
    // The steps of the walk, then the sorting step.
    ASSERT_EQ(dialogs.progressSteps.size(), 1001);
    // The last step, the sorting one, is not compared.
    for (qsizetype i = 0; i + 1 < dialogs.progressSteps.size(); ++i)
        ASSERT_EQ(dialogs.progressTexts[i], state.formats.wholePercent(dialogs.progressSteps[i])) << i;
}

} // namespace
} // namespace nuvex::test
