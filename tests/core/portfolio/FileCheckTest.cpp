/*
 * Checks and repairs portfolio files built byte by byte with FileBuilder, then damaged at chosen
 * record numbers, written to pf and run through checkPortfolioFile and repairPortfolioFile.
 * Findings are compared as Seen tuples, so kind, segment, line and repairability are checked
 * separately from their texts. One damage table drives three tests: the check reports each row as
 * listed, the repair mends rows whose findings are all repairable, and rows with none repairable
 * are left byte for byte. Further tests cover mixed damage, cards sharing a title, finding texts
 * in both languages, where backups go, the write lock, journals and files that are no portfolio.
 */
#include "core/portfolio/FileCheck.h"
#include "core/portfolio/NuvexError.h"
#include "core/portfolio/PortfolioFixture.h"
#include "core/portfolio/WriteLock.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

using namespace nuvex;
using namespace nuvex::test;

namespace {

using Kind = CheckFinding::Kind;

// A finding as the tests compare it.
struct Seen {
    // Segment is the head record number of the segment (0 for the header or record 1), not its
    // index: Alpha's head in demo3 is 38.
    Kind kind;
    std::int64_t segment;
    int line;
    bool repairable;
};

// Compares every field except the finding text, which only the text tests look at.
bool operator==(const Seen& a, const Seen& b)
{
    return a.kind == b.kind && a.segment == b.segment && a.line == b.line && a.repairable == b.repairable;
}

// Google Test calls this to print a Seen in a failed comparison.
void PrintTo(const Seen& s, std::ostream* os)
{
    *os << "{" << findingName(s.kind) << " segment " << s.segment << " line " << s.line
        << (s.repairable ? " repairable" : " left") << "}";
}

// Keeps the report's order, so expected vectors must list findings in the same order the check
// gives them.
std::vector<Seen> seen(const CheckReport& r)
{
    std::vector<Seen> out;
    for (const CheckFinding& f : r.findings)
        out.push_back({f.kind, f.segment, f.line, f.repairable});
    return out;
}

// One text per line; used in failure messages and compared whole in the text tests.
QString texts(const CheckReport& r)
{
    QStringList t;
    for (const CheckFinding& f : r.findings)
        t << f.text;
    return t.join(QLatin1Char('\n'));
}

// Patches inside a file's bytes: record n (from 1), byte offset k.
std::uint8_t* at(QByteArray& f, std::int64_t n, int k)
{
    // Records are 40 bytes and numbered from 1: at(f, 38, 26) is byte 37 * 40 + 26 = 1506.
    return reinterpret_cast<std::uint8_t*>(f.data()) + (n - 1) * 40 + k;
}

// Appends each record's 40 bytes as they are, after whatever the file already holds.
void appendRecs(QByteArray& f, const std::vector<Rec>& recs)
{
    for (const Rec& r : recs)
        f.append(reinterpret_cast<const char*>(r.data()), 40);
}

// A 3.xx portfolio as the program leaves it: a free segment (19), a card with a carry-over, a
// dividend and a sale (38), a card over two segments (57, continued at 76) and a closed card with
// a yield (95). Its head values are worked out by hand.
FileBuilder demo3()
{
    // The 3.xx header is 18 records, so segments of 19 start at 19: the free segment 19, Alpha 38,
    // Beta 57 and 76 (20 lines need two segments of 18), Gamma 95, which record 1 names as the
    // last head.
    FileBuilder b = FileBuilder::format3();
    // Fills record 19 on with a 0xFF head and one leftover line, the segment the check counts as
    // free.
    b.freeSegment();
    b.card({"Alpha", 6, -90.833f, 0},
        {carryOver(-50, "from 2019"), purchase(10, 1, 2, 2020, -1000, "first"), divFee(0, 1, 6, 2020, 25),
            sale(4, 1, 9, 2020, 480)});
    b.card({"Beta Fund", 210, -10, 0}, purchases(20));
    // Gamma holds no shares, so its head price is the balance: -50 + 80 = 30.
    b.card({"Gamma", 0, 30, 12.5f}, {purchase(5, 2, 1, 2019, -50), sale(5, 3, 1, 2020, 80)});
    return b;
}

// A 2.xx portfolio: a narrow card (7) and a wide one (14).
FileBuilder demo2()
{
    // The 2.xx header is 6 records, so with segments of 7 the narrow card's head is 7, the wide
    // one's 14, and record 1 holds 14.
    FileBuilder b = FileBuilder::format2();
    b.card(
        {"Narrow", 5, -11, 0}, {purchase(3, 5, 5, 1999, -30), purchase(2, 6, 5, 1999, -25)}, Layout::Narrow);
    b.card({"Wide", 0.5f, -10, 0}, {purchase(0.5f, 1, 1, 2000, -5)}, Layout::Wide);
    return b;
}

// One kind of damage: how to apply it to the clean demo bytes and the findings the check must
// report, in order.
struct DamageRow {
    const char* name;
    bool format3;
    std::function<void(QByteArray&)> damage;
    std::vector<Seen> expected;
    // The repair gives back the undamaged file byte for byte.
    bool restoresClean = false;
    // The repaired file reads as the undamaged one.
    bool cardsAsClean = false;
};

// The records of the demo's segment at head h, as bytes.
QByteArray segmentAt(const QByteArray& f, std::int64_t h)
{
    // Nineteen records from head h; only fits 3.xx segments.
    return f.mid(qsizetype(h - 1) * 40, 19 * 40);
}

const std::vector<DamageRow>& damageRows()
{
    // Built once; the lambdas patch record numbers of demo3 or demo2, so a change to those demos
    // moves every offset here.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    static const std::vector<DamageRow> rows = {
        {"stale shares in a card head", true, [](QByteArray& f) { le::putFloat(at(f, 38, 26), 5); },
            {{Kind::HeadValues, 38, 0, true}}, true},
        {"stale price in a continuation head", true, [](QByteArray& f) { le::putFloat(at(f, 76, 30), -11); },
            {{Kind::HeadValues, 76, 0, true}}, true},
        {"yield kept on a card still held", true, [](QByteArray& f) { le::putFloat(at(f, 38, 36), 3.5f); },
            {{Kind::HeadValues, 38, 0, true}}, true},
        {"layout flag in a 3.xx head", true, [](QByteArray& f) { le::put16(at(f, 95, 34), 1); },
            {{Kind::HeadValues, 95, 0, true}}, true},
        {"last segment head past the end", true, [](QByteArray& f) { le::put32(at(f, 1, 0), 95 + 3 * 19); },
            {{Kind::LesatzPastEnd, 0, 0, true}}, true},
        {"last segment head negative", true, [](QByteArray& f) { le::put32(at(f, 1, 0), -19); },
            {{Kind::LesatzNegative, 0, 0, true}}, true},
        {"last segment head off a segment boundary", true, [](QByteArray& f) { le::put32(at(f, 1, 0), 90); },
            {{Kind::LesatzOffBoundary, 0, 0, true}}, true},
        {"partial record at the end", true, [](QByteArray& f) { f.append(17, 'x'); },
            {{Kind::PartialRecord, 0, 0, true}}, true},
        {"last segment cut short", true, [](QByteArray& f) { f.chop(5 * 40); },
            {{Kind::SegmentCutShort, 95, 0, true}}, true},
        {"free segment after the last segment", true,
            [](QByteArray& f) { appendRecs(f, segmentRecs({"Old"}, {}, 0, Layout::Three, 0xFF)); },
            {{Kind::RecordsAfterEnd, 114, 0, true}}, true},
        {"free segment marked as continuation", true, [](QByteArray& f) { *at(f, 19, 0) = 0xFE; },
            {{Kind::OrphanedContinuation, 19, 0, true}}, true},
        {"card start freed, its continuation left", true, [](QByteArray& f) { *at(f, 57, 0) = 0xFF; },
            {{Kind::OrphanedContinuation, 76, 0, true}}},
        {"card over six segments", true,
            [](QByteArray& f) {
                // Appends continuations j = 1..5 of Gamma at heads 114 to 190, so the card spans
                // six segments, one more than card() ever builds, and record 1 is moved to 190.
                for (int j = 1; j <= 5; ++j)
                    appendRecs(f, segmentRecs({"Gamma", 0, 30, 12.5f}, {}, j, Layout::Three));
                le::put32(at(f, 1, 0), 95 + 5 * 19);
            },
            {{Kind::ChainTooLong, 95, 0, false}}},
        {"card saved after the last segment", true,
            [](QByteArray& f) {
                // A live card at 114 that record 1 does not reach; unlike the free segment above,
                // it is not offered for repair.
                appendRecs(f, segmentRecs({"Late", 1, -1}, {purchase(1, 1, 1, 2021, -1)}, 0, Layout::Three));
            },
            {{Kind::RecordsAfterEnd, 114, 0, false}}},
        {"unknown line type", true, [](QByteArray& f) { *at(f, 40, 0) = 'X'; },
            {{Kind::BadLineType, 38, 2, false}}},
        {"impossible date", true, [](QByteArray& f) { le::put16(at(f, 40, 5), 3102); },
            {{Kind::ImpossibleDate, 38, 2, false}}},
        {"amount not a number", true, [nan](QByteArray& f) { le::putFloat(at(f, 41, 9), nan); },
            {{Kind::NotFinite, 38, 3, false}}},
        {"infinite quantity in a continuation segment", true,
            [inf](QByteArray& f) { le::putFloat(at(f, 77, 1), inf); }, {{Kind::NotFinite, 76, 19, false}}},
        {"used line after an unused one", true, [](QByteArray& f) { *at(f, 40, 0) = ' '; },
            {{Kind::Hole, 38, 3, false}}},
        {"version text blanked", true, [](QByteArray& f) { std::memset(at(f, 3, 0), ' ', 40); },
            {{Kind::HeaderMismatch, 0, 0, true}}, true},
        {"3.xx file with the version text of 2.xx", true,
            [](QByteArray& f) { le::putText(at(f, 3, 0), 40, "Nuvex Version 2.10"); },
            {{Kind::HeaderMismatch, 0, 0, true}}, true},
        {"2.xx file with the version text of 3.xx", false,
            [](QByteArray& f) { le::putText(at(f, 3, 0), 40, "Nuvex Version 3.22"); },
            {{Kind::HeaderMismatch, 0, 0, true}}, false, true},
        {"card saved again after the last segment, old place not freed", true,
            [](QByteArray& f) {
                // Appends a copy of Alpha's segment at 114 and points record 1 there, with the
                // first copy at 38 left live.
                f.append(segmentAt(f, 38));
                le::put32(at(f, 1, 0), 114);
            },
            {{Kind::DuplicateCard, 114, 0, false}}},
        {"card copied with its yield lost", true,
            [](QByteArray& f) {
                // Gamma again at 114, with its yield 0 instead of 12.5.
                appendRecs(f,
                    segmentRecs({"Gamma", 0, 30, 0}, {purchase(5, 2, 1, 2019, -50), sale(5, 3, 1, 2020, 80)},
                        0, Layout::Three));
                le::put32(at(f, 1, 0), 114);
            },
            {{Kind::DuplicateCard, 114, 0, false}}},
        {"older state of a card left in a free segment", true,
            [](QByteArray& f) {
                // Alpha before its sale: 10 shares, and -50 - 1000 + 25 = -1025 over 10 fits the
                // price -102.5; written with a live head, it overwrites the free segment at 19.
                const auto older = segmentRecs({"Alpha", 10, -102.5f, 0},
                    {carryOver(-50, "from 2019"), purchase(10, 1, 2, 2020, -1000, "first"),
                        divFee(0, 1, 6, 2020, 25)},
                    0, Layout::Three);
                for (std::size_t n = 0; n < older.size(); ++n)
                    std::memcpy(at(f, 19 + std::int64_t(n), 0), older[n].data(), 40);
            },
            {{Kind::OlderCopy, 19, 0, false}}},
        {"2.xx narrow head with stale shares", false, [](QByteArray& f) { le::put16(at(f, 7, 26), 4); },
            {{Kind::HeadValues, 7, 0, true}}, true},
        {"2.xx wide head with stale price", false, [](QByteArray& f) { le::putFloat(at(f, 14, 30), -9); },
            {{Kind::HeadValues, 14, 0, true}}, true},
        {"2.xx narrow line with day 32", false, [](QByteArray& f) { le::put16(at(f, 8, 13 + 3), 32); },
            {{Kind::ImpossibleDate, 7, 2, false}}},
        {"2.xx file cut inside a record", false, [](QByteArray& f) { f.chop(3); },
            {{Kind::PartialRecord, 0, 0, true}, {Kind::SegmentCutShort, 14, 0, true}}, true},
    };
    return rows;
}

class FileCheck : public PortfolioTest {
protected:
    using Cards = std::vector<std::pair<QString, std::vector<Row>>>;

    // Rebuilt on every call, so a test's patches never reach the next row.
    static QByteArray cleanBytes(bool format3) { return (format3 ? demo3() : demo2()).bytes(); }

    void writeBytes(const QByteArray& bytes)
    {
        QFile f(pf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    // Every card with its lines as the program reads them (an upgrade question is declined).
    Cards cardsIn(const QByteArray& bytes)
    {
        // Reads through a separate file so that pf, the file under test, is not opened or changed.
        const QString file = path(QStringLiteral("read.nvx"));
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        state.portfolio.filePath = file;
        valdatei(state, OpenMode::Open);
        Cards out;
        EXPECT_TRUE(state.portfolio.isOpen());
        // Collects each card's trimmed title and its rows, in the order walkCards visits them.
        walkCards(state, [&] {
            readCard(state);
            out.emplace_back(state.card.cardTitle.trimmed(), rows());
        });
        closePortfolio(state);
        // Drops whatever the reading left in the scripted dialogs.
        dialogs.clear();
        return out;
    }

    QStringList folder() const
    {
        // Hidden and system files are listed too, so a leftover journal, temporary file or extra
        // backup shows up.
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
};

} // namespace

TEST_F(FileCheck, CleanFilesReportNothing)
{
    for (const bool format3 : {true, false}) {
        SCOPED_TRACE(format3 ? "3.xx" : "2.xx");
        writeBytes(cleanBytes(format3));
        const CheckReport r = checkPortfolioFile(state, pf);
        EXPECT_TRUE(r.portfolio);
        EXPECT_TRUE(r.clean()) << texts(r).toStdString();
        EXPECT_EQ(r.version, format3 ? QStringLiteral("3.22") : QStringLiteral("2.10"));
        // Segment size is the header's record count plus one: 18 + 1 and 6 + 1.
        EXPECT_EQ(r.segmentSize, format3 ? 19 : 7);
        EXPECT_EQ(r.lesatz, format3 ? 95 : 14);
        // Five 3.xx segments: heads 19, 38, 57, 76 and 95.
        EXPECT_EQ(r.segments, format3 ? 5 : 2);
        EXPECT_EQ(r.cards, format3 ? 3 : 2);
        EXPECT_EQ(r.freeSegments, format3 ? 1 : 0);
        EXPECT_EQ(r.continuations, format3 ? 1 : 0);
        // Nothing stays open or set in the state.
        EXPECT_FALSE(state.file.isOpen());
        EXPECT_FALSE(state.portfolio.isOpen());
    }
}

TEST_F(FileCheck, EachDamageIsReportedAsItIs)
{
    for (const DamageRow& row : damageRows()) {
        SCOPED_TRACE(row.name);
        QByteArray bytes = cleanBytes(row.format3);
        row.damage(bytes);
        writeBytes(bytes);
        const CheckReport r = checkPortfolioFile(state, pf);
        EXPECT_EQ(seen(r), row.expected) << texts(r).toStdString();
        // Checking writes nothing.
        EXPECT_EQ(fileBytes(), bytes);
    }
}

TEST_F(FileCheck, RepairMendsWhatTheFileDecidesAndKeepsEveryLine)
{
    for (const DamageRow& row : damageRows()) {
        // Only rows whose findings are all repairable; a row with even one finding left is not
        // tried here.
        const bool repairable = std::all_of(
            row.expected.begin(), row.expected.end(), [](const Seen& s) { return s.repairable; });
        if (!repairable)
            continue;
        SCOPED_TRACE(row.name);
        const QByteArray clean = cleanBytes(row.format3);
        QByteArray bytes = clean;
        row.damage(bytes);
        // Rows that restore the clean file or its cards expect the clean cards; otherwise, as for
        // the freed card start, the cards the program reads from the damaged bytes must survive
        // the repair.
        const Cards expectedCards = cardsIn(row.restoresClean || row.cardsAsClean ? clean : bytes);
        // Without this the backup from an earlier row would move the new one to a numbered name.
        QFile::remove(pf + QStringLiteral(".bak"));
        writeBytes(bytes);

        const RepairResult r = repairPortfolioFile(state, pf);
        EXPECT_EQ(seen(r.before), row.expected);
        EXPECT_TRUE(r.after.clean()) << texts(r.after).toStdString();
        EXPECT_EQ(r.backupPath, pf + QStringLiteral(".bak"));
        // The backup holds the damaged file as it was before the repair.
        EXPECT_EQ(bytesOf(r.backupPath), bytes);
        if (row.restoresClean) {
            EXPECT_EQ(fileBytes(), clean);
        }
        EXPECT_EQ(cardsIn(fileBytes()), expectedCards);
        EXPECT_TRUE(checkPortfolioFile(state, pf).clean());
    }
}

TEST_F(FileCheck, WhatCannotBeRepairedIsListedAndLeft)
{
    for (const DamageRow& row : damageRows()) {
        // Rows with no repairable finding at all; mixed rows would be skipped by both tests.
        const bool anyRepairable = std::any_of(
            row.expected.begin(), row.expected.end(), [](const Seen& s) { return s.repairable; });
        if (anyRepairable)
            continue;
        SCOPED_TRACE(row.name);
        QByteArray bytes = cleanBytes(row.format3);
        row.damage(bytes);
        writeBytes(bytes);
        const RepairResult r = repairPortfolioFile(state, pf);
        EXPECT_EQ(seen(r.before), row.expected);
        EXPECT_EQ(seen(r.after), row.expected);
        EXPECT_TRUE(r.backupPath.isEmpty());
        EXPECT_EQ(fileBytes(), bytes);
        // No backup, journal or temporary file stays behind.
        EXPECT_EQ(folder(), QStringList {QStringLiteral("p.nvx")});
    }
}

// Damage that can be mended next to damage that cannot: the one is repaired, the other left, and
// the card with damaged lines keeps its head values as they were.
TEST_F(FileCheck, RepairLeavesDamagedLinesAndTheirCard)
{
    QByteArray bytes = demo3().bytes();
    *at(bytes, 40, 0) = 'X'; // Alpha, line 2
    le::putFloat(at(bytes, 38, 26), 5); // Alpha's head
    le::putFloat(at(bytes, 95, 30), 31); // Gamma's head
    // One segment past the last head, 95 + 19 = 114.
    le::put32(at(bytes, 1, 0), 95 + 19);
    writeBytes(bytes);

    const RepairResult r = repairPortfolioFile(state, pf);
    EXPECT_EQ(seen(r.before),
        (std::vector<Seen> {{Kind::LesatzPastEnd, 0, 0, true}, {Kind::BadLineType, 38, 2, false},
            {Kind::HeadValues, 95, 0, true}}));
    EXPECT_EQ(seen(r.after), (std::vector<Seen> {{Kind::BadLineType, 38, 2, false}}));
    const QByteArray repaired = fileBytes();
    // Record 1 goes back to 95 and Alpha's shares stay 5 at byte 37 * 40 + 26, while Gamma's price
    // at record 95, byte 30, is set back to 30.
    EXPECT_EQ(le::get32(reinterpret_cast<const std::uint8_t*>(repaired.constData())), 95);
    EXPECT_EQ(le::getFloat(reinterpret_cast<const std::uint8_t*>(repaired.constData()) + 37 * 40 + 26), 5.0f);
    EXPECT_EQ(
        le::getFloat(reinterpret_cast<const std::uint8_t*>(repaired.constData()) + 94 * 40 + 30), 30.0f);
}

// Whatever repairable damage comes together, one repair leaves nothing to repair: a line cut short
// that the repair drops changes its card's totals.
TEST_F(FileCheck, OneRepairReachesAFileThatChecksClean)
{
    const struct {
        const char* name;
        bool format3;
        std::function<void(QByteArray&)> damage;
    } rows[] = {
        {"cut inside a used line record", true, [](QByteArray& f) { f.truncate(96 * 40 + 20); }},
        {"cut inside a continuation's first line", true, [](QByteArray& f) { f.truncate(76 * 40 + 25); }},
        {"cut inside a head", true, [](QByteArray& f) { f.truncate(94 * 40 + 10); }},
        {"2.xx file cut inside a line record", false, [](QByteArray& f) { f.truncate(14 * 40 + 30); }},
        {"cut inside a line, record 1 negative, an orphaned continuation", true,
            [](QByteArray& f) {
                f.truncate(96 * 40 + 20);
                le::put32(at(f, 1, 0), -19);
                *at(f, 19, 0) = 0xFE;
            }},
        {"records after the last segment, record 1 short of them", true,
            [](QByteArray& f) {
                // Record 1 still says 95, so the appended free segment and the 7 stray bytes both
                // lie past the last head.
                appendRecs(f, segmentRecs({"Old"}, {}, 0, Layout::Three, 0xFF));
                f.append(7, 'x');
            }},
        {"version text blanked and a line cut short", true,
            [](QByteArray& f) {
                std::memset(at(f, 3, 0), ' ', 40);
                f.truncate(96 * 40 + 20);
            }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QByteArray bytes = cleanBytes(row.format3);
        row.damage(bytes);
        QFile::remove(pf + QStringLiteral(".bak"));
        writeBytes(bytes);
        const RepairResult r = repairPortfolioFile(state, pf);
        EXPECT_TRUE(std::all_of(r.before.findings.begin(), r.before.findings.end(),
            [](const CheckFinding& f) { return f.repairable; }))
            << texts(r.before).toStdString();
        EXPECT_TRUE(r.after.clean()) << texts(r.after).toStdString();
        EXPECT_TRUE(checkPortfolioFile(state, pf).clean());
        // The repair made pf.bak, removed just before, holding the damaged bytes.
        EXPECT_EQ(bytesOf(pf + QStringLiteral(".bak")), bytes);
        EXPECT_EQ(folder(), (QStringList {QStringLiteral("p.nvx"), QStringLiteral("p.nvx.bak")}));
    }
}

// Two cards may share a title: a second position in the same security, a second card typed by
// hand. Only the same lines, or all lines of one in the other, make a copy.
TEST_F(FileCheck, CardsSharingATitleAreNoCopies)
{
    // The first card has a dividend line the fourth lacks, and the fourth a purchase the first
    // lacks, so neither holds all the other's lines.
    const std::vector<Slot> first {purchase(10, 1, 2, 2020, -1000), divFee(10, 1, 6, 2020, 20)};
    // Five cards with heads at 19, 38, 57, 76 and 95; only the fifth repeats the first's lines.
    FileBuilder b = FileBuilder::format3();
    b.card({"Alpha", 10, -98, 0}, first);
    b.card({"Alpha", 5, -110, 0}, {purchase(5, 1, 3, 2020, -550)});
    b.card({"Alpha", 0, 0, 0}, {});
    b.card({"Alpha", 15, -103.333f, 0},
        {purchase(10, 1, 2, 2020, -1000), purchase(5, 1, 3, 2020, -550, "second account")});
    // The same title, as the file holds it blank-padded.
    b.card({"Alpha ", 10, -98, 0}, first);
    writeBytes(b.bytes());
    const CheckReport r = checkPortfolioFile(state, pf);
    EXPECT_EQ(seen(r), (std::vector<Seen> {{Kind::DuplicateCard, 95, 0, false}})) << texts(r).toStdString();
}

TEST_F(FileCheck, CopiesOfACardNameBothSegments)
{
    // Writes the older Alpha over the free segment 19 as in the damage table, appends a copy of
    // Gamma at 114 and blanks the version text.
    const auto older = segmentRecs({"Alpha", 10, -102.5f, 0},
        {carryOver(-50, "from 2019"), purchase(10, 1, 2, 2020, -1000, "first"), divFee(0, 1, 6, 2020, 25)}, 0,
        Layout::Three);
    QByteArray bytes = demo3().bytes();
    for (std::size_t n = 0; n < older.size(); ++n)
        std::memcpy(at(bytes, 19 + std::int64_t(n), 0), older[n].data(), 40);
    bytes.append(segmentAt(bytes, 95));
    le::put32(at(bytes, 1, 0), 114);
    std::memset(at(bytes, 3, 0), ' ', 40);
    writeBytes(bytes);
    // Texts number segments from 1 by position, head / 19, while Seen uses the head record: 19 is
    // segment 1, 95 is segment 5.
    const char* english
        = "header: the end marker is in record 18, but the version text \"\" stands for format 2.xx\n"
          "segment 1: the card \"Alpha\" may be an older copy of segment 2: its 3 lines are all there, "
          "among 4\n"
          "segment 6: the card \"Gamma\" is a copy of segment 5, byte for byte";
    EXPECT_EQ(texts(checkPortfolioFile(state, pf)).toStdString(), english);

    // With the copy's yield cleared the two Gamma segments no longer match byte for byte, so the
    // text says only that the lines are the same.
    le::putFloat(at(bytes, 114, 36), 0); // the copy's yield
    writeBytes(bytes);
    setLanguage(1);
    EXPECT_EQ(texts(checkPortfolioFile(state, pf)).toStdString(),
        "Dateikopf: die Endmarke steht in Satz 18, aber der Versionstext \"\" steht für das Format 2.xx\n"
        "Segment 1: die Karte \"Alpha\" ist vielleicht eine ältere Kopie von Segment 2: alle ihre 3 Zeilen "
        "stehen dort, unter 4\n"
        "Segment 6: die Karte \"Gamma\" hat dieselben Zeilen wie Segment 5");
}

TEST_F(FileCheck, FindingTextsNameTheValues)
{
    QByteArray bytes = demo3().bytes();
    le::putFloat(at(bytes, 38, 26), 5);
    le::putFloat(at(bytes, 38, 36), 3.5f);
    // The file has 95 + 18 = 113 records, so record 1's 152 lies 152 - 113 = 39 records past its
    // end.
    le::put32(at(bytes, 1, 0), 95 + 3 * 19);
    writeBytes(bytes);
    EXPECT_EQ(texts(checkPortfolioFile(state, pf)).toStdString(),
        "record 1: the last segment head 152 lies 39 records past the end of the file; the last head in the "
        "file is 95\n"
        "segment 2: cached values differ from the lines: shares 5 instead of 6, yield 3.5 instead of 0");

    setLanguage(1);
    // Skips the first line and compares only Alpha's finding in German.
    EXPECT_EQ(texts(checkPortfolioFile(state, pf)).section(QLatin1Char('\n'), 1).toStdString(),
        "Segment 2: gespeicherte Kopfwerte weichen von den Zeilen ab: Stück 5 statt 6, Rendite 3.5 statt 0");
}

TEST_F(FileCheck, BackupNeverReplacesAnotherFile)
{
    QByteArray bytes = demo3().bytes();
    le::putFloat(at(bytes, 38, 26), 5);
    const QString bak = pf + QStringLiteral(".bak");
    QFile other(bak);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("an older backup");
    other.close();

    writeBytes(bytes);
    // pf.bak already holds other bytes, so the backup goes to the next free numbered name and
    // pf.bak is kept.
    EXPECT_EQ(repairPortfolioFile(state, pf).backupPath, bak + QStringLiteral("1"));
    EXPECT_EQ(bytesOf(bak), QByteArray("an older backup"));
    EXPECT_EQ(bytesOf(bak + QStringLiteral("1")), bytes);

    // The same damage again: the copy that holds it already is kept.
    writeBytes(bytes);
    // pf.bak1 already holds these same damaged bytes, so it is reused and no pf.bak2 is made.
    EXPECT_EQ(repairPortfolioFile(state, pf).backupPath, bak + QStringLiteral("1"));
    EXPECT_FALSE(QFile::exists(bak + QStringLiteral("2")));
    EXPECT_EQ(fileBytes(), demo3().bytes());

    // A link is not written through, even one to nothing.
    ASSERT_TRUE(QFile::remove(bak + QStringLiteral("1")));
    // A link to a file that does not exist: the repair must pass over the name instead of creating
    // the link's target.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("elsewhere")), bak + QStringLiteral("1")));
    writeBytes(bytes);
    EXPECT_EQ(repairPortfolioFile(state, pf).backupPath, bak + QStringLiteral("2"));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("elsewhere"))));
}

TEST_F(FileCheck, BackupIsReadableByNoMoreThanTheFile)
{
    QByteArray bytes = demo3().bytes();
    le::putFloat(at(bytes, 38, 26), 5);
    writeBytes(bytes);
    const auto owner = QFile::ReadOwner | QFile::WriteOwner;
    ASSERT_TRUE(QFile::setPermissions(pf, owner));
    const RepairResult r = repairPortfolioFile(state, pf);
    // The user bits are masked off on both sides, leaving the owner read and write bits set on the
    // file for the comparison.
    EXPECT_EQ(QFile::permissions(r.backupPath) & ~(QFile::ReadUser | QFile::WriteUser), owner);
    EXPECT_EQ(QFile::permissions(pf) & ~(QFile::ReadUser | QFile::WriteUser), owner);
}

TEST_F(FileCheck, RepairWaitsForNoOtherWriter)
{
    QByteArray bytes = demo3().bytes();
    le::putFloat(at(bytes, 38, 26), 5);
    writeBytes(bytes);
    ScriptedDialogs otherDialogs;
    AppState other(otherDialogs);
    // Another state holds the write lock on pf, and a wait of 0 makes the repair give up at once
    // with a NuvexError.
    WriteLock held(other, pf);
    state.lockWaitMs = 0;
    EXPECT_THROW(repairPortfolioFile(state, pf), NuvexError);
    EXPECT_EQ(fileBytes(), bytes);
    // Nothing was backed up or written before the lock was refused.
    EXPECT_EQ(folder(), QStringList {QStringLiteral("p.nvx")});
}

TEST_F(FileCheck, JournalOfAnInterruptedWriteIsReportedAndUndoneByRepair)
{
    writeBytes(demo3().bytes());
    // A journal cut short before its first entry: nothing was changed yet.
    QFile journal(RecordFile::journalPath(pf));
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    // An empty journal next to the file counts as an interrupted write.
    journal.close();
    EXPECT_EQ(seen(checkPortfolioFile(state, pf)), (std::vector<Seen> {{Kind::Interrupted, 0, 0, true}}));

    const RepairResult r = repairPortfolioFile(state, pf);
    EXPECT_EQ(seen(r.before), (std::vector<Seen> {{Kind::Interrupted, 0, 0, true}}));
    EXPECT_TRUE(r.after.clean());
    EXPECT_FALSE(QFile::exists(RecordFile::journalPath(pf)));
    EXPECT_EQ(fileBytes(), demo3().bytes());
}

TEST_F(FileCheck, OtherFilesAreNoPortfolio)
{
    // Twenty records of text with no portfolio header.
    writeBytes(QByteArray(40 * 20, 'a'));
    EXPECT_FALSE(checkPortfolioFile(state, pf).portfolio);
    const RepairResult r = repairPortfolioFile(state, pf);
    EXPECT_FALSE(r.before.portfolio);
    EXPECT_TRUE(r.backupPath.isEmpty());
    EXPECT_EQ(fileBytes(), QByteArray(40 * 20, 'a'));
    // A file that cannot be opened throws, instead of giving a report.
    EXPECT_THROW(checkPortfolioFile(state, path(QStringLiteral("missing.nvx"))), NuvexError);
}
