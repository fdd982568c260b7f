// The prices window driven with real keys, clicks and the clipboard: typing, Enter to the next
// row, pasting a column, refusals, the question on close, and a save that writes the file as the
// quotes run's writer does.
#include "../card/CardEditorFixture.h"

#include "core/quotes/QuotesFile.h"
#include "core/quotes/QuotesRun.h"
#include "gui/quotes/PriceTable.h"
#include "gui/quotes/PricesWindow.h"
#include "gui/quotes/frmGesT.h"

#include <QClipboard>
#include <QPushButton>

namespace nuvex::test {
namespace {

// Fixture shared by the English and German prices tests: before each test it opens a four-card
// portfolio and writes a quotes file, so each test starts from the same table and file.
class PricesWindowBase : public CardEditorFixture {
protected:
    PricesWindowBase()
    {
        // The file opener is replaced by one that reports success and opens nothing, so a run
        // never starts an editor; the destructor clears it so later fixtures get the default
        // again.
        gui::frmGesT::setFileOpener([](const QString&) { return true; });
        // Sold Out holds 0 shares after its sale, so the table gets no row for it; the other three
        // cards are expected as rows sorted by title: Nordwerk AG, Ostbahn, Zeta.
        openFile(FileBuilder::format3()
                     .card({"Zeta", 1, -10}, {purchase(1, 1, 3, 2022, -10)})
                     .card({"Nordwerk AG", 10, -40}, {purchase(10, 1, 2, 2021, -400)})
                     .card({"Sold Out", 0, 5}, {purchase(1, 1, 1, 2020, -10), sale(1, 1, 2, 2020, 15)})
                     .card({"Ostbahn", 5, -20}, {purchase(5, 1, 3, 2022, -100)}));
        // Ostbahn's line gives its last price 20 and a second figure 1.5 that a save keeps beside
        // the new price; Obsolete matches no card and is named in the unmatched label.
        writeQuotes("***Temporary Nuvex file\r\n"
                    "Ostbahn                            20        1.5\r\n"
                    "Obsolete                            1\r\n");
    }
    ~PricesWindowBase() override
    {
        gui::frmGesT::setFileOpener({});
        // The windows may already have closed themselves after a save; the QPointer is then null
        // and nothing is deleted twice.
        if (quotesWindow)
            delete quotesWindow.data();
    }

    // Truncate makes shorter contents replace the whole file. ASSERT_TRUE inside a void helper
    // returns from the helper only, not from the test.
    void writeQuotes(const QByteArray& bytes) const
    {
        QFile f(quotesFileName(state));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // An absent or unreadable file reads as empty bytes, so comparisons still run instead of
    // failing inside the helper.
    QByteArray quotesBytes() const
    {
        QFile f(quotesFileName(state));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The quotes window, then its prices button.
    gui::PricesWindow* openPrices()
    {
        // The closed callback counts into returned; a save that closes both windows must call it
        // exactly once.
        quotesWindow = gui::frmGesT::open(state, &caller, [this] { ++returned; });
        QApplication::processEvents();
        // The prices window is a child of the quotes window and exists only once the click's
        // events have been processed.
        QTest::mouseClick(quotesWindow->findChild<QPushButton*>(QStringLiteral("cmdPrices")), Qt::LeftButton);
        QApplication::processEvents();
        window = quotesWindow->findChild<gui::PricesWindow*>();
        EXPECT_NE(window, nullptr);
        // Activating the window and focusing the table is needed because type() and key() send to
        // whatever widget holds the focus.
        if (window) {
            window->activateWindow();
            table()->setFocus();
        }
        return window;
    }
    gui::PriceTable* table() const { return window->table(); }
    QString cell(int row, int column) const { return table()->item(row, column)->text(); }
    template <typename T = QWidget> T* child(const char* name) const
    {
        return window->findChild<T*>(QLatin1String(name));
    }
    // Each key to the widget that has the focus as it arrives: the first opens the cell's editor.
    void type(const QString& text)
    {
        for (const QChar c : text) {
            // One character at a time, with events processed between, because the first key opens
            // the cell's editor and the following keys must reach that editor, not the table.
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
            QApplication::processEvents();
        }
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, m);
        QApplication::processEvents();
    }
    void clickSave()
    {
        QTest::mouseClick(child<QPushButton>("cmdPricesSave"), Qt::LeftButton);
        QApplication::processEvents();
    }

    QPointer<gui::frmGesT> quotesWindow;
    QPointer<gui::PricesWindow> window;
    // Number of times the quotes window's closed callback ran.
    int returned = 0;
};

// Empty subclass that only gives the English tests their name; the GUI class is always written as
// gui::PricesWindow so the two are not confused.
class PricesWindow : public PricesWindowBase { };

TEST_F(PricesWindow, OneRowPerHeldCardWithItsLastPrice)
{
    ASSERT_TRUE(openPrices());
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(table()->rowCount(), 3);
    const QStringList titles = {cell(0, 0), cell(1, 0), cell(2, 0)};
    EXPECT_EQ(titles,
        QStringList({QStringLiteral("Nordwerk AG"), QStringLiteral("Ostbahn"), QStringLiteral("Zeta")}));
    // Column 1 is the last price from the quotes file: Nordwerk AG has no line there, so its cell
    // is empty, while Ostbahn shows 20.
    EXPECT_EQ(cell(0, 1), QString());
    EXPECT_EQ(cell(1, 1), QStringLiteral("20"));
    EXPECT_EQ(table()->currentRow(), 0);
    // The focus starts in the first row's new-price column, so typing enters Nordwerk AG's price
    // at once.
    EXPECT_EQ(table()->currentColumn(), int(gui::PriceTable::NewColumn));
    EXPECT_TRUE(child<QLabel>("lblPricesUnmatched")->isVisibleTo(window));
    EXPECT_TRUE(child<QLabel>("lblPricesUnmatched")->text().contains(QStringLiteral("\"Obsolete\"")));
    EXPECT_FALSE(child<QLabel>("lblPricesProblem")->isVisibleTo(window));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Nuvex-Today's Prices - ") + pf);
}

// Typed with Enter to the next row, a column pasted from the clipboard, a click on a title and
// typing: Save writes what the writer gives for those lines, and both windows close.
TEST_F(PricesWindow, TypedAndPastedPricesAreSavedAsTheWriterWritesThem)
{
    ASSERT_TRUE(openPrices());
    type(QStringLiteral("45.3"));
    key(Qt::Key_Return);
    EXPECT_EQ(cell(0, 2), QStringLiteral("45.3"));
    EXPECT_EQ(table()->currentRow(), 1);

    // Pasted from row 1, the two lines fill rows 1 and 2; the trailing line break adds no third
    // line, and the current row ends on the last row filled.
    QApplication::clipboard()->setText(QStringLiteral("12.5\r\n7\r\n"));
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(cell(1, 2), QStringLiteral("12.5"));
    EXPECT_EQ(cell(2, 2), QStringLiteral("7"));
    EXPECT_EQ(table()->currentRow(), 2);
    QApplication::clipboard()->clear();
    // An empty clipboard pastes nothing and, as the final check on dialogs shows, raises no
    // message.
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(cell(2, 2), QStringLiteral("7"));

    // The mouse: a click on the first title, then typing replaces its new price.
    QTest::mouseClick(
        table()->viewport(), Qt::LeftButton, {}, table()->visualItemRect(table()->item(0, 0)).center());
    type(QStringLiteral("46"));
    key(Qt::Key_Enter);
    EXPECT_EQ(cell(0, 2), QStringLiteral("46"));

    clickSave();
    EXPECT_FALSE(window);
    EXPECT_FALSE(quotesWindow);
    EXPECT_TRUE(caller.isVisible());
    EXPECT_EQ(returned, 1);
    // The whole file must equal what the writer gives for these three lines: the third figure is 1
    // for titles without an old line and Ostbahn's 1.5 kept from the file, and the Obsolete line
    // is not written.
    const std::vector<QuotesEntry> expected = {
        {QStringLiteral("Nordwerk AG").leftJustified(26), 46, 1, {}},
        {QStringLiteral("Ostbahn").leftJustified(26), 12.5, 1.5, {}},
        {QStringLiteral("Zeta").leftJustified(26), 7, 1, {}},
    };
    EXPECT_EQ(quotesBytes(), quotesFileText(state, expected, false));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(PricesWindow, RefusedInputIsMarkedAndNotSaved)
{
    const QByteArray old = quotesBytes();
    ASSERT_TRUE(openPrices());
    type(QStringLiteral("4x"));
    key(Qt::Key_Return);
    // A refused cell is shaded pink, 255/192/192.
    EXPECT_EQ(table()->item(0, 2)->background().color(), QColor(255, 192, 192));
    auto* problem = child<QLabel>("lblPricesProblem");
    EXPECT_TRUE(problem->isVisibleTo(window));
    const QString says = QStringLiteral(
        "Row 1 (Nordwerk AG): \"4x\" is not a price: type digits with the decimal sign \".\", such as 12.5.");
    EXPECT_EQ(problem->text(), says);

    // A save with a refused cell shows the problem plus a hint, leaves the window open, goes back
    // to the refused row 0 and leaves the file unchanged.
    clickSave();
    EXPECT_TRUE(window);
    EXPECT_EQ(
        dialogs.texts(), QStringList {says + QStringLiteral("\nCorrect or clear it, then save again.")});
    EXPECT_EQ(table()->currentRow(), 0);
    EXPECT_EQ(quotesBytes(), old);

    // Pastes that do not fit are refused whole.
    dialogs.clear();
    // From row 0 only rows 0 to 2 remain, so four lines are refused and row 1 stays empty; the tab
    // in the second paste makes two columns, which is refused as well.
    QApplication::clipboard()->setText(QStringLiteral("1\n2\n3\n4\n"));
    key(Qt::Key_V, Qt::ControlModifier);
    QApplication::clipboard()->setText(QStringLiteral("Nordwerk AG\t45.3\n"));
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(dialogs.texts(),
        QStringList({QStringLiteral(
                         "The clipboard holds 4 lines, but only 3 rows follow from the current one: "
                         "nothing was pasted."),
            QStringLiteral("The clipboard holds more than one column: copy only the column of prices.")}));
    EXPECT_EQ(cell(1, 2), QString());

    // Delete clears the cell: nothing is refused any more.
    key(Qt::Key_Delete);
    EXPECT_EQ(cell(0, 2), QString());
    EXPECT_FALSE(problem->isVisibleTo(window));
}

TEST_F(PricesWindow, ClosingWithNewPricesAsks)
{
    const QByteArray old = quotesBytes();
    ASSERT_TRUE(openPrices());
    type(QStringLiteral("45.3"));
    key(Qt::Key_Return);

    // ESC, then Cancel in the question: back to the list, nothing lost.
    dialogs.queue(Answer::Cancel);
    key(Qt::Key_Escape);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral("The new prices have not been saved.")});
    EXPECT_EQ(cell(0, 2), QStringLiteral("45.3"));

    // The Cancel button, then Discard: the file stays as it was, the quotes window comes back.
    dialogs.queue(Answer::No);
    QTest::mouseClick(child<QPushButton>("cmdPricesCancel"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(window);
    EXPECT_EQ(quotesBytes(), old);
    ASSERT_TRUE(quotesWindow);
    EXPECT_TRUE(quotesWindow->isVisible());

    // Again, closed by its close box and saved from the question.
    ASSERT_TRUE(openPrices());
    type(QStringLiteral("45.3"));
    key(Qt::Key_Return);
    // Yes saves from the question, so both windows close just as after a click on Save.
    dialogs.queue(Answer::Yes);
    window->close();
    QApplication::processEvents();
    EXPECT_FALSE(window);
    EXPECT_FALSE(quotesWindow);
    EXPECT_TRUE(quotesBytes().contains("\r\nNordwerk AG                      45.3           \r\n"));

    // Nothing typed: closed without a question.
    dialogs.clear();
    ASSERT_TRUE(openPrices());
    key(Qt::Key_Escape);
    EXPECT_FALSE(window);
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

class GermanPricesWindow : public PricesWindowBase {
protected:
    GermanPricesWindow()
    {
        // German number formats make the comma the decimal sign; setLanguage(1) switches the texts
        // to German.
        state.formats = Formats(germanLocale());
        state.formats.setCurrencySymbol(QStringLiteral("EUR"));
        setLanguage(1);
    }
};

TEST_F(GermanPricesWindow, PricesTakeTheCommaAndTheTextsAreGerman)
{
    ASSERT_TRUE(openPrices());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Nuvex-Tageskurse - ") + pf);
    EXPECT_EQ(child<QPushButton>("cmdPricesSave")->text(), QStringLiteral("&Speichern"));
    EXPECT_TRUE(child<QLabel>("lblPricesHint")->text().contains(QStringLiteral("\",\"")));
    // "45,3" is accepted and written with a point, as the file always stores it; "12.5" is refused
    // under German formats.
    type(QStringLiteral("45,3"));
    key(Qt::Key_Return);
    type(QStringLiteral("12.5"));
    key(Qt::Key_Return);
    EXPECT_TRUE(child<QLabel>("lblPricesProblem")
                    ->text()
                    .startsWith(QStringLiteral("Zeile 2 (Ostbahn): \"12.5\" ist kein Kurs")));
    // Back up to Ostbahn's row, where Delete clears the refused cell so the save can go through;
    // Ostbahn's old line then stays in the file unchanged.
    key(Qt::Key_Up);
    key(Qt::Key_Delete);
    clickSave();
    EXPECT_FALSE(window);
    EXPECT_TRUE(quotesBytes().contains("\r\nNordwerk AG                      45.3           \r\n"));
    EXPECT_TRUE(quotesBytes().contains("\r\nOstbahn                            20        1.5\r\n"));
}

} // namespace
} // namespace nuvex::test
