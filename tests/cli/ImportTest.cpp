// import: CSV rows to cards as the card editor enters them, and what a bad row leaves behind.
#include "cli/CliRunner.h"

#include <cstring>

namespace nuvex::test {
namespace {

class Import : public CliTest { };

QJsonValue parsed(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object().value(QStringLiteral("v"));
}

// Signs, cent rounding, sorting (carry-over first; purchase, dividend, sale within a day),
// RFC 4180 quoting, a header row and Windows-1252 text survive the way into the file and back.
TEST_F(Import, roundTripThroughShow)
{
    const QString file
        = portfolioWith("Title,Type,Date,Quantity,Amount,Comment\n"
                        "\"Fonds \"\"Zukunft\"\", A\",s,2021-06-01,4,-480,sold part\n"
                        "\"Fonds \"\"Zukunft\"\", A\",p,2020-03-15,10,1000.125,\"first, \xE2\x82\xAC\"\n"
                        "\"Fonds \"\"Zukunft\"\", A\",d,2021-12-31,6,-4.5,fee\n"
                        "\"Fonds \"\"Zukunft\"\", A\",c,,,-20.5,  from old depot  \n"
                        "\"Fonds \"\"Zukunft\"\", A\",D,2021-06-01,6,12,Aussch\xC3\xBCttung\n");

    const CliRun r = runCli({QStringLiteral("show"), file, QStringLiteral("1"), QStringLiteral("--json")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QJsonObject card = r.object();
    EXPECT_EQ(card.value(QStringLiteral("title")).toString(), QStringLiteral("Fonds \"Zukunft\", A"));
    EXPECT_EQ(card.value(QStringLiteral("cardStart")).toInt(), 19);
    EXPECT_EQ(card.value(QStringLiteral("contSegments")).toInt(), 0);
    EXPECT_EQ(card.value(QStringLiteral("zend")).toInt(), 5);
    EXPECT_EQ(card.value(QStringLiteral("lines")), parsed(R"({"v": [
        {"type": "U", "qty": 0, "day": 0, "month": 0, "year": 0, "amount": -20.5, "avg": 0, "comment": "from old depot"},
        {"type": "K", "qty": 10, "day": 15, "month": 3, "year": 2020, "amount": -1000.13, "avg": -100.013, "comment": "first, €"},
        {"type": "D", "qty": 6, "day": 1, "month": 6, "year": 2021, "amount": 12, "avg": 2, "comment": "Ausschüttung"},
        {"type": "V", "qty": 4, "day": 1, "month": 6, "year": 2021, "amount": 480, "avg": 120, "comment": "sold part"},
        {"type": "D", "qty": 6, "day": 31, "month": 12, "year": 2021, "amount": -4.5, "avg": -0.75, "comment": "fee"}
    ]})"));
    const struct {
        const char* key;
        double value;
    } totals[] = {
        {"carryOverTotal", -20.5},
        {"purchasesTotal", -1000.13},
        {"salesTotal", 480},
        {"divFeeTotal", 7.5},
        {"dividendsTotal", 12},
        {"feesTotal", -4.5},
        {"posCarryOver", 0},
        {"negCarryOver", -20.5},
        {"sharesTotal", 6},
        {"cardBalance", -533.13},
        {"avgPrice", -88.855},
        {"yieldPa", 0},
    };
    for (const auto& t : totals)
        EXPECT_EQ(card.value(QLatin1String(t.key)).toDouble(), t.value) << t.key;
    EXPECT_EQ(card.value(QStringLiteral("lastPurchaseDate")).toString(), QStringLiteral("2020-03-15"));
    // Single-precision values are written as their shortest text, not widened to double.
    EXPECT_TRUE(r.out.contains(QLatin1String("\"avg\": -100.013,"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QLatin1String("\"cardBalance\": -533.13,")));

    const CliRun cards = runCli({QStringLiteral("cards"), file, QStringLiteral("--json")});
    EXPECT_EQ(cards.json(), QJsonDocument::fromJson(R"([{"segment": 1, "record": 19, "title": "Fonds \"Zukunft\", A",
        "shares": 6, "price": -88.855, "wide": false}])"));
}

TEST_F(Import, cardOfMoreThanEighteenLinesWithWindows1252Title)
{
    QByteArray csv;
    csv += "First,p,2020-01-01,1,10\n";
    for (int d = 20; d >= 1; --d)
        csv += "\xC3\x96ko-Invest \xE2\x82\xAC,p,2021-01-" + QByteArray::number(d) + ",1,10\n";
    const QString file = portfolioWith(csv);
    EXPECT_EQ(titles(file), (QStringList {QStringLiteral("First"), QStringLiteral("Öko-Invest €")}));

    const CliRun r = runCli({QStringLiteral("show"), file, QStringLiteral("2"), QStringLiteral("--json")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.object().value(QStringLiteral("contSegments")).toInt(), 1);
    EXPECT_EQ(r.object().value(QStringLiteral("zend")).toInt(), 20);
    EXPECT_EQ(r.object()
                  .value(QStringLiteral("lines"))
                  .toArray()
                  .first()
                  .toObject()
                  .value(QStringLiteral("day"))
                  .toInt(),
        1);

    // In the file: Windows-1252 title in the head, the continuation head marked.
    const QByteArray bytes = readFile(file);
    EXPECT_EQ(bytes.mid((38 - 1) * 40, 26), QByteArray("\xD6ko-Invest \x80").leftJustified(26, ' '));
    EXPECT_EQ(std::uint8_t(bytes.at((57 - 1) * 40)), 0xFE);
}

TEST_F(Import, standardInputWithoutHeaderCommentsAndCrLf)
{
    const QString file = newPortfolio();
    const CliRun r = runCli({QStringLiteral("import"), file, QStringLiteral("-")},
        "# my depot\r\n\r\nA,p,2020-01-01,1,10\r\n  B , s , 2020-01-02 , 2 , 5 , two words \r\n");
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(titles(file), (QStringList {QStringLiteral("A"), QStringLiteral("B")}));
    const QJsonObject b
        = runCli({QStringLiteral("show"), file, QStringLiteral("2"), QStringLiteral("--json")}).object();
    EXPECT_EQ(
        b.value(QStringLiteral("lines")).toArray()[0].toObject().value(QStringLiteral("comment")).toString(),
        QStringLiteral("two words"));
}

TEST_F(Import, badRowIsReportedWithItsLineAndItsCardIsNotWritten)
{
    QByteArray ninetyOne;
    for (int i = 0; i < 90; ++i)
        ninetyOne += "Bad,p,2020-02-01,1,10\n";
    const QStringList goodAndBad {QStringLiteral("Good"), QStringLiteral("Bad")};
    struct Case {
        const char* name;
        QByteArray rows; // after "Good" on line 1 and "Bad" on line 2
        int line;
        QStringList titlesAfter;
    };
    const Case cases[] = {
        {"unknown type", "Bad,x,2020-02-01,1,10\n", 3, {}},
        {"impossible date", "Bad,p,2021-02-29,1,10\n", 3, {}},
        {"zero quantity", "Bad,p,2020-02-01,0,10\n", 3, {}},
        {"quantity no number", "Bad,s,2020-02-01,abc,10\n", 3, {}},
        {"amount missing", "Bad,s,2020-02-01,1,\n", 3, {}},
        {"carry-over with a date", "Bad,c,2020-02-01,,10\n", 3, {}},
        {"second carry-over", "Bad,u,,,6\n", 3, {}},
        {"too few fields", "Bad,p,2020-02-01,1\n", 3, {}},
        {"too many fields", "Bad,p,2020-02-01,1,10,x,y\n", 3, {}},
        {"comment too long", "Bad,p,2020-02-01,1,10,123456789012345678901234567\n", 3, {}},
        {"character outside Windows-1252", "Bad,p,2020-02-01,1,10,\xE2\x9C\x93\n", 3, {}},
        {"91 lines", ninetyOne, 92, {}},
        {"title too long", "123456789012345678901234567,p,2020-02-01,1,10\n", 3, goodAndBad},
        {"empty title", ",p,2020-02-01,1,10\n", 3, goodAndBad},
        {"title read as a free-segment mark",
            "\xC3\xBF"
            "ber,p,2020-02-01,1,10\n",
            3, goodAndBad},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString name = QStringLiteral("p%1.nvx").arg(++n);
        const QString file = newPortfolio(name);
        const QString csv
            = writeFile(name + QStringLiteral(".csv"), "Good,p,2020-01-01,1,10\nBad,c,,,5\n" + c.rows);
        const CliRun r = runCli({QStringLiteral("import"), file, csv});
        EXPECT_EQ(r.code, 1) << c.name;
        EXPECT_TRUE(r.err.contains(csv + QStringLiteral(", line %1: ").arg(c.line)))
            << c.name << ": " << r.err.toStdString();
        const QStringList expected
            = c.titlesAfter.isEmpty() ? QStringList {QStringLiteral("Good")} : c.titlesAfter;
        EXPECT_EQ(titles(file), expected) << c.name;
        if (c.titlesAfter.isEmpty()) {
            EXPECT_TRUE(r.err.contains(QLatin1String("Card \"Bad\" was not imported."))) << c.name;
        }
    }
}

TEST_F(Import, brokenQuotingWritesNothing)
{
    const QString file = newPortfolio();
    const QString csv = writeFile(
        QStringLiteral("q.csv"), "Good,p,2020-01-01,1,10\n\"Bad,p,2020-01-01,1,10\nC,p,2020-01-01,1,10\n");
    const CliRun r
        = runCli({QStringLiteral("--lang"), QStringLiteral("de"), QStringLiteral("import"), file, csv});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(csv + QStringLiteral(", Zeile 2: "))) << r.err.toStdString();
    EXPECT_EQ(titles(file), QStringList());
    EXPECT_EQ(runCli({QStringLiteral("info"), file, QStringLiteral("--json")})
                  .object()
                  .value(QStringLiteral("lesatz"))
                  .toInt(),
        0);
}

} // namespace
} // namespace nuvex::test

namespace nuvex::test {
namespace {

// Appends comment lines so that the text ends exactly at byte `end`; returns the lines added.
int fillTo(QByteArray& csv, qsizetype end, const QByteArray& eol)
{
    const qsizetype shortest = 1 + eol.size();
    int lines = 0;
    while (csv.size() < end) {
        const qsizetype room = end - csv.size();
        qsizetype width = std::min<qsizetype>(room, 60);
        if (room - width > 0 && room - width < shortest)
            width = room - shortest; // leaves enough for one more line
        csv += '#' + QByteArray(width - shortest, 'x') + eol;
        ++lines;
    }
    return lines;
}

// The source is read in blocks and the rows wait outside memory until their card is written: a
// bad row is still reported by its line wherever the blocks end, and a good card whose rows lie far
// apart gets all of them.
TEST_F(Import, streamedSourceKeepsLineNumbersAndScatteredRows)
{
    constexpr qsizetype Block = 64 * 1024;
    const QByteArray bad = "Bad,x,2020-02-01,1,10";
    struct Case {
        const char* name;
        QByteArray csv;
        int line; // of the bad row
        int goodRows;
    };
    std::vector<Case> cases;
    {
        // Good rows before and after some 200 KB of comments, the bad row among them.
        QByteArray csv;
        int lines = 0;
        for (int i = 1; i <= 3; ++i, ++lines)
            csv += "Good,p,2020-01-0" + QByteArray::number(i) + ",1,10\n";
        lines += fillTo(csv, 3 * Block + 100, "\n");
        for (int i = 4; i <= 6; ++i, ++lines)
            csv += "Good,p,2020-01-0" + QByteArray::number(i) + ",1,10\n";
        csv += bad + "\n";
        const int line = ++lines;
        csv += "Good,s,2020-01-07,2,30\nGood,d,2020-01-08,1,1\n";
        cases.push_back({"far beyond the first block", csv, line, 8});
    }
    {
        // A quoted field with line breaks across the end of the first block (its row is refused:
        // a comment cannot hold them), then the bad row.
        QByteArray csv = "Good,p,2020-01-01,1,10\n";
        int lines = 1 + fillTo(csv, Block - 30, "\n");
        csv += "Other,p,2020-01-01,1,10,\"one\ntwo\nthree\nfour\"\n";
        lines += 4;
        csv += "Good,p,2020-01-02,1,10\n" + bad + "\n";
        cases.push_back({"line breaks inside quotes across a block end", csv, lines + 2, 2});
    }
    {
        // CR LF line ends, one of them split by the end of the first block.
        const QByteArray row = "Good,p,2020-01-01,1,10\r\n";
        QByteArray csv = row;
        int lines = 1 + fillTo(csv, Block + 1 - row.size(), "\r\n");
        csv += row;
        csv += bad + "\r\n";
        cases.push_back({"CR LF split by a block end", csv, lines + 2, 2});
    }
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QStringLiteral("s%1.nvx").arg(++n);
        const QString file = newPortfolio(name);
        const QString csv = writeFile(name + QStringLiteral(".csv"), c.csv);
        const CliRun r = runCli({QStringLiteral("import"), file, csv});
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains(csv + QStringLiteral(", line %1: \"x\" is no line type").arg(c.line)))
            << r.err.toStdString();
        EXPECT_EQ(titles(file), QStringList {QStringLiteral("Good")});
        const CliRun shown = runCli({QStringLiteral("show"), file, QStringLiteral("1"), QStringLiteral("--json")});
        EXPECT_EQ(shown.object().value(QStringLiteral("zend")).toInt(), c.goodRows);
    }
}

} // namespace
} // namespace nuvex::test

namespace nuvex::test {
namespace {

class ImportLimits : public CliTest { };

// A record is held only up to fixed limits: a field of megabytes or a line of commas is refused by
// its line like any bad row, without holding it.
TEST_F(ImportLimits, oversizedFieldsAreRefusedByTheirLine)
{
    const QByteArray huge(5000, 'x');
    const QStringList good {QStringLiteral("Good")};
    const QStringList goodAndBad {QStringLiteral("Good"), QStringLiteral("Bad")};
    const struct {
        const char* name;
        QByteArray row; // on line 2, after a good card
        const char* message;
        QStringList titlesAfter;
    } cases[] = {
        {"type", "Bad," + huge + ",2020-01-01,1,10\n", "field 2 has more than 4096 bytes", good},
        {"quoted comment", "Bad,p,2020-01-01,1,10,\"" + huge + "\"\n", "field 6 has more than 4096 bytes",
            good},
        {"title", huge + ",p,2020-01-01,1,10\n", "field 1 has more than 4096 bytes", goodAndBad},
        {"a line of commas", "Bad" + QByteArray(100000, ',') + "\n",
            "100001 fields; expected title,type,date,quantity,amount[,comment]", good},
        // Numbers the card would store as other numbers, as the card window refuses them.
        {"20-digit amount", "Bad,p,2020-01-01,1,12345678901234567890\n",
            "The card cannot hold 12345678901234567890: it keeps numbers to about seven digits and would store "
            "12345679000000000000.00. Enter a smaller number.",
            good},
        {"20-digit quantity", "Bad,p,2020-01-01,12345678901234567890,10\n",
            "The card cannot hold 12345678901234567890: it keeps numbers to about seven digits and would store "
            "12345679000000000000. Enter a smaller number.",
            good},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QStringLiteral("h%1.nvx").arg(++n);
        const QString file = newPortfolio(name);
        const QString csv = writeFile(
            name + QStringLiteral(".csv"), "Good,p,2020-01-01,1,10\n" + c.row + "Bad,p,2020-01-02,1,10\n");
        const CliRun r = runCli({QStringLiteral("import"), file, csv});
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.startsWith(
            csv + QStringLiteral(", line 2: ") + QLatin1String(c.message) + QLatin1Char('\n')))
            << r.err.left(300).toStdString();
        EXPECT_EQ(titles(file), c.titlesAfter);
    }
}

// Millions of bad rows are reported as the first twenty by line and a count; errors found only when
// a card's rows come together (a second carry-over) take their place by line among the others.
TEST_F(ImportLimits, firstTwentyErrorsAndCountsOfTheRest)
{
    QByteArray csv = "Twice,c,,,1\nTwice,c,,,2\n";
    for (int i = 1; i <= 25; ++i)
        csv += "Bad " + QByteArray::number(i) + ",x,2020-01-01,1,10\n";
    csv += "Good,p,2020-01-01,1,10\n";
    const QString file = newPortfolio();
    const QString source = writeFile(QStringLiteral("many.csv"), csv);
    const CliRun r = runCli({QStringLiteral("import"), file, source});
    EXPECT_EQ(r.code, 1);
    QString expected = source + QStringLiteral(", line 2: a card has at most one carry-over\n");
    for (int line = 3; line <= 21; ++line)
        expected += source
            + QStringLiteral(", line %1: \"x\" is no line type (p, s, d, c or k, v, d, u or K, V, D, U)\n")
                  .arg(line);
    expected += QStringLiteral("... and 6 more error(s)\nCard \"Twice\" was not imported.\n");
    for (int i = 1; i <= 19; ++i)
        expected += QStringLiteral("Card \"Bad %1\" was not imported.\n").arg(i);
    expected += QStringLiteral("... and 6 more card(s) not imported.\n");
    EXPECT_EQ(r.err.toStdString(), expected.toStdString());
    EXPECT_EQ(r.out, QStringLiteral("1 card(s) imported.\n"));
    EXPECT_EQ(titles(file), QStringList {QStringLiteral("Good")});

    const CliRun de = runCli({QStringLiteral("--lang"), QStringLiteral("de"), QStringLiteral("import"),
        newPortfolio(QStringLiteral("de.nvx")), source});
    EXPECT_TRUE(de.err.contains(QLatin1String("\n... und 6 weitere Fehler\n"))) << de.err.toStdString();
    EXPECT_TRUE(de.err.endsWith(QLatin1String("\n... und 6 weitere Karte(n) nicht importiert.\n")));
}

// Record numbers are 32-bit: cards that would need segments past record 2^31 - 1 are refused before
// any is written, by what they need and what is left.
TEST_F(ImportLimits, cardsBeyondTheLastRecordNumberAreRefused)
{
    const QString file = newPortfolio();
    QByteArray bytes = readFile(file);
    // The last segment head one segment before the end of the numbers.
    const qint32 lesatz = 19 * 113025454; // 2147483647 - 21
    std::memcpy(bytes.data(), &lesatz, 4);
    writeFile(QStringLiteral("p.nvx"), bytes);
    QByteArray twentyLines;
    for (int d = 1; d <= 20; ++d)
        twentyLines += "Long,p,2020-01-" + QByteArray::number(d) + ",1,10\n";
    const struct {
        const char* name;
        QByteArray csv;
        int segments;
    } cases[] = {
        {"two cards", "A,p,2020-01-01,1,10\nB,p,2020-01-01,1,10\n", 2},
        {"one card of two segments", twentyLines, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun r = runCli({QStringLiteral("import"), file, writeFile(QStringLiteral("c.csv"), c.csv)});
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err,
            QStringLiteral(
                "The cards do not fit into the portfolio: they need %1 segments, but there is room for "
                "only 1 more, as record numbers end at 2147483647.\nNo card was imported.\n")
                .arg(c.segments));
        EXPECT_EQ(readFile(file), bytes);
    }
}

// An allocation that fails ends the command with the run-time error and status 1; the portfolio is
// as it was. (The import's sort takes its buffer of megabytes in one piece.)
TEST_F(ImportLimits, runningOutOfMemoryEndsWithAMessage)
{
    const QString file = newPortfolio();
    const QByteArray before = readFile(file);
    const QString csv
        = writeFile(QStringLiteral("big.csv"), "A,p,2020-01-01,1,10," + QByteArray(2 << 20, 'x') + "\n");
    const CliRun r = runCliVia({QStringLiteral("env"), QStringLiteral("LD_PRELOAD=" NUVEX_FAIL_ALLOC),
                                   QStringLiteral("NUVEX_FAIL_ALLOC_FROM=1048576")},
        {QStringLiteral("import"), file, csv});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, QStringLiteral("Sub_import:  Error 7,  'Out of memory'\n"));
    EXPECT_EQ(readFile(file), before);
}

} // namespace
} // namespace nuvex::test
