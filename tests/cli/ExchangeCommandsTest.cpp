// copy, paste, convert, export: cards as clipboard text, a whole file scaled, and a CSV that
// `import` reads back.
#include "cli/CliRunner.h"

#include <QFileInfo>

namespace nuvex::test {
namespace {

class Exchange : public CliTest {
protected:
    // Builds two cards. Steel Works has a purchase, a carry-over without date or quantity, a
    // dividend and a partial sale. The second card's title holds a comma and doubled quotes, so
    // CSV quoting is exercised on import and export.
    QString steelWorks(const QString& name = QStringLiteral("p.nvx"))
    {
        return portfolioWith("Steel Works,p,2004-03-15,100,-1234.5,\n"
                             "Steel Works,c,,,-120.5,old account\n"
                             "Steel Works,d,2004-05-20,100,80,\n"
                             "Steel Works,s,2005-02-01,40,600.25,part\n"
                             "\"Bonds, \"\"safe\"\"\",p,2006-01-02,2.5,-250,\"a, b\"\n"
                             "\"Bonds, \"\"safe\"\"\",d,2006-07-01,2.5,-1.25,fee\n",
            name);
    }
};

struct Setting {
    const char* name;
    // Global options must come before the command, as the tool requires.
    QStringList options; // before the command
};
const Setting English {"English, C locale", {}};
// German sets both the regional settings and the message language, so numbers, dates, line-type
// words and messages all change together.
const Setting German {"German, de_DE",
    {QStringLiteral("--locale"), QStringLiteral("de_DE"), QStringLiteral("--lang"), QStringLiteral("de")}};

CliRun run(const Setting& s, const QStringList& args, const QByteArray& input = {})
{
    return runCli(s.options + args, input);
}

// The card text on standard output, byte for byte with CR LF, in both settings; pasting it into
// another portfolio stores the same card, whose copy is the same text again.
TEST_F(Exchange, copyAndPasteRoundTrip)
{
    // The padded title line comes first, then the carry-over, even though it was imported second.
    // Each line has type word, quantity, date, average, amount and comment, tab-separated with CR
    // LF. The average is amount over quantity, e.g. -1234.5 / 100 = -12.345 and 600.25 / 40 =
    // 15.006.
    const struct {
        const Setting& setting;
        const char* text;
    } rows[] = {
        {English,
            "Steel Works               \r\n"
            "Carry-over\t\t\t\t-120.5\told account\r\n"
            "Purchase\t100\t3/15/2004\t-12.345\t-1234.5\t\r\n"
            "Dividend/Fee\t100\t5/20/2004\t0.800\t80\t\r\n"
            "Sale\t40\t2/1/2005\t15.006\t600.25\tpart\r\n"},
        {German,
            "Steel Works               \r\n"
            "Uebertrag\t\t\t\t-120,5\told account\r\n"
            "Kauf\t100\t15.03.2004\t-12,345\t-1234,5\t\r\n"
            "Divid./Geb.\t100\t20.05.2004\t0,800\t80\t\r\n"
            "Verkauf\t40\t01.02.2005\t15,006\t600,25\tpart\r\n"},
    };
    const QString from = steelWorks();
    int n = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.setting.name);
        const CliRun copied = run(r.setting, {QStringLiteral("copy"), from, QStringLiteral("1")});
        ASSERT_EQ(copied.code, 0) << copied.err.toStdString();
        // The comparison is done on bytes, so the CR LF endings and the tabs count.
        EXPECT_EQ(copied.out.toUtf8(), QByteArray(r.text));

        // Each setting gets its own target, to1.nvx then to2.nvx, because new refuses an existing
        // path.
        const QString to = newPortfolio(QStringLiteral("to%1.nvx").arg(++n));
        const CliRun pasted = run(r.setting, {QStringLiteral("paste"), to}, copied.out.toUtf8());
        ASSERT_EQ(pasted.code, 0) << pasted.err.toStdString();
        // paste prints the segment it stored the card in; into the empty file that is segment 1.
        EXPECT_EQ(pasted.out, QStringLiteral("1\n"));
        // Copying the pasted card must give the very same text, so nothing is lost in the round
        // trip.
        EXPECT_EQ(run(r.setting, {QStringLiteral("copy"), to, QStringLiteral("1")}).out, copied.out);

        // A second paste goes to the next free segment.
        EXPECT_EQ(
            run(r.setting, {QStringLiteral("paste"), to}, copied.out.toUtf8()).out, QStringLiteral("2\n"));
    }
}

// A text that does not fit: the message with line and position, exit 1, nothing stored.
TEST_F(Exchange, pasteRefusesAnIncompatibleText)
{
    const struct {
        const char* name;
        const Setting& setting;
        QByteArray input;
        QString message;
    } rows[] = {
        {"German type word under English texts", English, "T\r\nKauf\t10\t15.03.2004\t-1,000\t-10\t\r\n",
            QStringLiteral(
                "Not all clipboard data is pasted, due to an incompatibility with the Nuvex-format in "
                "card line/near byte position 1/ 4.")},
        {"second line broken, in German", German,
            "T\r\nKauf\t10\t15.03.2004\t-1,000\t-10\t\r\nVerkauf\t0\t15.03.2005\t\t10\t\r\n",
            QString::fromUtf8("Nicht alle Clipboard-Daten werden eingefügt, es gab eine Inkompatibilität zum "
                              "Nuvex-Format in Kartenzeile/nahe Byteposition 2/ 9.")},
        {"no text", English, {}, QStringLiteral("Clipboard contains no text information !")},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const QString file = newPortfolio();
        const QByteArray before = readFile(file);
        const CliRun p = run(r.setting, {QStringLiteral("paste"), file}, r.input);
        EXPECT_EQ(p.code, 1);
        EXPECT_EQ(p.out, QString());
        EXPECT_EQ(p.err, r.message + QLatin1Char('\n'));
        EXPECT_EQ(readFile(file), before);
        // Removing the file lets the next row's newPortfolio create p.nvx again, which new would
        // otherwise refuse.
        QFile::remove(file);
    }
}

// convert: amounts scaled, the "~" backup holds the file as it was before each run; a file that is
// no portfolio is refused untouched.
TEST_F(Exchange, convertScalesAmountsAndKeepsABackup)
{
    const QString file = steelWorks();
    // p.nv~ is the backup name the tool uses for p.nvx.
    const QString backup = path(QStringLiteral("p.nv~"));
    const QByteArray original = readFile(file);

    CliRun r = runCli({QStringLiteral("convert"), file, QStringLiteral("2")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // The confirmation goes to standard error, with the two spaces before the backup path exactly
    // as the tool prints them.
    EXPECT_EQ(r.err,
        QStringLiteral("Original file was backed up to  <") + backup + QStringLiteral(">.\nFile <") + file
            + QStringLiteral("> \nsuccessfully converted with conversion factor 2 !\n"));
    EXPECT_EQ(readFile(backup), original);
    const QJsonArray lines
        = runCli({QStringLiteral("show"), file, QStringLiteral("1"), QStringLiteral("--json")})
              .object()
              .value(QStringLiteral("lines"))
              .toArray();
    ASSERT_EQ(lines.size(), 4);
    // Factor 2 doubles the amounts: the -120.5 carry-over becomes -241 and the -1234.5 purchase
    // becomes -2469. The quantity stays 100 and the comment stays unchanged.
    EXPECT_EQ(lines[0].toObject().value(QStringLiteral("amount")).toDouble(), -241);
    EXPECT_EQ(lines[1].toObject().value(QStringLiteral("amount")).toDouble(), -2469);
    EXPECT_EQ(lines[1].toObject().value(QStringLiteral("qty")).toDouble(), 100);
    EXPECT_EQ(lines[3].toObject().value(QStringLiteral("comment")).toString(), QStringLiteral("part"));
    const QByteArray doubled = readFile(file);

    // A second run replaces the backup without a question, even when questions get Cancel.
    r = runCli({QStringLiteral("convert"), file, QStringLiteral("0.5")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("Original file was backed up to  <") + backup))
        << r.err.toStdString();
    // Factor 0.5 after factor 2 restores the original bytes exactly, and the backup now holds the
    // doubled file.
    EXPECT_EQ(readFile(file), original);
    EXPECT_EQ(readFile(backup), doubled);

    const QString text = writeFile(QStringLiteral("notes.nvx"), "not a portfolio\r\n");
    r = runCli({QStringLiteral("convert"), text, QStringLiteral("2")});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, text + QStringLiteral("\nexists, but is no Nuvex portfolio file !\n"));
    EXPECT_EQ(readFile(text), QByteArray("not a portfolio\r\n"));
    // A refused file gets no backup either.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("notes.nv~"))));

    // zwei is no number, so the German error names the factor. The file stays as the 0.5 run left
    // it, which equals the original.
    r = run(German, {QStringLiteral("convert"), file, QStringLiteral("zwei")});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err,
        QString::fromUtf8("Fehler im Umrechnungsfaktor, bitte prüfen Sie das numerische Format in (1) !\n"));
    EXPECT_EQ(readFile(file), original);
}

// export --csv writes rows `import` takes and a "#totals" line per card; importing the export
// gives a portfolio that exports the same again, under English and German settings.
TEST_F(Exchange, exportCsvReadsBackThroughImport)
{
    const QString file = steelWorks();
    const CliRun en = runCli({QStringLiteral("export"), file, QStringLiteral("--csv")});
    ASSERT_EQ(en.code, 0) << en.err.toStdString();
    // Expected: a column header and a #totals header, then per card its lines with types K, D, V,
    // U and a #totals row. Steel Works: balance -1234.5 + 80 + 600.25 - 120.5 = -674.75, shares
    // 100 - 40 = 60, avgPrice -674.75 / 60 ≈ -11.246. Bonds: -251.25 / 2.5 = -100.5.
    EXPECT_EQ(en.out,
        QStringLiteral("title,type,date,quantity,amount,comment\n"
                       "#totals,title,sharesTotal,avgPrice,cardBalance,purchasesTotal,salesTotal,divFeeTotal,"
                       "carryOverTotal,yieldPa\n"
                       "Steel Works,U,,,-120.5,old account\n"
                       "Steel Works,K,2004-03-15,100,-1234.5,\n"
                       "Steel Works,D,2004-05-20,100,80,\n"
                       "Steel Works,V,2005-02-01,40,600.25,part\n"
                       "#totals,Steel Works,60,-11.246,-674.75,-1234.5,600.25,80,-120.5,0\n"
                       "\"Bonds, \"\"safe\"\"\",K,2006-01-02,2.5,-250,\"a, b\"\n"
                       "\"Bonds, \"\"safe\"\"\",D,2006-07-01,2.5,-1.25,fee\n"
                       "#totals,\"Bonds, \"\"safe\"\"\",2.5,-100.5,-251.25,-250,0,-1.25,0,0\n"));

    // Under each setting the file is exported, the export is imported from standard input via "-"
    // into a fresh portfolio, and that portfolio is exported again. The two exports must be equal.
    for (const Setting* s : {&English, &German}) {
        SCOPED_TRACE(s->name);
        const CliRun exported = run(*s, {QStringLiteral("export"), file, QStringLiteral("--csv")});
        ASSERT_EQ(exported.code, 0);
        // copy-1.nvx and copy-2.nvx keep the two settings' targets apart in the same directory.
        const QString copy = newPortfolio(QStringLiteral("copy-%1.nvx").arg(s == &English ? 1 : 2));
        const CliRun imported
            = run(*s, {QStringLiteral("import"), copy, QStringLiteral("-")}, exported.out.toUtf8());
        ASSERT_EQ(imported.code, 0) << imported.err.toStdString();
        EXPECT_EQ(run(*s, {QStringLiteral("export"), copy, QStringLiteral("--csv")}).out, exported.out);
        // German numbers carry a decimal comma and are quoted.
        if (s == &German) {
            EXPECT_TRUE(exported.out.contains(QLatin1String("Steel Works,K,2004-03-15,100,\"-1234,5\",\n")))
                << exported.out.toStdString();
        }
    }
}

// export --json: every card with its lines (ISO dates) and totals.
TEST_F(Exchange, exportJsonHasCardsLinesAndTotals)
{
    const QString file = steelWorks();
    const CliRun r = runCli({QStringLiteral("export"), file, QStringLiteral("--json")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QJsonObject doc = r.object();
    EXPECT_EQ(doc.value(QStringLiteral("version")).toString(), QStringLiteral("3.22"));
    const QJsonArray cards = doc.value(QStringLiteral("cards")).toArray();
    ASSERT_EQ(cards.size(), 2);
    const QJsonObject steel = cards[0].toObject();
    EXPECT_EQ(steel.value(QStringLiteral("title")).toString(), QStringLiteral("Steel Works"));
    // cardStart 19 is the first record after the 18 header records, where segment 1 begins.
    EXPECT_EQ(steel.value(QStringLiteral("cardStart")).toInt(), 19);
    EXPECT_EQ(steel.value(QStringLiteral("segment")).toInt(), 1);
    EXPECT_EQ(steel.value(QStringLiteral("sharesTotal")).toDouble(), 60);
    EXPECT_EQ(steel.value(QStringLiteral("cardBalance")).toDouble(), -674.75);
    EXPECT_EQ(steel.value(QStringLiteral("avgPrice")).toDouble(), -11.246);
    EXPECT_EQ(steel.value(QStringLiteral("lastPurchaseDate")).toString(), QStringLiteral("2004-03-15"));
    const QJsonArray lines = steel.value(QStringLiteral("lines")).toArray();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0].toObject().value(QStringLiteral("type")).toString(), QStringLiteral("U"));
    // The carry-over line has no date, which the export writes as JSON null rather than an empty
    // string.
    EXPECT_TRUE(lines[0].toObject().value(QStringLiteral("date")).isNull());
    EXPECT_EQ(lines[1].toObject().value(QStringLiteral("date")).toString(), QStringLiteral("2004-03-15"));
    EXPECT_EQ(lines[1].toObject().value(QStringLiteral("avg")).toDouble(), -12.345);
    EXPECT_EQ(
        cards[1].toObject().value(QStringLiteral("title")).toString(), QStringLiteral("Bonds, \"safe\""));

    // export needs exactly one of --csv and --json; giving neither or both is a usage error.
    EXPECT_EQ(runCli({QStringLiteral("export"), file}).code, 2);
    EXPECT_EQ(
        runCli({QStringLiteral("export"), file, QStringLiteral("--csv"), QStringLiteral("--json")}).code, 2);
}

} // namespace
} // namespace nuvex::test
