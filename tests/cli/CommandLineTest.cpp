// The command line itself: usage errors, a missing or foreign file, language and regional settings.
#include "cli/CliRunner.h"

namespace nuvex::test {
namespace {

QStringList words(const char* s)
{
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
        const CliRun de = runCli(QStringList {QStringLiteral("--lang"), QStringLiteral("de")} + cmd);
        EXPECT_EQ(de.code, 1) << cmd[0].toStdString();
        EXPECT_EQ(de.err, missing + QStringLiteral("\nwurde nicht gefunden !\n")) << cmd[0].toStdString();
    }
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(CommandLine, foreignFileIsNoPortfolio)
{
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
    EXPECT_EQ(o.value(QStringLiteral("segmentSize")).toInt(), 19);
    EXPECT_EQ(o.value(QStringLiteral("lesatz")).toInt(), 0);
    EXPECT_EQ(o.value(QStringLiteral("segments")).toInt(), 0);
    EXPECT_EQ(o.value(QStringLiteral("cards")).toInt(), 0);
    EXPECT_EQ(o.value(QStringLiteral("free")).toInt(), 0);
    EXPECT_EQ(o.value(QStringLiteral("annotation")).toString(), QString());
    EXPECT_EQ(o.value(QStringLiteral("bytes")).toInt(), 18 * 40);
    EXPECT_EQ(o.keys().size(), 8);
}

// Dates and numbers on the command line and in the CSV follow --locale; ISO dates always work.
TEST_F(CommandLine, germanRegionalSettingsReadDatesAndDecimalCommas)
{
    const QString file = newPortfolio();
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
    EXPECT_EQ(lines[0].toObject().value(QStringLiteral("amount")).toDouble(), -1000.5);
    EXPECT_EQ(lines[1].toObject().value(QStringLiteral("qty")).toDouble(), 2.5);

    // The regional short form as a date bound, and regional text output.
    r = runCli(de
        + QStringList {QStringLiteral("show"), file, QStringLiteral("1"), QStringLiteral("--from"),
            QStringLiteral("1.1.2005")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QLatin1String("02.01.2005")));
    EXPECT_TRUE(r.out.contains(QLatin1String("300,00")));
    EXPECT_FALSE(r.out.contains(QLatin1String("24.12.2004")));

    // The same text is no date in the US order.
    r = runCli({QStringLiteral("show"), file, QStringLiteral("1"), QStringLiteral("--from"),
        QStringLiteral("24.12.2004")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QLatin1String("is no date"))) << r.err.toStdString();
}

} // namespace
} // namespace nuvex::test
