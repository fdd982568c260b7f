// nuvex-cli summary: the text of the summary's "Clipboard Copy".
#include "cli/CliRunner.h"

#include "core/portfolio/FileBuilder.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace nuvex::test {
namespace {

// Turns a UTF-8 literal into a QString, so expected texts such as "Stück" and "€" in the German
// output compare exactly as written.
QString qs(const char* s)
{
    return QString::fromUtf8(s);
}

class SummaryCommand : public CliTest {
protected:
    void SetUp() override
    {
        portfolio = path(QStringLiteral("summary-portfolio.nvx"));
        // Three cards: Alpha holds 100 shares, Beta is sold out with 0 and Gamma holds 40. The
        // third value of each is what the $/Share column prints: −24.80, [412.50] and −100.00. The
        // sold-out Beta shows its value in brackets and has no share count.
        FileBuilder::format3()
            .card({"Alpha AG", 100, -24.8f}, {purchase(100, 1, 3, 2005, -2500), divFee(100, 15, 6, 2006, 20)})
            .card({"Beta Corp", 0, 412.5f}, {purchase(10, 1, 2, 2004, -1000), sale(10, 1, 6, 2006, 1412.5f)})
            .card({"Gamma", 40, -100}, {purchase(40, 2, 1, 2007, -4000)})
            .writeTo(portfolio);
        // Alpha's line gives price 20 and factor 1.5, so its Tdy'sValue is 100 × 20 × 1.5 =
        // 3000.00. Beta has a price but no shares, and Gamma has no line at all, so Gamma's value
        // prints as "-".
        quotes = writeFile(QStringLiteral("summary-portfolio.txt"),
            "Alpha AG                           20        1.5\r\n"
            "Beta Corp                          50\r\n");
        // Fixed modification times make the output repeatable: the portfolio's time opens the
        // header line, and the quotes file's time follows "Quotes file of".
        setModified(portfolio, QDateTime(QDate(2026, 12, 1), QTime(9, 5, 7)));
        setModified(quotes, QDateTime(QDate(2026, 12, 13), QTime(8, 0, 0)));
        // The header shows the absolute path, cut after 25 characters.
        const QString absolute = QFileInfo(portfolio).absoluteFilePath();
        // The path must be longer than the cut, or the cut prefix would not be what the command
        // prints.
        ASSERT_GT(absolute.size(), 26);
        // The cut path and "# " open the column header line in every expected output below.
        pathField = absolute.left(25) + QStringLiteral("# ");
    }

    // QFile::setFileTime needs an open file, hence the ReadWrite open. A failed ASSERT here
    // returns from this helper only, not from SetUp.
    static void setModified(const QString& file, const QDateTime& when)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    }

    QString portfolio;
    QString quotes;
    QString pathField;
};

TEST_F(SummaryCommand, PrintsTheClipboardTextWithInfoAndQuotesDate)
{
    const CliRun r = runCli({qs("summary"), portfolio, qs("--flexi"), qs("3,5"), qs("--sort"), qs("40"),
        qs("--info"), qs("--quotes-date")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QString());
    // Investment is shares × $/Share: Alpha 100 × −24.80 = −2480.00 and Gamma 40 × −100 =
    // −4000.00, so the total is −6480.00. Only Alpha has a value, so the value total is 3000.00.
    // With these --sort options Beta moves to the top.
    const QString expected
        = qs("12/1/2026 9:05:07 AM, Sorted by Column 34, *)Quotes file of 12/13/2026 8:00:00 AM\n")
        + pathField + qs("Shares    $/Share    Investment Tdy'sValue *\n")
        + qs("\n"
             "Beta Corp                            [412.50]                          \n"
             "Alpha AG                      100     -24.80      -2480.00      3000.00\n"
             "Gamma                          40    -100.00      -4000.00            -\n"
             "\n"
             "                                                  -6480.00      3000.00\n"
             "3.22/ 3/ 3/ 2/ 0\n"
             "*)Quotes file of 12/13/2026 8:00:00 AM\n");
    EXPECT_EQ(r.out.toStdString(), expected.toStdString());

    // The same with CR LF line ends.
    const CliRun crlf = runCli({qs("summary"), portfolio, qs("--flexi"), qs("3,5"), qs("--sort"), qs("40"),
        qs("--info"), qs("--quotes-date"), qs("--crlf")});
    ASSERT_EQ(crlf.code, 0) << crlf.err.toStdString();
    // --crlf changes only the line ends: each "\n" of the plain output becomes "\r\n".
    EXPECT_EQ(crlf.out.toStdString(), QString(expected).replace(qs("\n"), qs("\r\n")).toStdString());
}

TEST_F(SummaryCommand, GermanTextsAndRegionalFormats)
{
    const CliRun r = runCli({qs("--lang"), qs("de"), qs("--locale"), qs("de_DE"), qs("summary"), portfolio,
        qs("--flexi"), qs("7"), qs("--filter"), qs("1")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // German texts with German formats give day-first 24-hour dates, comma decimals and "€/Stück".
    // --filter 1 drops the sold-out Beta. Alpha's Wertdiff% is 3000 / 2480 − 1 = +20.97%, and the
    // total line shows the same figure.
    const QString expected
        = qs("01.12.2026 09:05:07, nicht-abgeschl. Karten, *)Kursdatei vom 13.12.2026 08:00:00\n") + pathField
        + qs(" Stück    €/Stück   Wertdiff% *\n"
             "\n"
             "Alpha AG                      100     -24,80       +20,97%\n"
             "Gamma                          40    -100,00             -\n"
             "\n"
             "                                                   +20,97%             \n");
    EXPECT_EQ(r.out.toStdString(), expected.toStdString());
}

TEST_F(SummaryCommand, PlainListWithoutOptions)
{
    const CliRun r = runCli({qs("summary"), portfolio});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // Without options only the two share columns appear and the cards stay in file order. The
    // totals line is 71 blanks with no figures in it.
    EXPECT_EQ(r.out.toStdString(),
        QString(qs("12/1/2026 9:05:07 AM\n") + pathField
            + qs("Shares    $/Share \n"
                 "\n"
                 "Alpha AG                      100     -24.80 \n"
                 "Beta Corp                            [412.50]\n"
                 "Gamma                          40    -100.00 \n"
                 "\n")
            + QString(71, QLatin1Char(' ')) + qs("\n"))
            .toStdString());
}

TEST_F(SummaryCommand, WrongOptionsAreUsageErrors)
{
    const struct {
        const char* option;
        const char* value;
    } rows[] = {
        {"--flexi", "8"},
        {"--flexi", "1,2,3"},
        {"--flexi", "x"},
        {"--filter", "0"},
        {"--filter", "4"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.option) + " " + row.value);
        const CliRun r = runCli({qs("summary"), portfolio, qs(row.option), qs(row.value)});
        // Each of these option values is a usage error: exit code 2 and nothing on standard
        // output.
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.out.isEmpty());
    }
    // A portfolio that does not exist fails with exit code 1 instead, also with no output.
    const CliRun missing = runCli({qs("summary"), path(qs("none.nvx"))});
    EXPECT_EQ(missing.code, 1);
    EXPECT_TRUE(missing.out.isEmpty());
}

} // namespace
} // namespace nuvex::test
