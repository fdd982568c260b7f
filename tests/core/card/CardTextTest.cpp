// The card text of the clipboard: what copying writes, what pasting reads, where it stops.
#include "core/card/CardText.h"
#include "core/portfolio/CardMath.h"
#include "core/portfolio/PortfolioFixture.h"

using namespace nuvex;
using namespace nuvex::test;

namespace {

// Padded with blanks to 26 characters, the width every title line has in the expected copy texts
// below.
const QString Title = QStringLiteral("Steel Works               ");

// The lines of a 3.xx card of every line type, in card order.
std::vector<Slot> steelLines()
{
    // Holds every line type, comments on some lines and a fractional quantity last. The copied
    // averages are amount over quantity: -1234.5 / 100 = -12.345, and 600.25 / 40 = 15.00625,
    // written as 15.006.
    return {carryOver(-120.5f, "old account"), purchase(100, 15, 3, 2004, -1234.5f),
        divFee(100, 20, 5, 2004, 80), sale(40, 1, 2, 2005, 600.25f, "part"),
        divFee(60, 1, 3, 2005, -4.5f, "fee"), purchase(2.5f, 1, 4, 2005, -30.1f)};
}
// A 2.xx card in the narrow layout (whole quantities) and one in the wide layout.
std::vector<Slot> narrowLines()
{
    // Whole quantities and no comments, since a 2.xx file has no comment column.
    return {carryOver(-120.5f), purchase(100, 15, 3, 2004, -1234.5f), divFee(100, 20, 5, 2004, 80),
        sale(40, 1, 2, 2005, 600.25f), divFee(60, 1, 3, 2005, -4.5f)};
}
std::vector<Slot> wideLines()
{
    // The 2.5 quantity needs the wide layout; -30.1 / 2.5 gives the average -12.040 in the copy
    // text.
    return {purchase(2.5f, 1, 4, 2005, -30.1f), sale(2.5f, 2, 5, 2005, 40)};
}

// name labels the trace. language goes to setLanguage: 0 for English, 1 for German, as the message
// test shows.
struct Setting {
    const char* name;
    QLocale locale;
    int language;
};
const Setting English {"English, en_US", usLocale(), 0};
const Setting German {"German, de_DE", germanLocale(), 1};

class CardText : public PortfolioTest {
protected:
    // Writes the file, opens it under the setting and loads its first card as the editor has it.
    void loadCard(const FileBuilder& b, const Setting& setting)
    {
        // Formats and language are set before the file is opened and read. computeTotals then
        // fills the averages and totals that the copy text and the round-trip checks read.
        state.formats = Formats(setting.locale);
        setLanguage(setting.language);
        open(b);
        state.card.cardStart = b.cardStarts.front();
        readCard(state);
        computeTotals(state);
    }

    void pasteExpectingNoMessage(const QString& text)
    {
        // The log is cleared so only messages from this paste count. Any shown texts are joined
        // with '|' in the failure output.
        dialogs.clear();
        EXPECT_TRUE(pasteCardText(state, text));
        EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    }

    void useEnglishSettings()
    {
        state.formats = Formats(usLocale());
        setLanguage(0);
        // A 3.xx version, so pasted comments are kept; PasteIntoAnOldFormatFileDropsComments sets
        // a 2.xx version instead.
        state.portfolio.fileVersion = QStringLiteral("3.22");
    }
};

// Every field as copyKeyData writes it: type texts of the language, plain numbers, short dates and
// "0.000" averages of the regional settings, four tabs in a carry-over line, CR LF after each line.
TEST_F(CardText, CopyWritesEveryLineTypeByteExact)
{
    const struct {
        const char* name;
        FileBuilder file;
        // Refers to English or German, which outlive the table.
        const Setting& setting;
        const char* text;
    } rows[] = {
        {"3.xx", FileBuilder::format3().card({"Steel Works"}, steelLines()), English,
            "Steel Works               \r\n"
            "Carry-over\t\t\t\t-120.5\told account\r\n"
            "Purchase\t100\t3/15/2004\t-12.345\t-1234.5\t\r\n"
            "Dividend/Fee\t100\t5/20/2004\t0.800\t80\t\r\n"
            "Sale\t40\t2/1/2005\t15.006\t600.25\tpart\r\n"
            "Dividend/Fee\t60\t3/1/2005\t-0.075\t-4.5\tfee\r\n"
            "Purchase\t2.5\t4/1/2005\t-12.040\t-30.1\t\r\n"},
        {"3.xx", FileBuilder::format3().card({"Steel Works"}, steelLines()), German,
            "Steel Works               \r\n"
            "Uebertrag\t\t\t\t-120,5\told account\r\n"
            "Kauf\t100\t15.03.2004\t-12,345\t-1234,5\t\r\n"
            "Divid./Geb.\t100\t20.05.2004\t0,800\t80\t\r\n"
            "Verkauf\t40\t01.02.2005\t15,006\t600,25\tpart\r\n"
            "Divid./Geb.\t60\t01.03.2005\t-0,075\t-4,5\tfee\r\n"
            "Kauf\t2,5\t01.04.2005\t-12,040\t-30,1\t\r\n"},
        {"2.xx narrow", FileBuilder::format2().card({"Steel Works"}, narrowLines(), Layout::Narrow), English,
            "Steel Works               \r\n"
            "Carry-over\t\t\t\t-120.5\t\r\n"
            "Purchase\t100\t3/15/2004\t-12.345\t-1234.5\t\r\n"
            "Dividend/Fee\t100\t5/20/2004\t0.800\t80\t\r\n"
            "Sale\t40\t2/1/2005\t15.006\t600.25\t\r\n"
            "Dividend/Fee\t60\t3/1/2005\t-0.075\t-4.5\t\r\n"},
        {"2.xx narrow", FileBuilder::format2().card({"Steel Works"}, narrowLines(), Layout::Narrow), German,
            "Steel Works               \r\n"
            "Uebertrag\t\t\t\t-120,5\t\r\n"
            "Kauf\t100\t15.03.2004\t-12,345\t-1234,5\t\r\n"
            "Divid./Geb.\t100\t20.05.2004\t0,800\t80\t\r\n"
            "Verkauf\t40\t01.02.2005\t15,006\t600,25\t\r\n"
            "Divid./Geb.\t60\t01.03.2005\t-0,075\t-4,5\t\r\n"},
        {"2.xx wide", FileBuilder::format2().card({"Halb"}, wideLines(), Layout::Wide), English,
            "Halb                      \r\n"
            "Purchase\t2.5\t4/1/2005\t-12.040\t-30.1\t\r\n"
            "Sale\t2.5\t5/2/2005\t16.000\t40\t\r\n"},
        {"2.xx wide", FileBuilder::format2().card({"Halb"}, wideLines(), Layout::Wide), German,
            "Halb                      \r\n"
            "Kauf\t2,5\t01.04.2005\t-12,040\t-30,1\t\r\n"
            "Verkauf\t2,5\t02.05.2005\t16,000\t40\t\r\n"},
        {"no lines", FileBuilder::format3().card({"Empty"}, {}), English, "Empty                     \r\n"},
    };
    for (const auto& r : rows) {
        // Each failure reports the card and the setting of its row.
        SCOPED_TRACE(std::string(r.name) + ", " + r.setting.name);
        loadCard(r.file, r.setting);
        // Snapshot taken before copying. Copy must only read the card, leaving cardStart,
        // cardChanged and the dialog log as they were.
        const CurrentCard before = state.card;
        EXPECT_EQ(copyKeyData(state), QString::fromUtf8(r.text));
        EXPECT_EQ(state.card.cardStart, before.cardStart);
        EXPECT_EQ(state.card.cardChanged, before.cardChanged);
        EXPECT_TRUE(dialogs.shown.isEmpty());
    }
}

// Copy, then paste under the same language and regional settings: the same title and lines; the
// card is new and changed, with the averages computed again.
TEST_F(CardText, PasteOfACopiedCardGivesTheSameCard)
{
    const struct {
        const char* name;
        FileBuilder file;
    } files[] = {
        {"3.xx", FileBuilder::format3().card({"Steel Works"}, steelLines())},
        {"2.xx narrow", FileBuilder::format2().card({"Steel Works"}, narrowLines(), Layout::Narrow)},
        {"2.xx wide", FileBuilder::format2().card({"Halb"}, wideLines(), Layout::Wide)},
        {"no lines", FileBuilder::format3().card({"Empty"}, {})},
    };
    for (const auto& f : files) {
        for (const Setting* setting : {&English, &German}) {
            SCOPED_TRACE(std::string(f.name) + ", " + setting->name);
            loadCard(f.file, *setting);
            // Card and rows are captured before the paste replaces the card.
            const CurrentCard copied = state.card;
            const std::vector<Row> copiedRows = rows();
            // Cleared so that the check below shows the paste itself marks the card changed.
            state.card.cardChanged = false;

            pasteExpectingNoMessage(copyKeyData(state));
            EXPECT_EQ(state.card.cardTitle, copied.cardTitle);
            EXPECT_EQ(rows(), copiedRows);
            // Averages are compared line by line up to the copied zend. The paste must compute
            // them again to the same bits.
            for (int i = 1; i <= copied.zend; ++i)
                EXPECT_EQ(state.card.line[i].avg, copied.line[i].avg) << "line " << i;
            EXPECT_EQ(state.card.sharesTotal, copied.sharesTotal);
            EXPECT_EQ(state.card.cardBalance, copied.cardBalance);
            // A pasted card is tied to no file position, so cardStart and contSegments are both 0.
            EXPECT_EQ(state.card.cardStart, 0);
            EXPECT_EQ(state.card.contSegments, 0);
            EXPECT_TRUE(state.card.cardChanged);
        }
    }
}

// How fields are read: signs by type, absolute quantities, the carry-over's ignored fields,
// sorting and cent rounding afterwards, comments cut and trimmed, and where reading ends quietly.
TEST_F(CardText, PasteReadsFieldsAndEndsQuietly)
{
    useEnglishSettings();
    // Builds ninety-five purchases, each with quantity i and amount -i, dated in ascending order
    // at 28 days per month. For example, i = 29 gives 2/1/2001 and i = 90 gives 4/6/2001. The
    // fourth field, the average, is left empty.
    QString ninetyFive = QStringLiteral("Many\r\n");
    for (int i = 1; i <= 95; ++i)
        ninetyFive += QStringLiteral("Purchase\t%1\t%2/%3/2001\t\t-%1\t\r\n")
                          .arg(i)
                          .arg(1 + (i - 1) / 28)
                          .arg(1 + (i - 1) % 28);
    // The expected card holds only the first 90 of those lines, and no message is allowed, so
    // reading stops quietly at that count.
    std::vector<Row> ninety;
    for (int i = 1; i <= 90; ++i)
        ninety.push_back({LineType::Purchase, float(i), 1 + (i - 1) % 28, 1 + (i - 1) / 28, 2001, -float(i)});

    // Row fields run type, quantity, day, month, year, amount, comment. A purchase typed as 1234.5
    // with quantity -10 is stored as -1234.5 with quantity 10, and a sale typed as -500 becomes
    // 500; dividend/fee amounts keep their sign. In the sort row, the 5/1 sale and the 1/1
    // purchase swap into date order, 10.006 becomes 10.01 and -10.004 becomes -10.
    const struct {
        const char* name;
        QString text;
        QString title;
        std::vector<Row> lines;
    } rows_[] = {
        {"signs by type, quantity without sign",
            QStringLiteral("Signs\r\n"
                           "Purchase\t-10\t3/15/2004\t99\t1234.5\t\r\n"
                           "Sale\t4\t3/16/2004\t\t-500\t\r\n"
                           "Dividend/Fee\t6\t3/17/2004\t\t-5\t\r\n"
                           "Dividend/Fee\t6\t3/18/2004\t\t7.25\t\r\n"),
            QStringLiteral("Signs"),
            {{LineType::Purchase, 10, 15, 3, 2004, -1234.5f}, {LineType::Sale, 4, 16, 3, 2004, 500},
                {LineType::DivFee, 6, 17, 3, 2004, -5}, {LineType::DivFee, 6, 18, 3, 2004, 7.25f}}},
        {"carry-over in line 1 with anything in its skipped fields",
            QStringLiteral("Carry\r\n"
                           "Carry-over\tx\tnot a date\t?\t-20.5\t  from old depot  \r\n"
                           "Purchase\t1\t1/2/2003\t\t-10\t\r\n"),
            QStringLiteral("Carry"),
            {{LineType::CarryOver, 0, 0, 0, 0, -20.5f, QStringLiteral("  from old depot")},
                {LineType::Purchase, 1, 2, 1, 2003, -10}}},
        {"sorted, amounts to cents, comment cut to 26 and tabs kept",
            QStringLiteral("Order\r\n"
                           "Sale\t1\t5/1/2004\t\t10.006\tabcdefghijklmnopqrstuvwxyz0123\r\n"
                           "Purchase\t1\t1/1/2004\t\t-10.004\ta\tb\r\n"),
            QStringLiteral("Order"),
            {{LineType::Purchase, 1, 1, 1, 2004, -10, QStringLiteral("a\tb")},
                {LineType::Sale, 1, 1, 5, 2004, 10.01f, QStringLiteral("abcdefghijklmnopqrstuvwxyz")}}},
        {"row with an empty first cell ends reading",
            QStringLiteral(
                "Rows\r\nPurchase\t1\t1/1/2004\t\t-10\t\r\n\t\t\t\t\t\r\nPurchase\t2\t1/2/2004\t\t-20\t\r\n"),
            QStringLiteral("Rows"), {{LineType::Purchase, 1, 1, 1, 2004, -10}}},
        {"type of a single blank ends reading",
            QStringLiteral("Blank\r\nPurchase\t1\t1/1/2004\t\t-10\t\r\n \tjunk"), QStringLiteral("Blank"),
            {{LineType::Purchase, 1, 1, 1, 2004, -10}}},
        {"amount followed by a tab at the end of the text",
            QStringLiteral("End\r\nPurchase\t1\t1/1/2004\t\t-10\t"), QStringLiteral("End"),
            {{LineType::Purchase, 1, 1, 1, 2004, -10}}},
        {"no comment field", QStringLiteral("NoComment\r\nPurchase\t1\t1/1/2004\t\t-10\r\n"),
            QStringLiteral("NoComment"), {{LineType::Purchase, 1, 1, 1, 2004, -10}}},
        {"bare line feeds lose no character",
            QStringLiteral(
                "Unix text\nPurchase\t100\t3/15/2004\t\t-1234.5\nSale\t100\t3/15/2005\t\t1500\tall\n"),
            QStringLiteral("Unix text"),
            {{LineType::Purchase, 100, 15, 3, 2004, -1234.5f},
                {LineType::Sale, 100, 15, 3, 2005, 1500, QStringLiteral("all")}}},
        {"long title cut to 26", QStringLiteral("A title that is longer than twenty-six\r\n"),
            QStringLiteral("A title that is longer tha"), {}},
        {"empty title, lines still read", QStringLiteral("\r\nPurchase\t1\t1/1/2004\t\t-10\t\r\n"), QString(),
            {{LineType::Purchase, 1, 1, 1, 2004, -10}}},
        {"dividend with quantity 0 passes", QStringLiteral("Zero\r\nDividend/Fee\t0\t1/1/2004\t\t3\t\r\n"),
            QStringLiteral("Zero"), {{LineType::DivFee, 0, 1, 1, 2004, 3}}},
        {"95 lines: the first 90", ninetyFive, QStringLiteral("Many"), ninety},
    };
    for (const auto& r : rows_) {
        SCOPED_TRACE(r.name);
        // Each row starts from an empty card, so lines from earlier rows cannot be counted.
        state.card = CurrentCard {};
        pasteExpectingNoMessage(r.text);
        EXPECT_EQ(state.card.cardTitle, r.title);
        EXPECT_EQ(rows(), r.lines);
        // A zend equal to the expected count shows nothing was read past the point where reading
        // stopped.
        EXPECT_EQ(state.card.zend, int(r.lines.size()));
    }
}

// Reading stops at the first incompatibility: the message names the card line and the position
// from that line's start; the lines before stay, the faulty one is dropped.
TEST_F(CardText, PasteStopsAtTheFirstIncompatibility)
{
    useEnglishSettings();
    const QString line1 = QStringLiteral("Purchase\t10\t3/15/2004\t-1.000\t-10\tc1\r\n");
    const Row row1 {LineType::Purchase, 10, 15, 3, 2004, -10, QStringLiteral("c1")};
    // 33000 comment characters push the text past the position count. The reported 32761 plus the
    // six characters of "Long\r\n" gives 32767.
    const QString longText
        = QStringLiteral("Long\r\nPurchase\t1\t1/1/2004\t\t-1\t") + QString(33000, QLatin1Char('x'));
    const struct {
        const char* name;
        QString text;
        int line, position;
        QString title;
        std::vector<Row> lines;
    } rows_[] = {
        {"German type word", QStringLiteral("T\r\nKauf\t10\t15.03.2004\t-1,000\t-10\t\r\n"), 1, 4,
            QStringLiteral("T"), {}},
        {"unknown type", QStringLiteral("T\r\n") + line1 + QStringLiteral("Buy\t1\t1/1/2005\t\t-1\t\r\n"), 2,
            3, QStringLiteral("T"), {row1}},
        {"carry-over below line 1",
            QStringLiteral("T\r\n") + line1 + QStringLiteral("Carry-over\t\t\t\t5\t\r\n"), 2, 10,
            QStringLiteral("T"), {row1}},
        {"quantity not a number", QStringLiteral("T\r\nPurchase\tten\t3/15/2004\t\t-10\t\r\n"), 1, 12,
            QStringLiteral("T"), {}},
        {"purchase of quantity 0", QStringLiteral("T\r\nPurchase\t0\t3/15/2004\t\t-10\t\r\n"), 1, 10,
            QStringLiteral("T"), {}},
        {"sale of quantity 0",
            QStringLiteral("T\r\n") + line1 + QStringLiteral("Sale\t0\t3/15/2005\t\t10\t\r\n"), 2, 6,
            QStringLiteral("T"), {row1}},
        {"impossible date", QStringLiteral("T\r\nPurchase\t10\t2/30/2004\t\t-10\t\r\n"), 1, 21,
            QStringLiteral("T"), {}},
        {"date in line 3",
            QStringLiteral("T\r\n") + line1 + line1 + QStringLiteral("Sale\t50\t1/32/2005\t\t1\t\r\n"), 3, 17,
            QStringLiteral("T"), {row1, row1}},
        {"empty amount", QStringLiteral("T\r\nPurchase\t10\t3/15/2004\t-1\t\t\r\n"), 1, 25,
            QStringLiteral("T"), {}},
        {"amount overflows single precision", QStringLiteral("T\r\nPurchase\t10\t3/15/2004\t\t1e39\t\r\n"), 1,
            27, QStringLiteral("T"), {}},
        {"text ends inside the amount",
            QStringLiteral("T\r\n") + line1 + QStringLiteral("Purchase\t10\t3/15/2004\t-1\t-10"), 2, 28,
            QStringLiteral("T"), {row1}},
        {"text ends inside the comment", QStringLiteral("T\r\nPurchase\t10\t3/15/2004\t-1\t-10\tabc"), 1, 32,
            QStringLiteral("T"), {}},
        {"text ends inside the type", QStringLiteral("T\r\nPurchase"), 1, 8, QStringLiteral("T"), {}},
        {"empty line after the last card line", QStringLiteral("T\r\n") + line1 + QStringLiteral("\r\n"), 2,
            2, QStringLiteral("T"), {row1}},
        {"no line feed at all", QStringLiteral("A title of more than twenty-six characters"), 0, 42,
            QStringLiteral("A title of more than twent"), {}},
        {"title beginning with the free mark",
            QString::fromUtf8("\xC3\xBF"
                              "ber\r\n")
                + line1,
            0, 1, QString(), {}},
        {"continuation mark, no line feed",
            QString::fromUtf8("\xC3\xBE"
                              "ber"),
            0, 4, QString(), {}},
        {"text longer than positions count", longText, 1, 32768 - 7, QStringLiteral("Long"), {}},
    };
    for (const auto& r : rows_) {
        SCOPED_TRACE(r.name);
        state.card = CurrentCard {};
        dialogs.clear();
        // pasteCardText returns false for every incompatibility in the table.
        EXPECT_FALSE(pasteCardText(state, r.text));
        // Exactly one dialog appears, the message for that line and position.
        EXPECT_EQ(dialogs.texts(), QStringList {incompatibilityMessage({r.line, r.position})});
        // The title is still taken, cut to 26 characters, even when reading stops inside the title
        // line itself.
        EXPECT_EQ(state.card.cardTitle, r.title);
        EXPECT_EQ(rows(), r.lines);
        // A failed paste still leaves a new, changed card: cardChanged is true and cardStart is 0.
        EXPECT_TRUE(state.card.cardChanged);
        EXPECT_EQ(state.card.cardStart, 0);
    }
}

// The German text is checked after setLanguage(1). Both expected texts put a blank between the
// slash and the position.
TEST_F(CardText, IncompatibilityMessageInBothLanguages)
{
    EXPECT_EQ(incompatibilityMessage({3, 17}),
        QStringLiteral(
            "Not all clipboard data is pasted, due to an incompatibility with the Nuvex-format in card "
            "line/near byte position 3/ 17."));
    setLanguage(1);
    EXPECT_EQ(incompatibilityMessage({0, 5}),
        QString::fromUtf8("Nicht alle Clipboard-Daten werden eingefügt, es gab eine Inkompatibilität zum "
                          "Nuvex-Format in Kartenzeile/nahe Byteposition 0/ 5."));
}

// A 2.xx file has no comment column: pasted comments are dropped.
TEST_F(CardText, PasteIntoAnOldFormatFileDropsComments)
{
    useEnglishSettings();
    // Overrides the 3.22 set by useEnglishSettings. The carry-over's comment is dropped as well as
    // the purchase's.
    state.portfolio.fileVersion = QStringLiteral("2.3.22");
    pasteExpectingNoMessage(
        QStringLiteral("Old\r\nCarry-over\t\t\t\t5\tkept?\r\nPurchase\t1\t1/1/2004\t\t-1\tno\r\n"));
    EXPECT_EQ(rows(),
        (std::vector<Row> {{LineType::CarryOver, 0, 0, 0, 0, 5}, {LineType::Purchase, 1, 1, 1, 2004, -1}}));
}

// clipbpaste: nothing happens without text or without OK; with OK the card held is replaced.
TEST_F(CardText, ClipboardPasteAsksFirst)
{
    useEnglishSettings();
    const QString question
        = QStringLiteral("Clipboard data is pasted to a new card.\nTHE CURRENT CARD WILL BE CLEARED NOW.");
    const QString text = QStringLiteral("New\r\nPurchase\t1\t1/1/2004\t\t-10\t\r\n");
    // Sets up an old card with a title, a nonzero cardStart, one line and cardChanged, then clears
    // the log. Each case can then show whether clipbpaste replaced it.
    const auto holdOldCard = [&] {
        state.card = CurrentCard {};
        state.card.cardTitle = QStringLiteral("Old");
        state.card.cardStart = 19;
        addLine(LineType::Purchase, 5, 1, 1, 2000, -50);
        state.card.cardChanged = true;
        dialogs.clear();
    };

    holdOldCard();
    // With no text there is one exclamation message and the old card stays untouched.
    EXPECT_FALSE(clipbpaste(state, std::nullopt));
    EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral("Clipboard contains no text information !")});
    EXPECT_EQ(dialogs.shown.front().icon, Icon::Exclamation);
    EXPECT_EQ(state.card.cardTitle, QStringLiteral("Old"));

    holdOldCard();
    int clearedCalls = 0;
    // With no queued answer the question is declined. Title, cardStart and lines stay, and the
    // callback never runs.
    EXPECT_FALSE(clipbpaste(state, text, [&] { ++clearedCalls; })); // Cancel is preselected
    EXPECT_EQ(dialogs.texts(), QStringList {question});
    EXPECT_EQ(state.card.cardTitle, QStringLiteral("Old"));
    EXPECT_EQ(state.card.cardStart, 19);
    EXPECT_EQ(rows(), (std::vector<Row> {{LineType::Purchase, 5, 1, 1, 2000, -50}}));
    EXPECT_EQ(clearedCalls, 0);

    holdOldCard();
    // Ok is queued; the callback records the title it sees.
    dialogs.queue(Answer::Ok);
    QString titleWhenCleared = QStringLiteral("not called");
    EXPECT_TRUE(clipbpaste(state, text, [&] { titleWhenCleared = state.card.cardTitle; }));
    // The callback saw an empty title, so it runs after the old card is cleared and before the new
    // text is read.
    EXPECT_EQ(titleWhenCleared, QString());
    EXPECT_EQ(state.card.cardTitle, QStringLiteral("New"));
    EXPECT_EQ(state.card.cardStart, 0);
    EXPECT_TRUE(state.card.cardChanged);
    EXPECT_EQ(rows(), (std::vector<Row> {{LineType::Purchase, 1, 1, 1, 2004, -10}}));
    // busyDepth is back at 0 once the paste ends.
    EXPECT_EQ(dialogs.busyDepth, 0);
}

} // namespace
