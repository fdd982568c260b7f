// quotes: the quotes run from the command line, its options and what it prints.
#include "cli/CliRunner.h"

#include <QFile>

namespace nuvex::test {
namespace {

// Shares one portfolio and the fixed location of the quotes file. The helpers split that file into
// its dated first line and the rest, so that results can be compared without today's date.
class QuotesCommand : public CliTest {
protected:
    QString depot()
    {
        // Four titles. "alpha sold" is bought and then sold off in full, and the created file
        // lists only beta, Nordwerk AG and Zeta Bank: the sold-off card does not appear, and the
        // order ignores case.
        return portfolioWith("Title,Type,Date,Quantity,Amount,Comment\n"
                             "Zeta Bank,p,2020-02-01,10,100,\n"
                             "alpha sold,p,2020-02-01,10,100,\n"
                             "alpha sold,s,2021-02-01,10,120,\n"
                             "Nordwerk AG,p,2020-02-01,5,50,\n"
                             "beta,p,2020-02-01,3,30,\n");
    }
    // The tool writes its quotes file to this name in the test folder; every check of its contents
    // reads it from here.
    QString quotesFile() const { return path(QStringLiteral("p.txt")); }

    // The file without its first line, which carries today's date.
    QByteArray afterDateLine() const
    {
        const QByteArray all = readFile(quotesFile());
        // Lines end in CRLF, so +2 skips both bytes. If no CRLF is found, indexOf gives -1 and
        // mid(1) drops only the first byte.
        return all.mid(all.indexOf("\r\n") + 2);
    }
    QByteArray dateLine() const
    {
        const QByteArray all = readFile(quotesFile());
        return all.left(all.indexOf("\r\n"));
    }
};

// Both create and complete print only the quotes file's path on standard output. complete leaves a
// file alone when every card already has a line.
TEST_F(QuotesCommand, CreateAndCompletePrintThePathOfTheFile)
{
    const QString file = depot();
    CliRun r = runCli({QStringLiteral("quotes"), file, QStringLiteral("create")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, quotesFile() + QLatin1Char('\n'));
    EXPECT_EQ(r.err, QString());
    // Only the fixed start is compared, because the date after "Date: " changes daily.
    EXPECT_TRUE(
        dateLine().startsWith("***Temporary Nuvex file of specified stock quotes.  Decimal symbol always "
                              "'.'!  FORMAT (26+11[+11] columns) see below.  Date: "));
    // A title fills 26 columns and the price is right-aligned in the next 11, ending at column 37:
    // "beta" plus 29 blanks, then "-.--". After that come 11 blank columns for the optional rate,
    // as the header's 26+11[+11] says.
    EXPECT_EQ(afterDateLine(),
        "|-CARD-TITLE-------------||-PRICE---|[-EXCHG-R-]\r\n"
        "beta                             -.--           \r\n"
        "Nordwerk AG                      -.--           \r\n"
        "Zeta Bank                        -.--           \r\n");

    // Complete with every card present: the file stays as the person left it, and is shown.
    const QByteArray edited = "mine\r\n"
                              "beta                               12        1.5\r\n"
                              "Nordwerk AG                      45.3\r\n"
                              "Zeta Bank                        80.1\r\n";
    // The edited file has an arbitrary first line and a rate on beta only. Since no card is
    // missing, complete must not rewrite it.
    writeFile(QStringLiteral("p.txt"), edited);
    r = runCli({QStringLiteral("quotes"), file, QStringLiteral("complete")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, quotesFile() + QLatin1Char('\n'));
    // Byte for byte as edited, including the foreign first line.
    EXPECT_EQ(readFile(quotesFile()), edited);
}

// Each row's options change how the same semicolon source is matched to card titles and how its
// numbers are read. The result is compared line by line below the header.
TEST_F(QuotesCommand, ImportOptionsBecomeTheImportSettings)
{
    const QString file = depot();
    // The source has a header row, decimal commas and a longer name ("Nordwerk AG Hamburg") than
    // the card title.
    const QString source = writeFile(QStringLiteral("kurse.csv"),
        "Name;Kurs;Diff\r\n"
        "Nordwerk AG Hamburg;45,30;+1,2\r\n"
        "Zeta Bank;80,10;-0,5\r\n");
    const struct {
        const char* name;
        QStringList options;
        QByteArray lines;
    } rows[] = {
        {"exact with decimal comma",
            {QStringLiteral("--decimal"), QStringLiteral(","), QStringLiteral("--after=1"),
                QStringLiteral("--exact"), QStringLiteral("4-1")},
            "beta                             -.--           --NOT FOUND-- : <beta>\r\n"
            "Nordwerk AG                      45.3            1 Occurrence(s) of <nord>\r\n"
            "Zeta Bank                        80.1            1 Occurrence(s) of <zeta>\r\n"},
        // Positions 20-25 are blank in these titles: every set matches, the last one gives the quote,
        // read with "." as decimal sign, so the commas split "-0,5".
        {"defaults", {},
            "beta                                5            3!! Occurrence(s) of <>\r\n"
            "Nordwerk AG                         5            3!! Occurrence(s) of <>\r\n"
            "Zeta Bank                           5            3!! Occurrence(s) of <>\r\n"},
        {"best match with debug",
            {QStringLiteral("--best"), QStringLiteral("9"), QStringLiteral("--decimal"), QStringLiteral(","),
                QStringLiteral("--debug")},
            "beta                             -.--                 0 : 0!!;    : ;   :\r\n"
            "Nordwerk AG                       1.2                 3 : 0;   nordwerk  : ;   |nor|dwe|rk "
            "|:\r\n"
            "Zeta Bank                         -.5                 3 : 0;   zeta bank : ;   |zet|a "
            "b|ank|:\r\n"},
        {"two lines per set",
            {QStringLiteral("--lines"), QStringLiteral("2"), QStringLiteral("--exact"),
                QStringLiteral("1-4")},
            "beta                             -.--           --NOT FOUND-- : <beta>\r\n"
            "Nordwerk AG                         2            1 Occurrence(s) of <nord>\r\n"
            "Zeta Bank                           5            1 Occurrence(s) of <zeta>\r\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Options come after the source, so each row's list is appended to the same four words.
        const CliRun r = runCli(
            QStringList {QStringLiteral("quotes"), file, QStringLiteral("import"), source} + row.options);
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, quotesFile() + QLatin1Char('\n'));
        // Import adds a fourth header column for match quality. Comparing as std::string makes
        // gtest print both texts when they differ.
        EXPECT_EQ(afterDateLine().toStdString(),
            QByteArray(
                "|-CARD-TITLE-------------||-PRICE---|[-EXCHG-R-][-IMPORT-MATCH-QUALITY--\r\n" + row.lines)
                .toStdString());
    }
}

// A quotes file an editor saved as UTF-8 values the cards whose titles have umlauts; the reports
// that value cards by it keep their output and name on standard error the lines of no card.
TEST_F(QuotesCommand, ReportsReadAUtf8FileAndNameItsLinesOfNoCard)
{
    // One title holds umlauts and ß as UTF-8 bytes; its readable form appears in the summary check
    // below.
    const QString file = portfolioWith("Title,Type,Date,Quantity,Amount,Comment\n"
                                       "M\xC3\xBCller \xC3\x96l & Ga\xC3\x9F AG,p,2020-02-01,10,100,\n"
                                       "Nordwerk AG,p,2020-02-01,5,50,\n");
    // Saved as an editor would save it: UTF-8 and a first line that is not the generated header.
    // The last line has two blanks inside "Nordwerk  AG", so its first 26 characters match no
    // title.
    writeFile(QStringLiteral("p.txt"),
        "***Temporary Nuvex file\r\n"
        "M\xC3\xBCller \xC3\x96l & Ga\xC3\x9F AG               45.3\r\n"
        "Nordwerk AG                        12\r\n"
        "Nordwerk  AG                       13\r\n");
    // Every report that reads the file must give this same text on standard error.
    const QString unmatched = QStringLiteral(
        "1 line of the 'Today's Quotes' file matches no card title (its first 26 characters must equal the "
        "title exactly): \"Nordwerk  AG\".");

    // --flexi 4 adds quote columns, which makes the summary read p.txt.
    CliRun r = runCli({QStringLiteral("summary"), file, QStringLiteral("--flexi"), QStringLiteral("4")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // The value 45.30 proves that the UTF-8 line matched the umlaut title.
    EXPECT_TRUE(r.out.contains(QString::fromUtf8("\nMüller Öl & Gaß AG             10     -10.00         45.30\n")))
        << r.out.toStdString();
    // The warning goes only to standard error; the report on standard output stays whole.
    EXPECT_EQ(r.err, unmatched + QLatin1Char('\n'));

    r = runCli({QStringLiteral("stats"), file, QStringLiteral("--json")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.object().value(QStringLiteral("missingCount")).toInt(), 0);
    // 10 × 45.3 + 5 × 12 = 453 + 60 = 513. Nordwerk AG is valued by its exact line (12), not by
    // the 13 of the line with doubled blanks.
    EXPECT_DOUBLE_EQ(r.object().value(QStringLiteral("totalValue")).toDouble(), 10 * 45.3 + 5 * 12);
    EXPECT_EQ(r.err, unmatched + QLatin1Char('\n'));

    r = runCli({QStringLiteral("quotes"), file, QStringLiteral("complete")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // complete adds a sentence saying that the unmatched lines stay in the file.
    EXPECT_EQ(r.err, unmatched + QStringLiteral(" They stay in the file, but no report reads them.\n"));

    // A summary without quote columns does not read the file.
    r = runCli({QStringLiteral("summary"), file});
    // No --flexi: p.txt is not read, so there is no warning.
    EXPECT_EQ(r.err, QString());
}

// --lang chooses the header texts, and --locale the form of the date in the first line.
TEST_F(QuotesCommand, GermanTextsAndRegionalDate)
{
    const QString file = depot();
    const CliRun r = runCli({QStringLiteral("--lang"), QStringLiteral("de"), QStringLiteral("--locale"),
        QStringLiteral("de_DE"), QStringLiteral("quotes"), file, QStringLiteral("create")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QByteArray date = dateLine();
    EXPECT_TRUE(date.startsWith("***Tempor\xE4re Nuvex Tageskursdatei.  Dezimalzeichen immer '.'!  FORMAT "
                                "(26+11[+11] Spalten) siehe unten.  Datum: "));
    // The date in the regional short form: dd.MM.yyyy.
    EXPECT_EQ(date.size() - date.indexOf("Datum: ") - 7, 10);
    // In dd.MM.yyyy, the fifth character from the end is the dot before the year.
    EXPECT_EQ(date.at(date.size() - 5), '.');
    EXPECT_TRUE(afterDateLine().startsWith("|-KARTENTITEL------------||-PREIS---|[-UMTKURS-]\r\n"));
}

// A missing source fails the import before the quotes file is touched.
TEST_F(QuotesCommand, AnUnreadableSourceLeavesTheOldFile)
{
    const QString file = depot();
    const QByteArray old = "my quotes\r\n";
    writeFile(QStringLiteral("p.txt"), old);
    const CliRun r = runCli(
        {QStringLiteral("quotes"), file, QStringLiteral("import"), path(QStringLiteral("none.txt"))});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, QString());
    // Compared in full, so nothing else may reach standard error.
    EXPECT_EQ(r.err, QStringLiteral("Sub_pv5:  Error 53,  'File not found'\n"));
    // The old quotes file survives the failed import unchanged.
    EXPECT_EQ(readFile(quotesFile()), old);
}

// A source beyond the size limit is refused before it is read, with a message; the quotes file is
// left as it was. (The file is sparse: it takes no room on the disk.)
TEST_F(QuotesCommand, ASourceBeyondTheSizeLimitIsRefused)
{
    const QString file = depot();
    const QByteArray old = "my quotes\r\n";
    writeFile(QStringLiteral("p.txt"), old);
    const QString source = path(QStringLiteral("huge.txt"));
    {
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // (256 << 20) + 1 = 268435457 bytes, one byte past 256 MiB. The block closes the file
        // before the tool runs.
        ASSERT_TRUE(f.resize((qint64(256) << 20) + 1));
    }
    const CliRun r = runCli({QStringLiteral("quotes"), file, QStringLiteral("import"), source});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, QString());
    const QString expected = source
        + QStringLiteral(
            "\nis larger than 256 MiB: too large for a source of quotes. The quotes file was left as it "
            "was.\n");
    // The message is the path, a line break, then the reason.
    EXPECT_EQ(r.err.toStdString(), expected.toStdString());
    // Refused before reading, so the old quotes file stays as it was.
    EXPECT_EQ(readFile(quotesFile()), old);
}

// A portfolio with no cards creates no file and so has no path to print.
TEST_F(QuotesCommand, AnEmptyPortfolioPrintsNothing)
{
    const QString file = newPortfolio();
    const CliRun r = runCli({QStringLiteral("quotes"), file, QStringLiteral("create")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QString());
    EXPECT_FALSE(QFile::exists(quotesFile()));
}

// Bad arguments to quotes exit with 2 and leave the quotes file alone. An import-only option such
// as --debug with complete counts as a source.
TEST_F(QuotesCommand, WrongArgumentsAreUsageErrors)
{
    const QString file = depot();
    const QString src = writeFile(QStringLiteral("s.txt"), "x 1\r\n");
    const struct {
        const char* name;
        QStringList args;
        const char* problem;
    } rows[] = {
        {"unknown action", {QStringLiteral("update")}, "unknown action update"},
        {"import without source", {QStringLiteral("import")}, "import needs a SOURCE file"},
        {"source for create", {QStringLiteral("create"), src}, "create takes no source file"},
        {"import option for complete", {QStringLiteral("complete"), QStringLiteral("--debug")},
            "complete takes no source file"},
        {"both matches",
            {QStringLiteral("import"), src, QStringLiteral("--exact=1-4"), QStringLiteral("--best=36")},
            "--exact and --best exclude each other"},
        {"exact without range",
            {QStringLiteral("import"), src, QStringLiteral("--exact"), QStringLiteral("4")},
            "--exact takes FROM-TO"},
        {"exact beyond the title",
            {QStringLiteral("import"), src, QStringLiteral("--exact"), QStringLiteral("20-27")},
            "--exact takes FROM-TO"},
        {"too many numbers after",
            {QStringLiteral("import"), src, QStringLiteral("--after"), QStringLiteral("10")},
            "--after takes a number from 0 to 9"},
        {"no lines", {QStringLiteral("import"), src, QStringLiteral("--lines"), QStringLiteral("0")},
            "--lines takes a number from 1 to 99"},
        {"best beyond two digits",
            {QStringLiteral("import"), src, QStringLiteral("--best"), QStringLiteral("100")},
            "--best takes a character number from 0 to 99"},
        {"long decimal sign",
            {QStringLiteral("import"), src, QStringLiteral("--decimal"), QStringLiteral(",.")},
            "--decimal takes one character"},
    };
    // A known text that every row must leave untouched, showing that the arguments are checked
    // before anything is written.
    writeFile(QStringLiteral("p.txt"), "untouched\r\n");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const CliRun r = runCli(QStringList {QStringLiteral("quotes"), file} + row.args);
        // 2 for usage errors, distinct from the 1 of failures while running.
        EXPECT_EQ(r.code, 2);
        // The message only has to contain the problem; more text may follow.
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(row.problem))) << r.err.toStdString();
        EXPECT_EQ(readFile(quotesFile()), "untouched\r\n");
    }
}

} // namespace
} // namespace nuvex::test
