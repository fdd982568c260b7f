/*
 * Checks the bytes a card save writes for each file format and quantity layout, and that they read
 * back unchanged. A 3.xx card has one layout. A 2.xx card uses the narrow layout only while its
 * shares and every line quantity are whole numbers within ±32767, and the wide layout otherwise.
 * The tests also cover a card switching layout when saved again, the Windows-1252 encoding and the
 * cutting of texts, decoding of the cached head values without reading the lines, and the rule
 * that yield is stored only for a card without shares.
 */
#include "core/portfolio/PortfolioFixture.h"

using namespace nuvex;
using namespace nuvex::test;

namespace {

class WriteCard : public PortfolioTest { };

struct LayoutRow {
    const char* name;
    bool format3;
    float firstQty; // quantity of line 1; the others are whole numbers
    float shares;
    Layout expected;
};

// A two-segment card saved into an empty file, compared byte by byte with the layout.
TEST_F(WriteCard, ByteLayoutOfEveryFormatAndLayout)
{
    // The narrow rows sit at ±32767, and 40000, -40000 or any half value makes the card wide.
    const LayoutRow cases[] = {
        {"3.xx", true, 1, 190, Layout::Three},
        {"3.xx fractional", true, 0.5f, 189.5f, Layout::Three},
        {"2.xx whole quantities", false, 1, 190, Layout::Narrow},
        {"2.xx 32767 is still narrow", false, 32767, -32767, Layout::Narrow},
        {"2.xx a line of 0.5 is wide", false, 0.5f, 190, Layout::Wide},
        {"2.xx a line of 40000 is wide", false, 40000, 100, Layout::Wide},
        {"2.xx a line of -40000 is wide", false, -40000, 100, Layout::Wide},
        {"2.xx shares of 0.5 are wide", false, 1, 0.5f, Layout::Wide},
        {"2.xx shares of 40000 are wide", false, 1, 40000, Layout::Wide},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        std::vector<Slot> lines = purchases(19);
        lines[0].qty = row.firstQty;
        // The carried-over line plus 19 purchases makes 20 lines, which needs a continuation
        // segment in both formats.
        lines.insert(lines.begin(), carryOver(-3.5f, "carried")); // first, as the editor sorts
        const float shares = row.shares;

        open(row.format3 ? FileBuilder::format3() : FileBuilder::format2());
        state.card = CurrentCard {};
        makeCard(QStringLiteral("ABCD"), lines, shares, -1.25f);
        state.card.yieldPa = 9.5f; // not written while shares are held
        ASSERT_TRUE(speichern(state));

        // The first head is at record S, 19 in 3.xx and 7 in 2.xx, and the continuation head is
        // expected at 2 × S.
        const int S = row.format3 ? 19 : 7;
        EXPECT_EQ(state.card.cardStart, S);
        EXPECT_EQ(state.card.contSegments, 1);
        EXPECT_EQ(state.card.wideQtyLayout, row.expected == Layout::Wide);
        auto expected = row.format3 ? FileBuilder::format3() : FileBuilder::format2("2.3.22");
        std::vector<Slot> stored = lines;
        // A 2.xx card is expected without the line comments.
        if (!row.format3)
            for (Slot& s : stored)
                s.comment.clear();
        expected.card({"ABCD", shares, -1.25f, 0}, stored, row.expected);
        EXPECT_EQ(fileBytes(), expected.bytes());

        // The continuation head: the title with its first byte replaced.
        const Rec cont = record(2 * S);
        EXPECT_EQ(cont[0], 0xFE);
        EXPECT_EQ(
            std::string(reinterpret_cast<const char*>(cont.data()) + 1, 25), "BCD" + std::string(22, ' '));

        // And it reads back as it was.
        readAt(S);
        EXPECT_EQ(rows(), rowsOf(lines, row.format3));
        EXPECT_EQ(state.card.wideQtyLayout, row.expected == Layout::Wide);
    }
}

TEST_F(WriteCard, TheSameCardInTheOtherLayoutIsRewrittenWhole)
{
    open(FileBuilder::format2().card({"Fund", 3, -2}, {purchase(3, 1, 1, 2001, -6)}, Layout::Narrow));
    readAt(7);
    // Lines are indexed from 1. A quantity of 3.5 is no longer whole, so the next save must use
    // the wide layout.
    state.card.line[1].qty = 3.5f;
    state.card.zend = 1;
    // The totals are set by hand to match the new quantity, since `computeTotals` is not called
    // here.
    state.card.sharesTotal = 3.5f;
    state.card.avgPrice = -2;
    ASSERT_TRUE(speichern(state));
    EXPECT_EQ(fileBytes(),
        FileBuilder::format2("2.3.22")
            .card({"Fund", 3.5f, -2}, {purchase(3.5f, 1, 1, 2001, -6)}, Layout::Wide)
            .bytes());

    // Back to whole numbers, the same card is expected to be written narrow again.
    state.card.line[1].qty = 3;
    state.card.sharesTotal = 3;
    ASSERT_TRUE(speichern(state));
    EXPECT_EQ(fileBytes(),
        FileBuilder::format2("2.3.22")
            .card({"Fund", 3, -2}, {purchase(3, 1, 1, 2001, -6)}, Layout::Narrow)
            .bytes());
}

TEST_F(WriteCard, TextsAreWindows1252AndCutToTheirFields)
{
    open(FileBuilder::format3());
    state.card = CurrentCard {};
    makeCard(QStringLiteral("Müller & Söhne AG Vorzugsaktien"), {purchase(1, 1, 1, 2001, -1)}, 1, -1);
    state.card.line[1].comment = QStringLiteral("Ausgabeaufschlag 5 % – über Bank");
    ASSERT_TRUE(speichern(state));
    const Rec head = record(19);
    EXPECT_EQ(head[1], 0xFC); // ü
    // Index 25 is the 26th character: "...Vorzugsa" ends in 'a', and the rest of the title is
    // dropped.
    EXPECT_EQ(head[25], 'a'); // cut after 26 characters
    const Rec line = record(20);
    // The comment starts at byte 13 of the line record, and its 22nd character is the en dash.
    EXPECT_EQ(line[13 + 21], 0x96); // en dash
    EXPECT_EQ(line[13 + 23], 0xFC);
    // The comment is cut to 26 characters, bytes 13 to 38, so the record's last byte stays 0.
    EXPECT_EQ(line[39], 0);

    readAt(19);
    EXPECT_EQ(state.card.cardTitle, QStringLiteral("Müller & Söhne AG Vorzugsa"));
    EXPECT_EQ(state.card.line[1].comment, QStringLiteral("Ausgabeaufschlag 5 % – übe"));
}

struct HeadRow {
    const char* name;
    Rec head;
    bool twoFormat;
    float shares, price, yield;
    bool wide;
};

// The summary reads the cached values without the lines.
TEST(SegmentHead, DecodesEveryLayout)
{
    // `twoFormat` selects 2.xx decoding. The cached yield is only non-zero on the sold card.
    const HeadRow cases[] = {
        {"3.xx", headRec({"T", 12.5f, -3.25f, 0}, Layout::Three), false, 12.5f, -3.25f, 0, false},
        {"3.xx sold", headRec({"T", 0, 40, 7.5f}, Layout::Three), false, 0, 40, 7.5f, false},
        {"2.xx narrow", headRec({"T", 300, -3.25f, 0}, Layout::Narrow), true, 300, -3.25f, 0, false},
        {"2.xx wide", headRec({"T", 0.5f, -3.25f, 0}, Layout::Wide), true, 0.5f, -3.25f, 0, true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const auto h = fileformat::decodeHead(row.head, row.twoFormat);
        // The decoded title keeps its padding to 26 characters.
        EXPECT_EQ(h.title, QStringLiteral("T") + QString(25, QLatin1Char(' ')));
        EXPECT_EQ(h.shares, row.shares);
        EXPECT_EQ(h.price, row.price);
        EXPECT_EQ(h.yieldPa, row.yield);
        EXPECT_EQ(h.wide, row.wide);
    }
}

struct YieldRow {
    const char* name;
    float shares;
    float yieldIn;
    float yieldStored;
};

TEST_F(WriteCard, YieldIsStoredOnlyForACompleteCard)
{
    const YieldRow cases[] = {
        {"complete", 0, 12.5f, 12.5f},
        {"incomplete", 10, 12.5f, 0},
        {"incomplete, negative shares", -1, 3, 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        open(FileBuilder::format3());
        state.card = CurrentCard {};
        makeCard(
            QStringLiteral("Y"), {purchase(10, 1, 1, 2001, -100), sale(10, 1, 1, 2002, 120)}, row.shares, 20);
        state.card.yieldPa = row.yieldIn;
        ASSERT_TRUE(speichern(state));
        // The head record stores yield as a little-endian float at byte 36 and the price at byte
        // 30.
        EXPECT_EQ(le::getFloat(record(19).data() + 36), row.yieldStored);
        // The card in memory is also left with the stored value, so a dropped yield reads back as
        // 0.
        EXPECT_EQ(state.card.yieldPa, row.yieldStored);
        // The price field holds the average price while shares are held, the balance otherwise.
        EXPECT_EQ(le::getFloat(record(19).data() + 30), 20.0f);
    }
}

} // namespace
