// check: exit codes, the JSON shape, and repairs through backups, links and access rights.
#include "cli/CliRunner.h"
#include "core/portfolio/FileBuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtEndian>

#include <functional>

#include <unistd.h>

namespace nuvex::test {
namespace {

// These are the arguments shared by the tests below.
const QString Check = QStringLiteral("check");
const QString Json = QStringLiteral("--json");
const QString Repair = QStringLiteral("--repair");

// Portfolios are built through the CLI itself, so each test starts from a file the program wrote.
class CheckCommand : public CliTest {
protected:
    // Cards A (segment 1) and C (4); B, over 2 and 3, deleted: both free.
    QString portfolio(const QString& name = QStringLiteral("p.nvx"))
    {
        // A gets one line with the comment a, B gets 19 lines over segments 2 and 3, and C buys 3
        // shares in segment 4.
        QByteArray csv = "A,p,2020-01-01,1,10,a\n";
        for (int d = 1; d <= 19; ++d)
            csv += "B,p,2020-02-" + QByteArray::number(d) + ",1,10\n";
        csv += "C,p,2020-03-01,3,30,c\n";
        const QString file = portfolioWith(csv, name);
        // Deleting segment 2 frees both of B's segments. That leaves A, C and two free segments in
        // a file of 94 records, 3760 bytes.
        const CliRun r = runCli({QStringLiteral("delete"), file, QStringLiteral("2")});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        return file;
    }

    // Damage that the file itself tells how to mend: A's cached shares, record 1 past the end,
    // the free segment 3 marked as a continuation, and three bytes of a record cut short.
    static QByteArray damaged(QByteArray b)
    {
        // Segment 1's head is record 18, counted from 0. Its bytes from 26 hold the cached share
        // count as a little-endian float, set here to 7 while the single line says 1.
        qToLittleEndian(7.0f, b.data() + 18 * 40 + 26);
        // The first 4 bytes of record 0 hold the last segment head as a 1-based record number. 76
        // + 57 = 133 lies 39 records past the 94 in the file.
        qToLittleEndian(std::int32_t(76 + 3 * 19), b.data());
        // Record 56 (19 × 3 − 1) is the head of free segment 3. Putting 0xFE in its first byte
        // makes the check report it as a continuation.
        b[56 * 40] = char(0xFE);
        // Three extra bytes make 3763 bytes, which is no multiple of 40.
        b.append("\x01\x02\x03", 3);
        return b;
    }

    // An ASSERT here returns only from this helper, not from the test that called it.
    void overwrite(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // This gives the cards as export --json prints them, to check that a repair keeps their
    // content.
    QString exported(const QString& file)
    {
        const CliRun r = runCli({QStringLiteral("export"), file, Json});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        return r.out;
    }

    // Hidden and system files are listed too, so a leftover backup or work file shows in a
    // comparison. Sorting by name lets two lists be compared directly.
    QStringList folder(const QString& sub = {}) const
    {
        return QDir(path(sub)).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
};

TEST_F(CheckCommand, CleanFileExitsZero)
{
    const QString file = portfolio();
    const CliRun r = runCli({Check, file});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    // 3760 bytes are the 18 records before segment 1 plus 4 segments of 19 records, at 40 bytes
    // each.
    EXPECT_EQ(r.out,
        file
            + QStringLiteral(
                ": version 3.22, format 3.xx, segment size 19, last segment head 76, 3760 bytes\n"
                "segments: 4, cards: 2, free: 2, continuation: 0, findings: 0\n"));
}

TEST_F(CheckCommand, DamagedFileGivesOneLinePerFindingAndExitsOne)
{
    const QString file = portfolio();
    const QByteArray before = damaged(readFile(file));
    overwrite(file, before);
    const CliRun r = runCli({Check, file});
    EXPECT_EQ(r.code, 1);
    // The first line is skipped. The four findings follow in this order, and segment 3 now counts
    // as a continuation instead of free.
    EXPECT_EQ(r.out.section(QLatin1Char('\n'), 1).toStdString(),
        "record 1: the last segment head 133 lies 39 records past the end of the file; the last head in the "
        "file is 76\n"
        "file: 3763 bytes are no whole number of 40-byte records; the last 3 bytes are a partial record\n"
        "segment 1: cached values differ from the lines: shares 7 instead of 1\n"
        "segment 3: continuation segment without a card before it\n"
        "segments: 4, cards: 2, free: 1, continuation: 1, findings: 4\n");
    // Only looked at.
    EXPECT_EQ(readFile(file), before);
    // Without --repair no backup is made.
    EXPECT_FALSE(QFile::exists(file + QStringLiteral(".bak")));

    // --lang de translates the finding text as well.
    const CliRun de = runCli({QStringLiteral("--lang"), QStringLiteral("de"), Check, file});
    EXPECT_EQ(de.code, 1);
    EXPECT_TRUE(de.out.contains(
        QStringLiteral("Segment 1: gespeicherte Kopfwerte weichen von den Zeilen ab: Stück 7 statt 1\n")))
        << de.out.toStdString();
}

TEST_F(CheckCommand, JsonGivesTheSameFindings)
{
    const QString file = portfolio();
    overwrite(file, damaged(readFile(file)));
    const CliRun r = runCli({Check, file, Json});
    EXPECT_EQ(r.code, 1);
    const QJsonObject o = r.object();
    // The object must have exactly these keys. lesatz is the last-head value as read, damaged here
    // to 133.
    const QStringList keys {QStringLiteral("file"), QStringLiteral("version"), QStringLiteral("format"),
        QStringLiteral("segmentSize"), QStringLiteral("lesatz"), QStringLiteral("bytes"),
        QStringLiteral("segments"), QStringLiteral("cards"), QStringLiteral("free"),
        QStringLiteral("continuations"), QStringLiteral("findings"), QStringLiteral("clean")};
    const QStringList got = o.keys();
    EXPECT_EQ(QSet<QString>(got.begin(), got.end()), QSet<QString>(keys.begin(), keys.end()));
    EXPECT_EQ(o.value(QStringLiteral("file")).toString(), file);
    EXPECT_EQ(o.value(QStringLiteral("format")).toString(), QStringLiteral("3.xx"));
    EXPECT_EQ(o.value(QStringLiteral("lesatz")).toInt(), 133);
    EXPECT_EQ(o.value(QStringLiteral("bytes")).toInt(), 3763);
    EXPECT_FALSE(o.value(QStringLiteral("clean")).toBool());

    QStringList kinds;
    for (const auto& v : o.value(QStringLiteral("findings")).toArray()) {
        const QJsonObject f = v.toObject();
        // Each finding is keyed as kind@segment/record. File-level findings carry 0 for both,
        // while headValues and orphanedContinuation point at the 1-based head records 19 and 57.
        kinds << f.value(QStringLiteral("kind")).toString() + QLatin1Char('@')
                + QString::number(f.value(QStringLiteral("segment")).toInt()) + QLatin1Char('/')
                + QString::number(f.value(QStringLiteral("record")).toInt());
        // All four kinds here can be repaired, and none is tied to a line, so line is 0.
        EXPECT_TRUE(f.value(QStringLiteral("repairable")).toBool());
        EXPECT_EQ(f.value(QStringLiteral("line")).toInt(), 0);
        EXPECT_FALSE(f.value(QStringLiteral("text")).toString().isEmpty());
    }
    EXPECT_EQ(kinds,
        (QStringList {QStringLiteral("lesatzPastEnd@0/0"), QStringLiteral("partialRecord@0/0"),
            QStringLiteral("headValues@1/19"), QStringLiteral("orphanedContinuation@3/57")}));
}

TEST_F(CheckCommand, RepairKeepsABackupAndEveryCard)
{
    const QString file = portfolio();
    // These are the file as the program wrote it and its cards, to compare with after the repair.
    const QByteArray clean = readFile(file);
    const QString cards = exported(file);
    const QByteArray before = damaged(clean);
    overwrite(file, before);

    // Repair exits 0 once every finding is mended.
    const CliRun r = runCli({Check, file, Repair});
    EXPECT_EQ(r.code, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_EQ(r.out.count(QStringLiteral("\nrepaired: ")), 4) << r.out.toStdString();
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("backup copy: ") + file
        + QStringLiteral(".bak\nsegments: 4, cards: 2, free: 2, continuation: 0, findings: 0\n")))
        << r.out.toStdString();
    // The backup holds the damaged bytes, not the clean ones.
    EXPECT_EQ(readFile(file + QStringLiteral(".bak")), before);
    // What a save had written: the file as it was before the damage.
    EXPECT_EQ(readFile(file), clean);
    // A second check finds nothing, and export shows the same cards.
    EXPECT_EQ(runCli({Check, file}).code, 0);
    EXPECT_EQ(exported(file), cards);
}

TEST_F(CheckCommand, RepairJsonTellsWhatWasDone)
{
    const QString file = portfolio();
    overwrite(file, damaged(readFile(file)));
    const CliRun r = runCli({Check, file, Repair, Json});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    const QJsonObject o = r.object();
    EXPECT_EQ(o.value(QStringLiteral("backup")).toString(), file + QStringLiteral(".bak"));
    EXPECT_EQ(o.value(QStringLiteral("findings")).toArray().size(), 4);
    for (const auto& v : o.value(QStringLiteral("findings")).toArray())
        EXPECT_TRUE(v.toObject().value(QStringLiteral("repaired")).toBool());
    // after reports a fresh check of the repaired file, with the last head back at 76.
    const QJsonObject after = o.value(QStringLiteral("after")).toObject();
    EXPECT_TRUE(after.value(QStringLiteral("clean")).toBool());
    EXPECT_EQ(after.value(QStringLiteral("lesatz")).toInt(), 76);
    EXPECT_TRUE(after.value(QStringLiteral("findings")).toArray().isEmpty());
}

TEST_F(CheckCommand, WhatCannotBeRepairedIsListedAndTheFileLeft)
{
    const QString file = portfolio();
    QByteArray bytes = readFile(file);
    // Record 19 is A's first line, right after its head, and its type byte becomes 'X' (0x58).
    bytes[19 * 40] = 'X'; // A, line 1
    overwrite(file, bytes);
    const CliRun r = runCli({Check, file, Repair});
    // With a finding that cannot be mended the result is exit 1, no backup and not a byte changed.
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.out.contains(
        QStringLiteral("\nnot repaired: segment 1, line 1: type byte 0x58 'X' is no line type\n")))
        << r.out.toStdString();
    EXPECT_FALSE(r.out.contains(QStringLiteral("backup copy")));
    EXPECT_EQ(readFile(file), bytes);
    EXPECT_FALSE(QFile::exists(file + QStringLiteral(".bak")));
}

TEST_F(CheckCommand, ReadOnlyFileIsRefusedAndLeft)
{
    // The root user can write a read-only file, so the refusal cannot be provoked when running as
    // root.
    if (::geteuid() == 0)
        GTEST_SKIP() << "running as root, which may write any file: a read-only file cannot be refused";
    const QString file = portfolio();
    const QByteArray before = damaged(readFile(file));
    overwrite(file, before);
    // The folder's files are taken before the run, to show that nothing is added.
    const QStringList filesBefore = folder();
    // Only read rights are left, for owner, group and others.
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

    const CliRun r = runCli({Check, file, Repair});
    EXPECT_EQ(r.code, 1);
    // The error is exact: the file name, the failing step with error 70 and the system message,
    // then a note that the file is unchanged.
    EXPECT_EQ(r.err,
        file
            + QStringLiteral(
                "\nSub_check:  Error 70,  'Permission denied'\nThe portfolio file was not changed.\n"));
    EXPECT_EQ(readFile(file), before);
    // No backup and no work file left behind.
    EXPECT_EQ(folder(), filesBefore);
}

TEST_F(CheckCommand, SymlinkedPortfolioIsRepairedThroughTheLink)
{
    // The real file lives in its own folder, so anything written beside the target shows up there.
    ASSERT_TRUE(QDir(path(QString())).mkdir(QStringLiteral("real")));
    const QString target = portfolio(QStringLiteral("real/p.nvx"));
    const QByteArray clean = readFile(target);
    const QByteArray before = damaged(clean);
    overwrite(target, before);
    const QString link = path(QStringLiteral("link.nvx"));
    ASSERT_TRUE(QFile::link(target, link));

    const CliRun r = runCli({Check, link, Repair});
    EXPECT_EQ(r.code, 0) << r.out.toStdString() << r.err.toStdString();
    // The link stays a link to the same target, and the repaired bytes go to the target.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    EXPECT_EQ(readFile(target), clean);
    // The backup is made beside the link, as a plain file holding the damaged bytes.
    const QFileInfo backup(link + QStringLiteral(".bak"));
    EXPECT_TRUE(backup.isFile() && !backup.isSymLink());
    EXPECT_EQ(readFile(backup.filePath()), before);
    // Nothing new appears beside the target.
    EXPECT_EQ(
        folder(QStringLiteral("real")), (QStringList {QStringLiteral("p.nvx"), QStringLiteral("p.nvx.csv")}));
}

// Whatever the program writes checks clean: every command that writes a portfolio, the currency
// conversion by any factor and one after another among them.
TEST_F(CheckCommand, EveryWriterLeavesAFileThatChecksClean)
{
    // The data has lines of type c, p, d and s, comments, a negative amount and fractional shares.
    // Beta's 20 purchases need a continuation segment.
    QByteArray csv = "Alpha,c,,,-120.5,old account\n"
                     "Alpha,p,2004-03-15,100,1234.5\n"
                     "Alpha,d,2004-05-20,100,80\n"
                     "Alpha,s,2005-02-01,40,600.25,part\n";
    for (int i = 1; i <= 20; ++i)
        csv += "Beta,p,2005-01-" + QByteArray::number(i).rightJustified(2, '0') + "," + QByteArray::number(i)
            + "," + QByteArray::number(10.01 * i, 'f', 2) + "\n";
    // Sold has sold all its shares, and Fraction holds 0.3333 + 2.5 shares.
    csv += "Sold,p,2000-01-01,5,100\nSold,s,2001-01-01,5,155.5\n"
           "Fraction,p,2010-01-01,0.3333,12.34\nFraction,p,2010-02-01,2.5,7.77,more\n";
    // Runs a command that must succeed and returns the run, so that its output can be used
    // further.
    auto ok = [](const QStringList& args, const QByteArray& input = {}) {
        const CliRun r = runCli(args, input);
        EXPECT_EQ(r.code, 0) << args.join(QLatin1Char(' ')).toStdString() << "\n" << r.err.toStdString();
        return r;
    };
    using Step = std::function<void(const QString&)>;
    // A command line with FILE for the portfolio.
    auto cmd = [&ok](const char* line) -> Step {
        return [&ok, line](const QString& f) {
            ok(QString::fromLatin1(line).split(QLatin1Char(' ')).replaceInStrings(QStringLiteral("FILE"), f));
        };
    };
    // Copies card 1 of a second portfolio and feeds what copy prints into paste on the file under
    // test.
    const Step pasteFromAnother = [&](const QString& f) {
        const QString other = portfolioWith("Other,p,2020-01-02,3,45.67,note\n", QStringLiteral("o.nvx"));
        ok({QStringLiteral("paste"), f},
            ok({QStringLiteral("copy"), other, QStringLiteral("1")}).out.toUtf8());
    };
    // Replaces the file with a format-2 portfolio of two cards, one of them in Layout::Wide with
    // 19 lines, for upgrade to read.
    const Step olderFormat = [&](const QString& f) {
        std::vector<Slot> wide;
        for (int i = 1; i <= 19; ++i)
            wide.push_back(purchase(0.5f, i, 2, 2003, -5.55f * float(i)));
        overwrite(f,
            FileBuilder::format2()
                .card({"Narrow"}, {purchase(3, 5, 5, 1999, -30.01f), purchase(2, 6, 5, 1999, -25)})
                .card({"Wide"}, wide, Layout::Wide)
                .bytes());
    };
    // Writes 171 into the last-head field of record 0, which is damage the repair step then has to
    // mend.
    const Step lastHeadPastTheEnd = [&](const QString& f) {
        QByteArray b = readFile(f);
        qToLittleEndian(std::int32_t(19 * 9), b.data());
        overwrite(f, b);
    };
    // Each row starts from a new empty portfolio or from csv, runs its steps in order, and then
    // must check clean. Converting by 1.95583 and then by 0.511291881196 (about 1 / 1.95583) goes
    // there and back.
    const struct {
        const char* name;
        bool empty;
        std::vector<Step> steps;
    } rows[] = {
        {"new", true, {}},
        {"import", false, {}},
        {"paste", false, {pasteFromAnother}},
        {"yield saved", false, {cmd("yield FILE 4 --save")}},
        {"delete and shorten", false, {cmd("delete FILE 2"), cmd("pack FILE")}},
        {"annotate", false, {cmd("annotate FILE note")}},
        {"upgrade", true, {olderFormat, cmd("upgrade FILE")}},
        {"convert by 1.95583", false, {cmd("convert FILE 1.95583")}},
        {"convert by 3", false, {cmd("convert FILE 3")}},
        {"convert by 0.5", false, {cmd("convert FILE 0.5")}},
        {"convert by 1 / 1.95583", false, {cmd("convert FILE 0.511291881196")}},
        {"convert an upgraded file", true, {olderFormat, cmd("upgrade FILE"), cmd("convert FILE 1.95583")}},
        {"convert, delete, convert back", false,
            {cmd("convert FILE 1.95583"), cmd("delete FILE 1"), cmd("convert FILE 0.511291881196")}},
        {"repair", false, {lastHeadPastTheEnd, cmd("check FILE --repair")}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The folder is emptied first, so files from the previous row, such as o.nvx or a backup,
        // do not remain.
        for (const QString& name : folder())
            QFile::remove(path(name));
        const QString file = row.empty ? newPortfolio() : portfolioWith(csv);
        for (const auto& step : row.steps)
            step(file);
        const CliRun r = runCli({Check, file});
        EXPECT_EQ(r.code, 0) << r.out.toStdString();
        // The check must report zero findings, not only exit code 0.
        EXPECT_TRUE(r.out.endsWith(QStringLiteral(", findings: 0\n"))) << r.out.toStdString();
    }
}

TEST_F(CheckCommand, OneRepairMendsAFileCutInsideALine)
{
    const QString file = portfolio();
    QByteArray bytes = readFile(file);
    // Inside C's only line: the repair drops it, and C's head values follow.
    bytes.truncate(76 * 40 + 20);
    overwrite(file, bytes);
    const CliRun r = runCli({Check, file, Repair, Json});
    EXPECT_EQ(r.code, 0) << r.out.toStdString();
    QStringList kinds;
    for (const auto& v : r.object().value(QStringLiteral("findings")).toArray())
        kinds << v.toObject().value(QStringLiteral("kind")).toString();
    // There are three findings, in this order: the partial record, the segment now cut short, then
    // C's head values, which no longer match.
    EXPECT_EQ(kinds,
        (QStringList {QStringLiteral("partialRecord"), QStringLiteral("segmentCutShort"),
            QStringLiteral("headValues")}));
    // One repair run is enough: after reports the file clean, and a second check agrees.
    EXPECT_TRUE(r.object().value(QStringLiteral("after")).toObject().value(QStringLiteral("clean")).toBool());
    EXPECT_EQ(runCli({Check, file}).code, 0);
}

// A copy is reported, never deleted: a card pasted unchanged beside its original is the same.
TEST_F(CheckCommand, CopiesOfACardAreFoundAndKept)
{
    const QString file = portfolio();
    QByteArray bytes = readFile(file);
    // A's segment saved again after the last one, its old place not freed.
    bytes.append(bytes.mid(18 * 40, 19 * 40));
    qToLittleEndian(std::int32_t(95), bytes.data());
    overwrite(file, bytes);

    const CliRun found = runCli({Check, file, Json});
    EXPECT_EQ(found.code, 1);
    // The copy is the first finding; it names segment 5 and is not repairable.
    const QJsonObject f = found.object().value(QStringLiteral("findings")).toArray().at(0).toObject();
    EXPECT_EQ(f.value(QStringLiteral("kind")).toString(), QStringLiteral("duplicateCard"));
    EXPECT_EQ(f.value(QStringLiteral("segment")).toInt(), 5);
    EXPECT_FALSE(f.value(QStringLiteral("repairable")).toBool());
    EXPECT_EQ(f.value(QStringLiteral("text")).toString(),
        QStringLiteral("segment 5: the card \"A\" is a copy of segment 1, byte for byte"));

    const QByteArray before = readFile(file);
    // Repair leaves the copy alone, so it exits 1 with the file unchanged and both cards named A
    // remain.
    const CliRun r = runCli({Check, file, Repair});
    EXPECT_EQ(r.code, 1) << r.out.toStdString();
    EXPECT_EQ(readFile(file), before);
    // Titles come in segment order: A in 1, C in 4, the copy in 5.
    EXPECT_EQ(titles(file), (QStringList {QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("A")}));
}

TEST_F(CheckCommand, OtherFilesAreRefused)
{
    // 800 bytes of 'a' make 20 whole records, yet they are no portfolio.
    const QString other = writeFile(QStringLiteral("notes.txt"), QByteArray(800, 'a'));
    // With and without --repair the file is refused the same way and not touched.
    for (const QStringList& extra : {QStringList {}, QStringList {Repair}}) {
        const CliRun r = runCli(QStringList {Check, other} + extra);
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        EXPECT_EQ(r.err, other + QStringLiteral("\nexists, but is no Nuvex portfolio file !\n"));
    }
    EXPECT_EQ(readFile(other), QByteArray(800, 'a'));
    EXPECT_FALSE(QFile::exists(other + QStringLiteral(".bak")));

    // A missing file fails with exit 1, and its message carries 53.
    const CliRun missing = runCli({Check, path(QStringLiteral("missing.nvx"))});
    EXPECT_EQ(missing.code, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("53"))) << missing.err.toStdString();
    // No file argument at all gives exit code 2.
    EXPECT_EQ(runCli({Check}).code, 2);
}

} // namespace
} // namespace nuvex::test
