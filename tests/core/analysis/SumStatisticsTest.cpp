// Sum statistics: what every row of the statistics window shows after a run over all cards.
#include "AnalysisFixture.h"

#include "core/analysis/SumStatistics.h"

#include <cmath>
#include <limits>

namespace nuvex::test {
namespace {

// Alpha, Beta and Half hold shares on 13 Dec 2026; Closed is sold out (a dividend after the
// sale); Late and the sale of Half lie after that date.
FileBuilder sample()
{
    // On the default until date of 13 Dec 2026, Alpha holds 10 − 4 = 6 shares, Beta 5 and Half 4,
    // for 15. Purchases of incomplete cards sum to −1000 − 500.5 − 400 = −1900.5. The investment
    // is 100 − 1900.5 + 480 + (45.5 − 5.25) = −1280.25. Late has no lines yet and counts with
    // Closed as complete: 2 cards with a balance of −300 + 360 + 9 = 69.
    return FileBuilder::format3()
        .card({"Alpha"},
            {carryOver(100), purchase(10, 1, 1, 2020, -1000), divFee(10, 1, 6, 2021, 45.5f),
                divFee(10, 2, 6, 2021, -5.25f), sale(4, 1, 3, 2022, 480)})
        .card({"Beta"}, {purchase(5, 1, 2, 2020, -500.5f)})
        .card({"Closed"}, {purchase(3, 1, 1, 2019, -300), sale(3, 1, 1, 2020, 360), divFee(3, 1, 6, 2020, 9)})
        .card({"Late"}, {purchase(2, 1, 1, 2027, -200)})
        .card({"Half"}, {purchase(4, 1, 1, 2020, -400), sale(4, 1, 1, 2027, 500)});
}

class SumStatisticsRun : public AnalysisTest { };

struct LocaleRow {
    const char* name;
    QLocale locale;
    // The language index handed to setLanguage: 0 gives English texts, 1 German.
    int language;
    SumStatisticsTexts expected;
};

TEST(SumStatisticsTexts, EveryRowAsDisplayedInBothLanguages)
{
    const LocaleRow rows[] = {
        {"en_US English", usLocale(), 0,
            {QString(), QString(), QStringLiteral("12/13/2026"), QStringLiteral("Half                      "),
                QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("15"), QStringLiteral("$100.00"),
                QStringLiteral("($1,900.50)"), QStringLiteral("$480.00"), QStringLiteral("$40.25"),
                QStringLiteral("($1,280.25)"), QStringLiteral("(missing: 1/ 3)  $1,220.00"),
                QStringLiteral("2"), QStringLiteral("$69.00")}},
        {"de_DE German", germanLocale(), 1,
            {QString(), QString(), QStringLiteral("13.12.2026"), QStringLiteral("Half                      "),
                QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("15"),
                QStringLiteral("100,00\u00a0€"), QStringLiteral("-1.900,50\u00a0€"),
                QStringLiteral("480,00\u00a0€"), QStringLiteral("40,25\u00a0€"),
                QStringLiteral("-1.280,25\u00a0€"), QStringLiteral("(es fehlen: 1/ 3)  1.220,00\u00a0€"),
                QStringLiteral("2"), QStringLiteral("69,00\u00a0€")}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Built directly instead of through TEST_F, so each locale gets its own fixture and
        // directory.
        AnalysisTest t(row.locale);
        t.open(sample());
        // The value is Alpha 6 × 120 plus Beta 5 × 50 × 2, which is 720 + 500 = 1220. Half's price
        // of 0 counts as missing, so the text reads "missing: 1/ 3". German shows the negative
        // amounts with a minus sign instead of parentheses.
        t.writeQuotes(AnalysisTest::quoteLine("Alpha", "120") + AnalysisTest::quoteLine("Beta", "50", "2")
            + AnalysisTest::quoteLine("Half", "0"));
        setLanguage(row.language);
        const SumStatistics st = pv4(t.state);
        ASSERT_TRUE(st.finished);
        const SumStatisticsTexts x = sumStatisticsTexts(t.state, st);
        const SumStatisticsTexts& e = row.expected;
        EXPECT_EQ(x.caption,
            (row.language ? QStringLiteral("Nuvex-Summen-Statistik - ")
                          : QStringLiteral("Nuvex-Sum Statistics - "))
                + t.pf);
        EXPECT_EQ(x.path, t.pf);
        EXPECT_EQ(x.until, e.until);
        // The card title is the last card read (Half), padded to 26 characters; the card number 5
        // is the count of cards.
        EXPECT_EQ(x.cardTitle, e.cardTitle);
        EXPECT_EQ(x.cardNumber, e.cardNumber);
        EXPECT_EQ(x.incompleteCount, e.incompleteCount);
        EXPECT_EQ(x.sharesSum, e.sharesSum);
        EXPECT_EQ(x.carryOverSum, e.carryOverSum);
        EXPECT_EQ(x.purchasesSum, e.purchasesSum);
        EXPECT_EQ(x.salesSum, e.salesSum);
        EXPECT_EQ(x.divFeeSum, e.divFeeSum);
        EXPECT_EQ(x.investmentTotal, e.investmentTotal);
        EXPECT_EQ(x.totalValue, e.totalValue);
        EXPECT_EQ(x.completeCount, e.completeCount);
        EXPECT_EQ(x.completeBalanceSum, e.completeBalanceSum);
        // Switches back to English so the next row and later tests start from the default
        // language.
        setLanguage(0);
    }
}

// The until date decides which lines count, and so which cards are complete.
TEST_F(SumStatisticsRun, LinesAfterTheUntilDateAreLeftOut)
{
    open(sample());
    // Moving the until date past 2027-01-01 brings in Late's purchase and Half's sale. Alpha, Beta
    // and Late then hold 6 + 5 + 2 shares, and Half joins Closed as complete with −400 + 500 =
    // 100.
    state.analysis.until = QDate(2027, 6, 1);
    const SumStatistics st = pv4(state);
    // Late now holds shares; Half is sold out with a balance of 100.
    EXPECT_EQ(st.incompleteCount, 3);
    EXPECT_EQ(st.sharesSum, 6 + 5 + 2);
    EXPECT_EQ(st.purchasesSum, -1000 - 500.5 - 200);
    EXPECT_EQ(st.investmentTotal, 100 - 1700.5 + 480 + 40.25);
    EXPECT_EQ(st.completeCount, 2);
    EXPECT_EQ(st.completeBalanceSum, 69 + 100);
    // No quotes file: every incomplete card misses its value.
    EXPECT_EQ(st.missingCount, 3);
    EXPECT_EQ(st.totalValue, 0);
    EXPECT_EQ(sumStatisticsTexts(state, st).until, QStringLiteral("6/1/2027"));
}

// Amounts in cents and fractional share counts add up as typed, not with the noise of their
// single-precision storage.
TEST_F(SumStatisticsRun, FiguresAddUpAsTyped)
{
    const struct {
        const char* name;
        FileBuilder file;
        QByteArray quotes;
        const char* sharesSum;
        const char* investmentTotal;
        const char* totalValue;
    } rows[] = {
        {"sales that pay back the purchase: an investment of 0 shows the value alone",
            FileBuilder::format3().card({"Even"},
                {purchase(3, 1, 1, 2020, -30.3f), sale(1, 1, 2, 2020, 10.1f), sale(1, 1, 3, 2020, 20.2f)}),
            quoteLine("Even", "12.5"), "1", "$0.00", "$12.50"},
        {"fractions of shares",
            FileBuilder::format3()
                .card({"Tenth"}, {purchase(0.1f, 1, 1, 2020, -10.1f)})
                .card({"Fifth"}, {purchase(0.2f, 1, 1, 2020, -20.2f)}),
            quoteLine("Tenth", "101") + quoteLine("Fifth", "101"), "0.3", "($30.30)", "(-0.00%)  $30.30"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        open(row.file);
        writeQuotes(row.quotes);
        const SumStatisticsTexts t = sumStatisticsTexts(state, pv4(state));
        EXPECT_EQ(t.sharesSum, QString::fromLatin1(row.sharesSum));
        EXPECT_EQ(t.investmentTotal, QString::fromLatin1(row.investmentTotal));
        EXPECT_EQ(t.totalValue, QString::fromLatin1(row.totalValue));
    }
}

// Price and exchange factor from the card's line of the quotes file; what counts as missing.
TEST_F(SumStatisticsRun, TodaysValueFromTheQuotesFile)
{
    open(FileBuilder::format3().card({"Alpha"}, {purchase(3, 1, 1, 2020, -30)}));
    const struct {
        const char* name;
        std::optional<QByteArray> quotes;
        double value;
        std::int64_t missing;
    } rows[] = {
        {"no quotes file", std::nullopt, 0, 1},
        {"no line for the card", quoteLine("Beta", "10"), 0, 1},
        {"title differs in case", quoteLine("ALPHA", "10"), 0, 1},
        {"price 0", quoteLine("Alpha", "0"), 0, 1},
        {"title only", QByteArray("Alpha").leftJustified(26, ' ') + "\n", 0, 1},
        {"factor column empty", quoteLine("Alpha", "10.5"), 31.5, 0},
        {"factor 0 counts as 1", quoteLine("Alpha", "10.5", "0"), 31.5, 0},
        {"negative factor by its absolute value", quoteLine("Alpha", "10.5", "-2"), 63, 0},
        {"rounded to cents, halves away from zero", quoteLine("Alpha", "0.335"), 1.01, 0},
        {"a value that rounds to 0 is missing", quoteLine("Alpha", "0.001"), 0, 1},
        {"the first line of the title counts", quoteLine("Alpha", "2") + quoteLine("Alpha", "5"), 6, 0},
        {"without a line end",
            quoteLine("Beta", "1") + QByteArray("Alpha").leftJustified(26, ' ') + "          4", 12, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The file of the previous row is removed first, so the "no quotes file" row really runs
        // without one.
        QFile::remove(quotesPath);
        if (row.quotes)
            writeQuotes(*row.quotes);
        const SumStatistics st = pv4(state);
        EXPECT_EQ(st.totalValue, row.value);
        EXPECT_EQ(st.missingCount, row.missing);
        EXPECT_EQ(st.incompleteCount, 1);
    }
}

// Row 10: the missing count, else the value against the money put in.
TEST(SumStatisticsTexts, TotalValueRow)
{
    const Formats us(usLocale());
    const struct {
        const char* name;
        std::int64_t incomplete, missing;
        double investment, value;
        const char* text;
    } rows[] = {
        {"missing counts in signed-number form", 15, 2, -1000, 300, "(missing: 2/ 15)  $300.00"},
        {"investment 0: the value alone", 1, 0, 0, 500, "$500.00"},
        {"investment within a millionth of 0", 1, 0, 0.0000005, 500, "$500.00"},
        {"no incomplete cards", 0, 0, 0, 0, "$0.00"},
        {"a loss", 2, 0, -1000, 800, "(-20.00%)  $800.00"},
        {"r exactly 0", 2, 0, -1000, 1000, "(-0.00%)  $1,000.00"},
        {"a gain", 2, 0, -1000, 1250, "(+25.00%)  $1,250.00"},
        {"a positive investment total", 1, 0, 200, 100, "(-150.00%)  $100.00"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SumStatistics st;
        st.incompleteCount = row.incomplete;
        st.missingCount = row.missing;
        st.investmentTotal = row.investment;
        st.totalValue = row.value;
        EXPECT_EQ(totalValueText(us, st), QString::fromUtf8(row.text));
    }
    SumStatistics st;
    st.incompleteCount = 3;
    st.investmentTotal = -1000;
    st.totalValue = 1250.5;
    // German formats give 1250.5 / 1000 − 1 = +25,05% and the euro amount after a no-break space.
    EXPECT_EQ(totalValueText(Formats(germanLocale()), st), QStringLiteral("(+25,05%)  1.250,50\u00a0€"));
}

// Today's value is the amount in cents the "Fixed" text shows, whatever the decimal separator.
TEST(SumStatisticsTexts, TodaysValueIsTheDisplayedCents)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        double shares, price, factor, value;
    } rows[] = {
        {"a typed half goes up", 3, 10.005, 1, 30.02},
        {"binary noise disappears", 2, 1.005, 1, 2.01},
        {"with an exchange factor", 1e6, 123.456, 1.5, 185184000},
        {"a negative half goes away from zero", 1, -2.345, 1, -2.35},
        {"less than half a cent is 0", 1, -0.004, 1, 0},
        {"no number", 1, std::nan(""), 1, 0},
        {"infinite", 1, inf, 1, 0},
    };
    for (const QLocale& locale : {usLocale(), germanLocale()}) {
        const Formats f(locale);
        for (const auto& row : rows) {
            SCOPED_TRACE(row.name);
            EXPECT_EQ(todaysValue(f, row.shares, row.price, row.factor), row.value) << qPrintable(locale.name());
        }
    }
}

// A file without cards leaves every value empty; the run ends at once.
TEST_F(SumStatisticsRun, EmptyPortfolioLeavesTheValuesEmpty)
{
    open(FileBuilder::format3());
    // With no cards the run finishes without any progress step, and only the until date is filled
    // in.
    const SumStatistics st = pv4(state);
    EXPECT_TRUE(st.finished);
    EXPECT_FALSE(st.anyCard);
    const SumStatisticsTexts t = sumStatisticsTexts(state, st);
    EXPECT_EQ(t.until, QStringLiteral("12/13/2026"));
    for (const QString& v : {t.incompleteCount, t.sharesSum, t.investmentTotal, t.totalValue, t.completeCount,
             t.completeBalanceSum})
        EXPECT_TRUE(v.isEmpty()) << v.toStdString();
    EXPECT_TRUE(dialogs.progressSteps.isEmpty());
}

// Cancelling from the progress step stops the run before the next card; the display step saw
// every card read until then.
TEST_F(SumStatisticsRun, CancelStopsBeforeTheNextCard)
{
    open(sample());
    // Setting cardStart to −1 when the second progress step arrives cancels the run. Closed is
    // never read, so no complete card is counted.
    dialogs.onProgress = [this] {
        if (dialogs.progressSteps.size() == 2)
            state.card.cardStart = -1;
    };
    QStringList shown;
    const SumStatistics st = pv4(state, [&](const SumStatistics& now) { shown << now.cardTitle.trimmed(); });
    EXPECT_TRUE(st.cancelled);
    EXPECT_FALSE(st.finished);
    EXPECT_EQ(shown, (QStringList {QStringLiteral("Alpha"), QStringLiteral("Beta")}));
    EXPECT_EQ(st.incompleteCount, 2);
    EXPECT_EQ(st.completeCount, 0);
    // busyDepth 0 shows that the busy state was left even though the run was cancelled.
    EXPECT_EQ(dialogs.busyDepth, 0);
}

// The progress fraction is the card's head over the last head.
TEST_F(SumStatisticsRun, ProgressAfterEveryCard)
{
    open(sample());
    pv4(state);
    // Five cards give progress steps of 1/5 to 5/5.
    EXPECT_EQ(dialogs.progressSteps, (QList<double> {0.2, 0.4, 0.6, 0.8, 1.0}));
}

// A damaged card ends the run with the standard error message.
TEST_F(SumStatisticsRun, ReadErrorIsReported)
{
    open(FileBuilder::format3()
             .card({"Fine"}, {purchase(1, 1, 1, 2020, -10)})
             .card({"Broken"}, purchaseLines(100), std::nullopt, 6));
    const SumStatistics st = pv4(state);
    EXPECT_TRUE(st.failed);
    EXPECT_FALSE(st.finished);
    // The failure shows exactly one dialog, with the "Sub_pv4:  Error " prefix and the exclamation
    // icon. The run is marked failed rather than finished, and the busy state is left.
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].text.startsWith(QLatin1String("Sub_pv4:  Error ")))
        << dialogs.shown[0].text.toStdString();
    EXPECT_EQ(dialogs.shown[0].icon, Icon::Exclamation);
    EXPECT_EQ(dialogs.busyDepth, 0);
}

} // namespace
} // namespace nuvex::test
