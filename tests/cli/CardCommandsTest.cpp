// show and yield on single cards.
#include "cli/CliRunner.h"

#include <QRegularExpression>

#include <cmath>

namespace nuvex::test {
namespace {

// Each test calls sample() for a fresh portfolio, so no test sees another test's changes.
class CardCommands : public CliTest {
protected:
    // Segments as the card window numbers them: card "Part" in 1 (complete), "Held" in 2 (10
    // shares held), "Long" in 3 (19 lines, continued in 4), "Short" in 5 (more sold than bought).
    QString sample()
    {
        // Columns are card title, line type (p purchase, s sale), date, shares and amount. Part
        // buys 10 shares for 1000 and sells all 10 for 1100 a year later, so nothing is left held.
        QByteArray csv = "Part,p,2000-01-01,10,1000\n"
                         "Part,s,2001-01-01,10,1100\n"
                         "Held,p,2000-01-01,10,1000\n";
        // A segment holds 18 lines after its head, so the 19th purchase spills into continuation
        // segment 4. The days 1 to 19 also give the date-range test something to cut.
        for (int d = 1; d <= 19; ++d)
            csv += "Long,p,2001-01-" + QByteArray::number(d) + ",1,10\n";
        // Short buys 1 share and sells 2, so its share count goes below zero; the yield test
        // expects that card to be refused.
        csv += "Short,p,2000-01-01,1,10\nShort,s,2000-02-01,2,30\n";
        return portfolioWith(csv);
    }
};

TEST_F(CardCommands, segmentMustBeACardStart)
{
    const QString file = sample();
    // A continuation, past the end, a record number, none, negative, no number.
    const char* notStarts[] = {"4", "6", "19", "0", "-1", "abc"};
    // Every command that takes a segment must reject each of these the same way: exit code 1, a
    // message on stderr and nothing on stdout.
    for (const char* seg : notStarts) {
        for (const char* cmd : {"show", "yield", "delete"}) {
            const CliRun r = runCli({QString::fromLatin1(cmd), file, QString::fromLatin1(seg)});
            EXPECT_EQ(r.code, 1) << cmd << " " << seg;
            EXPECT_FALSE(r.err.isEmpty()) << cmd << " " << seg;
            EXPECT_TRUE(r.out.isEmpty()) << cmd << " " << seg;
        }
    }
    // The deletes were all refused, so the four cards are still there.
    EXPECT_EQ(titles(file).size(), 4);
}

TEST_F(CardCommands, showReadsTheDateRangeAndPrintsAlignedText)
{
    const QString file = sample();
    // --from takes an ISO date and --to takes 1/7/2001, which is read here as 7 January: the
    // purchases of the 5th, 6th and 7th fall in range, giving 3 shares and a last purchase on
    // 2001-01-07.
    CliRun r = runCli({QStringLiteral("show"), file, QStringLiteral("3"), QStringLiteral("--from"),
        QStringLiteral("2001-01-05"), QStringLiteral("--to"), QStringLiteral("1/7/2001"),
        QStringLiteral("--json")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QJsonObject o = r.object();
    // zend counts the lines inside the range, which are the three purchases of one share each.
    EXPECT_EQ(o.value(QStringLiteral("zend")).toInt(), 3);
    // The spilled 19th line puts one continuation segment behind segment 3.
    EXPECT_EQ(o.value(QStringLiteral("contSegments")).toInt(), 1);
    EXPECT_EQ(o.value(QStringLiteral("sharesTotal")).toDouble(), 3);
    EXPECT_EQ(o.value(QStringLiteral("lastPurchaseDate")).toString(), QStringLiteral("2001-01-07"));

    // The range starts after every line, yet the card is still shown, with its 2 segments and 0
    // lines.
    r = runCli({QStringLiteral("show"), file, QStringLiteral("3"), QStringLiteral("--from"),
        QStringLiteral("2002-01-01")});
    ASSERT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.startsWith(QLatin1String("Long  (segment 3, 2 segment(s), 0 line(s))")))
        << r.out.toStdString();
    r = runCli({QStringLiteral("show"), file, QStringLiteral("3"), QStringLiteral("--from"),
        QStringLiteral("2002-01-01"), QStringLiteral("--json")});
    // With no purchase in range the date is JSON null, not an empty string.
    EXPECT_TRUE(r.object().value(QStringLiteral("lastPurchaseDate")).isNull());

    r = runCli({QStringLiteral("show"), file, QStringLiteral("1")});
    ASSERT_EQ(r.code, 0);
    const QStringList lines = r.out.split(QLatin1Char('\n'));
    // Header and lines share their columns: the amounts end in one column.
    const qsizetype header
        = lines.indexOf(QRegularExpression(QStringLiteral("^#  Type.*Line Total  Comment$")));
    ASSERT_GE(header, 0) << r.out.toStdString();
    // This is the column just past the header's "Line Total" (10 characters), where each amount
    // must end.
    const qsizetype end = lines[header].indexOf(QLatin1String("Line Total")) + 10;
    // Part's purchase shows as a payment of -1000.00 (8 characters) and its sale as 1100.00 (7
    // characters).
    EXPECT_EQ(lines[header + 1].indexOf(QLatin1String("-1000.00")) + 8, end) << r.out.toStdString();
    EXPECT_EQ(lines[header + 2].indexOf(QLatin1String("1100.00")) + 7, end) << r.out.toStdString();
    // The run of spaces before the sum is left open, so only the value and the line end are fixed.
    EXPECT_TRUE(
        r.out.contains(QRegularExpression(QStringLiteral("Total payments for purchases: +-1000.00\n"))));
}

TEST_F(CardCommands, yieldOfCompleteCardAndOfWhatIfSale)
{
    const QString file = sample();
    CliRun r = runCli({QStringLiteral("yield"), file, QStringLiteral("1"), QStringLiteral("--json")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QJsonObject o = r.object();
    // Part earns 100 on 1000 over one year, which gives a yield of 10 per year.
    EXPECT_EQ(o.value(QStringLiteral("yieldPa")).toDouble(), 10);
    // Without --sale-date and --sale-price there is no what-if sale, so both sale fields are null.
    EXPECT_TRUE(o.value(QStringLiteral("balanceWithSale")).isNull());
    EXPECT_TRUE(o.value(QStringLiteral("quoteDiff")).isNull());
    // 1000 paid on 1 Jan 2000, 1100 back 366 days later.
    EXPECT_NEAR(o.value(QStringLiteral("irr")).toDouble(), std::pow(1.1, 365.0 / 366) - 1, 1e-9);
    // irrReason is filled only where no rate can be given, so it is null next to a rate.
    EXPECT_TRUE(o.value(QStringLiteral("irrReason")).isNull());

    // Held bought 10 shares for 1000, at 100 each. Selling them at 105 gives 1050, a balance of 50
    // and a quote difference of 0.05 (105 / 100 − 1).
    r = runCli({QStringLiteral("yield"), file, QStringLiteral("2"), QStringLiteral("--sale-date"),
        QStringLiteral("2000-07-01"), QStringLiteral("--sale-price"), QStringLiteral("105"),
        QStringLiteral("--json")});
    // The whole output is compared, which fixes the key order and the ten decimals of irr.
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // 1050 back after 182 days: 1.05^(365/182) - 1.
    EXPECT_EQ(r.out,
        QStringLiteral("{\n  \"yieldPa\": 10,\n  \"balanceWithSale\": 50,\n  \"quoteDiff\": 0.05,\n"
                       "  \"irr\": 0.1027955954,\n  \"irrReason\": null\n}\n"));

    // The same in German regional settings and display language.
    r = runCli(
        {QStringLiteral("--locale"), QStringLiteral("de_DE"), QStringLiteral("--lang"), QStringLiteral("de"),
            QStringLiteral("yield"), file, QStringLiteral("2"), QStringLiteral("--sale-date"),
            QStringLiteral("01.07.2000"), QStringLiteral("--sale-price"), QStringLiteral("105,00")});
    // Input and output follow de_DE: 01.07.2000 and 105,00 are read, and percentages print with a
    // decimal comma.
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QRegularExpression(QStringLiteral("KURSDIFF.\\(%\\): +5,00%\n"))))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QRegularExpression(QStringLiteral("RENDITE p.a.: +10,00%\n"))));
    EXPECT_TRUE(r.out.contains(QRegularExpression(QStringLiteral("Interner Zinsfuß p.a. \\(act/365\\): +10,28%\n"))))
        << r.out.toStdString();

    // A what-if result is never stored.
    r = runCli({QStringLiteral("show"), file, QStringLiteral("2"), QStringLiteral("--json")});
    // Held was never sold, so its stored yield remains 0 after the what-if run.
    EXPECT_EQ(r.object().value(QStringLiteral("yieldPa")).toDouble(), 0);
}

TEST_F(CardCommands, yieldSaveStoresTheYieldOfACompleteCard)
{
    const QString file = sample();
    // The bytes are taken before a plain yield, because printing a yield must not write anything.
    const QByteArray before = readFile(file);
    CliRun r = runCli({QStringLiteral("yield"), file, QStringLiteral("1")});
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(readFile(file), before);

    // --save stores Part's 10 where show reads it, and no card is added or lost.
    r = runCli({QStringLiteral("yield"), file, QStringLiteral("1"), QStringLiteral("--save")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    r = runCli({QStringLiteral("show"), file, QStringLiteral("1"), QStringLiteral("--json")});
    EXPECT_EQ(r.object().value(QStringLiteral("yieldPa")).toDouble(), 10);
    EXPECT_EQ(titles(file).size(), 4);
}

TEST_F(CardCommands, yieldRefusesWhatCannotBeComputed)
{
    const QString file = sample();
    // Each case gives a name for the failure message and a fragment that the error must contain.
    struct Case {
        const char* name;
        QStringList args;
        const char* says;
    };
    const QString held = QStringLiteral("2");
    // A price of 0.004 is refused as 0. A what-if sale cannot be saved, and a card with nothing
    // held takes no sale. Short, with more sold than bought, fails with its card error.
    const Case cases[] = {
        {"shares held, no sale given", {held}, "--sale-date and --sale-price"},
        {"sale not after the last line",
            {held, QStringLiteral("--sale-date"), QStringLiteral("2000-01-01"),
                QStringLiteral("--sale-price"), QStringLiteral("105")},
            "after the last line"},
        {"sale price 0",
            {held, QStringLiteral("--sale-date"), QStringLiteral("2000-07-01"),
                QStringLiteral("--sale-price"), QStringLiteral("0.004")},
            "must not be 0"},
        {"saving a what-if",
            {held, QStringLiteral("--sale-date"), QStringLiteral("2000-07-01"),
                QStringLiteral("--sale-price"), QStringLiteral("105"), QStringLiteral("--save")},
            "stored"},
        {"sale for a complete card",
            {QStringLiteral("1"), QStringLiteral("--sale-date"), QStringLiteral("2002-01-01"),
                QStringLiteral("--sale-price"), QStringLiteral("1")},
            "sold"},
        {"more sold than bought", {QStringLiteral("5")}, "Card-Error:  sumanz < 0"},
    };
    // Every case fails before anything is written, the --save case included, so the file must stay
    // byte for byte.
    const QByteArray before = readFile(file);
    for (const auto& c : cases) {
        const CliRun r = runCli(QStringList {QStringLiteral("yield"), file} + c.args);
        EXPECT_EQ(r.code, 1) << c.name;
        EXPECT_TRUE(r.err.contains(QLatin1String(c.says))) << c.name << ": " << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << c.name;
    }
    EXPECT_EQ(readFile(file), before);
}

// Where no rate exists the JSON says why and the text line says so in the display language.
TEST_F(CardCommands, yieldWithoutAnInternalRateGivesTheReason)
{
    // Day buys and sells on one date, so no time passes between its flows. Loss sells for 0.001.
    // Each card fits in one segment, so Day is segment 1 and Loss is segment 2.
    const QString file = portfolioWith("Day,p,2000-01-01,10,1000\nDay,s,2000-01-01,10,1100\n"
                                       "Loss,p,2000-01-01,10,1000\nLoss,s,2001-01-01,10,0.001\n");
    CliRun r = runCli({QStringLiteral("yield"), file, QStringLiteral("1"), QStringLiteral("--json")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.object().value(QStringLiteral("irr")).isNull());
    EXPECT_EQ(r.object().value(QStringLiteral("irrReason")).toString(),
        QStringLiteral("all cash flows fall on one day"));
    // --lang de alone switches the text: the reason comes after the German label and "keiner:".
    r = runCli({QStringLiteral("--lang"), QStringLiteral("de"), QStringLiteral("yield"), file, QStringLiteral("1")});
    EXPECT_TRUE(r.out.endsWith(QString::fromUtf8("Interner Zinsfu\xc3\x9f p.a. (act/365):  keiner: alle Zahlungen fallen "
                                                 "auf einen Tag\n")))
        << r.out.toStdString();
    // Nothing comes back (the sale rounds to 0.00): only a payment.
    r = runCli({QStringLiteral("yield"), file, QStringLiteral("2")});
    // Loss has only its payment of 1000, so the flows never change sign and no rate exists.
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("IRR p.a. (actual/365):  none: the cash flows do not change sign\n")))
        << r.out.toStdString();
}

// stats --json: the rate of the cards holding shares, valued with the quotes file on the until date.
TEST_F(CardCommands, statsGivesThePortfolioRateOverQuotedCards)
{
    // Sold has sold all its shares, while Held and NoQuote hold 10 shares each.
    const QString file = portfolioWith("Sold,p,2000-01-01,10,1000\nSold,s,2001-01-01,10,5000\n"
                                       "Held,p,2000-01-01,10,1000\nNoQuote,p,2000-01-01,10,1000\n");
    // The first two lines carry no quotes. Held is quoted at 200, so its 10 shares are worth 2000,
    // and NoQuote's -.-- leaves it without a quote.
    writeFile(QStringLiteral("p.txt"),
        "header\r\nruler\r\n"
        "Held                              200           \r\n"
        "NoQuote                          -.--           \r\n");
    const CliRun r = runCli({QStringLiteral("stats"), file, QStringLiteral("--until"), QStringLiteral("2010-01-01"),
        QStringLiteral("--json")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QJsonObject o = r.object();
    // Held alone: 1000 paid, valued 2000 after 3653 days; the sold card is not held.
    EXPECT_NEAR(o.value(QStringLiteral("irr")).toDouble(), std::pow(2.0, 365.0 / 3653) - 1, 1e-9);
    EXPECT_TRUE(o.value(QStringLiteral("irrReason")).isNull());
    // irrCards counts Held alone, and irrMissing counts NoQuote, which holds shares but has no
    // quote.
    EXPECT_EQ(o.value(QStringLiteral("irrCards")).toInt(), 1);
    EXPECT_EQ(o.value(QStringLiteral("irrMissing")).toInt(), 1);
}

} // namespace
} // namespace nuvex::test
