// The command line itself: usage errors, a missing or foreign file, language and regional settings.
#include "cli/CliRunner.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace nuvex::test {
namespace {

QStringList words(const char* s)
{
    // Splits on single spaces and drops empty parts, so the empty case string gives no arguments
    // at all.
    return QString::fromUtf8(s).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

class CommandLine : public CliTest { };

TEST_F(CommandLine, wrongSyntaxExitsWithUsage)
{
    const QString file = newPortfolio();
    struct Case {
        const char* name;
        const char* args; // FILE stands for the portfolio
    };
    // Every case here is a usage error. Each must exit 2, print the usage text on standard error
    // and print nothing on standard output. The names appear only in failure messages.
    const Case cases[] = {
        {"no command", ""},
        {"unknown command", "frobnicate FILE"},
        {"unknown global option", "--verbose info FILE"},
        {"global option after the command", "info FILE --yes"},
        {"unknown command option", "show FILE 1 --all"},
        {"missing argument", "show FILE"},
        {"surplus argument", "info FILE FILE"},
        {"option without value", "show FILE 1 --from"},
        {"language other than en/de", "--lang fr info FILE"},
        {"unknown locale", "--locale xx_QQ info FILE"},
        {"sale date without price", "yield FILE 1 --sale-date 2000-07-01"},
    };
    for (const auto& c : cases) {
        QStringList args = words(c.args);
        // FILE is replaced as a substring, so "info FILE FILE" names the same fresh portfolio
        // twice.
        args.replaceInStrings(QStringLiteral("FILE"), file);
        const CliRun r = runCli(args);
        EXPECT_EQ(r.code, 2) << c.name;
        EXPECT_TRUE(r.err.contains(QLatin1String("usage: nuvex-cli"))) << c.name;
        EXPECT_TRUE(r.out.isEmpty()) << c.name;
    }
}

TEST_F(CommandLine, missingPortfolioIsReportedInTheChosenLanguage)
{
    const QString missing = path(QStringLiteral("missing.nvx"));
    const QString csv = writeFile(QStringLiteral("a.csv"), "A,p,2000-01-01,1,1\n");
    // Every command that takes a portfolio path runs once in English and once with --lang de. Each
    // run must exit 1 and print exactly the path, a line break and the localized message.
    const QStringList commands[] = {
        {QStringLiteral("info"), missing},
        {QStringLiteral("cards"), missing},
        {QStringLiteral("show"), missing, QStringLiteral("1")},
        {QStringLiteral("import"), missing, csv},
        {QStringLiteral("yield"), missing, QStringLiteral("1")},
        {QStringLiteral("delete"), missing, QStringLiteral("1")},
        {QStringLiteral("pack"), missing},
        {QStringLiteral("upgrade"), missing},
        {QStringLiteral("annotate"), missing, QStringLiteral("x")},
    };
    for (const auto& cmd : commands) {
        const CliRun en = runCli(cmd);
        EXPECT_EQ(en.code, 1) << cmd[0].toStdString();
        EXPECT_EQ(en.err, missing + QStringLiteral("\nnot found !\n")) << cmd[0].toStdString();
        // The global --lang option has to come before the command, as the usage cases require.
        const CliRun de = runCli(QStringList {QStringLiteral("--lang"), QStringLiteral("de")} + cmd);
        EXPECT_EQ(de.code, 1) << cmd[0].toStdString();
        EXPECT_EQ(de.err, missing + QStringLiteral("\nwurde nicht gefunden !\n")) << cmd[0].toStdString();
    }
    // No command, import and annotate included, may create the missing file.
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(CommandLine, foreignFileIsNoPortfolio)
{
    // 2000 bytes of 'x' make a readable file with the portfolio extension but no portfolio
    // content. Both info and cards refuse it, and its bytes stay as written.
    const QString text = writeFile(QStringLiteral("notes.nvx"), QByteArray(2000, 'x'));
    CliRun r = runCli({QStringLiteral("info"), text});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, text + QStringLiteral("\nexists, but is no Nuvex portfolio file !\n"));
    r = runCli({QStringLiteral("--lang"), QStringLiteral("de"), QStringLiteral("cards"), text});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, text + QStringLiteral("\nexistiert, ist aber keine Nuvex-Portfolio-Datei !\n"));
    EXPECT_EQ(readFile(text), QByteArray(2000, 'x'));
}

TEST_F(CommandLine, newRefusesAnExistingFile)
{
    const QString file = newPortfolio();
    const QByteArray before = readFile(file);
    // A second new on the same path must fail with exit 1 and leave the first file unchanged byte
    // for byte.
    const CliRun r = runCli({QStringLiteral("new"), file});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, file + QStringLiteral("\nalready exists !\n"));
    EXPECT_EQ(readFile(file), before);
}

TEST_F(CommandLine, newFileIsAnEmptyCurrentFormatPortfolio)
{
    const QString file = newPortfolio();
    const CliRun r = runCli({QStringLiteral("info"), file, QStringLiteral("--json")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QString());
    const QJsonObject o = r.object();
    EXPECT_EQ(o.value(QStringLiteral("version")).toString(), QStringLiteral("3.22"));
    // The expected values describe an empty current-format file: 18 records of 40 bytes, no
    // segments, no cards and lesatz 0.
    EXPECT_EQ(o.value(QStringLiteral("segmentSize")).toInt(), 19);
    EXPECT_EQ(o.value(QStringLiteral("lesatz")).toInt(), 0);
    EXPECT_EQ(o.value(QStringLiteral("segments")).toInt(), 0);
    EXPECT_EQ(o.value(QStringLiteral("cards")).toInt(), 0);
    EXPECT_EQ(o.value(QStringLiteral("free")).toInt(), 0);
    EXPECT_EQ(o.value(QStringLiteral("annotation")).toString(), QString());
    EXPECT_EQ(o.value(QStringLiteral("bytes")).toInt(), 18 * 40);
    // info --json must have exactly eight keys, so a key added to its output must be added here
    // too.
    EXPECT_EQ(o.keys().size(), 8);
}

// Dates and numbers on the command line and in the CSV follow --locale; ISO dates always work.
TEST_F(CommandLine, germanRegionalSettingsReadDatesAndDecimalCommas)
{
    const QString file = newPortfolio();
    // The first row has a German date and quoted decimal commas, and the second has an ISO date;
    // --locale de_DE must read both.
    const QString csv = writeFile(QStringLiteral("de.csv"),
        "Deka,k,24.12.2004,\"12,5\",\"1000,5\",Weihnachten\n"
        "Deka,v,2005-01-02,\"2,5\",300\n");
    const QStringList de {QStringLiteral("--locale"), QStringLiteral("de_DE")};
    CliRun r = runCli(de + QStringList {QStringLiteral("import"), file, csv});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();

    r = runCli(
        de + QStringList {QStringLiteral("show"), file, QStringLiteral("1"), QStringLiteral("--json")});
    ASSERT_EQ(r.code, 0);
    const QJsonArray lines = r.object().value(QStringLiteral("lines")).toArray();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].toObject().value(QStringLiteral("day")).toInt(), 24);
    EXPECT_EQ(lines[0].toObject().value(QStringLiteral("month")).toInt(), 12);
    EXPECT_EQ(lines[0].toObject().value(QStringLiteral("qty")).toDouble(), 12.5);
    // The purchase entered as a positive 1000,5 in the CSV comes back as -1000.5.
    EXPECT_EQ(lines[0].toObject().value(QStringLiteral("amount")).toDouble(), -1000.5);
    EXPECT_EQ(lines[1].toObject().value(QStringLiteral("qty")).toDouble(), 2.5);

    // The regional short form as a date bound, and regional text output.
    r = runCli(de
        + QStringList {QStringLiteral("show"), file, QStringLiteral("1"), QStringLiteral("--from"),
            QStringLiteral("1.1.2005")});
    // The short form 1.1.2005 bounds the lines from 2 January 2005. Only the second line shows, in
    // German date and number format, so 300 prints as 300,00.
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QLatin1String("02.01.2005")));
    EXPECT_TRUE(r.out.contains(QLatin1String("300,00")));
    EXPECT_FALSE(r.out.contains(QLatin1String("24.12.2004")));

    // The same text is no date in the US order.
    r = runCli({QStringLiteral("show"), file, QStringLiteral("1"), QStringLiteral("--from"),
        QStringLiteral("24.12.2004")});
    // Under the default US order, 24.12.2004 would have month 24. It is refused as a bad value
    // with exit 1, not as a usage error with exit 2.
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QLatin1String("is no date"))) << r.err.toStdString();
}

// COMMAND --help: the command's syntax, its options with their help, an example; exit 0, nothing run.
TEST_F(CommandLine, commandHelpShowsSyntaxOptionsAndExample)
{
    const QString file = newPortfolio();
    const QByteArray before = readFile(file);
    // The help flag works right after the command and also after complete arguments, with -h as
    // the short form. Both must print the same text from its first byte.
    for (const QStringList& args : {QStringList {QStringLiteral("yield"), QStringLiteral("--help")},
             QStringList {QStringLiteral("yield"), file, QStringLiteral("1"), QStringLiteral("-h")}}) {
        const CliRun r = runCli(args);
        EXPECT_EQ(r.code, 0);
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        EXPECT_TRUE(r.out.startsWith(
            QLatin1String("usage: nuvex-cli [GLOBAL OPTIONS] yield FILE SEGMENT [OPTIONS]\n"
                          "yield per year (360 days) and internal rate of return (actual/365).\n\noptions:\n"
                          "  --sale-date DATE  what-if sale of the shares held on this date (with --sale-price)\n"
                          "  --sale-price P    what-if sale price per share (with --sale-date)\n"
                          "  --save            store the yield of a card whose shares are all sold\n"
                          "  --json            print JSON instead of text\n\nexample:\n"
                          "  nuvex-cli yield demo.nvx 2 --sale-date 2024-06-28 --sale-price 105.5\n")))
            << r.out.toStdString();
    }
    // Asking for help with a real portfolio given must leave that file's bytes unchanged.
    EXPECT_EQ(readFile(file), before);

    // In German, and after "--" it is an argument like any other.
    CliRun r = runCli({QStringLiteral("--lang"), QStringLiteral("de"), QStringLiteral("show"), QStringLiteral("--help")});
    EXPECT_TRUE(r.out.contains(QString::fromUtf8("  --from DATE  nur Zeilen ab diesem Datum\n"))) << r.out.toStdString();
    // After "--" the text --help is taken as the SEGMENT argument and fails as a bad value with
    // exit 1.
    r = runCli({QStringLiteral("show"), file, QStringLiteral("--"), QStringLiteral("--help")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QLatin1String("--help is no segment number"))) << r.err.toStdString();
}

// Usage errors name what was wrong before the help, on standard error, with exit status 2.
TEST_F(CommandLine, usageErrorsSayWhatWasWrong)
{
    const QString file = newPortfolio();
    // Each row gives the arguments and the exact start of standard error. The --completion and
    // unknown-command rows check only the message itself, not any usage text after it.
    const struct {
        QStringList args;
        const char* says;
    } rows[] = {
        {{QStringLiteral("show"), file, QStringLiteral("1"), QStringLiteral("--all")},
            "nuvex-cli: show: unknown option --all\n\nusage: nuvex-cli [GLOBAL OPTIONS] show FILE SEGMENT"},
        {{QStringLiteral("topten"), file, QStringLiteral("--analysis")},
            "nuvex-cli: topten: option --analysis needs a value\n\nusage: nuvex-cli [GLOBAL OPTIONS] topten"},
        {{QStringLiteral("--lang"), QStringLiteral("fr"), QStringLiteral("info"), file},
            "nuvex-cli: --lang takes en or de, not fr\n\nusage: nuvex-cli [GLOBAL OPTIONS] COMMAND"},
        {{QStringLiteral("--completion"), QStringLiteral("zsh")}, "nuvex-cli: --completion takes bash, not zsh\n"},
        {{QStringLiteral("frobnicate")}, "nuvex-cli: unknown command frobnicate\n"},
    };
    for (const auto& row : rows) {
        const CliRun r = runCli(row.args);
        EXPECT_EQ(r.code, 2) << row.says;
        // startsWith leaves the usage text that follows the message unchecked.
        EXPECT_TRUE(r.err.startsWith(QString::fromUtf8(row.says))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

TEST_F(CommandLine, programHelpAndVersion)
{
    CliRun r = runCli({QStringLiteral("--help")});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.startsWith(QLatin1String("usage: nuvex-cli [GLOBAL OPTIONS] COMMAND ARGS...\n")));
    // The regular expression allows any run of spaces between a command's syntax and its
    // description, so column widths may change without breaking the test.
    EXPECT_TRUE(r.out.contains(QRegularExpression(QStringLiteral("\n  show FILE SEGMENT +one card with its lines and totals\n"))))
        << r.out.toStdString();
    r = runCli({QStringLiteral("--version")});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, QStringLiteral("nuvex-cli 3.22\n"));
}

// The installed completion file is the one the program makes from its option tables; the script
// offers commands, a command's options and the values of options with few choices.
TEST_F(CommandLine, bashCompletionMatchesTheOptionTables)
{
    const CliRun r = runCli({QStringLiteral("--completion"), QStringLiteral("bash")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QFile installed(QStringLiteral(NUVEX_SOURCE_DIR "/packaging/completion/nuvex-cli"));
    ASSERT_TRUE(installed.open(QIODevice::ReadOnly));
    // The packaged completion file must equal what the program prints now. The failure text names
    // the command that regenerates it.
    EXPECT_EQ(r.out, QString::fromUtf8(installed.readAll()))
        << "refresh it: nuvex-cli --completion bash > packaging/completion/nuvex-cli";

    // The printed script is also run by bash itself, not only compared as text.
    const QString script = writeFile(QStringLiteral("c.bash"), r.out.toUtf8());
    const struct {
        const char* words; // the last one is being completed
        const char* offered;
    } rows[] = {
        {"nuvex-cli --lang de to", "topten"},
        {"nuvex-cli --l", "--locale --lang"},
        {"nuvex-cli topten f.nvx --chart ", "pie bar"},
        {"nuvex-cli tdev f.nvx --chart ", "diagram list"},
        {"nuvex-cli show f.nvx 1 --", "--from --to --json --help"},
        {"nuvex-cli summary f.nvx --filter ", "1 2 3"},
    };
    for (const auto& row : rows) {
        QProcess bash;
        // The snippet sources the script and splits the words into COMP_WORDS. A line ending in a
        // space gets an extra empty word, so a new word is being completed. COMP_CWORD points at
        // the last word, then _nuvex_cli runs and COMPREPLY prints joined by spaces, in the
        // script's own order.
        bash.start(QStringLiteral("bash"),
            {QStringLiteral("-c"),
                QStringLiteral("source \"$1\"; COMP_WORDS=($2); [[ $2 == *' ' ]] && COMP_WORDS+=(''); "
                               "COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _nuvex_cli; echo \"${COMPREPLY[*]}\""),
                QStringLiteral("bash"), script, QString::fromUtf8(row.words)});
        // If bash does not finish within 10 s, the test stops at once.
        ASSERT_TRUE(bash.waitForFinished(10000));
        EXPECT_EQ(QString::fromUtf8(bash.readAllStandardOutput()).trimmed(), QString::fromUtf8(row.offered))
            << row.words;
    }
}

} // namespace
} // namespace nuvex::test
