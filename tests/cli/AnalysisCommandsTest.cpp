// stats and topten: the statistics window's values and the ranking, as text and JSON.
#include "cli/CliRunner.h"

#include <QRegularExpression>

namespace nuvex::test {
namespace {

// Runs the stats and topten commands against a fixed sample portfolio and checks both text and
// JSON output.
class AnalysisCommands : public CliTest {
protected:
    // Alpha holds 6 shares (quote 120), Beta is sold out, Gamma holds 3 shares without a quote and
    // has a dividend after 13 Dec 2026.
    QString sample()
    {
        // Each line gives card, kind (p purchase, d dividend/fee, s sale), date, shares and
        // amount: Alpha buys 10 and sells 4, so it holds 6. Beta buys and sells 5, so it is
        // complete.
        const QString file = portfolioWith("Alpha,p,2020-01-01,10,1000\n"
                                           "Alpha,d,2021-06-01,10,50\n"
                                           "Alpha,s,2022-01-01,4,480\n"
                                           "Beta,p,2020-02-01,5,500\n"
                                           "Beta,s,2021-02-01,5,600\n"
                                           "Beta,d,2021-03-01,5,20\n"
                                           "Gamma,p,2020-03-01,3,300\n"
                                           "Gamma,d,2027-01-01,3,15\n");
        // Quote file: the card name padded to 26 columns, the quote right-aligned, CRLF ending.
        // Only Alpha is quoted, so Gamma counts as missing.
        writeFile(QStringLiteral("p.txt"), QByteArray("Alpha").leftJustified(26, ' ') + "        120\r\n");
        return file;
    }

    // Every row appears as its label, blanks, then its value at the line end.
    static void expectRows(const QString& out, const QList<QPair<QString, QString>>& rows)
    {
        for (const auto& [label, value] : rows) {
            // Label and value are escaped so "$", "(" and "." match literally. MultilineOption
            // lets ^ and $ match at each line of the whole output.
            const QRegularExpression line(QStringLiteral("^") + QRegularExpression::escape(label)
                    + QStringLiteral(" {2,}") + QRegularExpression::escape(value) + QStringLiteral("$"),
                QRegularExpression::MultilineOption);
            EXPECT_TRUE(line.match(out).hasMatch())
                << label.toStdString() << " | " << value.toStdString() << "\n"
                << out.toStdString();
        }
    }
};

// Incomplete cards are Alpha and Gamma: purchases 1000 + 300 = 1300, sales 480, dividends 50, so
// -1300 + 480 + 50 = -770. Value is 6 × 120 = 720 with 1 of 2 unquoted. Beta, the complete card,
// gives -500 + 600 + 20 = 120.
TEST_F(AnalysisCommands, StatsShowsEveryRowInBothLanguages)
{
    const QString file = sample();
    CliRun r
        = runCli({QStringLiteral("stats"), file, QStringLiteral("--until"), QStringLiteral("2026-12-13")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    expectRows(r.out,
        {
            {file, QStringLiteral("12/13/2026")},
            {QStringLiteral("(I) Incomplete Cards:"), QStringLiteral("2")},
            {QStringLiteral("Shares total"), QStringLiteral("9")},
            {QStringLiteral("Total profit/loss from 'carry-over'-lines"), QStringLiteral("$0.00")},
            {QStringLiteral("Total payments for purchases"), QStringLiteral("($1,300.00)")},
            {QStringLiteral("Total receipts from sales"), QStringLiteral("$480.00")},
            {QStringLiteral("Total from 'dividend/fee'-lines"), QStringLiteral("$50.00")},
            {QStringLiteral("-->GRAND TOTAL ('Investment')"), QStringLiteral("($770.00)")},
            {QStringLiteral("TOTAL VALUE using 'Today's Quotes' file"),
                QStringLiteral("(missing: 1/ 2)  $720.00")},
            {QStringLiteral("(II) Complete Cards:"), QStringLiteral("1")},
            {QStringLiteral("-->GRAND TOTAL (from 'SHARES TOTAL' lines)"), QStringLiteral("$120.00")},
        });

    // The German run takes its until date in German form and prints minus signs, comma decimals
    // and a no-break space before €, where English uses parentheses.
    r = runCli(
        {QStringLiteral("--lang"), QStringLiteral("de"), QStringLiteral("--locale"), QStringLiteral("de_DE"),
            QStringLiteral("stats"), file, QStringLiteral("--until"), QStringLiteral("13.12.2026")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    expectRows(r.out,
        {
            {file, QStringLiteral("13.12.2026")},
            {QStringLiteral("(I) Nicht-abgeschlossene Karten:"), QStringLiteral("2")},
            {QStringLiteral("Gesamtausgaben für Käufe"), QStringLiteral("-1.300,00\u00a0€")},
            {QStringLiteral("-->GESAMTSUMME ('Investition')"), QStringLiteral("-770,00\u00a0€")},
            {QStringLiteral("GESAMTWERT lt. Tageskursdatei"),
                QStringLiteral("(es fehlen: 1/ 2)  720,00\u00a0€")},
            {QStringLiteral("(II) Abgeschlossene Karten:"), QStringLiteral("1")},
            {QStringLiteral("-->GESAMTSUMME aus den Endsummen-Zeilen"), QStringLiteral("120,00\u00a0€")},
        });
}

// JSON carries the raw sums beside the texts; a later until date takes in Gamma's dividend.
TEST_F(AnalysisCommands, StatsJson)
{
    const QString file = sample();
    // The later until date brings in Gamma's 15, giving a dividend/fee sum of 65 and an investment
    // of -1300 + 480 + 65 = -755.
    const CliRun r = runCli({QStringLiteral("stats"), file, QStringLiteral("--until"),
        QStringLiteral("2027-06-01"), QStringLiteral("--json")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QJsonObject o = r.object();
    EXPECT_EQ(o.value(QStringLiteral("until")).toString(), QStringLiteral("2027-06-01"));
    EXPECT_EQ(o.value(QStringLiteral("file")).toString(), file);
    // Key and expected number pairs; all values are whole numbers, so exact double comparison
    // holds.
    const struct {
        const char* key;
        double value;
    } numbers[] = {
        {"incompleteCount", 2},
        {"sharesSum", 9},
        {"purchasesSum", -1300},
        {"salesSum", 480},
        {"divFeeSum", 65},
        {"investmentTotal", -755},
        {"totalValue", 720},
        {"missingCount", 1},
        {"completeCount", 1},
        {"completeBalanceSum", 120},
    };
    for (const auto& n : numbers)
        EXPECT_EQ(o.value(QLatin1String(n.key)).toDouble(), n.value) << n.key;
    const QJsonObject texts = o.value(QStringLiteral("texts")).toObject();
    EXPECT_EQ(
        texts.value(QStringLiteral("totalValue")).toString(), QStringLiteral("(missing: 1/ 2)  $720.00"));
    EXPECT_EQ(texts.value(QStringLiteral("investmentTotal")).toString(), QStringLiteral("($755.00)"));
    // JSON keeps until in ISO form, while its text is the short US date.
    EXPECT_EQ(texts.value(QStringLiteral("until")).toString(), QStringLiteral("6/1/2027"));
}

TEST_F(AnalysisCommands, ToptenPredefinedAsText)
{
    // Only Alpha's 50 is ranked, at 100%; Gamma's dividend falls after the until date.
    const QString file = sample();
    CliRun r = runCli({QStringLiteral("topten"), file, QStringLiteral("--analysis"),
        QStringLiteral("dividends"), QStringLiteral("--until"), QStringLiteral("2026-12-13")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // Gamma is analysed but adds nothing before the until date.
    EXPECT_EQ(r.out,
        QStringLiteral("DIVIDENDS\n"
                       " - 12/13/2026\n"
                       "SUM (pos. contrib. only):  $50.00\n"
                       "SUM:  $50.00\n"
                       "\n"
                       "1  $50.00  100.00%  Alpha\n"));

    // The earnings ranking shows Beta with 120, the same amount as its complete-card total in the
    // stats test.
    r = runCli({QStringLiteral("--lang"), QStringLiteral("de"), QStringLiteral("--locale"),
        QStringLiteral("de_DE"), QStringLiteral("topten"), file, QStringLiteral("--analysis"),
        QStringLiteral("earnings"), QStringLiteral("--until"), QStringLiteral("13.12.2026")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out,
        QStringLiteral("GEWINNE\n"
                       " - 13.12.2026\n"
                       "SUMME (nur pos. Beiträge):  120,00\u00a0€\n"
                       "SUMME:  120,00\u00a0€\n"
                       "\n"
                       "1  120,00\u00a0€  100,00%  Beta\n"));
}

// A custom mask over a period, and the ranking's REST and other sum with more than 15 cards.
TEST_F(AnalysisCommands, ToptenMaskPeriodAndRest)
{
    const QString file = sample();
    // Beta's dividend of 2021-03-01 lies before the from date, so the pie sum is Alpha 50 + Gamma
    // 15 = 65, and Alpha's share is 50 / 65, shown as "76.92%".
    CliRun r = runCli({QStringLiteral("topten"), file, QStringLiteral("--mask"), QStringLiteral("0x740"),
        QStringLiteral("--name"), QStringLiteral("All dividends"), QStringLiteral("--from"),
        QStringLiteral("2021-04-01"), QStringLiteral("--until"), QStringLiteral("2027-06-01"),
        QStringLiteral("--json")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QJsonObject o = r.object();
    EXPECT_EQ(o.value(QStringLiteral("heading")).toString(), QStringLiteral("ALL DIVIDENDS"));
    EXPECT_EQ(o.value(QStringLiteral("from")).toString(), QStringLiteral("2021-04-01"));
    EXPECT_EQ(o.value(QStringLiteral("period")).toString(), QStringLiteral("4/1/2021 - 6/1/2027"));
    EXPECT_EQ(o.value(QStringLiteral("mask")).toInt(), 0x740);
    EXPECT_EQ(o.value(QStringLiteral("pieSumLine")).toString(),
        QStringLiteral("SUM (pos. contrib. only):  $65.00"));
    const QJsonArray slots = o.value(QStringLiteral("slots")).toArray();
    // The slot array always has 15 entries; unused ones carry value 0 and an empty title.
    ASSERT_EQ(slots.size(), 15);
    EXPECT_EQ(slots[0].toObject().value(QStringLiteral("title")).toString(), QStringLiteral("Alpha"));
    EXPECT_EQ(slots[0].toObject().value(QStringLiteral("value")).toDouble(), 50);
    EXPECT_EQ(slots[0].toObject().value(QStringLiteral("share")).toDouble(), 50.0 / 65.0);
    EXPECT_EQ(slots[0].toObject().value(QStringLiteral("shareText")).toString(), QStringLiteral("76.92%"));
    EXPECT_EQ(slots[1].toObject().value(QStringLiteral("title")).toString(), QStringLiteral("Gamma"));
    EXPECT_EQ(slots[2].toObject().value(QStringLiteral("value")).toDouble(), 0);
    EXPECT_EQ(slots[2].toObject().value(QStringLiteral("title")).toString(), QString());

    QByteArray csv;
    // Cards C01..C17 each buy one share for 10 × i, so the sum is 10 × 153 = 1530. C17's 170 is
    // 11.11% and C03's 30 is 1.96%.
    for (int i = 1; i <= 17; ++i)
        csv += "C" + QByteArray::number(i).rightJustified(2, '0') + ",p,2020-01-01,1,"
            + QByteArray::number(10 * i) + "\n";
    const QString many = portfolioWith(csv, QStringLiteral("many.nvx"));
    r = runCli({QStringLiteral("topten"), many, QStringLiteral("--analysis"), QStringLiteral("investment"),
        QStringLiteral("--until"), QStringLiteral("2026-12-13")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(
        r.out.startsWith(QStringLiteral("INVESTMENT\n - 12/13/2026\nSUM (neg. contrib. only):  ($1,530.00)\n"
                                        "SUM:  ($1,530.00)\n\n 1  ($170.00)  11.11%  C17\n")))
        << r.out.toStdString();
    // Fifteen slots run from C17 down to C03; with a two-digit rank the first ranks are padded to
    // " 1".
    EXPECT_TRUE(r.out.contains(QStringLiteral("15   ($30.00)   1.96%  C03\n"))) << r.out.toStdString();
    // C01 + C02 = 10 + 20 = 30 fall into REST, counted "(2)". The final line repeats the 30
    // without a share.
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("     ($30.00)   1.96%  REST  (2)\n"
                                              "     ($30.00)          REST  (2)\n")))
        << r.out.toStdString();
}

// Usage errors exit with 2; bad dates, an empty period and a missing file exit with 1. Standard
// output stays empty in every case.
TEST_F(AnalysisCommands, WrongArguments)
{
    const QString file = sample();
    const QString top = QStringLiteral("topten");
    const struct {
        const char* name;
        QStringList args;
        int code;
        const char* err;
    } rows[] = {
        {"neither analysis nor mask", {top, file}, 2, "give either --analysis or --mask"},
        {"both", {top, file, QStringLiteral("--analysis=dividends"), QStringLiteral("--mask=0x640")}, 2,
            "give either --analysis or --mask"},
        {"unknown analysis", {top, file, QStringLiteral("--analysis=weekly")}, 2,
            "--analysis takes dividends, earnings or investment, not weekly"},
        {"time development", {top, file, QStringLiteral("--analysis=year")}, 2,
            "year is a time development analysis"},
        {"mask too large", {top, file, QStringLiteral("--mask=65536")}, 2, "is no mask"},
        {"mask not a number", {top, file, QStringLiteral("--mask=0xZZ")}, 2, "is no mask"},
        {"mask of the time development", {top, file, QStringLiteral("--mask=0xA7F")}, 2, "bit 11"},
        {"earnings keep the whole history",
            {top, file, QStringLiteral("--analysis=earnings"), QStringLiteral("--from=2020-01-01")}, 2,
            "Earnings analyses the whole history; for a period use --mask 0x5db"},
        {"name only for a mask",
            {top, file, QStringLiteral("--analysis=dividends"), QStringLiteral("--name=x")}, 2,
            "--name goes with --mask"},
        {"bad date", {top, file, QStringLiteral("--analysis=dividends"), QStringLiteral("--until=soon")}, 1,
            "--until: \"soon\" is no date."},
        {"period ending before it starts",
            {top, file, QStringLiteral("--analysis=dividends"), QStringLiteral("--from=2022-03-02"),
                QStringLiteral("--until=2022-03-01")},
            1,
            "The period runs from 3/2/2022 until 3/1/2022: its from date lies after its until date, so no "
            "line can fall into it."},
        {"missing file", {QStringLiteral("stats"), path(QStringLiteral("none.nvx"))}, 1, "not found"},
    };
    for (const auto& row : rows) {
        // Adds the row's name to any failure message from this iteration.
        SCOPED_TRACE(row.name);
        const CliRun r = runCli(row.args);
        EXPECT_EQ(r.code, row.code);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(row.err))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
}

} // namespace
} // namespace nuvex::test
