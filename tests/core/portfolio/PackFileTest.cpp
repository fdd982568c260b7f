/*
 * Checks packing an open portfolio. Free segments are dropped and the segments behind them move
 * down, while lesatz ends on the last head and a card in memory keeps pointing at its own
 * segments. Each case builds the file before and after packing and compares the bytes on disk
 * exactly. Further cases cover a sibling "p.nv~" that must be neither left behind nor overwritten,
 * and a disk-full failure that must leave the original file open and unchanged.
 */
#include "core/portfolio/PortfolioFixture.h"

#include <QDir>

using namespace nuvex;
using namespace nuvex::test;

namespace {

class PackFile : public PortfolioTest {
protected:
    // The portfolio's path p.nvx with the last character of the suffix replaced by a tilde.
    QString work = path(QStringLiteral("p.nv~"));
};

struct PackRow {
    const char* name;
    FileBuilder before;
    FileBuilder after;
    // Head read before packing, or 0 for no card; movedTo is the cardStart expected afterwards.
    std::int32_t loadedAt;
    std::int32_t movedTo;
};

TEST_F(PackFile, DropsFreeSegmentsAndMovesTheCardsBehindThemDown)
{
    const Head a {"A", 1, -1};
    const Head b {"B", 0, 12.5f, 3};
    auto f3 = [] { return FileBuilder::format3(); };
    auto f2 = [] { return FileBuilder::format2(); };
    // In 3.xx files heads lie every 19 records from 19, and in 2.xx files every 7 from 7. In the
    // first case B follows A (19) and a free segment (38) at 57, so dropping that segment moves B
    // to 38.
    const PackRow cases[] = {
        {"one free segment between two cards",
            f3().card(a, purchases(1)).freeSegment().card(b, purchases(20)),
            f3().card(a, purchases(1)).card(b, purchases(20)), 57, 38},
        {"free segments at both ends", f3().freeSegment().card(b, purchases(30)).freeSegment().freeSegment(),
            f3().card(b, purchases(30)), 38, 19},
        {"a card in front stays", f3().card(a, purchases(1)).freeSegment().card(b, purchases(20)),
            f3().card(a, purchases(1)).card(b, purchases(20)), 19, 19},
        {"nothing free", f3().card(a, purchases(1)).card(b, purchases(2)),
            f3().card(a, purchases(1)).card(b, purchases(2)), 38, 38},
        {"2.xx file", f2().card(a, purchases(1)).freeSegment().card(b, purchases(20), Layout::Wide),
            f2().card(a, purchases(1)).card(b, purchases(20), Layout::Wide), 21, 14},
        {"only free segments", f3().freeSegment().freeSegment(), f3(), 0, 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        open(row.before);
        // Clears what the previous row left, so a card never read keeps its default start, which
        // the last row expects to stay 0.
        state.card = CurrentCard {};
        if (row.loadedAt)
            readAt(row.loadedAt);
        const auto lines = rows();
        packfile(state);

        EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(fileBytes(), row.after.bytes());
        EXPECT_EQ(state.portfolio.lesatz, row.after.lastHead());
        EXPECT_FALSE(QFileInfo::exists(work));
        EXPECT_TRUE(state.file.isOpen());
        // Every busy mark set while packing has been taken back.
        EXPECT_EQ(dialogs.busyDepth, 0);
        // The card in memory moved with its segments.
        EXPECT_EQ(state.card.cardStart, row.movedTo);
        // Reading at the moved start must give the same lines as before packing.
        if (row.loadedAt) {
            readAt(state.card.cardStart);
            EXPECT_EQ(rows(), lines);
        }
    }
}

TEST_F(PackFile, AFileNamedLikeTheWorkFileOrTheConversionBackupIsNeverTouched)
{
    // "x.nv~" is where the currency conversion keeps its backup.
    const auto before = FileBuilder::format3().freeSegment().card({"B"}, purchases(2));
    open(before);
    {
        QFile w(work);
        ASSERT_TRUE(w.open(QIODevice::WriteOnly));
        w.write("the conversion backup");
    }
    packfile(state);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(bytesOf(work), QByteArray("the conversion backup"));
    EXPECT_EQ(fileBytes(), FileBuilder::format3().card({"B"}, purchases(2)).bytes());
    EXPECT_EQ(state.portfolio.lesatz, 19);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Hidden | QDir::Files).size(), 2); // no work file left
}

TEST_F(PackFile, AFailureLeavesThePortfolioWhole)
{
    const auto before
        = FileBuilder::format3().card({"A"}, purchases(1)).freeSegment().card({"B"}, purchases(2));

    // The disk fills up while the shortened copy is written: the portfolio is never touched.
    open(before);
    {
        // 1000 bytes is 25 records of 40, fewer than the shortened file needs once B sits at 38.
        FileSizeLimit full(1000);
        packfile(state);
    }
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Sub_packfile:  Error 61,  'Disk full'"));
    EXPECT_EQ(fileBytes(), before.bytes());
    // lesatz still names B's head at 57.
    EXPECT_EQ(state.portfolio.lesatz, 57);
    EXPECT_TRUE(state.file.isOpen());
    EXPECT_EQ(dialogs.busyDepth, 0);
    // Still fully usable.
    readAt(57);
    EXPECT_EQ(rows(), rowsOf(purchases(2)));
}

TEST_F(PackFile, AFileWhoseNameEndsInTheWorkCharacterIsShortenedLikeAnyOther)
{
    // The portfolio itself carries the work name and is packed like a file with any other name.
    pf = work;
    open(FileBuilder::format3().freeSegment().card({"B"}, purchases(2)));
    packfile(state);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(fileBytes(), FileBuilder::format3().card({"B"}, purchases(2)).bytes());
    EXPECT_EQ(state.portfolio.lesatz, 19);
}

} // namespace
