// tdev: the time development list, its numbers and the axis of the diagram.
#include "cli/CliRunner.h"

namespace nuvex::test {
namespace {

class TdevCommand : public CliTest {
protected:
    // Alpha held from 2025 and sold out in August 2026 (balance 230, dividend 30 in May), Beta bought
    // with a fee in March 2026, Delta closed with a loss of 100 in 2025.
    QString sample()
    {
        // Each line gives title, kind, date, count and amount. Delta's sale leaves earnings of 400
        // − 300 = −100 for the whole of 2026. Beta's fee adds 5 to its 500 purchase, so expense
        // reads 1505 from April. After Alpha's sale, its 1000 leaves the expense and its 1200 −
        // 1000 + 30 = 230 joins earnings, giving 505 and 130.
        return portfolioWith("Alpha,p,2025-06-10,10,1000\n"
                             "Alpha,d,2026-05-15,1,30\n"
                             "Alpha,s,2026-08-20,10,1200\n"
                             "Delta,p,2025-01-05,4,400\n"
                             "Delta,s,2025-03-01,4,300\n"
                             "Beta,p,2026-03-10,5,500\n"
                             "Beta,d,2026-03-10,1,-5\n");
    }

    static QStringList args(const QString& file, std::initializer_list<const char*> more)
    {
        // Every run ends on 13 Dec 2026, so the sample dates and year figures do not depend on
        // today's date.
        QStringList a {QStringLiteral("tdev"), file, QStringLiteral("--until"), QStringLiteral("2026-12-13")};
        for (const char* m : more)
            a << QString::fromLatin1(m);
        return a;
    }
};

TEST_F(TdevCommand, PrintsTheListSampleDatesAndAxis)
{
    const QString file = sample();
    const CliRun r = runCli(args(file, {}));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // The samples are the first of each month of 2026 plus the until date, 13 rows in all. The
    // average expense is (3 × 1000 + 5 × 1505 + 5 × 505) / 13 = 13050 / 13 = 1003.85. The yield is
    // 230 / 1003.85 = 22.91%. Only Alpha's 230 falls into the year, because Delta closed in 2025.
    EXPECT_EQ(r.out,
        QStringLiteral(
            "\n"
            "   1 YEAR DEVELOPMENT:       Expense          Earnings        Div.+Recp.\n"
            "     - 1/1/2026            $1,000.00         ($100.00)             $0.00\n"
            "     - 2/1/2026            $1,000.00         ($100.00)             $0.00\n"
            "     - 3/1/2026            $1,000.00         ($100.00)             $0.00\n"
            "     - 4/1/2026            $1,505.00         ($100.00)             $0.00\n"
            "     - 5/1/2026            $1,505.00         ($100.00)             $0.00\n"
            "     - 6/1/2026            $1,505.00         ($100.00)            $30.00\n"
            "     - 7/1/2026            $1,505.00         ($100.00)            $30.00\n"
            "     - 8/1/2026            $1,505.00         ($100.00)            $30.00\n"
            "     - 9/1/2026              $505.00           $130.00             $0.00\n"
            "     - 10/1/2026             $505.00           $130.00             $0.00\n"
            "     - 11/1/2026             $505.00           $130.00             $0.00\n"
            "     - 12/1/2026             $505.00           $130.00             $0.00\n"
            "     - 12/13/2026            $505.00           $130.00             $0.00\n"
            "\n"
            "     Year:            avg.=$1,003.85           $230.00             $0.00\n"
            "\n"
            "   YIELD p.a.=22.91%\n"
            "\n"
            "Sample dates:  1/1/2026, 2/1/2026, 3/1/2026, 4/1/2026, 5/1/2026, 6/1/2026, 7/1/2026, 8/1/2026, "
            "9/1/2026, 10/1/2026, 11/1/2026, 12/1/2026, 12/13/2026\n"
            "Axis top:      2000\n"
            "Axis bottom:   -1000\n"
            "Axis step:     1000\n"));
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();

    const CliRun de = runCli(
        {QStringLiteral("--lang"), QStringLiteral("de"), QStringLiteral("--locale"), QStringLiteral("de_DE"),
            QStringLiteral("tdev"), file, QStringLiteral("--until"), QStringLiteral("13.12.2026")});
    ASSERT_EQ(de.code, 0) << de.err.toStdString();
    // German amounts end in a no-break space and the euro sign. The expected texts use " E" and
    // replace it with these two characters.
    const QString nb = QString(QChar(0xA0)) + QChar(0x20AC);
    // The output starts with an empty line, so the header is lines[1], the last sample lines[14],
    // the year row lines[16] and the yield lines[18].
    const QStringList lines = de.out.split(QLatin1Char('\n'));
    EXPECT_EQ(
        lines[1], QStringLiteral("   JAHRESENTWICKLUNG:       Ausgaben            Gewinn        Div.+Einn."));
    EXPECT_EQ(lines[14],
        QStringLiteral("     - 13.12.2026           505,00 E          130,00 E            0,00 E")
            .replace(QStringLiteral(" E"), nb));
    EXPECT_EQ(lines[16],
        QStringLiteral("     Jahr:         Dschn.=1.003,85 E          230,00 E            0,00 E")
            .replace(QStringLiteral(" E"), nb));
    EXPECT_EQ(lines[18], QStringLiteral("   RENDITE p.a.=22,91%"));
    EXPECT_TRUE(de.out.contains(QLatin1String("\nStichtage:      01.01.2026, 01.02.2026,")))
        << de.out.toStdString();
    EXPECT_TRUE(
        de.out.endsWith(QLatin1String("Achse oben:     2000\nAchse unten:    -1000\nAchsenschritt:  1000\n")))
        << de.out.toStdString();
}

TEST_F(TdevCommand, JsonHasTheRawNumbers)
{
    const QString file = sample();
    const CliRun r = runCli(args(file, {"--json"}));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QJsonObject o = r.object();
    EXPECT_EQ(o.value(QStringLiteral("name")).toString(), QStringLiteral("1 Year Development"));
    // Without --mask the run uses 0xA7F and is named "1 Year Development".
    EXPECT_EQ(o.value(QStringLiteral("mask")).toInt(), 0xA7F);
    EXPECT_EQ(o.value(QStringLiteral("until")).toString(), QStringLiteral("2026-12-13"));
    const QJsonArray samples = o.value(QStringLiteral("samples")).toArray();
    ASSERT_EQ(samples.size(), 13);
    const struct {
        int k;
        const char* date;
        double expense, earnings, div;
    } rows[] = {
        {0, "2026-01-01", 1000, -100, 0},
        {3, "2026-04-01", 1505, -100, 0},
        {5, "2026-06-01", 1505, -100, 30},
        {8, "2026-09-01", 505, 130, 0},
        {12, "2026-12-13", 505, 130, 0},
    };
    for (const auto& row : rows) {
        const QJsonObject s = samples[row.k].toObject();
        EXPECT_EQ(s.value(QStringLiteral("date")).toString(), QLatin1String(row.date)) << row.k;
        EXPECT_EQ(s.value(QStringLiteral("expense")).toDouble(), row.expense) << row.k;
        EXPECT_EQ(s.value(QStringLiteral("earnings")).toDouble(), row.earnings) << row.k;
        EXPECT_EQ(s.value(QStringLiteral("divRecp")).toDouble(), row.div) << row.k;
    }
    // These are divisions, hence the DOUBLE_EQ comparisons. Yield is the year's earnings over the
    // average expense as a plain fraction (about 0.2291), where the text list prints a percentage.
    EXPECT_DOUBLE_EQ(o.value(QStringLiteral("averageExpense")).toDouble(), 13050.0 / 13);
    EXPECT_EQ(o.value(QStringLiteral("earningsOfYear")).toDouble(), 230);
    EXPECT_EQ(o.value(QStringLiteral("incomeOfYear")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(o.value(QStringLiteral("yield")).toDouble(), 230 / (13050.0 / 13));
    EXPECT_EQ(o.value(QStringLiteral("axis")).toObject(),
        (QJsonObject {{QStringLiteral("top"), 2000}, {QStringLiteral("bottom"), -1000},
            {QStringLiteral("step"), 1000}}));
}

TEST_F(TdevCommand, MaskInDecimalOrHex)
{
    const QString file = sample();
    const CliRun standard = runCli(args(file, {"--json"}));
    ASSERT_EQ(standard.code, 0) << standard.err.toStdString();
    // 2687 is 0xA7F written in decimal. The hex prefix works in either case, and every spelling
    // gives the same JSON as the default.
    for (const char* m : {"2687", "0xa7f", "0XA7F"}) {
        const CliRun r = runCli(args(file, {"--json", "--mask", m}));
        EXPECT_EQ(r.code, 0) << m;
        EXPECT_EQ(r.json(), standard.json()) << m;
    }

    // Purchases only: Beta's fee no longer counts, nothing else is summed.
    const CliRun purchases = runCli(args(file, {"--json", "--mask=4"}));
    ASSERT_EQ(purchases.code, 0) << purchases.err.toStdString();
    const QJsonObject o = purchases.object();
    EXPECT_EQ(o.value(QStringLiteral("name")).toString(), QStringLiteral("(Custom)"));
    const QJsonObject last = o.value(QStringLiteral("samples")).toArray()[12].toObject();
    EXPECT_EQ(last.value(QStringLiteral("expense")).toDouble(), 500);
    EXPECT_EQ(last.value(QStringLiteral("earnings")).toDouble(), 0);

    const CliRun none = runCli(args(file, {"--mask", "0"}));
    ASSERT_EQ(none.code, 0) << none.err.toStdString();
    EXPECT_TRUE(none.out.contains(QLatin1String("\n   (CUSTOM):  "))) << none.out.toStdString();
    // With mask 0 nothing is summed; the header reads "(CUSTOM):" and the yield line prints
    // 99999.99%.
    EXPECT_TRUE(none.out.contains(QLatin1String("\n   YIELD p.a.=99999.99%\n"))) << none.out.toStdString();
}

TEST_F(TdevCommand, BadArgumentsAreRefused)
{
    const QString file = sample();
    const struct {
        QStringList args;
        int code;
    } rows[] = {
        {{QStringLiteral("tdev"), file, QStringLiteral("--mask"), QStringLiteral("0x")}, 1},
        {{QStringLiteral("tdev"), file, QStringLiteral("--mask"), QStringLiteral("65536")}, 1},
        {{QStringLiteral("tdev"), file, QStringLiteral("--mask"), QStringLiteral("0x10000")}, 1},
        {{QStringLiteral("tdev"), file, QStringLiteral("--mask"), QStringLiteral("-1")}, 1},
        {{QStringLiteral("tdev"), file, QStringLiteral("--mask"), QStringLiteral("1.5")}, 1},
        {{QStringLiteral("tdev"), file, QStringLiteral("--until"), QStringLiteral("2026-02-30")}, 1},
        {{QStringLiteral("tdev"), path(QStringLiteral("missing.nvx"))}, 1},
        {{QStringLiteral("tdev"), file, QStringLiteral("--from"), QStringLiteral("2026-01-01")}, 2},
        {{QStringLiteral("tdev")}, 2},
    };
    for (const auto& row : rows) {
        const CliRun r = runCli(row.args);
        EXPECT_EQ(r.code, row.code) << row.args.join(QLatin1Char(' ')).toStdString();
        // Every refused run writes to standard error and leaves standard output empty.
        EXPECT_TRUE(r.out.isEmpty()) << row.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(r.err.isEmpty()) << row.args.join(QLatin1Char(' ')).toStdString();
    }
}

} // namespace
} // namespace nuvex::test
