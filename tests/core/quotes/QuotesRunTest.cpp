// The quotes run over a real portfolio: create, complete and import, the bytes written, and that
// the old file survives every run that does not finish.
#include "core/quotes/QuotesRun.h"
#include "core/portfolio/CardMath.h"
#include "core/portfolio/FileOps.h"
#include "core/quotes/QuotesFile.h"
#include "core/quotes/QuotesDepotFixture.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

using namespace nuvex;
using test::FileSizeLimit;

namespace {

using test::CardPlan;

// The three incomplete cards and two complete ones most tests use.
const std::vector<CardPlan> Depot = {
    {"Zeta Bank", 10},
    {"alpha sold", 10, 10},
    {"Nordwerk AG", 5},
    {"beta", 3, 1},
    {"Gone Corp", 7, 7},
};

// The two lines that head every English file written by create and complete: the format note with
// the US-style date, then the column ruler. The import writes a longer ruler.
const QByteArray EnglishHeader
    = "***Temporary Nuvex file of specified stock quotes.  Decimal symbol always '.'!  "
      "FORMAT (26+11[+11] columns) see below.  Date: 12/13/2026\r\n"
      "|-CARD-TITLE-------------||-PRICE---|[-EXCHG-R-]\r\n";

// Base of the run tests; the locale chosen here also decides the header language once setLanguage
// is called.
class QuotesRunBase : public test::QuotesDepot {
protected:
    explicit QuotesRunBase(const QLocale& locale = test::usLocale())
        : QuotesDepot(locale)
    {
    }

    // Calls pv5 with default settings and no source; pv5 shows a file dialog for the import only
    // when no source is given.
    QuotesRunResult run(QuotesOption option, ImportSettings settings = {},
        const std::optional<QString>& source = std::nullopt)
    {
        return pv5(state, option, settings, source);
    }

    // Nothing but the expected files in the directory: no temporary file left behind.
    QStringList dirEntries() const
    {
        // Lists files, folders and hidden entries sorted by name, so a leftover temporary file or
        // folder shows up in the comparison.
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
};

// The run under the US locale and the English texts.
class QuotesRun : public QuotesRunBase { };

// The run with German number and date styles and German file texts.
class GermanQuotesRun : public QuotesRunBase {
protected:
    GermanQuotesRun()
        : QuotesRunBase(test::germanLocale())
    {
        // Language 1 gives the German header and remarks checked below.
        setLanguage(1);
    }
};

// An old quotes file that every failed run must leave as it is.
const QByteArray OldFile = "old quotes\r\n"
                           "beta                               99           \r\n";

} // namespace

// Create writes a fresh file for the cards holding shares and replaces the old one.
TEST_F(QuotesRun, CreateWritesATemplateForTheIncompleteCards)
{
    // Depot: Zeta Bank, Nordwerk AG and beta hold shares, while alpha sold and Gone Corp hold
    // none.
    makePortfolio(Depot);
    // An old file that create must replace whole.
    writeFile(qf, OldFile);
    const QuotesRunResult r = run(QuotesOption::Create);
    EXPECT_EQ(r.path, qf);
    EXPECT_TRUE(r.written);
    EXPECT_TRUE(r.show);
    EXPECT_FALSE(r.failed || r.cancelled);
    // Only the three cards holding shares, sorted beta, Nordwerk AG, Zeta Bank, each with "-.--"
    // and a blank factor field, and every line ends in CRLF.
    EXPECT_EQ(bytesOf(qf),
        EnglishHeader
            + "beta                             -.--           \r\n"
              "Nordwerk AG                      -.--           \r\n"
              "Zeta Bank                        -.--           \r\n");
    EXPECT_TRUE(dialogs.shown.isEmpty());
    // Progress must end at 1.0, the whole walk.
    ASSERT_FALSE(dialogs.progressSteps.isEmpty());
    EXPECT_DOUBLE_EQ(dialogs.progressSteps.last(), 1.0);
    // Every busy indicator the run started has been ended.
    EXPECT_EQ(dialogs.busyDepth, 0);
    EXPECT_EQ(dirEntries(), QStringList({QStringLiteral("depot.nvx"), QStringLiteral("depot.txt")}));
    // The written file is what the lookups see next.
    ASSERT_TRUE(lookupQuote(state, QStringLiteral("beta")));
    EXPECT_EQ(lookupQuote(state, QStringLiteral("beta"))->price, 0);
}

// Complete rewrites the file with the standard header and one line per card holding shares.
TEST_F(QuotesRun, CompleteKeepsKnownQuotesAddsMissingCardsAndDropsTheRest)
{
    makePortfolio(Depot);
    // Beta's "12,50" is written back as 12 and its factor "-1.5" as 1.5. Nordwerk's line ends in a
    // bare LF and is still read as 45.3. The lines for alpha sold (no shares), Old Line and the
    // note are dropped, and the old header is replaced.
    writeFile(qf,
        "***Temporary Nuvex file of an earlier day\r\n"
        "|-CARD-TITLE-------------||-PRICE---|[-EXCHG-R-]\r\n"
        "beta                            12,50       -1.5\r\n"
        "alpha sold                         14           \r\n"
        "Old Line                           33           \r\n"
        "Nordwerk AG                      45.30\n"
        "a note of my own\r\n");
    const QuotesRunResult r = run(QuotesOption::Complete);
    EXPECT_TRUE(r.written);
    EXPECT_TRUE(r.show);
    // Zeta Bank, missing from the old file, is added with "-.--".
    EXPECT_EQ(bytesOf(qf),
        EnglishHeader
            + "beta                               12        1.5\r\n"
              "Nordwerk AG                      45.3           \r\n"
              "Zeta Bank                        -.--           \r\n");
}

// A file saved as UTF-8 keeps the prices of titles with umlauts; its lines that match no card are
// reported, whether the completion drops them or leaves them in an unchanged file.
TEST_F(QuotesRun, CompleteReadsUtf8AndReportsLinesOfNoCard)
{
    // Gone Corp holds no shares, so it needs no line.
    makePortfolio({{"Müller Öl & Gaß AG", 10}, {"Nordwerk AG", 5}, {"Gone Corp", 7, 7}});
    const QString umlauts = QString::fromUtf8("Müller Öl & Gaß AG");
    // The Müller line is in UTF-8. Gone Corp names a card, and "Nordwerk  AG" with two spaces
    // matches no card.
    const QByteArray utf8 = "***Temporary Nuvex file\r\n"
        + (umlauts.leftJustified(26) + QStringLiteral("       45.3        1.5\r\n")).toUtf8()
        + "Nordwerk AG                        12\r\n"
          "Gone Corp                           3\r\n"
          "Nordwerk  AG                       13\r\n";
    writeFile(qf, utf8);
    QuotesRunResult r = run(QuotesOption::Complete);
    // Every card holding shares already has a line, so the file is not rewritten even with extra
    // lines in it.
    EXPECT_FALSE(r.written);
    EXPECT_TRUE(r.show);
    EXPECT_EQ(bytesOf(qf), utf8);
    // Only the two-space line counts, since Gone Corp's line names an existing card.
    EXPECT_EQ(r.unmatched.count, 1);
    EXPECT_EQ(r.unmatched.first, QStringList {QStringLiteral("Nordwerk  AG")});
    EXPECT_TRUE(quotesRunMessage(r).endsWith(
        QStringLiteral("equal the title exactly): \"Nordwerk  AG\". They stay in the file, but no report reads them.")));
    ASSERT_TRUE(lookupQuote(state, umlauts));
    // Today's quote is price times factor: 45.3 × 1.5 = 67.95.
    EXPECT_DOUBLE_EQ(lookupQuote(state, umlauts)->todaysQuote(), 45.3 * 1.5);

    // A new card makes the completion write the file: in Windows-1252, the price kept.
    closePortfolio(state);
    QFile::remove(pf);
    // New Card has no line in the file, which forces a rewrite.
    makePortfolio({{"Müller Öl & Gaß AG", 10}, {"Nordwerk AG", 5}, {"New Card", 1}});
    writeFile(qf, utf8);
    r = run(QuotesOption::Complete);
    EXPECT_TRUE(r.written);
    // The rewrite keeps Müller's price and factor and Nordwerk's 12, adds New Card, and drops Gone
    // Corp, which is now no card, and the two-space line.
    EXPECT_EQ(bytesOf(qf),
        EnglishHeader
            + "M\xFCller \xD6l & Ga\xDF AG               45.3        1.5\r\n"
              "New Card                         -.--           \r\n"
              "Nordwerk AG                        12           \r\n");
    // Both dropped lines are counted: Gone Corp and "Nordwerk  AG".
    EXPECT_EQ(r.unmatched.count, 2);
    EXPECT_TRUE(quotesRunMessage(r).endsWith(QStringLiteral("They were left out of the new file.")));
    // A result with nothing to report gives just the plain info message.
    EXPECT_EQ(quotesRunMessage(QuotesRunResult {}), quotesInfoMessage());
}

// A file that has a line for every card holding shares is not rewritten, whatever else it holds.
TEST_F(QuotesRun, CompleteLeavesAnUpToDateFileAsItIs)
{
    makePortfolio(Depot);
    // A header of its own, an Obsolete line and a factor of 2 are all left as they are.
    const QByteArray upToDate = "my own header\r\n"
                                "Zeta Bank                          80.1\r\n"
                                "Obsolete                           1\r\n"
                                "beta                             -.--\r\n"
                                "Nordwerk AG                      45.3      2\r\n";
    writeFile(qf, upToDate);
    const QuotesRunResult r = run(QuotesOption::Complete);
    EXPECT_FALSE(r.written);
    EXPECT_TRUE(r.show);
    EXPECT_EQ(bytesOf(qf), upToDate);
}

// The import reads prices from a text file and writes each card's match as a remark.
TEST_F(QuotesRun, ImportWritesQuotesAndRemarks)
{
    makePortfolio(Depot);
    const QString source = path(QStringLiteral("watch list.csv"));
    // Semicolon-separated with comma decimals, and one more number after each price.
    writeFile(source,
        "Name;Kurs;Diff\r\n"
        "Nordwerk AG Hamburg;45,30;+1,2\r\n"
        "Zeta Bank;80,10;-0,5\r\n");
    ImportSettings st;
    st.decimalSign = QStringLiteral(",");
    // One number at the end of each line is skipped, so the prices read are 45,30 and 80,10 rather
    // than +1,2 and -0,5.
    st.trailingNumbers = QStringLiteral("1");
    st.exactFrom = QStringLiteral("4"); // swapped and normalised by the run
    st.exactTo = QStringLiteral("1");
    // The path the file dialog returns, since no source is passed to run.
    dialogs.files.push_back(source);

    const QuotesRunResult r = run(QuotesOption::Import, st);
    // The file dialog is shown once, with this title.
    EXPECT_EQ(dialogs.fileDialogTitles, QStringList({QStringLiteral("Indicate Source Text File")}));
    EXPECT_TRUE(r.written);
    EXPECT_TRUE(r.show);
    // The ruler gains the match-quality column. The remarks show the first four characters of each
    // title in lower case, as compared, and beta is not found.
    EXPECT_EQ(bytesOf(qf),
        "***Temporary Nuvex file of specified stock quotes.  Decimal symbol always '.'!  "
        "FORMAT (26+11[+11] columns) see below.  Date: 12/13/2026\r\n"
        "|-CARD-TITLE-------------||-PRICE---|[-EXCHG-R-][-IMPORT-MATCH-QUALITY--\r\n"
        "beta                             -.--           --NOT FOUND-- : <beta>\r\n"
        "Nordwerk AG                      45.3            1 Occurrence(s) of <nord>\r\n"
        "Zeta Bank                        80.1            1 Occurrence(s) of <zeta>\r\n");
    // The lookup sees the imported price.
    EXPECT_EQ(lookupQuote(state, QStringLiteral("Zeta Bank"))->price, 80.1);
}

// With a source given there is no file dialog; the best-match import compares up to a given
// character.
TEST_F(QuotesRun, BestMatchImportFromAGivenSource)
{
    makePortfolio({{"NORDWERK AG", 1}});
    const QString source = path(QStringLiteral("s.txt"));
    writeFile(source, "Nordwerk AG  Hamburg 51.20\nNordstern Bank  80.10\n");
    ImportSettings st;
    st.exactMatch = false;
    st.untilChar = QStringLiteral("37");
    // pv5 is called directly because run() takes the settings by value; here the run's change to
    // st.untilChar stays visible.
    const QuotesRunResult r = pv5(state, QuotesOption::Import, st, source);
    EXPECT_TRUE(dialogs.fileDialogTitles.isEmpty());
    // The run wrote its adjusted value back into the settings.
    EXPECT_EQ(st.untilChar, QStringLiteral("39"));
    ASSERT_TRUE(r.written);
    EXPECT_TRUE(bytesOf(qf).endsWith("\r\nNORDWERK AG                      51.2                 4 : 1\r\n"));
}

// Every way a run can stop before writing leaves the old file, creates no temporary file, and
// reports either a message or nothing.
TEST_F(QuotesRun, RunsThatDoNotFinishLeaveTheOldFile)
{
    makePortfolio(Depot);
    // A folder used as a source that cannot be read as a file.
    QDir(dir.path()).mkdir(QStringLiteral("a folder"));
    const struct {
        const char* name;
        QuotesOption option;
        std::optional<QString> source;
        bool cancelInWalk;
        // A row with a message must fail, and a row without one must count as cancelled.
        const char* message; // empty when the run stops silently
    } rows[] = {
        {"source dialog cancelled", QuotesOption::Import, std::nullopt, false, ""},
        {"missing source", QuotesOption::Import, path(QStringLiteral("nothing.txt")), false,
            "Sub_pv5:  Error 53,  'File not found'"},
        {"source is a folder", QuotesOption::Import, path(QStringLiteral("a folder")), false,
            "Sub_pv5:  Error 75,  'Path/File access error'"},
        {"cancelled create", QuotesOption::Create, std::nullopt, true, ""},
        {"cancelled complete", QuotesOption::Complete, std::nullopt, true, ""},
    };
    // Scripted dialogs replace the fixture's, so a hook can act at each progress step.
    ScriptedDialogs hooked;
    state.dialogs = &hooked;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        writeFile(qf, OldFile);
        hooked.clear();
        // Setting cardStart to -1 is the stop signal the walk checks, the same one a press on
        // Cancel gives.
        hooked.onProgress = [&] {
            if (row.cancelInWalk)
                state.card.cardStart = -1;
        };
        const QuotesRunResult r = run(row.option, {}, row.source);
        EXPECT_FALSE(r.written);
        EXPECT_FALSE(r.show);
        // Failed and cancelled are never both set: the message decides which one.
        EXPECT_EQ(r.failed, *row.message != 0);
        EXPECT_EQ(r.cancelled, *row.message == 0);
        EXPECT_EQ(
            hooked.texts(), *row.message ? QStringList {QString::fromLatin1(row.message)} : QStringList());
        // The old file is unchanged after each row, and the folder is the only extra entry.
        EXPECT_EQ(bytesOf(qf), OldFile);
        EXPECT_EQ(dirEntries(),
            QStringList(
                {QStringLiteral("a folder"), QStringLiteral("depot.nvx"), QStringLiteral("depot.txt")}));
    }

    // Without an old file a cancelled run creates none.
    QFile::remove(qf);
    // The same cancel, with no quotes file present beforehand.
    hooked.onProgress = [&] { state.card.cardStart = -1; };
    EXPECT_TRUE(run(QuotesOption::Create).cancelled);
    EXPECT_FALSE(QFile::exists(qf));
}

// Failures at each stage of writing leave the old file whole and remove the temporary file.
TEST_F(QuotesRun, FailedWritesLeaveNoTraces)
{
    makePortfolio(Depot);

    // A price too wide for its column: the run stops before anything is replaced.
    const QByteArray wide = QByteArray("beta").leftJustified(26) + "   12345678\r\n";
    // 12345678 exceeds the price column's 9999999, so the run stops before it replaces anything.
    writeFile(qf, wide);
    QuotesRunResult r = run(QuotesOption::Complete);
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral("Sub_pv5:  Error 6,  'Overflow'")});
    EXPECT_EQ(bytesOf(qf), wide);

    // A disk that fills up while the new file is written: the old file is still whole.
    writeFile(qf, OldFile);
    dialogs.clear();
    {
        // The size limit holds only inside the braces. The header alone is longer than 100 bytes,
        // so the new file cannot be written.
        const FileSizeLimit limit(100);
        r = run(QuotesOption::Create);
    }
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral("Sub_pv5:  Error 61,  'Disk full'")});
    // The failed write does not touch the old file, and no temporary file remains.
    EXPECT_EQ(bytesOf(qf), OldFile);
    EXPECT_EQ(dirEntries(), QStringList({QStringLiteral("depot.nvx"), QStringLiteral("depot.txt")}));

    // The quotes file's name taken by a folder: the temporary file is removed again.
    QFile::remove(qf);
    // A folder now has the quotes file's name, so the finished temporary file cannot take its
    // place.
    QDir(dir.path()).mkdir(QStringLiteral("depot.txt"));
    dialogs.clear();
    r = run(QuotesOption::Create);
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral("Sub_pv5:  Error 75,  'Path/File access error'")});
    // The folder stays, and the temporary file is gone.
    EXPECT_TRUE(QFileInfo(qf).isDir());
    EXPECT_EQ(dirEntries(), QStringList({QStringLiteral("depot.nvx"), QStringLiteral("depot.txt")}));
}

// The source is read after the walk, its progress shown like the walk's: Cancel stops the run there
// too, and the old file stays.
TEST_F(QuotesRun, CancelWhileTheSourceIsReadWritesNothing)
{
    // The walk is allowed to finish; the stop comes once the source is being read.
    makePortfolio(Depot);
    writeFile(qf, OldFile);
    const QString source = path(QStringLiteral("long source.txt"));
    QByteArray text;
    // Repeats two lines until the source is at least 300000 bytes long.
    while (text.size() < 300000)
        text += "Nordwerk AG Hamburg 45.30 +1.2\r\nZeta Bank 80.10\r\n";
    writeFile(source, text);
    ScriptedDialogs hooked;
    state.dialogs = &hooked;
    // Stops only at a step whose text is the source path, not at the walk's steps.
    hooked.onProgress = [&] {
        if (hooked.progressTexts.last() == source)
            state.card.cardStart = -1;
    };
    const QuotesRunResult r = run(QuotesOption::Import, {}, source);
    EXPECT_TRUE(r.cancelled);
    EXPECT_FALSE(r.written);
    // A single source step was shown: the run ended at the first one.
    EXPECT_EQ(hooked.progressTexts.count(source), 1);
    EXPECT_EQ(bytesOf(qf), OldFile);
}

// Writing through a symbolic link replaces the target's content and keeps the link.
TEST_F(QuotesRun, ALinkedQuotesFileStaysALink)
{
    makePortfolio(Depot);
    const QString target = path(QStringLiteral("shared quotes.txt"));
    writeFile(target, OldFile);
    // The quotes path becomes a link to a separate file.
    ASSERT_TRUE(QFile::link(target, qf));
    ASSERT_TRUE(run(QuotesOption::Create).written);
    EXPECT_TRUE(QFileInfo(qf).isSymLink());
    EXPECT_TRUE(bytesOf(target).startsWith("***Temporary Nuvex file"));
}

// The run refuses when the quotes file's place holds the open portfolio itself or any other
// portfolio file.
TEST_F(QuotesRun, APortfolioInTheQuotesFilesPlaceIsNeverOverwritten)
{
    const QString self = QStringLiteral("is the open portfolio file itself: no output is written onto it.");
    const QString any = QStringLiteral("is a Nuvex portfolio file: no output is written onto it.");
    const struct {
        const char* name;
        const char* portfolio; // its quotes file is the same name with ".txt"
        // Makes the quotes file's place from the portfolio's path (empty: it is the portfolio).
        std::function<void(const QString& portfolio, const QString& quotes)> place;
        // The message the row expects: the one for the portfolio itself, or the one for any
        // portfolio.
        const QString& says;
    } rows[] = {
        {"named like its own quotes file", "depot.txt", {}, self},
        {"a symbolic link to it", "depot.nvx", [](const QString& p, const QString& q) { QFile::link(p, q); },
            self},
        {"a hard link to it", "depot.nvx",
            [](const QString& p, const QString& q) {
                ::link(QFile::encodeName(p).constData(), QFile::encodeName(q).constData());
            },
            self},
        {"another portfolio", "depot.nvx", [](const QString& p, const QString& q) { QFile::copy(p, q); },
            any},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Removes the previous row's files, so each row builds its own portfolio and quotes file.
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::System))
            QFile::remove(path(name));
        // Set before makePortfolio, so the portfolio is created under the row's name.
        pf = path(QString::fromLatin1(row.portfolio));
        makePortfolio(Depot);
        if (row.place)
            row.place(pf, qf);
        // Closed and opened again through valdatei, as the program opens a file, with the link or
        // copy already in place.
        closePortfolio(state);
        const QByteArray portfolio = bytesOf(pf);
        const QByteArray inQuotesPlace = bytesOf(qf);
        state.portfolio.filePath = pf;
        valdatei(state, OpenMode::Open);
        ASSERT_TRUE(state.portfolio.isOpen());

        // Create and complete are refused alike.
        for (const QuotesOption option : {QuotesOption::Create, QuotesOption::Complete}) {
            dialogs.clear();
            const QuotesRunResult r = run(option);
            EXPECT_TRUE(r.failed);
            EXPECT_FALSE(r.written);
            EXPECT_FALSE(r.show);
            // The message is the quotes path, a newline, and the row's text.
            EXPECT_EQ(dialogs.texts(), QStringList {qf + QLatin1Char('\n') + row.says});
            // Neither the portfolio nor whatever stands in the quotes file's place changes.
            EXPECT_EQ(bytesOf(pf), portfolio);
            EXPECT_EQ(bytesOf(qf), inQuotesPlace);
        }
        closePortfolio(state);
    }
}

// With no cards there is nothing to write, and no dialog is asked for.
TEST_F(QuotesRun, AnEmptyPortfolioWritesNothing)
{
    makePortfolio({});
    // lesatz 0: the portfolio holds no cards.
    ASSERT_EQ(state.portfolio.lesatz, 0);
    // Even the import writes nothing and shows no file dialog.
    for (QuotesOption o : {QuotesOption::Create, QuotesOption::Import}) {
        const QuotesRunResult r = run(o);
        EXPECT_FALSE(r.written);
        EXPECT_FALSE(r.show);
        EXPECT_FALSE(QFile::exists(qf));
    }
    EXPECT_TRUE(dialogs.fileDialogTitles.isEmpty());
    EXPECT_TRUE(dialogs.shown.isEmpty());

    // Completing an existing file still shows it, unchanged.
    writeFile(qf, OldFile);
    // Completing an existing file shows it without writing.
    const QuotesRunResult r = run(QuotesOption::Complete);
    EXPECT_FALSE(r.written);
    EXPECT_TRUE(r.show);
    EXPECT_EQ(bytesOf(qf), OldFile);
}

// The window title names the portfolio, and the state line tells whether the quotes file exists
// and when it was changed.
TEST_F(QuotesRun, WindowTextsInEnglish)
{
    makePortfolio(Depot);
    EXPECT_EQ(quotesWindowTitle(state), QStringLiteral("Nuvex-Today's Quotes File - ") + pf);
    EXPECT_EQ(
        quotesFileStateText(state), QStringLiteral("Accompanying file of 'Today's Quotes' not present:"));
    writeFile(qf, OldFile);
    // The state text shows the file's modification time in the region's date and time format.
    EXPECT_EQ(quotesFileStateText(state),
        QStringLiteral("Accompanying file of 'Today's Quotes' is of ")
            + state.formats.dateTimeText(QFileInfo(qf).lastModified()) + QStringLiteral(" :"));
    EXPECT_EQ(quotesInfoMessage(),
        QStringLiteral("Nuvex will now display the 'Today's Quotes' file in a text editor window.\n\n"
                       "-> You may simply close that window before you proceed.\n\n"
                       "-> If you change quotes manually, please save the file when closing the window."));
}

// The German file uses the German header, day-first date and the German sort order for titles.
TEST_F(GermanQuotesRun, GermanHeaderRegionalDateAndLocaleOrder)
{
    // The title with a non-ASCII first letter must sort between alpha and Zeta.
    makePortfolio({{"Zeta", 1}, {"\xC3\x96lwerk", 2}, {"alpha", 3}});
    ASSERT_TRUE(run(QuotesOption::Create).written);
    // German header, date as day.month.year, the non-ASCII title in single-byte form, and
    // otherwise the same columns as in English.
    EXPECT_EQ(bytesOf(qf),
        "***Tempor\xE4re Nuvex Tageskursdatei.  Dezimalzeichen immer '.'!  FORMAT (26+11[+11] Spalten) "
        "siehe unten.  Datum: 13.12.2026\r\n"
        "|-KARTENTITEL------------||-PREIS---|[-UMTKURS-]\r\n"
        "alpha                            -.--           \r\n"
        "\xD6lwerk                           -.--           \r\n"
        "Zeta                             -.--           \r\n");

    const QString source = path(QStringLiteral("kurse.txt"));
    // One line with a comma price for Zeta only.
    writeFile(source, "Zeta 12,5\r\n");
    ImportSettings st;
    st.decimalSign = QStringLiteral(",");
    st.exactFrom = QStringLiteral("1");
    // Characters 1 to 4 of each title are compared.
    st.exactTo = QStringLiteral("4");
    ASSERT_TRUE(run(QuotesOption::Import, st, source).written);
    const QByteArray text = bytesOf(qf);
    // The import's German ruler, with the non-ASCII letter in single-byte form.
    EXPECT_TRUE(text.contains("\r\n|-KARTENTITEL------------||-PREIS---|[-UMTKURS-][-IMPORT-\xDC"
                              "BEREINSTIMMUNG--\r\n"));
    // The German remark for a card not found, with the compared characters of the title.
    EXPECT_TRUE(
        text.contains("\r\nalpha                            -.--           --NICHT GEFUNDEN-- : <alph>\r\n"));
    EXPECT_TRUE(
        text.contains("\r\nZeta                             12.5            1 Vorkommen von <zeta>\r\n"));
}

// German window texts; the run's error message stays the same as in English.
TEST_F(GermanQuotesRun, WindowTextsInGerman)
{
    makePortfolio(Depot);
    EXPECT_EQ(quotesWindowTitle(state), QStringLiteral("Nuvex-Tageskursdatei - ") + pf);
    EXPECT_EQ(quotesFileStateText(state), QStringLiteral("Begleitende Tageskursdatei nicht vorhanden:"));
    EXPECT_EQ(quotesInfoMessage(),
        QString::fromUtf8(
            "Nuvex wird nun die Tageskursdatei in einem Texteditor-Fenster anzeigen.\n\n"
            "-> Sie können dieses Fenster einfach schließen, bevor Sie fortfahren.\n\n"
            "-> Falls Sie vorher Kurse manuell ändern, beim Schließen des Fensters speichern."));
    writeFile(qf, OldFile);
    const QString source = path(QStringLiteral("nichts.txt"));
    // A source that does not exist fails the import.
    EXPECT_TRUE(run(QuotesOption::Import, {}, source).failed);
    EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral("Sub_pv5:  Error 53,  'File not found'")});
}
