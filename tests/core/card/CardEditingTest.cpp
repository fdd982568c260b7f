// What the card window shows and proposes, without the window.
#include "core/card/CardEditing.h"
#include "core/portfolio/CardMath.h"
#include "core/portfolio/PortfolioState.h"
#include "support/CoreFixture.h"

namespace nuvex::test {
namespace {

class CardEditing : public CoreFixture {
protected:
    // Builds line i from scratch, then recounts the lines and recomputes the totals, so after each
    // call the card's totals match its lines.
    void line(int i, LineType t, float qty, int d, int m, int y, float amount)
    {
        CardLine& l = state.card.line[i];
        l = CardLine {};
        l.type = t;
        l.qty = qty;
        l.day = std::int16_t(d);
        l.month = std::int16_t(m);
        l.year = std::int16_t(y);
        l.amount = amount;
        countLines(state);
        computeTotals(state);
    }
};

TEST_F(CardEditing, TheSaleDateProposalNeverSharesTheLastLinesDayNumber)
{
    const struct {
        const char* name;
        QDate last;
        QDate today;
        QDate proposed;
    } rows[] = {
        {"today is later", {2026, 3, 10}, {2026, 4, 1}, {2026, 4, 1}},
        {"the last line is today", {2026, 4, 1}, {2026, 4, 1}, {2026, 4, 2}},
        {"a future line", {2026, 5, 1}, {2026, 4, 1}, {2026, 5, 2}},
        {"after a 31st, today is the 1st", {2026, 3, 31}, {2026, 4, 1}, {2026, 4, 2}},
        {"after a 31st, today is the 2nd", {2026, 3, 31}, {2026, 4, 2}, {2026, 4, 2}},
        {"after a 31st, today is later", {2026, 3, 31}, {2026, 4, 3}, {2026, 4, 3}},
    };
    // The proposal is today when today's day number is past the last line's, and otherwise the day
    // after the last line. After 31 March, 1 April shares its number, so 2 April is proposed.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        state.card = CurrentCard {};
        // Today comes from an injected function, so each row fixes the date it sees.
        state.today = [d = r.today] { return d; };
        line(1, LineType::Purchase, 10, r.last.day(), r.last.month(), r.last.year(), -100);
        EXPECT_EQ(proposedSaleDate(state), r.proposed);
        EXPECT_TRUE(saleDateAccepted(state, r.proposed));
        EXPECT_FALSE(saleDateAccepted(state, r.last));
    }
}

TEST_F(CardEditing, AmountsAndQuantitiesAsTyped)
{
    const struct {
        LineType type;
        const char* typed;
        std::optional<float> amount;
    } rows[] = {
        {LineType::Purchase, "500", -500.0f},
        {LineType::Purchase, "-500", -500.0f},
        {LineType::Purchase, "0", 0.0f},
        {LineType::Sale, "-300", 300.0f},
        {LineType::DivFee, "-4.5", -4.5f},
        {LineType::CarryOver, "-12.345", -12.35f},
        {LineType::Purchase, "abc", std::nullopt},
    };
    // The sign comes from the type: a purchase is stored negative and a sale positive, while a
    // dividend or fee keeps its sign. A carry-over is rounded to cents, so -12.345 becomes -12.35,
    // and text that is not a number gives nullopt.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.typed);
        const auto a = acceptedAmount(state.formats, QString::fromLatin1(r.typed), r.type);
        EXPECT_EQ(a, r.amount);
        if (a) {
            // A purchase of "0" must come out as +0, not as the negated -0.
            EXPECT_FALSE(std::signbit(*a) && *a == 0) << "a negative zero would be stored";
        }
    }
    // A quantity of zero is refused, but a negative one is kept as typed.
    EXPECT_FALSE(acceptedQuantity(state.formats, QStringLiteral("0")));
    EXPECT_EQ(acceptedQuantity(state.formats, QStringLiteral("-2.5")), -2.5f);
    // A sale price is made positive and rounded to cents, so 0.004 rounds to 0 and is refused.
    EXPECT_FALSE(acceptedSalePrice(state.formats, QStringLiteral("0.004")));
    EXPECT_EQ(acceptedSalePrice(state.formats, QStringLiteral("-12.345")), 12.35f);
}

// The card keeps single-precision numbers: a number whose whole part it would store as another one
// is refused with the reason; the last digits of a large amount's cents round, as they always have.
TEST_F(CardEditing, NumbersTheCardCannotHoldAreRefusedWithTheReason)
{
    // 16777216 is 2^24, the last integer up to which a float holds every whole number; 16777217
    // would be stored as 16777216 and is refused with that reason.
    const struct {
        bool quantity;
        const char* typed;
        const char* refusal; // empty: taken
    } rows[] = {
        {true, "16777216", ""},
        {true, "0.0001", ""},
        {true, "16777217",
            "The card cannot hold 16777217: it keeps numbers to about seven digits and would store 16777216. Enter "
            "a smaller number."},
        {true, "12345678901234567890", "would store 12345679000000000000."},
        {true, "1.23456789", ""},
        {false, "99999.99", ""},
        {false, "-12.345", ""},
        {false, "131071.99", ""},
        {false, "1234567.89", ""},
        {false, "412345.67", ""},
        {false, "0.999", ""},
        {false, "-16777216.99", ""},
        {false, "16777217.25", "The card cannot hold 16777217.25: it keeps numbers to about seven digits and "
                               "would store 16777218.00."},
        {false, "12345678901234567890", "The card cannot hold 12345678901234567890:"},
        {false, "abc", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.typed);
        const QString typed = QString::fromLatin1(r.typed);
        const QString refusal
            = r.quantity ? quantityRefusal(state.formats, typed) : amountRefusal(state.formats, typed);
        const bool taken = r.quantity ? acceptedQuantity(state.formats, typed).has_value()
                                      : acceptedAmount(state.formats, typed, LineType::Purchase).has_value();
        // An empty refusal means the input is taken, except "abc", which is neither refused nor
        // taken.
        if (*r.refusal == 0) {
            EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
            EXPECT_EQ(taken, typed != QLatin1String("abc"));
        } else {
            EXPECT_TRUE(refusal.contains(QString::fromLatin1(r.refusal))) << refusal.toStdString();
            EXPECT_FALSE(taken);
            // A refused amount is also refused as a sale price.
            if (!r.quantity) {
                EXPECT_FALSE(acceptedSalePrice(state.formats, typed));
            }
        }
    }
}

TEST(MarkedToFit, AValueTooWideIsCutAndMarked)
{
    const auto upTo6 = [](const QString& t) { return t.size() <= 6; };
    EXPECT_EQ(markedToFit(QStringLiteral("$12.00"), upTo6), QStringLiteral("$12.00"));
    // With at most 6 characters allowed, the text is cut to "$1,23" and marked with "#"; when
    // nothing fits, only the mark is left.
    EXPECT_EQ(markedToFit(QStringLiteral("$1,234,567.00"), upTo6), QStringLiteral("$1,23#"));
    EXPECT_EQ(markedToFit(QStringLiteral("123"), [](const QString&) { return false; }), QStringLiteral("#"));
}

TEST_F(CardEditing, SegmentTextShowsTheRangeAndTheMarks)
{
    const struct {
        int segmentSize;
        std::int32_t start;
        int cont;
        bool changed, wide;
        const char* text;
    } rows[] = {
        {19, 0, 0, true, false, "0*"},
        {19, 76, 0, false, false, "4"},
        {19, 76, 2, true, false, " 4- 6*"},
        {7, 14, 0, false, true, "2."},
        {19, 19, 0, false, true, "1"}, // the wide layout exists only in 2.xx files
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        state.portfolio.segmentSize = r.segmentSize;
        state.card.cardStart = r.start;
        state.card.contSegments = r.cont;
        state.card.cardChanged = r.changed;
        state.card.wideQtyLayout = r.wide;
        EXPECT_EQ(segmentText(state), QString::fromLatin1(r.text));
    }
}

TEST_F(CardEditing, GridRowsAndCombineCaptions)
{
    // The row count is 19 up to 17 lines and grows by 18 at 18 and at 36 lines; it is 91 at both
    // 89 and 90 lines.
    const std::pair<int, int> rows[] = {{0, 19}, {17, 19}, {18, 37}, {35, 37}, {36, 55}, {89, 91}, {90, 91}};
    for (auto [lines, gridRows] : rows)
        EXPECT_EQ(gridRowCount(lines), gridRows) << lines;
    EXPECT_EQ(combineCaption({3, 12}), QStringLiteral(" 3 with  12"));
    // The caption parses back into the same pair of line numbers.
    const LinePair p = combinePairFromCaption(QStringLiteral(" 3 with  12"));
    EXPECT_EQ(p.a, 3);
    EXPECT_EQ(p.b, 12);
    setLanguage(1);
    EXPECT_EQ(combineCaption({1, 2}), QStringLiteral(" 1 mit  2"));
    setLanguage(0);
}

TEST_F(CardEditing, GridHeaderInBothLanguages)
{
    // The currency symbol goes in parentheses in the two money columns; asking for the comment
    // column adds a seventh heading.
    state.formats.setCurrencySymbol(QStringLiteral("$"));
    const struct {
        int language;
        bool comment;
        QStringList header;
    } rows[] = {
        {0, false,
            {QStringLiteral("Line"), QStringLiteral("Particulars"), QStringLiteral("Quantity"),
                QStringLiteral("Date"), QStringLiteral("Average ($)"), QStringLiteral("Line Total ($)")}},
        // The card's column is the number of shares of the line, as the help calls it.
        {1, true,
            {QStringLiteral("Zeile"), QStringLiteral("Vorgang"), QStringLiteral("Anzahl"), QStringLiteral("Datum"),
                QStringLiteral("Durchschn. ($)"), QStringLiteral("Zeile Ges. ($)"), QStringLiteral("Kommentar")}},
    };
    for (const auto& r : rows) {
        setLanguage(r.language);
        EXPECT_EQ(gridHeader(state.formats, r.comment), r.header) << r.language;
    }
    setLanguage(0);
}

TEST_F(CardEditing, TotalsShowTheWhatIfOrTheYield)
{
    state.formats.setCurrencySymbol(QStringLiteral("$"));
    // Ten shares for -100 give an average of -10.000; with no sale date the label in slot 10 is
    // empty.
    line(1, LineType::Purchase, 10, 1, 2, 2020, -100);
    auto t = totalsTexts(state);
    EXPECT_EQ(t[5], QStringLiteral("SHARES TOTAL:"));
    EXPECT_EQ(t[7], QStringLiteral("effect. avrg. price"));
    EXPECT_EQ(t[8], QStringLiteral("-10.000"));
    EXPECT_TRUE(t[10].isEmpty());

    CurrentCard& c = state.card;
    c.saleDay = 1;
    c.saleMonth = 2;
    c.saleYear = 2021;
    c.salePrice = 12;
    ASSERT_TRUE(calcYield(state));
    t = totalsTexts(state);
    EXPECT_EQ(t[10], QStringLiteral("BALANCE with sale on"));
    // The sale date is shown month first: 1 February appears as 2/1/2021.
    EXPECT_EQ(t[11], QStringLiteral("2/1/2021"));
    EXPECT_EQ(t[13], QStringLiteral("12.000"));
    // Balance 10 * 12 - 100 = 20, and the quote difference is 12 / 10 - 1 = 20%.
    EXPECT_EQ(t[15], QStringLiteral("$20.00"));
    EXPECT_EQ(t[17], QStringLiteral("20.00%"));
    // Shares already paid for by receipts: the fixed quote difference, shown in full.
    c.cardBalance = 50;
    // A positive average makes quoteDiff return 999.9999, which shows in full as 99999.99%.
    c.avgPrice = 5;
    EXPECT_EQ(totalsTexts(state)[17], QStringLiteral("99999.99%"));
    // Recomputes the totals from the line, undoing the balance and average that were set by hand.
    computeTotals(state);

    c.clearSaleDate();
    // A sale of all ten shares completes the card, so slot 10 turns to the yield label.
    line(2, LineType::Sale, 10, 1, 2, 2021, 120);
    ASSERT_TRUE(calcYield(state));
    t = totalsTexts(state);
    EXPECT_EQ(t[10], QStringLiteral("YIELD p.a."));
    EXPECT_FALSE(t[15].isEmpty());
    EXPECT_TRUE(t[7].isEmpty()); // a complete card has no average price
}

} // namespace
} // namespace nuvex::test
