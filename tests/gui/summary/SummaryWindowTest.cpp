// The summary window driven with keys and clicks; its rows are checked against the core's pv1.
#include "../card/CardEditorFixture.h"

#include "../print/PdfReader.h"
#include "core/portfolio/HeldCard.h"
#include "core/summary/Summary.h"
#include "gui/print/PrintFrm.h"
#include "gui/print/frmSelPr.h"
#include "gui/help/frmH.h"
#include "gui/help/frmHC.h"
#include "gui/ui/Twips.h"
#include "gui/summary/frmAUe.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QStyleOptionComboBox>
#include <QListView>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>

namespace nuvex::test {
namespace {

// Fixture whose printer list is empty and whose print target is reset; the destructor restores
// both so later tests get the defaults.
class SummaryWindow : public CardEditorFixture {
public:
    SummaryWindow()
    {
        gui::setInstalledPrinters([] { return gui::InstalledPrinters {}; });
        gui::resetPrintTarget();
    }
    ~SummaryWindow() override
    {
        if (summary) {
            // The closed callback is cleared before deleting so tearing the window down cannot
            // count a closing or call into the fixture.
            summary->setOnClosed({});
            delete summary.data();
        }
        gui::setInstalledPrinters({});
        gui::resetPrintTarget();
    }

    // Four cards: two holding shares, two sold out.
    void openDemo()
    {
        // Two cards hold shares and two are sold out; with the default settings all four are rows,
        // sorted by title with Alpha Foods first.
        openFile(FileBuilder::format3()
                     .card({"Delta Mining", 40, -12.5f}, {purchase(40, 3, 2, 2021, -500)})
                     .card({"Alpha Foods", 0, 120.0f}, {purchase(10, 1, 1, 2020, -100), sale(10, 1, 6, 2020, 220)})
                     .card({"Charlie Rail", 250, -4.0f}, {purchase(250, 5, 5, 2022, -1000)})
                     .card({"Bravo Energy", 0, -30.0f}, {purchase(5, 1, 3, 2019, -80), sale(5, 1, 4, 2019, 50)}));
    }

    gui::frmAUe* open()
    {
        summary = gui::frmAUe::open(state, &caller, [this] { ++closedCalls; });
        QApplication::processEvents();
        return summary;
    }

    // The rows the core builds with the window's current settings (restored afterwards).
    QStringList coreRows()
    {
        // pv1 is given the whole state, so the settings are kept and put back to leave the
        // window's settings as they were before the comparison.
        const SummarySettings kept = state.summary;
        QStringList t;
        for (const SummaryRow& r : pv1(state).rows)
            t << r.text;
        state.summary = kept;
        return t;
    }

    template <typename T = QWidget> T* child(const char* name) const
    {
        auto* w = summary->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void click(const char* name) { QTest::mouseClick(child<QWidget>(name), Qt::LeftButton); }
    void clickRow(int row)
    {
        QListView* v = summary->listView();
        // Clicks the centre of the row's rectangle in the viewport, which selects that row.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(row, 0)).center());
    }
    // Types into the sort column field and leaves it with Enter, as a person would.
    void typeSortColumn(const QString& text)
    {
        auto* field = child<QLineEdit>("txtsortcol");
        // The click selects the field's whole text, so the typed text replaces the previous
        // column.
        QTest::mouseClick(field, Qt::LeftButton);
        QApplication::processEvents();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        // Events are processed twice, as the sort test does, before the list and ruler are
        // checked.
        QApplication::processEvents();
        QApplication::processEvents();
    }

    // The card window the summary opened.
    gui::frmKarte* openedCard()
    {
        // The last visible card window is kept in editor as well, which later steps use to delete
        // or close the card.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* k = qobject_cast<gui::frmKarte*>(top); k && k->isVisible())
                editor = k;
        return editor;
    }

    // Both help windows are single instances; closing them keeps them from lasting into later
    // tests.
    static void closeHelpWindows()
    {
        if (auto* w = gui::frmHC::instance())
            w->close();
        if (auto* w = gui::frmH::instance())
            w->close();
        QApplication::processEvents();
    }

    QPointer<gui::frmAUe> summary;
    int closedCalls = 0;
};

TEST_F(SummaryWindow, OpensWithTheCoreRowsHeaderAndTotals)
{
    openDemo();
    open();
    ASSERT_TRUE(summary);
    EXPECT_TRUE(summary->isVisible());
    EXPECT_FALSE(caller.isVisible());
    // The window's rows must equal pv1's with the same settings, so the window adds nothing of its
    // own.
    EXPECT_EQ(summary->rowTexts(), coreRows());
    EXPECT_EQ(summary->rowTexts().size(), 4);
    EXPECT_TRUE(summary->rowTexts().first().startsWith(QStringLiteral("Alpha Foods")));
    EXPECT_EQ(child<QLabel>("lblT2")->text(), summaryHeaderLine(state));
    EXPECT_EQ(summary->windowTitle(), QStringLiteral("Nuvex-Portfolio Summary - ") + pf);
    // 12 is the unexpanded list font size; the expanded list uses 9.75.
    EXPECT_EQ(state.summary.listFontSize, 12.0f);
    EXPECT_EQ(summary->currentRow(), 0);
    EXPECT_TRUE(child<QPushButton>("cmdOC")->isEnabled());
    // The second flexi list is shown only when the list is expanded.
    EXPECT_FALSE(child<QComboBox>("combiFl1")->isVisible());
}

TEST_F(SummaryWindow, AnEmptyPortfolioHasNoRowsAndNoCardToOpen)
{
    openFile(FileBuilder::format3());
    open();
    EXPECT_TRUE(summary->rowTexts().isEmpty());
    EXPECT_FALSE(child<QPushButton>("cmdOC")->isEnabled());
    // With no rows the totals line stays blank.
    EXPECT_TRUE(child<QLabel>("lblFCt0")->text().trimmed().isEmpty());
}

TEST_F(SummaryWindow, SortColumnFieldNormalisesSortsAndShowsTheRuler)
{
    const struct {
        const char* typed;
        int column;
        const char* first;
    } rows[] = {
        {"40", 34, "Alpha Foods"}, // [120.00] is the largest price field
        {"30", 28, "Charlie Rail"}, // most shares
        {"abc", 1, "Alpha Foods"},
        {"3", 3, "Charlie Rail"}, // "arlie Rail..." sorts before "avo", "elta", "pha"
        {"80", 1, "Alpha Foods"},
    };
    openDemo();
    open();
    click("cmdDI");
    for (const auto& r : rows) {
        SCOPED_TRACE(r.typed);
        auto* field = child<QLineEdit>("txtsortcol");
        QTest::mouseClick(field, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(child<QLabel>("lblruler")->isVisible());
        EXPECT_FALSE(child<QComboBox>("combiFl0")->isVisible());
        EXPECT_EQ(field->palette().color(QPalette::Base), QColor(255, 255, 0));
        // The field shows the previous column selected, so the typed digits replace it.
        EXPECT_EQ(field->selectedText(), field->text());
        QTest::keyClicks(field, QLatin1String(r.typed));
        QTest::keyClick(field, Qt::Key_Return);
        QApplication::processEvents();
        QApplication::processEvents();
        // Return sends the focus back to the list, hides the ruler and shows the flexi list again.
        EXPECT_TRUE(summary->listView()->hasFocus());
        EXPECT_EQ(state.summary.sortColumn, r.column);
        EXPECT_EQ(field->text(), QString::number(r.column));
        EXPECT_FALSE(child<QLabel>("lblruler")->isVisible());
        EXPECT_TRUE(child<QComboBox>("combiFl0")->isVisible());
        EXPECT_EQ(summary->rowTexts(), coreRows());
        EXPECT_TRUE(summary->rowTexts().first().startsWith(QLatin1String(r.first)));
        // The title line mentions the sort only when a column past 1 is chosen.
        EXPECT_EQ(child<QLabel>("lblT5")->text().contains(QStringLiteral(", Sorted by Column")), r.column > 1);
    }
}

TEST_F(SummaryWindow, FilterBoxesAndTheirCaptionsChooseTheCards)
{
    openDemo();
    open();
    click("cmdDI");
    EXPECT_TRUE(child<QLabel>("lblFIN")->isVisible());
    const struct {
        const char* clicked;
        int mask;
        int rows;
    } steps[] = {
        {"chkbxSCC", 1, 2}, // only incomplete cards
        {"lblchkbxSIC", 0, 0}, // a caption toggles its box
        {"lblchkbxSCC", 2, 2},
        {"chkbxSIC", 3, 4},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.clicked);
        click(s.clicked);
        QApplication::processEvents();
        EXPECT_EQ(state.summary.filterMask, s.mask);
        EXPECT_EQ(summary->rowTexts().size(), s.rows);
        EXPECT_EQ(summary->rowTexts(), coreRows());
        // The file info line's second field is the number of rows shown.
        EXPECT_TRUE(child<QLabel>("lblFIN")->text().startsWith(QStringLiteral("3.22/ %1/").arg(s.rows)));
    }
    EXPECT_TRUE(child<QLabel>("lblT5")->text().isEmpty() == false);
}

TEST_F(SummaryWindow, FlexiChoiceAndExpansionRebuildTheColumns)
{
    openDemo();
    open();
    auto* first = child<QComboBox>("combiFl0");
    first->setFocus();
    // Three Down keys move the first flexi list to FlexiInvestment.
    QTest::keyClick(first, Qt::Key_Down); // LastPurchase
    QTest::keyClick(first, Qt::Key_Down);
    QTest::keyClick(first, Qt::Key_Down); // Investment
    QApplication::processEvents();
    EXPECT_EQ(state.summary.flexiChoice[0], FlexiInvestment);
    EXPECT_EQ(summary->rowTexts(), coreRows());
    EXPECT_EQ(summary->rowTexts().first().size(), 58);
    // The investment total stands under its column, red for money spent.
    auto* total = child<QLabel>("lblFCt0");
    EXPECT_EQ(total->text().size(), 58);
    // -1500.00 equals the purchases of the two cards holding shares, -500 and -1000.
    EXPECT_TRUE(total->text().endsWith(QStringLiteral("-1500.00"))) << total->text().toStdString();
    EXPECT_EQ(total->palette().color(QPalette::WindowText), QColor(255, 0, 0));

    // Expanding shrinks the font to 9.75, shows the second list and turns the button into "<<".
    click("cmdExpand");
    QApplication::processEvents();
    EXPECT_EQ(state.summary.listFontSize, 9.75f);
    EXPECT_EQ(child<QPushButton>("cmdExpand")->text(), QStringLiteral("<<"));
    auto* second = child<QComboBox>("combiFl1");
    EXPECT_TRUE(second->isVisible());
    // The second list stands 13 characters right of the first, over its column.
    EXPECT_GT(second->x(), first->x());
    second->setFocus();
    QTest::keyClick(second, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(state.summary.flexiChoice[1], FlexiLastPurchase);
    EXPECT_EQ(summary->rowTexts(), coreRows());
    // The second flexi column adds 13 characters: 58 plus 13 gives 71.
    EXPECT_EQ(summary->rowTexts().first().size(), 71);
    // Side by side, each list keeps its arrow and shows its longest entry whole.
    first->setCurrentIndex(FlexiValueDiff);
    // With the first list on FlexiValueDiff the two lists must still not overlap.
    EXPECT_LT(first->geometry().right(), second->x());
    for (QComboBox* c : {first, second}) {
        QStyleOptionComboBox o;
        o.initFrom(c);
        // Only the edit field, without the arrow, is measured, so each entry must fit beside the
        // arrow.
        const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
        for (int i = 0; i < c->count(); ++i)
            EXPECT_LE(QFontMetrics(c->font()).horizontalAdvance(c->itemText(i)), field.width())
                << c->itemText(i).toStdString();
    }

    click("cmdExpand");
    QApplication::processEvents();
    EXPECT_EQ(state.summary.listFontSize, 12.0f);
    // Collapsing resets the second choice to 0 and the rows return to 58 characters.
    EXPECT_EQ(state.summary.flexiChoice[1], 0);
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(summary->rowTexts().first().size(), 58);
}

TEST_F(SummaryWindow, AnOpenedCardComesBackToTheSameSummaryRebuilt)
{
    const struct {
        const char* how;
        std::function<void(SummaryWindow&)> open;
    } ways[] = {
        {"Enter", [](SummaryWindow& t) { QTest::keyClick(t.summary->listView(), Qt::Key_Return); }},
        {"Space", [](SummaryWindow& t) { QTest::keyClick(t.summary->listView(), Qt::Key_Space); }},
        {"cmdOC", [](SummaryWindow& t) { t.click("cmdOC"); }},
        {"double-click",
            [](SummaryWindow& t) {
                QListView* v = t.summary->listView();
                QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(2, 0)).center());
            }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.how);
        // Each way starts from a freshly opened file and default settings so the four ways are
        // compared alike.
        openDemo();
        state.summary = SummarySettings {};
        open();
        click("cmdDI");
        // The size is changed from the default so the check after returning shows the window kept
        // it.
        summary->resize(summary->width() + 40, summary->height() + 30);
        const QSize size = summary->size();
        typeSortColumn(QStringLiteral("28"));
        clickRow(2);
        const QString row = summary->rowTexts()[2];
        w.open(*this);
        QApplication::processEvents();
        ASSERT_TRUE(openedCard()) << "no card window";
        EXPECT_FALSE(summary->isVisible());
        EXPECT_TRUE(row.startsWith(state.card.cardTitle.trimmed())) << row.toStdString();
        // The card is changed on disk behind the list: its shares are gone.
        editor->deleteCard();
        QApplication::processEvents();
        QApplication::processEvents();
        ASSERT_TRUE(summary);
        EXPECT_TRUE(summary->isVisible());
        EXPECT_FALSE(caller.isVisible());
        EXPECT_EQ(summary->size(), size);
        EXPECT_EQ(state.summary.sortColumn, 28);
        EXPECT_EQ(summary->rowTexts(), coreRows());
        EXPECT_EQ(summary->rowTexts().size(), 3);
        EXPECT_EQ(summary->currentRow(), 2);
        // The callback is cleared before this close so the loop's closings are not counted.
        summary->setOnClosed({});
        summary->close();
        QApplication::processEvents();
    }
}

// The list was read before another program deleted a card and shortened the file: Enter on a row
// opens no other card than the row's; when it is no longer where the list saw it, the list is read
// again instead.
TEST_F(SummaryWindow, ARowOpensOnlyTheCardTheListSaw)
{
    openDemo();
    state.summary = SummarySettings {};
    open();
    clickRow(0); // Alpha Foods, the second card in the file
    const QString row = summary->rowTexts()[0];
    ASSERT_TRUE(row.startsWith(QStringLiteral("Alpha Foods")));
    {
        // A second state with its own dialogs stands for the other program working on the same
        // file.
        ScriptedDialogs d;
        d.alwaysYes = true; // and shorten
        AppState other(d, usLocale());
        other.portfolio.filePath = pf;
        valdatei(other, OpenMode::Open);
        ASSERT_TRUE(loadCardForEditing(other, 19)); // Delta Mining goes, the others move down
        ASSERT_EQ(karloe(other), FreeOutcome::Freed);
        closePortfolio(other);
    }
    QTest::keyClick(summary->listView(), Qt::Key_Return);
    QApplication::processEvents();
    // The stale row opens no card; a message says the list is read again, and it then holds three
    // rows.
    EXPECT_EQ(openedCard(), nullptr);
    ASSERT_FALSE(dialogs.shown.isEmpty());
    EXPECT_TRUE(dialogs.shown.last().text.contains(QStringLiteral("The list is read again")));
    EXPECT_EQ(summary->rowTexts(), coreRows());
    EXPECT_EQ(summary->rowTexts().size(), 3);

    // The list now holds the file as it is: the same title opens its card.
    const int again = int(summary->rowTexts().indexOf(row));
    ASSERT_GE(again, 0);
    clickRow(again);
    QTest::keyClick(summary->listView(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(openedCard());
    EXPECT_TRUE(row.startsWith(state.card.cardTitle.trimmed()));
    // Marked unchanged so closing the card asks no save question.
    state.card.cardChanged = false;
    editor->close();
    QApplication::processEvents();
}

TEST_F(SummaryWindow, NewCardFromTheSummary)
{
    openDemo();
    open();
    KeyScript script(summary);
    script.type(QStringLiteral("txtNKa"), QStringLiteral("Echo Shipping"));
    click("cmdNKa");
    QApplication::processEvents();
    // done() confirms every scripted step ran.
    ASSERT_TRUE(script.done());
    gui::frmKarte* card = openedCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(state.card.cardTitle.trimmed(), QStringLiteral("Echo Shipping"));
    EXPECT_EQ(state.card.cardStart, 0);
    EXPECT_FALSE(summary->isVisible());
    state.card.cardChanged = false; // closed without the save query
    QTest::keyClick(card, Qt::Key_Escape);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_FALSE(editor);
    EXPECT_TRUE(summary->isVisible());
    // The card was closed without saving, so the summary still has four rows.
    EXPECT_EQ(summary->rowTexts().size(), 4);
}

TEST_F(SummaryWindow, ClipboardCopyGivesTheCoreText)
{
    openDemo();
    state.summary.flexiChoice = {FlexiInvestment, 0};
    open();
    click("cmdClc");
    const QString text = QGuiApplication::clipboard()->text();
    const SummarySettings kept = state.summary;
    // The settings are kept and restored around pv1 as in coreRows; rows are separated by CRLF, as
    // the Charlie Rail check shows.
    const QString expected = summaryClipboardText(pv1(state));
    state.summary = kept;
    EXPECT_EQ(text, expected);
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nCharlie Rail")));
    // After copying, the focus goes back to the list.
    EXPECT_TRUE(summary->listView()->hasFocus());
}

TEST_F(SummaryWindow, PrintSummaryToPdf)
{
    openDemo();
    state.summary.flexiChoice = {FlexiInvestment, 0};
    open();
    const QString pdfPath = path(QStringLiteral("summary.pdf"));
    // The queued path answers the file dialog, so the PDF is written there.
    dialogs.files.push_back(pdfPath);
    // The selection dialog is modal and blocks inside the click, so a zero-time timer presses its
    // OK from within that dialog's event loop.
    QTimer::singleShot(0, [] {
        QWidget* dlg = QApplication::activeModalWidget();
        ASSERT_NE(dlg, nullptr);
        QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    click("cmdDr");
    const PdfContents pdf = readPdf(pdfPath);
    const QString text = pdf.allText();
    EXPECT_EQ(pdf.pages, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Nuvex-Portfolio Summary - "))) << text.toStdString();
    for (const QString& row : summary->rowTexts())
        EXPECT_TRUE(text.contains(row.simplified().section(QLatin1Char(' '), 0, 1))) << row.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("-1500.00")));
    EXPECT_TRUE(text.contains(QStringLiteral("Shares")));
    // The window is enabled again once printing is over.
    EXPECT_TRUE(summary->isEnabled());
}

// A long list: every page starts with the title and the column headings and says which page of
// how many it is; every row is printed once, in list order, above its page's number.
TEST_F(SummaryWindow, EveryPrintedPageCarriesTheHeadingAndItsNumber)
{
    FileBuilder file = FileBuilder::format3();
    for (int i = 1; i <= 150; ++i)
        file.card({"Card " + std::to_string(1000 + i), 10, -5}, {purchase(10, 1, 1, 2020, -50)});
    openFile(file);
    state.summary.flexiChoice = {FlexiInvestment, 0};
    open();
    QPrinter printer(QPrinter::HighResolution);
    const QString pdfPath = path(QStringLiteral("long.pdf"));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // Printing goes straight to this PDF printer, with no dialog.
    summary->printTo(printer);

    const PdfContents pdf = readPdf(pdfPath);
    ASSERT_GE(pdf.pages, 3);
    ASSERT_EQ(pdf.pageTexts.size(), pdf.pages);
    const QString heading = summary->list().headerLine.simplified();
    int nextCard = 1001;
    for (int page = 1; page <= pdf.pages; ++page) {
        SCOPED_TRACE(page);
        const QString text = pdf.pageTexts[page - 1];
        EXPECT_TRUE(text.contains(QStringLiteral("Nuvex-Portfolio Summary - ")));
        EXPECT_TRUE(text.simplified().contains(heading)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %2").arg(page).arg(pdf.pages)));
        double lowestRow = 0;
        for (const PdfWord& w : pdf.words) {
            // Words of four characters starting with 1 are taken as card numbers; only the next
            // expected number counts, so the rows must appear in order.
            if (w.page == page && w.text.startsWith(QLatin1Char('1')) && w.text.size() == 4
                && w.text.toInt() == nextCard) {
                ++nextCard;
                lowestRow = w.yMax;
            }
        }
        double pageWordTop = 0;
        for (const PdfWord& w : pdf.words)
            if (w.page == page && w.text == QStringLiteral("Page"))
                pageWordTop = w.yMin;
        // With y growing down the page as these comparisons take it, the page number must stand
        // below the page's last row and inside the page.
        EXPECT_GT(pageWordTop, lowestRow);
        EXPECT_LT(pageWordTop, pdf.pageHeight);
    }
    // 1151 means all 150 numbers, 1001 to 1150, were found once each and in order.
    EXPECT_EQ(nextCard, 1151); // every card once, in order
    EXPECT_TRUE(pdf.pageTexts.last().contains(QStringLiteral("-7500.00")));
}

TEST_F(SummaryWindow, CloseBoxResetsFilterSortRowAndGeometryButKeepsTheColumns)
{
    openDemo();
    state.summary.flexiChoice = {FlexiInvestment, 0};
    open();
    click("cmdDI");
    click("chkbxSCC");
    typeSortColumn(QStringLiteral("34"));
    clickRow(1);
    summary->listView()->clearFocus();
    summary->close(); // the close box
    QApplication::processEvents();
    EXPECT_FALSE(summary);
    EXPECT_TRUE(caller.isVisible());
    EXPECT_EQ(closedCalls, 1);
    const SummarySettings& o = state.summary;
    // The close box puts filter, sort, row and height back to their defaults but keeps the flexi
    // columns.
    EXPECT_EQ(o.filterMask, 3);
    EXPECT_EQ(o.sortColumn, 1);
    EXPECT_EQ(o.selectedRow, 0);
    EXPECT_EQ(o.savedHeight, 0);
    EXPECT_EQ(o.infoShown, 1);
    EXPECT_EQ(o.flexiChoice[0], FlexiInvestment);
}

TEST_F(SummaryWindow, FileInfoFollowsKeysClicksAndActivation)
{
    openDemo();
    open();
    click("cmdDI");
    auto* fin = child<QLabel>("lblFIN");
    // Recomputed on each call, since the current row changes between the checks.
    const auto expected = [this] { return summaryFileInfo(state, summary->list(), summary->currentRow()); };
    EXPECT_EQ(fin->text(), expected());

    QTest::keyClick(summary->listView(), Qt::Key_Down);
    EXPECT_EQ(summary->currentRow(), 1);
    EXPECT_EQ(fin->text(), expected());

    clickRow(3);
    QApplication::processEvents();
    EXPECT_EQ(fin->text(), expected());

    // Another window may have changed the file meanwhile: coming back shows the file as it is now.
    fin->setText(QStringLiteral("stale"));
    QApplication::setActiveWindow(&caller);
    QApplication::setActiveWindow(summary);
    QApplication::processEvents();
    EXPECT_EQ(fin->text(), expected());
}

// Five-digit segment figures fit the panel on one line, in a smaller font if need be.
TEST_F(SummaryWindow, FileInfoWithFiveDigitFiguresIsShownWhole)
{
    FileBuilder b = FileBuilder::format3();
    // 11000 free segments place the card far into the file, so the figures in the info line reach
    // five digits.
    for (int i = 0; i < 11000; ++i)
        b.freeSegment();
    std::vector<Slot> lines;
    for (int i = 1; i <= 20; ++i)
        lines.push_back(purchase(1, i, 1, 2020, -10));
    openFile(b.card({"Far Away AG", 20, -10}, lines));
    open();
    click("cmdDI");
    auto* fin = child<QLabel>("lblFIN");
    EXPECT_EQ(fin->text(), QStringLiteral("3.22/ 1/ 11002/ 11001- 11002/ 11000"));
    EXPECT_FALSE(fin->wordWrap());
    // No word wrap, and the text's width must fit the label's contents rectangle, so the line is
    // shown whole.
    EXPECT_LE(QFontMetrics(fin->font()).horizontalAdvance(fin->text()), fin->contentsRect().width());
    EXPECT_TRUE(fin->font().bold());
}

TEST_F(SummaryWindow, ResizingKeepsTheListBesideThePanelAndAMinimumWidth)
{
    openDemo();
    open();
    QWidget* client = child<QWidget>("client");
    // Positions are compared in twips, converted at the window's horizontal DPI, with a tolerance
    // of 30 for rounding.
    const auto twips = [&](int px) { return gui::pxToTwips(px, summary->logicalDpiX()); };

    summary->resize(gui::twipsX(summary, 9000), summary->height());
    QApplication::processEvents();
    const double W = twips(client->width());
    // At 9000 twips the list takes the client width less RightColumn, and the panel stands
    // PanelWidth plus 372 twips from the right.
    EXPECT_NEAR(twips(summary->listView()->width()), W - gui::frmAUe::RightColumn, 30);
    EXPECT_NEAR(twips(child<QWidget>("panelFI")->x()), W - gui::frmAUe::PanelWidth - 372, 30);

    summary->resize(gui::twipsX(summary, 2000), summary->height());
    // The window widens itself; its own resize arrives as a further event.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    // A width below the minimum is widened to MinListWidth plus RightColumn, with the list at
    // MinListWidth.
    EXPECT_NEAR(twips(summary->width()), gui::frmAUe::MinListWidth + gui::frmAUe::RightColumn, 30);
    EXPECT_NEAR(twips(summary->listView()->width()), gui::frmAUe::MinListWidth, 30);
}

TEST_F(SummaryWindow, ListIsYellowWhileItHasTheFocus)
{
    openDemo();
    open();
    summary->activateWindow();
    QListView* list = summary->listView();
    list->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(list->palette().color(QPalette::Base), QColor(255, 255, 0));
    QTest::mouseClick(child<QLineEdit>("txtsortcol"), Qt::LeftButton);
    QApplication::processEvents();
    // Moving the focus to the sort field turns the list white again.
    EXPECT_EQ(list->palette().color(QPalette::Base), QColor(255, 255, 255));
}

TEST_F(SummaryWindow, F1AndHelpButtonOpenTopicThreeAndALanguageSwitchRelabels)
{
    openDemo();
    open();
    QTest::keyClick(summary->listView(), Qt::Key_F1);
    // F1 and the help button both open topic 3.
    EXPECT_EQ(state.lastHelpTopic, QStringLiteral("3"));
    state.lastHelpTopic.clear();
    click("cmdH");
    EXPECT_EQ(state.lastHelpTopic, QStringLiteral("3"));
    closeHelpWindows();

    setLanguage(1);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(child<QPushButton>("cmdOC")->text(), QStringLiteral("Diese Karte &öffnen"));
    // The header line is rebuilt for the new language and still equals summaryHeaderLine.
    EXPECT_EQ(child<QLabel>("lblT2")->text(), summaryHeaderLine(state));
    setLanguage(0);
    QApplication::processEvents();
    EXPECT_EQ(child<QPushButton>("cmdOC")->text(), QStringLiteral("&Open Selected Card"));
}

TEST_F(SummaryWindow, ABrokenFileReportsPv1AndBringsTheCallerBack)
{
    // A card over six segments cannot be read.
    openFile(FileBuilder::format3().card({"Too Long", 1, -1}, {purchase(1, 1, 1, 2020, -1)}, std::nullopt, 6));
    state.summary.flexiChoice = {FlexiLastPurchase, 0};
    open();
    QApplication::processEvents();
    // The window never stays open: the error is reported and the caller is shown again.
    EXPECT_FALSE(summary);
    EXPECT_TRUE(caller.isVisible());
    ASSERT_FALSE(dialogs.texts().isEmpty());
    EXPECT_TRUE(dialogs.texts().last().startsWith(QStringLiteral("Sub_pv1:  Error"))) << dialogs.texts().last().toStdString();
}

} // namespace
} // namespace nuvex::test
