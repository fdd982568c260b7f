// The card window driven as a person drives it: clicks on the grid, keys in the in-place inputs.
#include "CardEditorFixture.h"

#include "core/card/CardEditing.h"
#include "core/quotes/QuotesFile.h"
#include "gui/ui/FittingText.h"
#include "gui/ui/WindowHelpers.h"
#include "support/ReadOnlyPlace.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace nuvex::test {
namespace {

using gui::frmKarte;

// Gives the suite its name while taking every helper and member from CardEditorFixture unchanged.
class CardEditor : public CardEditorFixture { };

// Purchases on 2 January 2020 + i, quantity 10 each, 100 each.
std::vector<Slot> buys(int n)
{
    // Worked dates: i = 0 gives day 2 of month 1, i = 26 day 28 of month 1, and i = 27 wraps to
    // day 2 of month 2. Because the day stays between 2 and 28, every date is valid in every
    // month. For n = 90 the last one, i = 89, is day 10 of month 4 in 2020.
    std::vector<Slot> out;
    for (int i = 0; i < n; ++i)
        out.push_back(purchase(10, 2 + i % 27, 1 + i / 27, 2020, -100));
    return out;
}

// A new card's first line walks five inputs in order: type list, quantity, date, amount, comment.
// seen() holds what each input showed when it opened. The "*" marks the preselected type, and the
// comment input opens empty.
TEST_F(CardEditor, TheFirstLineOfANewCardOffersEveryTypeAndTheDefaultProposals)
{
    openFile(FileBuilder::format3());
    openNew(QStringLiteral("Fresh"));
    KeyScript script(editor);
    // The steps are queued before the click that opens the first input, and each step names the
    // widget it expects to answer.
    script.enter(QStringLiteral("combipsdc"))
        .enter(QStringLiteral("txtIn"))
        .enter(QStringLiteral("txtIn"))
        .type(QStringLiteral("txtIn"), QStringLiteral("500"))
        .type(QStringLiteral("txtIn"), QStringLiteral("first"));
    clickRow(1);
    // ASSERT, not EXPECT, so the checks below only run once every queued step has been used.
    ASSERT_TRUE(script.done());
    EXPECT_EQ(script.seen(),
        (std::vector<QString> {QStringLiteral("*Purchase|Sale|Dividend/Fee|Carry-over|- CANCEL -"), QStringLiteral("1"),
            QStringLiteral("12/13/2026"), QStringLiteral("1"), QString()}));
    const CurrentCard& c = state.card;
    ASSERT_EQ(c.zend, 1);
    EXPECT_EQ(c.line[1].type, LineType::Purchase);
    // 500 typed for a purchase is stored as -500. Column 4 shows -500 / 1 share with three
    // decimals, and column 5 shows the amount with two.
    EXPECT_EQ(c.line[1].amount, -500.0f);
    EXPECT_EQ(c.line[1].comment, QStringLiteral("first"));
    EXPECT_EQ(cell(1, 2), QStringLiteral("1"));
    EXPECT_EQ(cell(1, 4), QStringLiteral("-500.000"));
    EXPECT_EQ(cell(1, 5), QStringLiteral("-500.00"));
    // "0*" is the text lblsz shows for a card that has never been saved, as the test of
    // never-saved cards checks as well.
    EXPECT_EQ(label("lblsz")->text(), QStringLiteral("0*"));
    EXPECT_TRUE(editor->commentColumnShown());
}

// The German "- ABBRECHEN -" is wider than the particulars column: the list grows, no entry is cut.
TEST_F(CardEditor, TheTypeListShowsEveryEntryWholeInBothLanguages)
{
    // Each language opens its own file and card, and the window is deleted at the end of the pass,
    // so the second pass starts from no window.
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language);
        setLanguage(language);
        openFile(FileBuilder::format3());
        openNew(QStringLiteral("Fresh"));
        QStringList cut;
        KeyScript script(editor);
        script.then(QStringLiteral("combipsdc"), [&](QWidget* w) {
            auto* list = static_cast<QListWidget*>(w);
            const QFontMetrics fm(list->font());
            for (int i = 0; i < list->count(); ++i) {
                const QString text = list->item(i)->text();
                // An entry counts as cut when its width plus 6 pixels of margin is wider than the
                // viewport. For example, a 97-pixel text in a 100-pixel viewport needs 103 and is
                // listed.
                if (list->viewport()->width() < fm.horizontalAdvance(text) + 6)
                    cut << text;
            }
            // Escape closes the list without choosing a type, so no line is started.
            QTest::keyClick(list, Qt::Key_Escape);
        });
        clickRow(1);
        ASSERT_TRUE(script.done());
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('|')).toStdString();
        // A long comment in the grid is drawn smaller, not elided.
        EXPECT_NE(dynamic_cast<gui::FittingTextDelegate*>(grid()->itemDelegate()), nullptr);
        // The close callback is cleared first, so deleting the window directly does not run it.
        editor->setOnClosed({});
        delete editor.data();
    }
    // Switches back to language 0, whose English texts every other expectation is written in.
    setLanguage(0);
}

// A 20-digit amount is refused with the reason and asked again; a total too wide for its field is
// cut and marked with "#".
TEST_F(CardEditor, NumbersTheCardCannotHoldAreRefusedAndWideTotalsMarked)
{
    openFile(FileBuilder::format3());
    openNew(QStringLiteral("Fresh"));
    KeyScript script(editor);
    // The 20-digit amount is refused with a message, the amount input opens again, and Escape
    // there ends the line, so zend stays 0.
    script.enter(QStringLiteral("combipsdc"))
        .enter(QStringLiteral("txtIn"))
        .enter(QStringLiteral("txtIn"))
        .type(QStringLiteral("txtIn"), QStringLiteral("12345678901234567890"))
        .esc(QStringLiteral("txtIn"));
    clickRow(1);
    ASSERT_TRUE(script.done());
    // Exactly one dialog is expected: the refusal. The cancelled line brings no further question.
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].startsWith(QStringLiteral("The card cannot hold 12345678901234567890:")))
        << dialogs.texts()[0].toStdString();
    EXPECT_EQ(state.card.zend, 0);
    // The first window is removed before a second file is opened in the same test.
    editor->setOnClosed({});
    delete editor.data();

    // An amount of -3e37 is far wider than the total fields, so both totals must end with "#". The
    // width check confirms the cut text really fits the label's contents rect.
    openFile(FileBuilder::format3().card({"Huge", 1, -10}, {purchase(1, 1, 2, 2021, -3e37f)}));
    // Record 19 is where the first card of a format3 file starts, as shown by cardStart being set
    // back to 19 before readCard further down.
    openCard(19);
    for (const char* name : {"lblS2", "lblS9"}) {
        QLabel* total = label(name);
        EXPECT_TRUE(total->text().endsWith(QLatin1Char('#'))) << name << total->text().toStdString();
        EXPECT_LE(QFontMetrics(total->font()).horizontalAdvance(total->text()), total->contentsRect().width()) << name;
    }
    // The quantity total of 1 is narrow enough to be shown whole, with no "#".
    EXPECT_EQ(label("lblS6")->text(), QStringLiteral("1"));
}

// The only line is dated 3/1/2027, later than the date the fixture proposes for a new line. The
// quantity proposal is the 25 shares held, and the date proposal is left empty.
TEST_F(CardEditor, AddingProposesTheSharesHeldAndNoDateAfterAFutureLine)
{
    openFile(FileBuilder::format3().card({"Held", 25, -4}, {purchase(25, 1, 3, 2027, -100)}));
    openCard(19);
    KeyScript script(editor);
    script.enter(QStringLiteral("combipsdc"))
        .enter(QStringLiteral("txtIn"))
        .esc(QStringLiteral("txtIn"));
    // mnuZa adds a line at the end; the inputs open from this trigger, not from a click on the
    // grid.
    action("mnuZa")->trigger();
    ASSERT_TRUE(script.done());
    EXPECT_EQ(script.seen()[1], QStringLiteral("25"));
    EXPECT_EQ(script.seen()[2], QString());
    // Escape at the amount input takes away the line that mnuZa had added, so zend and cardChanged
    // are as they were before.
    EXPECT_EQ(state.card.zend, 1); // cancelled: the new line is gone again
    EXPECT_FALSE(state.card.cardChanged);
}

TEST_F(CardEditor, AmountsTakeTheSignOfTheirType)
{
    // Each row types an amount for one type and checks how it is stored and what average column 4
    // shows for the 10 shares.
    const struct {
        const char* name;
        int down; // entries below Purchase in the type list
        const char* typed;
        float stored;
        const char* average;
    } rows[] = {
        {"purchase typed positive", 0, "500", -500.0f, "-50.000"},
        {"sale typed negative", 1, "-300", 300.0f, "30.000"},
        {"a fee keeps its sign and shows no average", 2, "-4.5", -4.5f, ""},
        {"a dividend", 2, "12.345", 12.35f, "1.235"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        openFile(FileBuilder::format3());
        openNew(QStringLiteral("Signs"));
        KeyScript script(editor);
        // choose(r.down) moves that many entries down from Purchase in the type list before
        // accepting. The next three steps answer quantity, date and amount, and the last accepts
        // an empty comment.
        script.choose(r.down)
            .type(QStringLiteral("txtIn"), QStringLiteral("10"))
            .type(QStringLiteral("txtIn"), QStringLiteral("1/2/2020"))
            .type(QStringLiteral("txtIn"), QString::fromLatin1(r.typed))
            .enter(QStringLiteral("txtIn"));
        clickRow(1);
        ASSERT_TRUE(script.done());
        EXPECT_EQ(state.card.line[1].amount, r.stored);
        EXPECT_EQ(cell(1, 4), QString::fromLatin1(r.average));
        // Clearing cardChanged makes close() skip the save question. processEvents lets the close
        // finish before the next row opens a new file.
        editor->setOnClosed({});
        state.card.cardChanged = false;
        editor->close();
        QApplication::processEvents();
    }
}

TEST_F(CardEditor, CarryOverIsOfferedOnlyWhereLineOneMayHoldIt)
{
    openFile(FileBuilder::format3().card({"C", 10, -9}, {carryOver(-20, "old"), purchase(10, 1, 2, 2020, -70)}));
    openCard(19);
    KeyScript script(editor);
    script.esc(QStringLiteral("combipsdc")).esc(QStringLiteral("combipsdc")).esc(QStringLiteral("combipsdc"));
    clickRow(3); // a new line
    clickRow(2); // line 2
    clickRow(1); // the carry-over itself
    ASSERT_TRUE(script.done());
    EXPECT_EQ(script.seen()[0], QStringLiteral("*Purchase|Sale|Dividend/Fee|- CANCEL -"));
    EXPECT_EQ(script.seen()[1], QStringLiteral("*Purchase|Sale|Dividend/Fee|- CANCEL -"));
    EXPECT_EQ(script.seen()[2], QStringLiteral("Purchase|Sale|Dividend/Fee|*Carry-over|- CANCEL -"));
}

// Every input of the edit is answered with a changed value until the comment step, where Escape is
// pressed. Type, quantity, date and amount must all come back, not just the comment.
TEST_F(CardEditor, EscAtTheCommentStepRestoresTheWholeLine)
{
    const auto file = FileBuilder::format3().card({"E", 10, -10}, {purchase(10, 5, 6, 2020, -100, "keep")});
    openFile(file);
    openCard(19);
    // A copy of the line is taken before the edit, because line[1] is changed in place while the
    // inputs run.
    const CardLine before = state.card.line[1];
    KeyScript script(editor);
    script.choose(1)
        .type(QStringLiteral("txtIn"), QStringLiteral("3"))
        .type(QStringLiteral("txtIn"), QStringLiteral("7/7/2021"))
        .type(QStringLiteral("txtIn"), QStringLiteral("999"))
        .esc(QStringLiteral("txtIn"));
    clickRow(1);
    ASSERT_TRUE(script.done());
    const CardLine& after = state.card.line[1];
    EXPECT_EQ(after.type, before.type);
    EXPECT_EQ(after.qty, before.qty);
    EXPECT_EQ(after.day, before.day);
    EXPECT_EQ(after.amount, before.amount);
    EXPECT_EQ(after.comment, before.comment);
    EXPECT_FALSE(state.card.cardChanged);
    EXPECT_EQ(cell(1, 1), QStringLiteral("Purchase"));
    // purchase(…, 5, 6, 2020, …) is shown as 6/5/2020: the date columns read month/day/year.
    EXPECT_EQ(cell(1, 3), QStringLiteral("6/5/2020"));
}

// Cancel is no text: a comment or a title that reads "ESC" is kept like any other.
TEST_F(CardEditor, TypedTextThatReadsLikeCancelIsKept)
{
    // Both a title and a comment are tried, because they are typed in different inputs: txtT after
    // mnuKt, and txtIn at a new line's last step.
    const struct {
        const char* name;
        bool title; // the title, else a new line's comment
        const char* typed;
    } rows[] = {
        {"comment ESC", false, "ESC"},
        {"comment esc", false, "esc"},
        {"title ESC", true, "ESC"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        openFile(FileBuilder::format3().card({"Plain", 10, -10}, {purchase(10, 1, 2, 2020, -100)}));
        openCard(19);
        const QString typed = QString::fromLatin1(r.typed);
        KeyScript script(editor);
        if (r.title) {
            script.then(QStringLiteral("txtT"), [&](QWidget* w) {
                // The title input opens holding the current title, so it is emptied before typing,
                // or the text would be appended.
                static_cast<QLineEdit*>(w)->clear();
                QTest::keyClicks(w, typed);
                QTest::keyClick(w, Qt::Key_Return);
            });
            action("mnuKt")->trigger();
        } else {
            script.enter(QStringLiteral("combipsdc"))
                .type(QStringLiteral("txtIn"), QStringLiteral("5"))
                .type(QStringLiteral("txtIn"), QStringLiteral("3/4/2021"))
                .type(QStringLiteral("txtIn"), QStringLiteral("50"))
                .type(QStringLiteral("txtIn"), typed);
            // The card has one line, so row 2 is the first empty row and starts a new line.
            clickRow(2);
        }
        ASSERT_TRUE(script.done());
        EXPECT_TRUE(state.card.cardChanged);
        if (r.title) {
            // Compared trimmed, as titles read back from the file are compared elsewhere in this
            // file.
            EXPECT_EQ(state.card.cardTitle.trimmed(), typed);
        } else {
            ASSERT_EQ(state.card.zend, 2);
            EXPECT_EQ(state.card.line[2].comment, typed);
            // Column 6 is the comment column; the text must be shown exactly as typed.
            EXPECT_EQ(cell(2, 6), typed);
        }
        // Same cleanup as in the sign test: no callback, no save question, and the close is
        // finished before the next row.
        editor->setOnClosed({});
        state.card.cardChanged = false;
        editor->close();
        QApplication::processEvents();
    }
}

// The grid, the totals and the print-out are laid out for one size: the window cannot be resized.
TEST_F(CardEditor, TheWindowKeepsTheSizeItsContentsAreLaidOutFor)
{
    openFile(FileBuilder::format3().card({"Fixed", 10, -10}, buys(1)));
    openCard(19);
    const QSize shown = editor->size();
    // Equal minimum and maximum sizes are what keep the window from being resized. The resize
    // below checks that the size really holds.
    EXPECT_EQ(editor->minimumSize(), editor->maximumSize());
    editor->resize(shown + QSize(300, 200));
    QApplication::processEvents();
    EXPECT_EQ(editor->size(), shown);
}

TEST_F(CardEditor, ADateEditResortsTheLines)
{
    // Lines: the carry-over, then purchases on 1/1/2020 and 1/1/2021. Row 3, the 2021 purchase, is
    // moved to 6/1/2019, which is before every other dated line.
    openFile(FileBuilder::format3().card({"S", 20, -10},
        {carryOver(-5), purchase(10, 1, 1, 2020, -100), purchase(10, 1, 1, 2021, -100)}));
    openCard(19);
    KeyScript script(editor);
    script.enter(QStringLiteral("combipsdc"))
        .enter(QStringLiteral("txtIn"))
        .type(QStringLiteral("txtIn"), QStringLiteral("6/1/2019"))
        .enter(QStringLiteral("txtIn"))
        .enter(QStringLiteral("txtIn"));
    clickRow(3);
    ASSERT_TRUE(script.done());
    // The carry-over stays on row 1 even though the edited line now has the earliest date. Only
    // the dated lines are reordered: 6/1/2019 on row 2, then 1/1/2020 on row 3.
    EXPECT_EQ(cell(1, 1), QStringLiteral("Carry-over"));
    EXPECT_EQ(cell(2, 3), QStringLiteral("6/1/2019"));
    EXPECT_EQ(cell(3, 3), QStringLiteral("1/1/2020"));
    EXPECT_EQ(label("lblsz")->text(), QStringLiteral("1*"));
}

TEST_F(CardEditor, TheGridGrowsInBlocksOfEighteenAndAFullCardTakesNoMoreLines)
{
    // Worked sizes in blocks of 18 rows plus one header row. 17 lines plus one empty row fit in 18
    // rows, so 19. 18 lines need a 19th row, so 36 + 1 = 37. 89 lines plus one empty row fill 90
    // rows, so 91. 90 lines get no empty row, so they also show 91.
    const struct {
        int lines;
        int gridRows; // with the header row
    } rows[] = {{17, 19}, {18, 37}, {89, 91}, {90, 91}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.lines);
        // The card's quantity is 10 per line, matching what buys() writes.
        openFile(FileBuilder::format3().card({"G", 10.0f * float(r.lines), -10}, buys(r.lines)));
        openCard(19);
        EXPECT_EQ(grid()->rowCount() + 1, r.gridRows);
        // mnuZa stays enabled only below 90 lines, the most a card takes.
        EXPECT_EQ(action("mnuZa")->isEnabled(), r.lines < 90);
        if (r.lines == 90) {
            // A click below the last line neither adds nor edits.
            QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                grid()->visualItemRect(grid()->item(89, 1)).center() + QPoint(0, grid()->rowHeight(0)));
            EXPECT_EQ(state.card.zend, 90);
        }
        editor->setOnClosed({});
        editor->close();
        QApplication::processEvents();
    }
}

TEST_F(CardEditor, CombinePairsAreListedInLoopOrderAndReadBackFromTheCaption)
{
    openFile(FileBuilder::format3().card({"P", 0, 0},
        {purchase(1, 1, 1, 2020, -10), sale(2, 1, 2, 2020, 20), purchase(3, 1, 3, 2020, -30),
            sale(4, 1, 4, 2020, 40)}));
    openCard(19);
    QStringList captions;
    for (QAction* a : menu("mnuZvh")->actions())
        captions << a->text();
    EXPECT_EQ(captions,
        (QStringList {QStringLiteral(" 1 with  2"), QStringLiteral(" 1 with  4"), QStringLiteral(" 3 with  4")}));
    // Purchase 1 against the larger sale 4: the rest of the sale stays, the result goes to a new
    // carry-over line at the top.
    menu("mnuZvh")->actions()[1]->trigger();
    ASSERT_EQ(state.card.zend, 4);
    EXPECT_EQ(cell(1, 1), QStringLiteral("Carry-over"));
    EXPECT_EQ(cell(4, 1), QStringLiteral("Sale"));
    EXPECT_EQ(cell(4, 2), QStringLiteral("3"));
    EXPECT_TRUE(state.card.cardChanged);
    EXPECT_EQ(label("lblsz")->text(), QStringLiteral("1*"));
}

TEST_F(CardEditor, YieldProposesTheDayAfterTheLastLineAndTheQuoteInGreen)
{
    openFile(FileBuilder::format3().card({"Quoted Co", 10, -10}, {purchase(10, 31, 3, 2026, -100)}));
    // Today is pinned so the date proposal does not depend on when the code runs.
    state.today = [] { return QDate(2026, 4, 1); };
    QFile quotes(quotesFileName(pf));
    ASSERT_TRUE(quotes.open(QIODevice::WriteOnly));
    // Two lines are written before the quote line, so the quote for "Quoted Co" sits on the third
    // line. Lines end with CR LF.
    quotes.write("header\r\nruler\r\n" + formatQuotesLine(QStringLiteral("Quoted Co"), 12.5, 2, {}) + "\r\n");
    quotes.close();
    openCard(19);
    QColor priceColour;
    KeyScript script(editor);
    // The first input takes the proposed date as it is. The second records its background colour
    // before accepting the proposed price.
    script.enter(QStringLiteral("txtIn")).then(QStringLiteral("txtIn"), [&](QWidget* w) {
        priceColour = w->palette().color(QPalette::Base);
        QTest::keyClick(w, Qt::Key_Return);
    });
    action("mnuRb")->trigger();
    ASSERT_TRUE(script.done());
    // With the last line on 3/31/2026 and today pinned to 4/1/2026, the proposed date expected
    // here is 4/2/2026.
    EXPECT_EQ(script.seen()[0], QStringLiteral("4/2/2026"));
    EXPECT_EQ(script.seen()[1], QStringLiteral("25"));
    // Pure green background marks a price proposal coming from the quotes file; the next test
    // checks yellow when no quote is found.
    EXPECT_EQ(priceColour, QColor(0, 255, 0));
    EXPECT_EQ(label("lblS10")->text(), QStringLiteral("BALANCE with sale on"));
    EXPECT_EQ(label("lblS11")->text(), QStringLiteral("4/2/2026"));
    EXPECT_EQ(label("lblS13")->text(), QStringLiteral("25.000"));
    // Worked balance: 10 shares sold at 25 bring 250, and the purchase cost 100, so 250 − 100 =
    // $150.00.
    EXPECT_EQ(label("lblS15")->text(), QStringLiteral("$150.00"));
}

TEST_F(CardEditor, WithoutAQuoteTheYieldProposesTheAveragePriceOnYellow)
{
    openFile(FileBuilder::format3().card({"Unquoted", 10, -10}, {purchase(10, 1, 3, 2026, -100)}));
    openCard(19);
    QColor colour;
    KeyScript script(editor);
    script.enter(QStringLiteral("txtIn")).then(QStringLiteral("txtIn"), [&](QWidget* w) {
        colour = w->palette().color(QPalette::Base);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    action("mnuRb")->trigger();
    ASSERT_TRUE(script.done());
    // No quote for "Unquoted", so the proposal is the average price: 100 paid / 10 shares = 10.00.
    EXPECT_EQ(script.seen()[1], QStringLiteral("10.00"));
    EXPECT_EQ(colour, gui::Yellow);
    // Escape at the price input leaves the card with no sale date, and the balance caption stays
    // empty.
    EXPECT_FALSE(state.card.hasSaleDate());
    EXPECT_TRUE(label("lblS10")->text().isEmpty());
}

TEST_F(CardEditor, ClosingAsksOnlyForAChangedCardAndCancelKeepsEverything)
{
    const auto file = FileBuilder::format3().card({"K", 10, -10}, {purchase(10, 1, 1, 2020, -100)});
    openFile(file);
    const QByteArray before = fileBytes();

    // Unchanged: closes without a question, the caller comes back.
    caller.hide();
    openCard(19);
    EXPECT_FALSE(caller.isVisible());
    // Escape on the grid closes an unchanged card with no question, and the editor pointer reads
    // null afterwards.
    QTest::keyClick(grid(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(editor.isNull());
    EXPECT_TRUE(caller.isVisible());

    // Changed, then Cancel: still open, nothing written.
    openCard(19);
    // The first mnuZlh action takes the card's only line away, which marks the card changed.
    menu("mnuZlh")->actions()[0]->trigger();
    ASSERT_TRUE(state.card.cardChanged);
    KeyScript cancel(editor);
    // cmdAbb on the frmSpAb question cancels the close: closeCard returns false and the file bytes
    // are left untouched.
    cancel.then(QStringLiteral("frmSpAb"), [](QWidget* w) { w->findChild<QWidget*>(QStringLiteral("cmdAbb"))->setFocus(); QTest::mouseClick(w->findChild<QWidget*>(QStringLiteral("cmdAbb")), Qt::LeftButton); });
    EXPECT_FALSE(editor->closeCard());
    EXPECT_FALSE(editor.isNull());
    EXPECT_EQ(fileBytes(), before);
    EXPECT_TRUE(state.card.cardChanged);

    // Yes: saved, closed.
    KeyScript yes(editor);
    // cmdJa saves and closes. Reading the card at record 19 again shows the saved card with no
    // lines.
    yes.then(QStringLiteral("frmSpAb"), [](QWidget* w) { QTest::mouseClick(w->findChild<QWidget*>(QStringLiteral("cmdJa")), Qt::LeftButton); });
    EXPECT_TRUE(editor->closeCard());
    QApplication::processEvents();
    EXPECT_TRUE(editor.isNull());
    EXPECT_NE(fileBytes(), before);
    // cardStart is set by hand because the editor is gone, and readCard reads the card that starts
    // at that record.
    state.card.cardStart = 19;
    readCard(state);
    EXPECT_EQ(state.card.zend, 0);
}

TEST_F(CardEditor, TheCloseBoxActsAsCloseCard)
{
    // cmdAbb keeps the window open, and cmdNein closes it without saving. In both cases the file
    // bytes stay as before.
    const struct {
        const char* button;
        bool closes;
    } rows[] = {{"cmdAbb", false}, {"cmdNein", true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.button);
        openFile(FileBuilder::format3().card({"Box", 10, -10}, {purchase(10, 1, 1, 2020, -100)}));
        const QByteArray before = fileBytes();
        openCard(19);
        menu("mnuZlh")->actions()[0]->trigger();
        caller.hide();
        KeyScript script(editor);
        const QString button = QString::fromLatin1(r.button);
        script.then(QStringLiteral("frmSpAb"),
            [button](QWidget* w) { QTest::mouseClick(w->findChild<QWidget*>(button), Qt::LeftButton); });
        editor->close();
        QApplication::processEvents();
        ASSERT_TRUE(script.done());
        // Either outcome counts as closed: the window deleted or merely hidden.
        EXPECT_EQ(editor.isNull() || !editor->isVisible(), r.closes);
        EXPECT_EQ(caller.isVisible(), r.closes);
        EXPECT_EQ(fileBytes(), before);
        // A window still open after cmdAbb is closed here, with cardChanged cleared so no question
        // comes.
        if (editor) {
            state.card.cardChanged = false;
            editor->close();
            QApplication::processEvents();
        }
    }
}

TEST_F(CardEditor, ANeverSavedCardCannotBeDeletedAndShowsSegmentZero)
{
    openFile(FileBuilder::format3());
    openNew(QStringLiteral("A&B"));
    // mnuKlh stays disabled because the card has no place in the file yet.
    EXPECT_FALSE(menu("mnuKlh")->isEnabled());
    EXPECT_EQ(label("lblsz")->text(), QStringLiteral("0*"));
    // The ampersand is shown as it is, not as an access key.
    EXPECT_EQ(label("lblT")->text(), QStringLiteral("A&B"));
    // Plain text format is what keeps "&" from being read as an access-key marker.
    EXPECT_EQ(label("lblT")->textFormat(), Qt::PlainText);
    // Here "&" in the action text is meant as the access key, and "ESC," is part of the caption.
    EXPECT_EQ(action("mnuKs")->text(), QStringLiteral("Clo&se Card ...       ESC,"));
}

TEST_F(CardEditor, WhileAnInputWaitsNoSecondOperationStarts)
{
    openFile(FileBuilder::format3().card({"W", 20, -10}, buys(2)));
    openCard(19);
    bool menusOff = false, stayedOpen = false;
    int asked = 0;
    KeyScript script(editor);
    // Everything runs while the type list is open, before its answer.
    script.then(QStringLiteral("combipsdc"), [&](QWidget* list) {
        menusOff = !menu("mnuKb")->menuAction()->isEnabled() && !menu("mnuCl")->menuAction()->isEnabled();
        // A second click on the grid, ESC on the grid and the close box change nothing.
        clickRow(2);
        QTest::keyClick(grid(), Qt::Key_Escape);
        // A QCloseEvent starts out accepted, so isAccepted() being false afterwards means the
        // window ignored the close.
        QCloseEvent close;
        QApplication::sendEvent(editor, &close);
        stayedOpen = !close.isAccepted();
        // Only the close event may bring up a dialog. The second click and the Escape on the grid
        // must ask nothing, so exactly one dialog is expected.
        asked = int(dialogs.shown.size());
        // Escape on the list ends the waiting input, after which the menus must be enabled again.
        QTest::keyClick(list, Qt::Key_Escape);
    });
    clickRow(1);
    ASSERT_TRUE(script.done());
    EXPECT_TRUE(menusOff);
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(asked, 1);
    EXPECT_EQ(dialogs.shown[0].text,
        QStringLiteral("Please finish or cancel current text inputs before before closing card. You can cancel "
                       "text inputs at any time using the 'ESC' key."));
    EXPECT_FALSE(editor.isNull());
    EXPECT_TRUE(menu("mnuKb")->menuAction()->isEnabled());
}

TEST_F(CardEditor, TheTitleIsEditedUnderItsRuler)
{
    openFile(FileBuilder::format3().card({"Old Title", 10, -10}, buys(1)));
    openCard(19);
    QString ruler;
    KeyScript script(editor);
    script.then(QStringLiteral("txtT"), [&](QWidget* w) {
        // The ruler is read only while the title input is open, and only if it is visible then.
        ruler = label("lblruler")->isVisible() ? label("lblruler")->text() : QString();
        auto* e = static_cast<QLineEdit*>(w);
        e->clear();
        QTest::keyClicks(w, QStringLiteral("A very long new title that is cut"));
        QTest::keyClick(w, Qt::Key_Return);
    });
    action("mnuKt")->trigger();
    ASSERT_TRUE(script.done());
    EXPECT_EQ(script.seen()[0], QStringLiteral("Old Title"));
    // The ruler runs to 26 with a closing "_". The typed title is kept to its first 26 characters,
    // "A very long new title that", and the ruler is hidden again afterwards.
    EXPECT_EQ(ruler, QStringLiteral("1---5----10---15---20---25_"));
    EXPECT_EQ(state.card.cardTitle, QStringLiteral("A very long new title that"));
    EXPECT_TRUE(state.card.cardChanged);
    EXPECT_FALSE(label("lblruler")->isVisible());
}

TEST_F(CardEditor, ACardOfTheOlderFormatHasNoCommentColumnAndShowsItsWideLayout)
{
    // A format2 file with the wide layout. Its first card starts at record 7, not 19.
    openFile(FileBuilder::format2().card({"Old", 1.5f, -10}, {purchase(1.5f, 1, 2, 2003, -15)}, Layout::Wide));
    openCard(7);
    EXPECT_FALSE(action("mnuscmmt")->isEnabled());
    EXPECT_FALSE(editor->commentColumnShown());
    // Six columns: the grid has no comment column in this format.
    EXPECT_EQ(grid()->columnCount(), 6);
    EXPECT_EQ(label("lblsz")->text(), QStringLiteral("1."));
    // A line edit asks no comment in this format.
    KeyScript script(editor);
    // Only four steps, type to amount. A fifth, comment step would be left unused, and done()
    // would fail.
    script.enter(QStringLiteral("combipsdc"))
        .enter(QStringLiteral("txtIn"))
        .enter(QStringLiteral("txtIn"))
        .type(QStringLiteral("txtIn"), QStringLiteral("20"));
    clickRow(1);
    ASSERT_TRUE(script.done());
    // 20 typed for a purchase is stored as -20.
    EXPECT_EQ(state.card.line[1].amount, -20.0f);
    EXPECT_FALSE(editor->commentColumnShown());
}

TEST_F(CardEditor, ASaveThatFailsKeepsTheCardOpenWithEverythingTyped)
{
    openFile(FileBuilder::format3().card({"Kept", 10, -10}, {purchase(10, 1, 1, 2020, -100)}));
    const QByteArray before = fileBytes();
    openCard(19);
    menu("mnuZlh")->actions()[0]->trigger();
    // Another program is writing the file: the save cannot go through.
    state.lockWaitMs = 0;
    const int other = ::open(QFile::encodeName(pf).constData(), O_RDONLY);
    // An exclusive flock on a separate descriptor of the portfolio file stands for another program
    // writing it. It is taken before closeCard and released only after it.
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    KeyScript yes(editor);
    yes.then(QStringLiteral("frmSpAb"),
        [](QWidget* w) { QTest::mouseClick(w->findChild<QWidget*>(QStringLiteral("cmdJa")), Qt::LeftButton); });
    // Queued for the second dialog, the offer of a copy. The first dialog, the error message,
    // needs no queued answer.
    dialogs.queue(Answer::No); // no copy under another name
    EXPECT_FALSE(editor->closeCard());
    ::close(other);
    EXPECT_FALSE(editor.isNull());
    EXPECT_TRUE(state.card.cardChanged);
    // zend 0 shows the deleted line is still gone in memory: the failed save lost nothing typed.
    EXPECT_EQ(state.card.zend, 0);
    EXPECT_EQ(fileBytes(), before);
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_TRUE(dialogs.shown[0].text.startsWith(QStringLiteral("Sub_speichern:  Error 70")));
    EXPECT_TRUE(dialogs.shown[1].question);
    // After the failed close the menus are usable again.
    EXPECT_TRUE(menu("mnuKb")->menuAction()->isEnabled());
}

// A portfolio that may not be written says so in the caption; a save there fails without ending
// the program, and the card can go into a copy of the portfolio under another name.
TEST_F(CardEditor, AReadOnlyPortfolioSaysSoAndItsCardCanBeSavedInACopy)
{
    const auto file = FileBuilder::format3().card({"Kept", 10, -10}, {purchase(10, 1, 1, 2020, -100)});
    ReadOnlyPlace place(path(QStringLiteral("locked")), QStringLiteral("p.nvx"), file.bytes());
    // Some environments cannot make a file read-only, and the test is skipped there rather than
    // failing.
    if (place.file().isEmpty())
        GTEST_SKIP() << "no read-only file can be made here";
    state.portfolio.filePath = place.file();
    // The portfolio is opened here directly, because openFile is not used for this path.
    valdatei(state, OpenMode::Open);
    ASSERT_TRUE(state.portfolio.isOpen());
    dialogs.clear();
    openCard(19);
    EXPECT_TRUE(editor->windowTitle().endsWith(QStringLiteral(" (read-only)")))
        << editor->windowTitle().toStdString();
    menu("mnuZlh")->actions()[0]->trigger();

    // Each attempt answers the save question with cmdJa. The dialogs queued before it answer what
    // the failed save brings up.
    const auto closeWithYes = [this] {
        KeyScript yes(editor);
        yes.then(QStringLiteral("frmSpAb"), [](QWidget* w) {
            QTest::mouseClick(w->findChild<QWidget*>(QStringLiteral("cmdJa")), Qt::LeftButton);
        });
        return editor->closeCard();
    };
    // The access error given up, the copy declined: still open, nothing lost.
    dialogs.queue(Answer::Cancel);
    dialogs.queue(Answer::No);
    EXPECT_FALSE(closeWithYes());
    ASSERT_FALSE(editor.isNull());
    // programEnds stays 0: the write error does not end the program.
    EXPECT_EQ(dialogs.programEnds, 0);
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("Error 70,  'Permission denied'")));
    EXPECT_EQ(dialogs.shown[1].text,
        QStringLiteral("The card was not saved in ") + place.file()
            + QStringLiteral(".\nSave it in a copy of the portfolio under another name?"));
    EXPECT_TRUE(state.card.cardChanged);
    EXPECT_EQ(state.card.zend, 0);
    // The portfolio file stays open so that the copy can still be read from it.
    EXPECT_TRUE(state.file.isOpen()); // still there to be read and copied

    // The same again, the copy accepted: saved there, the card closes, the copy is the portfolio now.
    const QString copy = path(QStringLiteral("copy.nvx"));
    dialogs.clear();
    dialogs.queue(Answer::Cancel);
    dialogs.queue(Answer::Yes);
    // The file dialog returns this path as the name of the copy.
    dialogs.files.push_back(copy);
    EXPECT_TRUE(closeWithYes());
    QApplication::processEvents();
    EXPECT_TRUE(editor.isNull());
    EXPECT_EQ(dialogs.programEnds, 0);
    EXPECT_EQ(dialogs.fileDialogTitles, QStringList {QStringLiteral("Save a Copy of the Portfolio")});
    EXPECT_EQ(state.portfolio.filePath, copy);
    QFile original(place.file());
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // The read-only original keeps its first bytes; the change went only into the copy.
    EXPECT_EQ(original.readAll(), file.bytes());
    EXPECT_TRUE(QFileInfo(copy).isWritable());
    // Reading record 19 of what is now the portfolio, the copy, shows the saved card: title kept,
    // no lines.
    state.card.cardStart = 19;
    readCard(state);
    EXPECT_EQ(state.card.cardTitle.trimmed(), QStringLiteral("Kept"));
    EXPECT_EQ(state.card.zend, 0);
}

TEST_F(CardEditor, CopyAndPasteGoThroughTheClipboard)
{
    openFile(FileBuilder::format3().card({"Copied", 10, -10}, buys(1)));
    openCard(19);
    // mnuClc copies the card as text, starting with its title.
    action("mnuClc")->trigger();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Copied")));

    // Incompatible text: the message, and the lines before the fault on a new card.
    QGuiApplication::clipboard()->setText(QStringLiteral("Pasted\r\nPurchase\t5\t1/2/2020\t\t-50\r\nBogus\t1\r\n"));
    dialogs.queue(Answer::Ok);
    // The paste action is enabled when its menu is about to show, so the signal is emitted by hand
    // before mnuClp is triggered.
    Q_EMIT menu("mnuCl")->aboutToShow(); // opening the menu looks at the clipboard
    ASSERT_TRUE(action("mnuClp")->isEnabled());
    action("mnuClp")->trigger();
    ASSERT_GE(dialogs.shown.size(), 2);
    EXPECT_TRUE(dialogs.shown.last().text.contains(QStringLiteral("card line/near byte position 2/ ")))
        << dialogs.shown.last().text.toStdString();
    // cardStart 0 and "0*" show the pasted card is new and never saved: one line, title "Pasted".
    EXPECT_EQ(state.card.cardStart, 0);
    EXPECT_EQ(state.card.zend, 1);
    EXPECT_EQ(label("lblT")->text().trimmed(), QStringLiteral("Pasted"));
    EXPECT_EQ(label("lblsz")->text(), QStringLiteral("0*"));
}

// Another program shortens the file while the card is open, so that the card moves: the save
// writes nothing over the card now at its old place, and the person chooses what happens.
TEST_F(CardEditor, ACardMovedByAnotherProgramIsNeverSavedOverAnotherCard)
{
    const struct {
        const char* name;
        Answer answer;
        bool closes;
    } rows[] = {{"back to the card", Answer::Cancel, false}, {"read it again", Answer::No, false},
        {"save as a new card", Answer::Yes, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A, a free segment, B, C: C is at record 76 and moves to 57 when the file is shortened.
        openFile(FileBuilder::format3()
                     .card({"A", 1, -10}, {purchase(1, 1, 1, 2020, -10)})
                     .freeSegment()
                     .card({"B", 2, -10}, {purchase(2, 1, 1, 2020, -20)})
                     .card({"C", 3, -10}, {purchase(3, 1, 1, 2020, -30), purchase(4, 2, 1, 2020, -40)}));
        openCard(76);
        // This change makes the close ask the save question, so the save runs while the card is at
        // its old place.
        menu("mnuZlh")->actions()[0]->trigger(); // the first line goes
        ASSERT_TRUE(state.card.cardChanged);
        {
            // Meanwhile, another program shortens the file.
            ScriptedDialogs d;
            AppState other(d, usLocale());
            other.portfolio.filePath = pf;
            valdatei(other, OpenMode::Open);
            ASSERT_TRUE(packfile(other));
            closePortfolio(other);
        }
        // The bytes after packing are what must stay on disk when the save does not go through.
        const QByteArray packed = fileBytes();
        dialogs.queue(row.answer);
        KeyScript yes(editor);
        yes.then(QStringLiteral("frmSpAb"),
            [](QWidget* w) { QTest::mouseClick(w->findChild<QWidget*>(QStringLiteral("cmdJa")), Qt::LeftButton); });
        // Escape on the grid starts the close: cmdJa answers the save question, and the queued
        // answer answers the "moved" message.
        QTest::keyClick(grid(), Qt::Key_Escape);
        QApplication::processEvents();
        ASSERT_TRUE(yes.done());
        ASSERT_FALSE(dialogs.shown.isEmpty());
        EXPECT_TRUE(dialogs.shown.last().text.contains(QStringLiteral("was changed, moved or deleted")));
        EXPECT_EQ(editor.isNull() || !editor->isVisible(), row.closes);
        if (!row.closes) {
            EXPECT_EQ(fileBytes(), packed);
            if (row.answer == Answer::No) {
                // The card as the file holds it now, at its new place, with both lines.
                EXPECT_EQ(state.card.cardStart, 57);
                EXPECT_EQ(state.card.zend, 2);
                EXPECT_FALSE(state.card.cardChanged);
            } else {
                // After Cancel the card still has the one line left by the deletion, and it stays
                // marked changed.
                EXPECT_EQ(state.card.zend, 1); // everything typed is still there
                EXPECT_TRUE(state.card.cardChanged);
            }
            // Cleared so closing this row's window asks nothing.
            state.card.cardChanged = false;
            editor->close();
            QApplication::processEvents();
        } else {
            // A and B as they were, C as the other program left it, and the edited card new.
            QStringList cards;
            // Each card is read in file order, and its line count is taken before title and count
            // are joined, e.g. "C2".
            walkCards(state, [&] {
                readCard(state);
                countLines(state);
                cards << state.card.cardTitle.trimmed() + QString::number(state.card.zend);
            });
            // C keeps its two lines where the packing left it, and the edited C with one line is
            // added after it as a new card.
            EXPECT_EQ(cards, (QStringList {QStringLiteral("A1"), QStringLiteral("B1"), QStringLiteral("C2"),
                                 QStringLiteral("C1")}));
        }
        // The portfolio is closed and the dialog log emptied so the next row starts from a fresh
        // file.
        closePortfolio(state);
        dialogs.clear();
    }
}

} // namespace
} // namespace nuvex::test
