// Writers under a full disk, read-only files, links, FIFOs and a second program at once; whole
// nuvex-cli processes, as a user would run them.
#include "cli/CliRunner.h"
#include "core/portfolio/FileBuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nuvex::test {
namespace {

// Builds portfolios of numbered cards, counts cards through info --json, and lists leftover dot
// files in the test folder.
class Reliability : public CliTest {
protected:
    // `cards` lines purchases each of one card per title T0, T1, ...
    static QByteArray csvOf(const QString& prefix, int cards, int lines = 2)
    {
        // For prefix "T", 2 cards and 2 lines, this gives "T0,p,2020-01-1,1,10",
        // "T0,p,2020-01-2,1,10", then the same two lines for T1. Days are not zero-padded.
        QByteArray csv;
        for (int c = 0; c < cards; ++c)
            for (int l = 1; l <= lines; ++l)
                csv += (prefix + QString::number(c)).toUtf8() + ",p,2020-01-" + QByteArray::number(l)
                    + ",1,10\n";
        return csv;
    }

    int cardCount(const QString& file)
    {
        // Fails the test, not just the count, when info itself fails.
        const CliRun r = runCli({QStringLiteral("info"), file, QStringLiteral("--json")});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        return r.object().value(QStringLiteral("cards")).toInt();
    }

    QStringList hiddenLeftovers() const
    {
        // Dot files in the test folder; the tests expect none once a write has finished.
        return QDir(path({})).entryList(QStringList {QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
    }
};

TEST_F(Reliability, conversionOnAFullDiskSaysSoAndKeepsThePortfolio)
{
    // Mounting a file system of its own needs root.
    if (::geteuid() != 0)
        GTEST_SKIP() << "a small file system of its own needs root to mount";
    const QString disk = path(QStringLiteral("disk"));
    ASSERT_TRUE(QDir().mkpath(disk));
    // Room for the portfolio and its backup, not for the converted copy.
    if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=36k") != 0)
        GTEST_SKIP() << "tmpfs cannot be mounted here";
    // Its destructor also runs when an ASSERT returns early, so the tmpfs is never left mounted.
    struct Unmount {
        QByteArray at;
        ~Unmount() { ::umount(at.constData()); }
    } unmount {QFile::encodeName(disk)};

    const QString file = disk + QStringLiteral("/p.nvx");
    // 8 cards × 30 purchases give 240 lines, enough for a file larger than three 4096-byte blocks.
    const QString source = portfolioWith(csvOf(QStringLiteral("T"), 8, 30));
    ASSERT_TRUE(QFile::copy(source, file));
    const QByteArray before = readFile(file);
    ASSERT_GT(before.size(), 3 * 4096);

    // --yes answers the confirmation. The converted copy does not fit on the 36k disk.
    const CliRun r = runCli({QStringLiteral("--yes"), QStringLiteral("convert"), file, QStringLiteral("2")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Error 61,  'Disk full'"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("The portfolio file was not changed."))) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("successfully converted")));
    // Failed conversion: the portfolio is byte for byte unchanged.
    EXPECT_EQ(readFile(file), before);
    // No hidden work file is left on the small disk after the failure.
    EXPECT_TRUE(QDir(disk).entryList(QStringList {QStringLiteral(".*")}, QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(Reliability, upgradeAndPackStopAtTheEndOfTheFile)
{
    const auto cards = [] {
        // A fresh builder on each call, since every run sets its own lesatz value on it.
        return FileBuilder::format2().card({"A"}, {purchase(2, 1, 1, 2001, -20)}, Layout::Narrow).card({"B"},
            {purchase(3, 1, 1, 2002, -30)}, Layout::Narrow);
    };
    const struct {
        const char* name;
        std::int32_t lesatz;
    } rows[] = {
        {"record 1 points far past the end", 2000000000},
        {"record 1 points one segment too far", 21},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (const char* command : {"upgrade", "pack"}) {
            SCOPED_TRACE(command);
            const QString file = path(QStringLiteral("old.nvx"));
            // Removes any .nv2 backup left by the previous command, so each run starts alike.
            QFile::remove(path(QStringLiteral("old.nv2")));
            cards().lesatz(row.lesatz).writeTo(file);
            const CliRun r = runCli({QStringLiteral("--yes"), QString::fromLatin1(command), file});
            EXPECT_EQ(r.code, 0) << r.err.toStdString();
            // Under 10000 bytes: the bad value in record 1 did not make the file grow.
            EXPECT_LT(QFileInfo(file).size(), 10000);
            const CliRun list = runCli({QStringLiteral("cards"), file, QStringLiteral("--json")});
            QStringList titles;
            for (const auto& c : list.array())
                titles << c.toObject().value(QStringLiteral("title")).toString();
            // Both cards survive, in order, after the command has run.
            EXPECT_EQ(titles, (QStringList {QStringLiteral("A"), QStringLiteral("B")}));
        }
    }
}

TEST_F(Reliability, packRefusesAFileTheUserMayNotWriteAndFollowsLinks)
{
    const QString file = portfolioWith(csvOf(QStringLiteral("T"), 3));
    // Deleting card 2 leaves room that pack can give back; the file is checked against this later.
    ASSERT_EQ(runCli({QStringLiteral("delete"), file, QStringLiteral("2")}).code, 0);
    const QByteArray before = readFile(file);

    // Read-only: refused, though the folder would allow replacing it.
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    QStringList asUser;
    // Root bypasses file permissions, so as root the run is made by setpriv under non-root ids, in
    // a folder opened to all.
    if (::geteuid() == 0) {
        // Root may write anything: run as an ordinary user, in a folder that user may change.
        ::chmod(QFile::encodeName(path({})).constData(), 0777);
        asUser = {QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
            QStringLiteral("--clear-groups")};
    }
    CliRun r = runCliVia(asUser, {QStringLiteral("--yes"), QStringLiteral("pack"), file});
    // -1 is taken to mean the wrapper could not run the tool.
    if (r.code == -1)
        GTEST_SKIP() << "cannot run as an ordinary user here";
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Sub_packfile:  Error 70,  'Permission denied'"))) << r.err.toStdString();
    EXPECT_EQ(readFile(file), before);
    // Makes the file writable again, so the link part can pack it.
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner));

    // Through a link: the file it names is shortened, the link stays.
    const QString link = path(QStringLiteral("link.nvx"));
    ASSERT_TRUE(QFile::link(file, link));
    r = runCli({QStringLiteral("pack"), link});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    // The target was shortened while the link itself stayed a link.
    EXPECT_LT(readFile(file).size(), before.size());
    EXPECT_EQ(cardCount(link), 2);
    EXPECT_TRUE(hiddenLeftovers().isEmpty()) << hiddenLeftovers().join(QLatin1Char(' ')).toStdString();
}

TEST_F(Reliability, twoImportsAtOnceLoseNoCard)
{
    const QString file = newPortfolio();
    const QString a = writeFile(QStringLiteral("a.csv"), csvOf(QStringLiteral("A"), 600));
    const QString b = writeFile(QStringLiteral("b.csv"), csvOf(QStringLiteral("B"), 600));
    // Both processes run under one fixed UTF-8 locale.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    QProcess p1, p2;
    for (auto* p : {&p1, &p2})
        p->setProcessEnvironment(env);
    // Both imports start before either is waited on, so their runs overlap.
    p1.start(QStringLiteral(NUVEX_CLI), {QStringLiteral("import"), file, a});
    p2.start(QStringLiteral(NUVEX_CLI), {QStringLiteral("import"), file, b});
    ASSERT_TRUE(p1.waitForFinished(60000));
    ASSERT_TRUE(p2.waitForFinished(60000));
    int expected = 0;
    for (auto* p : {&p1, &p2}) {
        const QString err = QString::fromUtf8(p->readAllStandardError());
        // Each successful import adds its 600 cards to the total the file must hold.
        if (p->exitCode() == 0) {
            expected += 600;
        } else {
            // The one that waited too long says why, names the file and wrote nothing.
            EXPECT_TRUE(err.contains(QStringLiteral("being written by another program: ") + file))
                << err.toStdString();
        }
    }
    // At least one import must succeed. The exact match rules out lost or doubled cards: 1200 if
    // both succeed, 600 if one gave up.
    EXPECT_GE(expected, 600);
    EXPECT_EQ(cardCount(file), expected);
}

TEST_F(Reliability, fifosAndDevicesAreRefusedInsteadOfBlocking)
{
    const QString file = portfolioWith(csvOf(QStringLiteral("T"), 2));
    // The FIFO takes the quotes file's name, so the reports that value cards try to read it.
    const QString fifo = path(QStringLiteral("p.txt")); // where the quotes file would be
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    const QString devZero = QStringLiteral("/dev/zero");
    const struct {
        const char* name;
        QStringList args;
        int code;
        const char* says;
    } rows[] = {
        {"summary valued by a FIFO quotes file", {QStringLiteral("summary"), file, QStringLiteral("--flexi"), QStringLiteral("4")}, 0, ""},
        {"statistics", {QStringLiteral("stats"), file}, 0, ""},
        {"completing a FIFO quotes file", {QStringLiteral("quotes"), file, QStringLiteral("complete")}, 1, "Sub_pv5:  Error 75"},
        {"quotes import from a device", {QStringLiteral("quotes"), file, QStringLiteral("import"), devZero}, 1, "Sub_pv5:  Error 75"},
        {"import from a device", {QStringLiteral("import"), file, devZero}, 1, "not a regular file"},
        {"converting a FIFO", {QStringLiteral("--yes"), QStringLiteral("convert"), fifo, QStringLiteral("2")}, 1, "Error 75"},
        {"opening a FIFO as the portfolio", {QStringLiteral("info"), fifo}, 1, "Error 75"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const CliRun r = runCli(row.args);
        EXPECT_EQ(r.code, row.code) << r.err.toStdString();
        // An empty expected text is contained in any standard error, so those rows check only the
        // exit code.
        EXPECT_TRUE(r.err.contains(QString::fromLatin1(row.says))) << r.err.toStdString();
    }
}

TEST_F(Reliability, namesEndingLikeABackupAreHandledOrExplained)
{
    // "x.nv~" was shortened through a work file of the same name: now it is shortened like any file.
    const QString tilde = portfolioWith(csvOf(QStringLiteral("T"), 3), QStringLiteral("x.nv~"));
    ASSERT_EQ(runCli({QStringLiteral("delete"), tilde, QStringLiteral("2")}).code, 0);
    CliRun r = runCli({QStringLiteral("pack"), tilde});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(cardCount(tilde), 2);

    // "y.nv2" would be its own backup: not upgraded, and the message says why.
    const QString two = path(QStringLiteral("y.nv2"));
    // A format 2 file named "y.nv2", the name its own backup would take.
    FileBuilder::format2().card({"A"}, {purchase(2, 1, 1, 2001, -20)}, Layout::Narrow).writeTo(two);
    r = runCli({QStringLiteral("upgrade"), two});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("the backup copy of the old format would replace the file itself")))
        << r.err.toStdString();
}

} // namespace
} // namespace nuvex::test
