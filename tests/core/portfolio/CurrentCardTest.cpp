/*
 * Tests the current card's line count, its clearing, and the mapping between line types, one-byte
 * file codes and display texts in both languages. Line slots are numbered from 1, and fill marks
 * slots 1..n as sales. setLanguage switches the texts, and each test resets it to 0 so later
 * checks see English.
 */
#include "core/portfolio/CurrentCard.h"
#include "support/CoreFixture.h"

using namespace nuvex;
using namespace nuvex::test;

namespace {

class CurrentCardTest : public CoreFixture {
protected:
    void fill(int n)
    {
        for (int i = 1; i <= n; ++i)
            state.card.line[i].type = LineType::Sale;
    }
};

TEST_F(CurrentCardTest, CountLinesStopsAtTheFirstUnusedLine)
{
    // Pairs of used lines and the expected zend; 90 is the largest count that raises no error.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {18, 18}, {90, 90}};
    for (const auto& [used, zend] : cases) {
        state.card = CurrentCard {};
        fill(used);
        // Slot used + 1 stays empty, so the purchase two slots on must be ignored; for 0 used
        // lines it sits in slot 2.
        state.card.line[used + 2].type = LineType::Purchase; // behind a gap: not counted
        countLines(state);
        EXPECT_EQ(state.card.zend, zend) << used;
    }
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(dialogs.beeps, 0);
}

// One line past 90 is still counted, but it beeps once and shows a warning whose text follows the
// language.
TEST_F(CurrentCardTest, NinetyOneLinesAreACardError)
{
    for (int lang : {0, 1}) {
        dialogs.clear();
        state.card = CurrentCard {};
        fill(91);
        setLanguage(lang);
        countLines(state);
        setLanguage(0);
        EXPECT_EQ(state.card.zend, 91);
        EXPECT_EQ(dialogs.beeps, 1);
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_EQ(dialogs.shown[0].icon, Icon::Exclamation);
        EXPECT_EQ(dialogs.shown[0].text,
            lang ? QStringLiteral("Karten-Error:  zend >= 91") : QStringLiteral("Card-Error:  zend >= 91"));
    }
}

TEST_F(CurrentCardTest, ClearCardEmptiesTheLinesAndYieldButKeepsTitleAndPlace)
{
    auto& c = state.card;
    c.cardTitle = QStringLiteral("Kept");
    c.cardStart = 57;
    c.contSegments = 1;
    c.yieldPa = 3;
    c.yieldShown = true;
    for (int i = 1; i <= LineSlots; ++i)
        c.line[i] = CardLine {LineType::DivFee, 1, 2, 3, 2004, 5, 0, QStringLiteral("x")};
    // Every one of the LineSlots slots is filled first, so any field left uncleared shows up.
    clearCard(c);
    for (int i = 1; i <= LineSlots; ++i) {
        EXPECT_EQ(c.line[i].type, LineType::None);
        EXPECT_EQ(c.line[i].qty, 0);
        EXPECT_EQ(c.line[i].day, 0);
        EXPECT_EQ(c.line[i].month, 0);
        EXPECT_EQ(c.line[i].year, 0);
        EXPECT_EQ(c.line[i].amount, 0);
        EXPECT_TRUE(c.line[i].comment.isEmpty());
    }
    EXPECT_EQ(c.yieldPa, 0);
    EXPECT_FALSE(c.yieldShown);
    EXPECT_EQ(c.cardTitle, QStringLiteral("Kept"));
    // Title and start survive, so the card keeps its place in the file.
    EXPECT_EQ(c.cardStart, 57);
}

struct TypeRow {
    LineType type;
    char code;
    const char* english;
    const char* german;
};

TEST_F(CurrentCardTest, TypeTextsAndFileCodes)
{
    const TypeRow cases[] = {
        {LineType::Purchase, 'K', "Purchase", "Kauf"},
        {LineType::Sale, 'V', "Sale", "Verkauf"},
        {LineType::DivFee, 'D', "Dividend/Fee", "Divid./Geb."},
        {LineType::CarryOver, 'U', "Carry-over", "Uebertrag"},
        {LineType::None, ' ', "", ""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.code);
        // Each code must map both ways, and None maps to a blank.
        EXPECT_EQ(typeCode(row.type), row.code);
        EXPECT_EQ(typeFromCode(row.code), row.type);
        EXPECT_EQ(lineTypeText(row.type), QString::fromLatin1(row.english));
        EXPECT_EQ(lineTypeFromText(QString::fromLatin1(row.english)), row.type);
        setLanguage(1);
        EXPECT_EQ(lineTypeText(row.type), QString::fromLatin1(row.german));
        EXPECT_EQ(lineTypeFromText(QString::fromLatin1(row.german)), row.type);
        if (row.type != LineType::None && row.type != LineType::DivFee) {
            // A text from the other language reads as no type at all; None and DivFee are left out
            // of this check.
            EXPECT_EQ(lineTypeFromText(QString::fromLatin1(row.english)), LineType::None); // other language
        }
        setLanguage(0);
    }
    // Any other code, a leftover byte included, is an unused slot.
    for (char code : {'\0', 'k', 'X', char(0xFF)})
        EXPECT_EQ(typeFromCode(code), LineType::None);
}

} // namespace
