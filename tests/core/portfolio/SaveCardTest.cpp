/*
 * Checks how a save places a card in the portfolio file, using records of 40 bytes with segment
 * heads every 19 records in the 3.xx format. It covers a new card filling the first run of free
 * segments that is long enough, a card growing into new segments or shrinking out of them, freeing
 * segments directly, and deleting the last card. Each test opens a file built with FileBuilder,
 * runs the program's own save or free call, and compares the bytes on disk, `lesatz` and the
 * dialogs shown against a second built file. `lesatz` is expected to equal the record number of
 * the last head in the file.
 */
#include "core/portfolio/PortfolioFixture.h"

using namespace nuvex;
using namespace nuvex::test;

namespace {

const QString shortenQuestion
    = QStringLiteral("The portfolio file contains unused segments at the moment. You may shorten the file or "
                     "keep it unchanged. The "
                     "functionality is not affected in either case.\nShorten portfolio file now ?");

// The head every new card in these tests is expected to get: title "New", no shares, price -5 and
// yield 0, which matches the `makeCard(..., 0, -5)` calls.
const Head newHead {"New", 0, -5, 0};

class SaveCard : public PortfolioTest {
protected:
    // Shortening is offered through exactly one question dialog, so any other message shown during
    // the save fails this check.
    void expectShortenAsked()
    {
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_TRUE(dialogs.shown[0].question);
        EXPECT_EQ(dialogs.shown[0].icon, Icon::Question);
        EXPECT_EQ(dialogs.shown[0].text, shortenQuestion);
    }

    // The file bytes with the first byte of records from..to replaced by 0xFF.
    static QByteArray marked(const FileBuilder& b, int from, int to)
    {
        QByteArray bytes = b.bytes();
        for (int n = from; n <= to; ++n)
            bytes[(n - 1) * 40] = char(0xFF);
        return bytes;
    }
};

// Each call builds a fresh empty 3.xx file, so a row can chain cards onto it without changing
// another row.
FileBuilder f3()
{
    return FileBuilder::format3();
}

// `lines` is the number of purchase lines of the new card, and `cardStart` is the head record
// where it must land.
struct PlaceRow {
    const char* name;
    FileBuilder before;
    int lines;
    FileBuilder after;
    std::int32_t cardStart;
};

TEST_F(SaveCard, NewCardTakesTheFirstFreeRunThatFitsElseIsAppended)
{
    // Heads: A 19, free 38, B 57, free 76, free 95, C 114.
    auto file = [](std::function<void(FileBuilder&)> at38, std::function<void(FileBuilder&)> at76,
                    std::function<void(FileBuilder&)> end) {
        // With one segment per card or free slot, the heads fall at 19, 38, 57 and so on. A free
        // slot of two segments therefore pushes C to 114.
        auto b = FileBuilder::format3().card({"A"}, purchases(1));
        at38(b);
        b.card({"B"}, purchases(2));
        at76(b);
        b.card({"C"}, purchases(3));
        end(b);
        return b;
    };
    auto freeOne = [](FileBuilder& b) { b.freeSegment(); };
    auto freeTwo = [](FileBuilder& b) { b.freeSegment().freeSegment(); };
    auto nothing = [](FileBuilder&) {};
    auto newCard = [](int n) { return [n](FileBuilder& b) { b.card(newHead, purchases(n)); }; };
    // A, one free segment, B, two free segments, C: a run of one at 38 and a run of two at 76.
    const FileBuilder sample = file(freeOne, freeTwo, nothing);

    // Eighteen lines fill one segment, 19 to 36 need two, and 37 need three. A three-segment card
    // finds no run in `sample`, so it goes behind C at 114 + 19 = 133.
    const PlaceRow cases[] = {
        {"empty file", f3(), 1, f3().card(newHead, purchases(1)), 19},
        {"one segment into the first free one", sample, 18, file(newCard(18), freeTwo, nothing), 38},
        {"two segments skip the single free one", sample, 19, file(freeOne, newCard(19), nothing), 76},
        {"three segments are appended", sample, 37, file(freeOne, freeTwo, newCard(37)), 133},
        {"an empty card needs one segment", sample, 0, file(newCard(0), freeTwo, nothing), 38},
        {"a free run at the end that is too short", f3().card({"A"}, purchases(1)).freeSegment(), 19,
            f3().card({"A"}, purchases(1)).freeSegment().card(newHead, purchases(19)), 57},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        open(row.before);
        // A default card has `cardStart` 0, which makes the save treat it as new rather than
        // rewriting the card last read.
        state.card = CurrentCard {};
        makeCard(QStringLiteral("New"), purchases(row.lines), 0, -5);
        ASSERT_TRUE(speichern(state));
        EXPECT_EQ(state.card.cardStart, row.cardStart);
        EXPECT_EQ(state.portfolio.lesatz, row.after.lastHead());
        EXPECT_EQ(fileBytes(), row.after.bytes());
        EXPECT_TRUE(dialogs.shown.isEmpty());
        // Every busy indicator the save starts must also be ended.
        EXPECT_EQ(dialogs.busyDepth, 0);
    }
}

struct GrowRow {
    const char* name;
    FileBuilder before;
    FileBuilder after;
    std::int32_t newStart;
};

TEST_F(SaveCard, CardGrowingTo19LinesMovesWholeAndFreesItsOldSegmentAfterwards)
{
    const auto a18 = purchases(18);
    const auto a19 = purchases(19);
    // A has 18 lines, so it fits one segment at 19; with 19 lines it needs a second segment.
    const Head a {"A", 0, -5};
    // A's old place after the move: its head marked free, its lines left as they were.
    auto oldA = [&] {
        auto b = f3();
        // Only the head of A's old segment carries the 0xFF mark, and its 18 line records stay as
        // they were.
        b.segment(segmentRecs(a, a18, 0, Layout::Three, 0xFF));
        return b;
    };
    // In every case B sits at 38, so the moved A lands at 57 at the earliest, or at 76 when a free
    // segment at 38 pushes B to 57.
    const GrowRow cases[] = {
        {"into two adjacent free segments",
            f3().card(a, a18).card({"B"}, purchases(1)).freeSegment().freeSegment(),
            oldA().card({"B"}, purchases(1)).card(a, a19), 57},
        {"appended when there is no room", f3().card(a, a18).card({"B"}, purchases(1)),
            oldA().card({"B"}, purchases(1)).card(a, a19), 57},
        // Its own segment plus the free one behind it are no run yet: it is freed only afterwards.
        {"not into its own place", f3().card(a, a18).freeSegment().card({"B"}, purchases(1)),
            oldA().freeSegment().card({"B"}, purchases(1)).card(a, a19), 76},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        open(row.before);
        readAt(19);
        makeCard(QStringLiteral("A"), a19, 0, -5);
        ASSERT_TRUE(speichern(state));
        expectShortenAsked(); // answered No, its preselected button
        EXPECT_EQ(state.card.cardStart, row.newStart);
        // One continuation segment follows the head, so the grown card spans two segments.
        EXPECT_EQ(state.card.contSegments, 1);
        EXPECT_EQ(state.portfolio.lesatz, row.after.lastHead());
        EXPECT_EQ(fileBytes(), row.after.bytes());
    }
}

TEST_F(SaveCard, CardShrinkingTo18LinesFreesItsSurplusSegment)
{
    const auto lines = purchases(19);
    // Dropping the last of 19 lines leaves 18, which fits the first segment alone.
    const std::vector<Slot> kept(lines.begin(), lines.end() - 1);
    const Head a {"A", 0, -5};
    open(f3().card(a, lines).card({"B"}, purchases(1)));
    readAt(19);
    ASSERT_EQ(state.card.contSegments, 1);
    makeCard(QStringLiteral("A"), kept, 0, -5);
    ASSERT_TRUE(speichern(state));

    expectShortenAsked();
    EXPECT_EQ(state.card.cardStart, 19);
    EXPECT_EQ(state.card.contSegments, 0);
    // B keeps its head at 57, because the surplus segment at 38 is only marked, not removed.
    EXPECT_EQ(state.portfolio.lesatz, 57);
    // Only the surplus head is marked; its line records keep their contents.
    EXPECT_EQ(fileBytes(),
        f3().card(a, kept)
            .segment(segmentRecs(a, lines, 1, Layout::Three, 0xFF))
            .card({"B"}, purchases(1))
            .bytes());

    // Three segments down to one frees two: every record from the first surplus head to the last.
    const auto lines40 = purchases(40);
    // Forty lines take three segments, at 19, 38 and 57, so B's head is at 76.
    open(f3().card(a, lines40).card({"B"}, purchases(1)));
    readAt(19);
    makeCard(QStringLiteral("A"), kept, 0, -5);
    // The answer is queued explicitly here, although No is also what an unanswered question gives.
    dialogs.queue(Answer::No);
    ASSERT_TRUE(speichern(state));
    const auto after = f3().card(a, kept)
                           .segment(segmentRecs(a, lines40, 1, Layout::Three))
                           .segment(segmentRecs(a, lines40, 2, Layout::Three))
                           .card({"B"}, purchases(1));
    // Unlike the single-segment case, every record from 38 through 57 is marked, not only the head
    // at 38.
    EXPECT_EQ(fileBytes(), marked(after, 38, 57));
}

TEST_F(SaveCard, FreeSegmentsMarksEveryRecordFromStartToTheLastHead)
{
    // A spans heads 19, 38 and 57 and B sits at 76; the call frees A's segments and leaves B
    // alone.
    const auto before = f3().card({"A"}, purchases(40)).card({"B"}, purchases(1));
    open(before);
    freeSegments(state, 19, 2);
    expectShortenAsked();
    // Records 19 through 57, which is 19 + 2 × 19, are marked. A's line records after 57 keep
    // their bytes.
    EXPECT_EQ(fileBytes(), marked(before, 19, 57));
    // `lesatz` stays on B's head, since no head after B was touched.
    EXPECT_EQ(state.portfolio.lesatz, 76);
    EXPECT_EQ(dialogs.beeps, 0);
    EXPECT_EQ(dialogs.busyDepth, 0);
}

TEST_F(SaveCard, FreeingPastLesatzBeepsStopsWithoutTheShortenOfferAndChangesNothing)
{
    // Language 0 gives the English error text and language 1 the German one.
    for (int lang : {0, 1}) {
        SCOPED_TRACE(lang);
        const auto before = f3().card({"A"}, purchases(1)).card({"B"}, purchases(1));
        open(before);
        setLanguage(lang);
        // `lesatz` is 38 here, and freeing one segment from 38 would reach record 57, which lies
        // past it.
        freeSegments(state, 38, 1); // B has one segment only
        // The language is reset before the checks, so a failing expectation cannot leave German
        // active for the next test.
        setLanguage(0);
        EXPECT_EQ(dialogs.beeps, 1);
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_FALSE(dialogs.shown[0].question);
        EXPECT_EQ(dialogs.shown[0].icon, Icon::Exclamation);
        EXPECT_EQ(dialogs.shown[0].text,
            lang ? QStringLiteral("Datei-Error:  satz& > lesatz&")
                 : QStringLiteral("File-Error:  satz& > lesatz&"));
        EXPECT_EQ(fileBytes(), before.bytes());
        EXPECT_EQ(dialogs.busyDepth, 0);
    }
}

TEST_F(SaveCard, DeletingTheOnlyCardKeepsLesatzUntilTheFileIsShortened)
{
    const auto before = f3().card({"Only"}, purchases(3));
    open(before);
    readAt(19);
    karloe(state);
    expectShortenAsked();
    // Only the single head at 19 is marked, while its three line records keep their contents.
    EXPECT_EQ(fileBytes(), marked(before, 19, 19));
    EXPECT_EQ(state.portfolio.lesatz, 19);
    // Declining to shorten keeps the value stored in the file at 19 as well, not only the value in
    // memory.
    EXPECT_EQ(lesatzOnDisk(), 19);

    open(before);
    readAt(19);
    // Answering Yes shortens the file down to its bare header, which leaves no head and `lesatz`
    // 0.
    dialogs.queue(Answer::Yes);
    karloe(state);
    EXPECT_EQ(fileBytes(), f3().bytes());
    EXPECT_EQ(state.portfolio.lesatz, 0);
}

} // namespace
