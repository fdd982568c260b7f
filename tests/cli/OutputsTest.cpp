// Where a command's output goes: standard output that cannot take it fails the run, and no output
// is ever written onto a portfolio.
#include "cli/CliRunner.h"
#include "core/portfolio/FileBuilder.h"

#include <QFile>

#include <unistd.h>

namespace nuvex::test {
namespace {

// Adds to CliTest a builder for a portfolio large enough to overflow a pipe, and a way to run the
// tool inside a bash script so that its standard output can be redirected.
class Outputs : public CliTest {
protected:
    // Far more export text than a pipe holds: a reader that stops early leaves the writer blocked.
    QString bigPortfolio()
    {
        // Each of the 2000 cards gets its own numbered title and three purchases, so the export
        // runs to well over 200 KiB (checked at the end of the test).
        FileBuilder b = FileBuilder::format3();
        for (int i = 0; i < 2000; ++i)
            b.card({"Stock " + std::to_string(i), 3, -10},
                {purchase(1, 2, 1, 2020, -10), purchase(1, 3, 1, 2020, -10), purchase(1, 4, 1, 2020, -10)});
        const QString file = path(QStringLiteral("big.nvx"));
        b.writeTo(file);
        return file;
    }

    // nuvex-cli run by a bash script, in which "$0" "$@" is the tool with its arguments.
    static CliRun viaShell(const QString& script, const QStringList& args)
    {
        // With bash -c, the first word after the script becomes $0 and the rest become $@. The
        // scripts below therefore start with "$0" "$@", and their redirections apply to the tool's
        // own standard output.
        return runCliVia({QStringLiteral("bash"), QStringLiteral("-c"), script}, args);
    }
};

// Every row sends standard output somewhere that refuses it, and every row must exit non-zero.
// Rows with a write error must also exit with 1 and give the "cannot be written" message; rows
// where the reader has gone must stay quiet.
TEST_F(Outputs, StandardOutputThatCannotTakeTheTextFailsTheRun)
{
    const QString file = bigPortfolio();
    const struct {
        const char* name;
        const char* script;
        QStringList args;
        bool quiet; // a reader that went away is no error to tell
    } rows[] = {
        {"a full disk", R"("$0" "$@" > /dev/full)", {QStringLiteral("cards"), file}, false},
        {"a full disk, export", R"("$0" "$@" > /dev/full)",
            {QStringLiteral("export"), file, QStringLiteral("--csv")}, false},
        {"a full disk, help", R"("$0" "$@" > /dev/full)", {QStringLiteral("--help")}, false},
        {"standard output closed", R"("$0" "$@" >&-)", {QStringLiteral("cards"), file}, false},
        {"a reader that stops early", R"("$0" "$@" | head -1 > /dev/null; exit ${PIPESTATUS[0]})",
            {QStringLiteral("export"), file, QStringLiteral("--csv")}, true},
        {"a reader that stops early, SIGPIPE ignored",
            R"(trap '' PIPE; "$0" "$@" | head -1 > /dev/null; exit ${PIPESTATUS[0]})",
            {QStringLiteral("export"), file, QStringLiteral("--csv")}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The scripts are plain ASCII, so fromLatin1 reads them unchanged.
        const CliRun r = viaShell(QString::fromLatin1(row.script), row.args);
        // Exit 0 here would mean the lost output went unnoticed.
        EXPECT_NE(r.code, 0);
        // ${PIPESTATUS[0]} makes the shell's exit status the tool's own rather than head's. Once
        // head has gone, the tool may die of SIGPIPE or see a failed write; either way, it may
        // print at most one line to standard error.
        if (row.quiet) {
            EXPECT_LE(r.err.count(QLatin1Char('\n')), 1) << r.err.toStdString();
        } else {
            // Exit 1 rather than 2, which the usage errors in the quotes tests use.
            EXPECT_EQ(r.code, 1);
            // The stream is named on the first line and the reason follows. The text after the
            // colon is not checked.
            EXPECT_TRUE(r.err.startsWith(QStringLiteral("standard output\ncannot be written: ")))
                << r.err.toStdString();
        }
    }

    // The same text to a place that takes it: all of it, exit 0.
    const CliRun whole = runCli({QStringLiteral("export"), file, QStringLiteral("--csv")});
    EXPECT_EQ(whole.code, 0);
    // 200 * 1024 = 204800 bytes, well beyond what a pipe buffers. This proves the whole export
    // arrives when nothing refuses it.
    EXPECT_GT(whole.out.size(), 200 * 1024);
}

// Output paths are refused by the file they reach, not by their name. Links with .png names still
// count as the open portfolio, and any other portfolio is refused with its own reason.
TEST_F(Outputs, NoOutputIsWrittenOntoAPortfolio)
{
    const QString file = portfolioWith("A,p,2026-06-10,10,1000\nB,p,2026-07-10,5,500\n");
    const QString other = path(QStringLiteral("other.nvx"));
    // A second portfolio at another path: it must be refused as "a Nuvex portfolio file", not as
    // the open one.
    ASSERT_TRUE(QFile::copy(file, other));
    const QString symlink = path(QStringLiteral("link.png"));
    // Symbolic link with a picture name, pointing at the open portfolio.
    ASSERT_TRUE(QFile::link(file, symlink));
    const QString hardLink = path(QStringLiteral("hard.png"));
    // Hard link made with POSIX link(), because QFile::link makes symbolic links. It shares the
    // portfolio's inode, so only a check of file identity, not of path, can catch it.
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(hardLink).constData()), 0);
    // An ordinary file that a picture may replace. It is rewritten before each row.
    const QString picture = writeFile(QStringLiteral("old.png"), "an old picture");
    // Snapshots, to show below that no row changes either portfolio by a single byte.
    const QByteArray portfolio = readFile(file);
    const QByteArray otherPortfolio = readFile(other);

    const QString self = QStringLiteral("is the open portfolio file itself: no output is written onto it.");
    const QString any = QStringLiteral("is a Nuvex portfolio file: no output is written onto it.");
    const struct {
        const char* name;
        QStringList args;
        QString refused; // the name in the message, empty when allowed
        QString says;
    } rows[] = {
        {"png onto the portfolio", {QStringLiteral("tdev"), file, QStringLiteral("--png"), file}, file, self},
        {"svg onto the portfolio",
            {QStringLiteral("topten"), file, QStringLiteral("--analysis"), QStringLiteral("investment"),
                QStringLiteral("--svg"), file},
            file, self},
        {"onto another portfolio", {QStringLiteral("tdev"), file, QStringLiteral("--svg"), other}, other,
            any},
        {"through a symbolic link", {QStringLiteral("tdev"), file, QStringLiteral("--png"), symlink}, symlink,
            self},
        {"through a hard link", {QStringLiteral("tdev"), file, QStringLiteral("--png"), hardLink}, hardLink,
            self},
        {"one of two refused: neither written",
            {QStringLiteral("tdev"), file, QStringLiteral("--png"), picture, QStringLiteral("--svg"), other},
            other, any},
        {"onto a file that is no portfolio", {QStringLiteral("tdev"), file, QStringLiteral("--png"), picture},
            {}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The one allowed row overwrites the picture, so every row starts again from the old text.
        writeFile(QStringLiteral("old.png"), "an old picture");
        const CliRun r = runCli(row.args);
        // An empty refused name marks the single allowed row.
        if (row.refused.isEmpty()) {
            EXPECT_EQ(r.code, 0) << r.err.toStdString();
            // The picture now begins with the PNG signature, written over the old text.
            EXPECT_TRUE(readFile(picture).startsWith("\x89PNG"));
        } else {
            EXPECT_EQ(r.code, 1);
            // The refused path as given (the link's name for links), a line break, then the
            // reason. Both links get the "open portfolio" reason.
            EXPECT_TRUE(r.err.contains(row.refused + QLatin1Char('\n') + row.says)) << r.err.toStdString();
            // Also holds in the mixed row: the picture keeps its old text because the refused SVG
            // target stops the whole run before anything is written.
            EXPECT_EQ(readFile(picture), QByteArray("an old picture"));
        }
        EXPECT_EQ(readFile(file), portfolio);
        EXPECT_EQ(readFile(other), otherPortfolio);
    }

    // Standard output appended to a portfolio, by any command.
    for (const QString& target : {file, other}) {
        SCOPED_TRACE(target.toStdString());
        // Appending with >> leaves the portfolio's bytes in place until the tool writes. The tool
        // must therefore see where its standard output leads before it prints; even the open
        // portfolio gets the general reason here.
        const CliRun r = runCliVia(
            {QStringLiteral("bash"), QStringLiteral("-c"), QStringLiteral(R"("$0" "$@" >> )") + target},
            {QStringLiteral("cards"), file});
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains(QStringLiteral("standard output\n") + any)) << r.err.toStdString();
        EXPECT_EQ(readFile(file), portfolio);
        EXPECT_EQ(readFile(other), otherPortfolio);
    }

    // In German, too.
    const CliRun de = runCli({QStringLiteral("--lang"), QStringLiteral("de"), QStringLiteral("tdev"), file,
        QStringLiteral("--png"), other});
    // --lang de changes only the message language; the refusal itself is the same.
    EXPECT_TRUE(de.err.contains(
        QString::fromUtf8("ist eine Nuvex-Portfolio-Datei: es wird keine Ausgabe darauf geschrieben.")))
        << de.err.toStdString();
}

} // namespace
} // namespace nuvex::test
