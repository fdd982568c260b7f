/*
 * Checks reading a card from an open portfolio. The head gives the title and the stored yield, and
 * continuation segments are followed until lesatz or a head that is no continuation. Lines are
 * filtered by a date range, with carry-over rules that depend on the format and the slot position.
 * 3.xx files, both 2.xx layouts, any regional date order and a figures-only mode must read back
 * the same lines. A randomized test demands that the reader which totals while decoding matches
 * reading and then computing totals bit for bit, and further tests pin down date keys and the walk
 * over all cards.
 */
#include "core/portfolio/CardMath.h"
#include "core/portfolio/NuvexError.h"
#include "core/portfolio/PortfolioFixture.h"

#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <random>

using namespace nuvex;
using namespace nuvex::test;

namespace {

class ReadCard : public PortfolioTest { };

// The 2005 range of the filter tests; both bounds are inclusive.
const QDate in2005From(2005, 1, 1);
const QDate in2005To(2005, 12, 31);

struct FullRangeRow {
    int lines;
    // Continuation segments the lines need: the first segment holds 18 and each further one 18
    // more, so 19 lines need 1, 37 need 2 and 90 need 4.
    int contSegments;
};

TEST_F(ReadCard, FullRangeReturnsExactlyTheStoredLines)
{
    const FullRangeRow cases[] = {{0, 0}, {1, 0}, {18, 0}, {19, 1}, {36, 1}, {37, 2}, {90, 4}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.lines);
        const auto lines = purchases(row.lines);
        // A second card behind it must not be taken for a continuation.
        open(FileBuilder::format3()
                 .card({"Stock A", 5, -2.5f, 0}, lines)
                 .card({"Stock B", 1, -1}, {purchase(1, 1, 1, 2001, -1)}));
        // The first card head of a 3.xx file is record 19.
        readAt(19);
        EXPECT_EQ(rows(), rowsOf(lines));
        EXPECT_EQ(state.card.contSegments, row.contSegments);
        // Titles come back padded to 26 characters: "Stock A" has 7, so 19 spaces follow.
        EXPECT_EQ(state.card.cardTitle, QStringLiteral("Stock A") + QString(19, QLatin1Char(' ')));
        EXPECT_EQ(state.card.cardStart, 19);
        if (row.lines > 0)
            EXPECT_EQ(state.card.lastPurchaseDate, QDate(2005, lines.back().month, lines.back().day));
        else
            EXPECT_FALSE(state.card.lastPurchaseDate);
    }
}

TEST_F(ReadCard, HeadGivesTitleAndStoredYieldOnly)
{
    open(FileBuilder::format3().card({"Sold out", 123, 456, 7.25f}, {purchase(1, 1, 1, 2001, -1)}));
    // Nonzero values in memory that the read must reset; of the head's figures only the yield,
    // 7.25, is taken.
    state.card.sharesTotal = 9;
    state.card.cardBalance = 9;
    state.card.avgPrice = 9;
    state.card.cardChanged = true;
    readAt(19);
    EXPECT_EQ(state.card.yieldPa, 7.25f);
    EXPECT_TRUE(state.card.yieldShown);
    EXPECT_EQ(state.card.sharesTotal, 0); // the cached head values are not taken over
    EXPECT_EQ(state.card.cardBalance, 0);
    EXPECT_EQ(state.card.avgPrice, 0);
    EXPECT_FALSE(state.card.cardChanged);
    EXPECT_FALSE(state.card.wideQtyLayout);
}

TEST_F(ReadCard, NothingOfAnEarlierCardStaysBehind)
{
    // The 40 lines fill three segments of 19 records (18 + 18 + 4 lines), so the short card's head
    // is at 19 + 3 * 19 = 76.
    open(FileBuilder::format3().card({"Long"}, purchases(40)).card({"Short"}, purchases(2)));
    readAt(19);
    ASSERT_EQ(rows().size(), 40u);
    // A what-if sale and a change mark belong to the card that was shown, not to the next one.
    state.card.saleDay = 1, state.card.saleMonth = 7, state.card.saleYear = 2006;
    state.card.cardChanged = true;
    readAt(19 + 3 * 19);
    EXPECT_FALSE(state.card.hasSaleDate());
    EXPECT_FALSE(state.card.cardChanged);
    EXPECT_EQ(rows(), rowsOf(purchases(2)));
    // Slots past the two lines read keep no quantity, amount or comment of the 40-line card.
    for (int i = 3; i <= LineSlots; ++i) {
        EXPECT_EQ(state.card.line[i].qty, 0) << i;
        EXPECT_EQ(state.card.line[i].amount, 0) << i;
        EXPECT_TRUE(state.card.line[i].comment.isEmpty()) << i;
    }
}

struct FilterRow {
    const char* name;
    std::vector<Slot> lines;
    std::vector<Slot> expected3; // kept in a 3.xx file
    std::vector<Slot> expected2; // kept in a 2.xx file (the rules depend on the slot position)
};

// Range 2005; slots 1-3 form the first 2.xx line record, slots 4-6 the second.
TEST_F(ReadCard, DateFilterAndTheCarryOverRules)
{
    // before falls in 2004, inside and inside2 in June 2005 and after in 2006.
    const Slot co = carryOver(150);
    const Slot before = purchase(5, 20, 12, 2004, -50);
    const Slot inside = purchase(3, 10, 6, 2005, -33);
    const Slot inside2 = sale(2, 11, 6, 2005, 40);
    const Slot after = divFee(3, 1, 1, 2006, 4);
    // A carry-over stays alone or with lines inside the range, but goes when a line before the
    // range follows it or when only lines after the range do. In 3.xx files a carry-over in any
    // slot stays, and a line before the range drops the slot-1 carry-over even across unused
    // slots. In 2.xx files a carry-over in slot 2 or 3 is dropped, and a line before the range in
    // slot 3 or 4 leaves it in place, while one in slot 5 drops it.
    const FilterRow cases[] = {
        {"carry-over alone is kept", {co}, {co}, {co}},
        {"carry-over, purchase before, purchase inside", {co, before, inside}, {inside}, {inside}},
        {"purchase before, purchase inside", {before, inside}, {inside}, {inside}},
        {"carry-over and an inside purchase", {co, inside}, {co, inside}, {co, inside}},
        {"carry-over then a line after the range", {co, after}, {}, {}},
        {"a line after the range", {inside, after}, {inside}, {inside}},
        {"bounds are inclusive",
            {purchase(1, 1, 1, 2005, -1), sale(1, 31, 12, 2005, 2), purchase(1, 31, 12, 2004, -1)},
            {purchase(1, 1, 1, 2005, -1), sale(1, 31, 12, 2005, 2)},
            {purchase(1, 1, 1, 2005, -1), sale(1, 31, 12, 2005, 2)}},
        {"an impossible date is never inside", {purchase(1, 31, 2, 2005, -1), inside}, {inside}, {inside}},
        {"carry-over in slot 2", {inside, co}, {inside, co}, {inside}},
        {"carry-over in slot 3", {inside, inside2, co}, {inside, inside2, co}, {inside, inside2}},
        {"carry-over in slot 4 (slot 1 of a record)", {inside, inside2, inside, co},
            {inside, inside2, inside, co}, {inside, inside2, inside, co}},
        {"drop rule from slot 3", {co, unused(), before}, {}, {co}},
        {"drop rule from slot 4 (slot 1 of a record)", {co, unused(), unused(), before}, {}, {co}},
        {"drop rule from slot 5 (slot 2 of a record)", {co, unused(), unused(), unused(), before}, {}, {}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        open(FileBuilder::format3().card({"F"}, row.lines));
        readAt(19, in2005From, in2005To);
        EXPECT_EQ(rows(), rowsOf(row.expected3)) << "3.xx";

        open(FileBuilder::format2().card({"F"}, row.lines, Layout::Narrow));
        // In 2.xx files the head is at 7; comments are not compared, since these files keep none.
        readAt(7, in2005From, in2005To);
        EXPECT_EQ(rows(), rowsOf(row.expected2, false)) << "2.xx";
    }
}

TEST_F(ReadCard, NarrowAndWideLayoutsReadBackIdentically)
{
    // Whole quantities up to 32767 and a negative one, which the narrow layout can hold, together
    // with 29 February 2008 and a 1999 date.
    const std::vector<Slot> lines
        = {carryOver(-12.5f), purchase(100, 24, 12, 2004, -1234.56f), divFee(100, 31, 5, 2005, 17.3f),
            sale(40, 1, 10, 2005, 600.01f), purchase(32767, 29, 2, 2008, -1), purchase(-7, 9, 9, 1999, 3)};
    open(FileBuilder::format2().card({"Narrow"}, lines, Layout::Narrow));
    readAt(7);
    EXPECT_FALSE(state.card.wideQtyLayout);
    const auto narrow = rows();

    open(FileBuilder::format2().card({"Wide"}, lines, Layout::Wide));
    readAt(7);
    EXPECT_TRUE(state.card.wideQtyLayout);
    EXPECT_EQ(rows(), narrow);
    EXPECT_EQ(narrow, rowsOf(lines, false));

    // A half and 40000 do not fit the narrow layout, so they go only into a wide one; the last
    // argument spreads the two lines over 2 segments, giving contSegments 1.
    const std::vector<Slot> fractional = {purchase(0.5f, 1, 2, 2003, -5), purchase(40000, 2, 2, 2003, -8e5f)};
    open(FileBuilder::format2().card({"Wide"}, fractional, Layout::Wide, 2));
    readAt(7);
    EXPECT_EQ(rows(), rowsOf(fractional, false));
    EXPECT_EQ(state.card.contSegments, 1);
}

struct LocaleRow {
    const char* name;
    QLocale locale;
    DateOrder order;
};

TEST_F(ReadCard, RegionalDateOrderDoesNotChangeWhichLinesAreInside)
{
    // 3 April and 4 March: swapping day and month would move them across the range bounds.
    const std::vector<Slot> lines = {carryOver(10), purchase(1, 3, 4, 2005, -1), purchase(2, 4, 3, 2005, -2),
        sale(1, 12, 4, 2005, 3), purchase(1, 30, 4, 2005, -4)};
    // 4 March lies outside April and is dropped while 3 April stays; taking day and month the
    // other way round would swap both.
    const std::vector<Slot> expected
        = {carryOver(10), purchase(1, 3, 4, 2005, -1), sale(1, 12, 4, 2005, 3), purchase(1, 30, 4, 2005, -4)};
    FileBuilder::format3().card({"Dates"}, lines).writeTo(pf);

    const LocaleRow cases[] = {
        {"en_US", usLocale(), DateOrder::MonthDayYear},
        {"de_DE", germanLocale(), DateOrder::DayMonthYear},
        {"lt_LT", QLocale(QLocale::Lithuanian, QLocale::Lithuania), DateOrder::YearMonthDay},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        ScriptedDialogs d;
        // A fresh state per locale, so its date order is in force when the file is opened and
        // read.
        AppState s(d, row.locale);
        ASSERT_EQ(s.formats.dateOrder(), row.order);
        s.portfolio.filePath = pf;
        valdatei(s, OpenMode::Open);
        ASSERT_TRUE(s.portfolio.isOpen());
        s.card.cardStart = 19;
        readCard(s, QDate(2005, 4, 1), QDate(2005, 4, 30));
        std::vector<Row> got;
        for (int i = 1; s.card.line[i].type != LineType::None; ++i) {
            const CardLine& l = s.card.line[i];
            got.push_back({l.type, l.qty, l.day, l.month, l.year, l.amount, l.comment});
        }
        EXPECT_EQ(got, rowsOf(expected));
        // The latest purchase kept, 30 April.
        EXPECT_EQ(s.card.lastPurchaseDate, QDate(2005, 4, 30));
    }
}

// Walks that only sum figures skip the comment texts; every other field is read as before, and
// neither kind of read leaves anything of the other behind.
TEST_F(ReadCard, FiguresOnlyLeavesTheCommentsEmpty)
{
    const auto lines = purchases(40);
    open(FileBuilder::format3().card({"Long"}, lines).card({"Short"}, purchases(2)));
    const struct {
        const char* name;
        std::int32_t start;
        std::vector<Slot> lines;
    } steps[] = {{"first card", 19, lines}, {"shorter card after it", 19 + 3 * 19, purchases(2)},
        {"first card again", 19, lines}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        readAt(step.start);
        const std::vector<Row> all = rows();
        EXPECT_EQ(all, rowsOf(step.lines));
        const auto lastPurchase = state.card.lastPurchaseDate;
        state.card.cardStart = step.start;
        // Same head, figures only: the comments must be null, not merely empty, and the last
        // purchase date must not change.
        readCard(state, earliestDate(), latestDate(), CardText::FiguresOnly);
        EXPECT_EQ(rows(), rowsOf(step.lines, false));
        EXPECT_EQ(state.card.lastPurchaseDate, lastPurchase);
        for (int i = 1; i <= LineSlots; ++i)
            EXPECT_TRUE(state.card.line[i].comment.isNull()) << i;
    }
}

namespace {
// A random slot: every code, dates valid and not (two-digit years, 29 February, day 0), and
// quantities and amounts with halves, zeros, signs, values beyond single precision's fractions,
// infinities and NaNs.
Slot randomSlot(std::mt19937& gen, Layout layout)
{
    // Draws uniformly from 0 to n - 1.
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen); };
    // Repeated codes weight the draw; a space is turned into unused() at the end.
    static const char codes[] = {'K', 'K', 'K', 'K', 'V', 'V', 'D', 'D', 'U', ' ', 'X'};
    Slot sl;
    sl.code = codes[pick(int(sizeof codes))];
    static const int years[] = {2003, 2004, 2005, 2005, 2005, 2006, 2007, 5, 99, 100, 9999, 10000, 0, -1};
    sl.year = years[pick(int(std::size(years)))];
    // One draw in ten gives a month from 0 to 14 or a day from 0 to 32, mostly invalid; one in
    // twenty forces 29 February, valid only in leap years.
    sl.month = pick(10) == 0 ? pick(15) : 1 + pick(12);
    sl.day = pick(10) == 0 ? pick(33) : 1 + pick(28);
    if (pick(20) == 0)
        sl.day = 29, sl.month = 2;
    const float specials[] = {0.0f, -0.0f, 0.125f, -1.005f, 123456.5f, 1e9f,
        std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(), 1e-40f};
    sl.qty = pick(8) == 0 ? specials[pick(int(std::size(specials)))]
                          : float(pick(2000) - 200) / (pick(2) ? 1.0f : 4.0f);
    sl.amount
        = pick(8) == 0 ? specials[pick(int(std::size(specials)))] : float(pick(2000000) - 1000000) / 200.0f;
    if (layout == Layout::Narrow)
        sl.qty = std::isfinite(sl.qty) ? std::clamp(std::round(sl.qty), -32767.0f, 32767.0f) : 7.0f;
    if (pick(3) == 0)
        sl.comment = "note " + std::to_string(pick(1000));
    if (sl.code == ' ')
        sl = unused();
    return sl;
}

// Every figure of a card bit for bit, with its comments, zend and totals.
struct CardBits {
    // Floats are kept as bit patterns, so a NaN equals itself and 0 differs from -0, which
    // comparing floats would not give.
    std::vector<std::array<std::uint32_t, 7>> lines;
    QStringList comments;
    std::vector<std::uint32_t> totals;
    int zend;
    std::optional<QDate> lastPurchase;
    bool operator==(const CardBits&) const = default;
};

CardBits bitsOf(const CurrentCard& c)
{
    const auto b = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    CardBits out;
    for (const CardLine& l : c.line) {
        out.lines.push_back({std::uint32_t(l.type), b(l.qty), std::uint32_t(l.day), std::uint32_t(l.month),
            std::uint32_t(l.year), b(l.amount), b(l.avg)});
        // The marker keeps a null comment apart from an empty one, which compare equal as
        // QStrings.
        out.comments.push_back(l.comment.isNull() ? QStringLiteral("<null>") : l.comment);
    }
    out.totals = {b(c.carryOverTotal), b(c.purchasesTotal), b(c.salesTotal), b(c.divFeeTotal),
        b(c.posCarryOver), b(c.negCarryOver), b(c.dividendsTotal), b(c.feesTotal), b(c.sharesTotal),
        b(c.cardBalance), b(c.avgPrice)};
    out.zend = c.zend;
    out.lastPurchase = c.lastPurchaseDate;
    return out;
}

// What an earlier card or an editor may have left in memory.
void scribble(CurrentCard& c, std::mt19937& gen)
{
    // Junk in every line and in zend, so anything a read leaves unset differs from a clean read.
    for (int i = 1; i <= LineSlots; ++i) {
        CardLine& l = c.line[std::size_t(i)];
        l.type = LineType(gen() % 5);
        l.qty = float(gen() % 100);
        l.amount = -float(gen() % 1000);
        l.avg = 3;
        l.day = 9, l.month = 9, l.year = 1999;
        l.comment = gen() % 2 ? QStringLiteral("left over") : QString();
    }
    c.zend = 77;
}
} // namespace

// The walk's reader computes the totals while it decodes; the card must come out bit for bit as
// reading it and then computing the totals gives it, whatever the slots hold.
TEST_F(ReadCard, TotalsWhileReadingAgreeWithComputingAfterwards)
{
    std::mt19937 gen(1214);
    // Null and reversed bounds are included, so both readers must handle them alike.
    const struct {
        const char* name;
        QDate from, to;
    } ranges[] = {{"every line", earliestDate(), latestDate()}, {"2005", in2005From, in2005To},
        {"no bounds", QDate(), QDate()}, {"reversed", in2005To, in2005From},
        {"from two-digit years on", QDate(1900, 1, 1), QDate(2005, 6, 30)}};
    for (Layout layout : {Layout::Three, Layout::Narrow, Layout::Wide}) {
        FileBuilder file = layout == Layout::Three ? FileBuilder::format3() : FileBuilder::format2();
        for (int k = 0; k < 120; ++k) {
            std::vector<Slot> slots;
            // Carry-overs early and empty slots between them reach the rules that take line 1 back.
            const int n = 1 + int(gen() % 90);
            for (int i = 0; i < n; ++i)
                slots.push_back(i < 3 && gen() % 3 == 0 ? carryOver(float(int(gen() % 2000)) / 8.0f - 100.0f)
                                                        : randomSlot(gen, layout));
            file.card({"Card " + std::to_string(k)}, slots, layout);
        }
        open(file);
        for (const auto& range : ranges) {
            for (CardText text : {CardText::All, CardText::FiguresOnly}) {
                SCOPED_TRACE(testing::Message()
                    << "layout " << int(layout) << ", " << range.name << ", text " << int(text));
                int cards = 0, mismatches = 0;
                walkCards(state, [&] {
                    const std::int32_t start = state.card.cardStart;
                    // Junk before each read, so any line or total the reader does not set shows up
                    // as a mismatch.
                    scribble(state.card, gen);
                    computeTotals(state, readCard(state, range.from, range.to, text));
                    const CardBits expected = bitsOf(state.card);
                    scribble(state.card, gen);
                    // Both reads start from the same head.
                    state.card.cardStart = start;
                    readCardTotals(state, range.from, range.to, text);
                    // Every mismatch is counted, but only the first three cards are reported.
                    if (!(bitsOf(state.card) == expected) && ++mismatches <= 3)
                        ADD_FAILURE() << "card at " << start;
                    ++cards;
                });
                // Each of the 120 cards must be visited exactly once.
                EXPECT_EQ(cards, 120);
                EXPECT_EQ(mismatches, 0);
            }
        }
    }
}

// The date filter compares dates by a key; it must agree with makeDate on which parts form a date
// and on their order.
TEST(DateKey, AgreesWithMakeDate)
{
    const Formats f(usLocale());
    const int years[]
        = {-1, 0, 1, 29, 30, 99, 100, 101, 1899, 1900, 2000, 2004, 2100, 2400, 9999, 10000, 32767};
    // NoDateKey marks parts that form no date.
    std::int64_t previous = NoDateKey;
    QDate previousDate;
    for (int y : years) {
        for (int m = -1; m <= 14; ++m) {
            for (int d = -1; d <= 33; ++d) {
                const auto date = f.makeDate(d, m, y);
                const std::int64_t key = dateKey(d, m, y);
                ASSERT_EQ(key != NoDateKey, date.has_value()) << d << "." << m << "." << y;
                if (!date)
                    continue;
                if (previous != NoDateKey) {
                    // Each valid date is compared with the previous valid one, so keys and dates
                    // must agree in either direction, not only ascending.
                    ASSERT_EQ(key < previous, *date < previousDate) << d << "." << m << "." << y;
                }
                previous = key;
                previousDate = *date;
            }
        }
    }
}

TEST(DateKey, DayOfAStoredDayAndMonthRoundsHalvesToEven)
{
    // Every 16-bit value: dm / 100 rounded with halves to even under the default rounding mode,
    // e.g. 250 gives 2, 350 gives 4, -150 gives -2.
    for (int dm = -32768; dm <= 32767; ++dm)
        ASSERT_EQ(dayOfDayMonth(std::int16_t(dm)), std::int16_t(std::nearbyint(dm / 100.0))) << dm;
}

TEST_F(ReadCard, AChainOfSixSegmentsIsAnError)
{
    // 90 lines over 6 segments, one more than the 5 that hold 90 lines in the full-range test.
    open(FileBuilder::format3().card({"Too long"}, purchases(90), std::nullopt, 6));
    try {
        readAt(19);
        FAIL() << "no error";
    } catch (const NuvexError& e) {
        EXPECT_EQ(e.number(), NuvexError::SubscriptOutOfRange);
    }

    open(FileBuilder::format2().card({"Too long"}, purchases(90), Layout::Wide, 6));
    // The same card in a 2.xx file, with its head at 7.
    EXPECT_THROW(readAt(7), NuvexError);
}

TEST_F(ReadCard, ChainEndsAtLesatzAndAtAnyHeadThatIsNoContinuation)
{
    // A continuation head beyond lesatz (left over from a failed save) is not part of the card.
    auto pastEnd = FileBuilder::format3().card({"End"}, purchases(18));
    // Appends a continuation segment of End at 38, then sets lesatz back to the head at 19.
    pastEnd.segment(segmentRecs({"End"}, purchases(20), 1, Layout::Three));
    pastEnd.lesatz(19);
    open(pastEnd);
    readAt(19);
    EXPECT_EQ(rows().size(), 18u);
    EXPECT_EQ(state.card.contSegments, 0);

    // The first card fills its only segment, and the free segment at 38 ends the chain.
    open(FileBuilder::format3().card({"Full"}, purchases(18)).freeSegment().card({"Next"}, purchases(2)));
    readAt(19);
    EXPECT_EQ(rows().size(), 18u);
    EXPECT_EQ(state.card.contSegments, 0);
}

class WalkCards : public PortfolioTest {
protected:
    // Reads each visited card and records its start and trimmed title; after the card titled
    // stopAt it sets cardStart to -1.
    std::vector<std::pair<std::int32_t, QString>> walk(const QString& stopAt = {})
    {
        std::vector<std::pair<std::int32_t, QString>> seen;
        walkCards(state, [&] {
            readCard(state);
            const QString title = state.card.cardTitle.trimmed();
            seen.emplace_back(state.card.cardStart, title);
            if (title == stopAt)
                state.card.cardStart = -1;
        });
        return seen;
    }
    using Seen = std::vector<std::pair<std::int32_t, QString>>;
};

TEST_F(WalkCards, VisitsCardStartsOnlySkippingFreeAndContinuationSegments)
{
    // Heads: A 19, free 38, B 57 (+76), C 95, free 114.
    open(FileBuilder::format3()
             .card({"A"}, purchases(1))
             .freeSegment()
             .card({"B"}, purchases(20))
             .card({"C"}, purchases(3))
             .freeSegment());
    ASSERT_EQ(state.portfolio.lesatz, 114);
    EXPECT_EQ(
        walk(), (Seen {{19, QStringLiteral("A")}, {57, QStringLiteral("B")}, {95, QStringLiteral("C")}}));

    const std::pair<std::int32_t, SegmentKind> kinds[]
        = {{19, SegmentKind::CardStart}, {38, SegmentKind::Free}, {57, SegmentKind::CardStart},
            {76, SegmentKind::Continuation}, {114, SegmentKind::Free}};
    for (const auto& [start, kind] : kinds) {
        state.card.cardStart = start;
        EXPECT_EQ(classifySegment(state), kind) << start;
    }
}

TEST_F(WalkCards, StopsWhenTheVisitSetsCardStartToMinusOne)
{
    open(FileBuilder::format3()
             .card({"A"}, purchases(1))
             .card({"B"}, purchases(20))
             .card({"C"}, purchases(3)));
    EXPECT_EQ(walk(QStringLiteral("B")), (Seen {{19, QStringLiteral("A")}, {38, QStringLiteral("B")}}));
    EXPECT_EQ(state.card.cardStart, -1);
}

TEST_F(WalkCards, EmptyFileAndOldFormat)
{
    open(FileBuilder::format3());
    // A stop left over from an earlier walk does not make this one look stopped.
    state.card.cardStart = -1;
    EXPECT_TRUE(walk().empty());
    EXPECT_NE(state.card.cardStart, -1);

    open(FileBuilder::format2().freeSegment().card({"A"}, purchases(19)).card({"B"}, purchases(1)));
    // Heads every 7 records: free at 7, and A at 14 needs a continuation at 21 for 19 lines, so B
    // is at 28.
    EXPECT_EQ(walk(), (Seen {{14, QStringLiteral("A")}, {28, QStringLiteral("B")}}));
}

} // namespace
