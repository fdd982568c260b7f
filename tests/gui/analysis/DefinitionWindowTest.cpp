// The analysis definition window in both modes: texts, the predefined list, check boxes and
// ranking buttons against the mask bits, the date boxes, and the way on to the result window.
#include "AnalysisWindowFixture.h"

#include "core/analysis/AnalysisDefinition.h"
#include "gui/analysis/frmGrDef.h"
#include "gui/analysis/frmGraph.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <cstdint>

namespace nuvex::test {
namespace {

constexpr std::uint16_t TimeDevelopmentMode = AnalysisBit::TimeDevelopment;

class DefinitionWindow : public AnalysisWindowFixture {
protected:
    // As the main window's buttons open it.
    gui::frmGrDef* open(bool timeDevelopment)
    {
        // Only top-ten mode resets the from date to earliestDate; in time-development mode it is
        // left as the state holds it.
        state.analysis.mask = timeDevelopment ? TimeDevelopmentMode : 0;
        if (!timeDevelopment)
            state.analysis.from = earliestDate();
        // The callback counts how often the window chain reports that it closed; window is a
        // QPointer and turns null once the window is deleted.
        window = gui::frmGrDef::open(state, &caller, [this] { ++closedCalls; });
        window->activateWindow();
        // Making the window active lets key clicks and focus changes in the tests reach it.
        QApplication::setActiveWindow(window);
        QApplication::processEvents();
        return window;
    }
    QCheckBox* box(int bit) const
    {
        // The check boxes are named ctr0 to ctr9 after the mask bit each one shows.
        return child<QCheckBox>(window, QStringLiteral("ctr%1").arg(bit).toLatin1().constData());
    }
    QListWidget* list() const { return child<QListWidget>(window, "lstpre"); }
    QLineEdit* field(const char* name) const { return child<QLineEdit>(window, name); }
    QStringList entries() const
    {
        QStringList e;
        for (int i = 0; i < list()->count(); ++i)
            e << list()->item(i)->text();
        return e;
    }
    void clickEntry(int row)
    {
        // Clicks in the viewport at the centre of the item, as a user would, so the list's own
        // selection handling sets the mask and dates.
        QTest::mouseClick(
            list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(list()->item(row)).center());
    }
    // The mask as the check boxes and ranking buttons show it.
    std::uint16_t shownMask() const
    {
        std::uint16_t m = 0;
        // Bits 0 to 9 come from the check boxes and bit 10 from the opth ranking button; higher
        // bits are never shown, hence the tests compare with mask & 0x7FF.
        for (int bit = 0; bit < 10; ++bit)
            if (box(bit)->isChecked())
                m |= std::uint16_t(1u << bit);
        if (child<QRadioButton>(window, "opth")->isChecked())
            m |= 1u << 10;
        return m;
    }
    // Types into a date box and leaves it with a key (Tab leaves it by moving the focus on).
    void typeDate(const char* name, const QString& typed, Qt::Key leave)
    {
        QLineEdit* f = field(name);
        // Focus is set and events are run before typing so the box's focus-in handling is done
        // first.
        f->setFocus();
        QApplication::processEvents();
        // Selecting everything first makes the typed text replace the current date.
        f->selectAll();
        QTest::keyClicks(f, typed);
        if (leave == Qt::Key_Tab)
            child<QWidget>(window, "cmdH")->setFocus();
        else
            QTest::keyClick(f, leave);
        QApplication::processEvents();
    }

    QPointer<gui::frmGrDef> window;
};

TEST_F(DefinitionWindow, TextsOfBothModes)
{
    const struct {
        const char* name;
        int language;
        bool timeDevelopment;
        const char* caption;
        const char* entries; // as listed, separated by "|"
        const char* firstRow;
        // One flag per check box bit 0 to 9; top-ten mode hides bits 2 and 5.
        std::array<bool, 10> visible;
        bool ranking;
        bool fromEnabled;
    } rows[] = {
        {"top ten", 0, false, "Nuvex-Definition: Top Ten Analysis", "Dividends|Earnings|Investment",
            "Profit/loss from 'carry-over' lines:",
            {true, true, false, true, true, false, true, true, true, true}, true, true},
        {"time development", 0, true, "Nuvex-Definition: Time Development Analysis", "1 Year Development",
            "EARNINGS (total from complete cards)",
            {true, true, true, true, true, true, true, true, true, true}, false, false},
        {"top ten German", 1, false, "Nuvex-Definition: Top Ten Analyse", "Dividenden|Gewinne|Investition",
            "Gewinn/Verlust aus Uebertrag:", {true, true, false, true, true, false, true, true, true, true},
            true, true},
        {"time development German", 1, true, "Nuvex-Definition: Zeitentwicklungsanalyse", "Jahresentwicklung",
            "GEWINNE (Summe aus abgeschl. Karten)",
            {true, true, true, true, true, true, true, true, true, true}, false, false},
    };
    // The file is opened once; each row opens a window and cancels it.
    openFile(sample());
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Language 0 gives the English texts, 1 the German ones, as the rows show.
        setLanguage(r.language);
        // Texts the rows do not list come from definitionWindowTexts for the current language and
        // mode.
        const DefinitionWindowTexts t = definitionWindowTexts(r.timeDevelopment);
        ASSERT_TRUE(open(r.timeDevelopment));
        EXPECT_FALSE(caller.isVisible());
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(r.caption));
        // The first entry is selected on opening, so it names the analysis and the group box.
        const QString first = QString::fromUtf8(r.entries).section(QLatin1Char('|'), 0, 0);
        EXPECT_EQ(entries().join(QLatin1Char('|')), QString::fromUtf8(r.entries));
        EXPECT_EQ(list()->currentRow(), 0);
        EXPECT_EQ(state.analysis.name, first);
        EXPECT_EQ(child<QGroupBox>(window, "fra2")->title(), t.definitionPrefix + first);
        EXPECT_EQ(text(window, "lbl0"), QString::fromUtf8(r.firstRow));
        EXPECT_EQ(field("txtcus")->text(), t.customName);
        EXPECT_FALSE(field("txtcus")->isEnabled());
        for (int bit = 0; bit < 10; ++bit) {
            EXPECT_EQ(box(bit)->isVisible(), r.visible[std::size_t(bit)]) << bit;
            EXPECT_EQ(box(bit)->text(), t.checkBox[std::size_t(bit)]) << bit;
            // Every check box is locked while a predefined entry is in use.
            EXPECT_FALSE(box(bit)->isEnabled()) << bit;
        }
        EXPECT_EQ(child<QWidget>(window, "opth")->isVisible(), r.ranking);
        EXPECT_EQ(field("txtefd")->isEnabled(), r.fromEnabled);
        EXPECT_EQ(text(window, "lblEv2"), t.periodTo);
        // The until box shows 13 Dec 2026, the until date of the sample portfolio.
        EXPECT_EQ(field("txtetd")->text(), state.formats.dateText(QDate(2026, 12, 13)));
        click(window, "cmdAbb");
        settle();
        // After cancel and settle the window has been deleted and the caller is shown again.
        EXPECT_FALSE(window);
        EXPECT_TRUE(caller.isVisible());
    }
}

TEST_F(DefinitionWindow, PredefinedEntriesSetMaskDatesAndCheckBoxes)
{
    const struct {
        bool timeDevelopment;
        int row;
        std::uint16_t mask;
        QDate from;
        bool fromEnabled;
    } rows[] = {
        {false, 0, 0x640, earliestDate(), true},
        {false, 1, 0x5DB, earliestDate(), false},
        {false, 2, 0x2DB, earliestDate(), true},
        {true, 0, 0xA7F, QDate(2025, 12, 13), false},
    };
    openFile(sample());
    for (const auto& r : rows) {
        // The rows have no names, so the mask identifies them in a failure.
        SCOPED_TRACE(r.mask);
        open(r.timeDevelopment);
        // Clicking the entry sets the mask, the from date and the name from the list.
        clickEntry(r.row);
        EXPECT_EQ(state.analysis.mask, r.mask);
        // shownMask covers bits 0 to 10 only, e.g. 0xA7F & 0x7FF = 0x27F.
        EXPECT_EQ(shownMask(), r.mask & 0x7FF);
        EXPECT_EQ(state.analysis.from, r.from);
        EXPECT_EQ(field("txtefd")->text(), state.formats.dateText(r.from));
        // The Earnings entry, row 1, locks the from box; the others leave it open.
        EXPECT_EQ(field("txtefd")->isEnabled(), r.fromEnabled);
        EXPECT_EQ(state.analysis.name, list()->item(r.row)->text());
        window->close();
        // Closing and settling each time makes the next row start with a new window.
        settle();
    }
}

TEST_F(DefinitionWindow, CustomAnalysisStartsAsTheLastPredefinedAndEveryBoxIsOneBit)
{
    openFile(sample());
    open(false);
    clickEntry(1); // Earnings
    click(window, "optcus");
    // Switching to custom keeps the mask of the entry chosen before, 0x5DB from Earnings.
    EXPECT_EQ(state.analysis.mask, 0x5DB);
    EXPECT_FALSE(list()->isEnabled());
    EXPECT_TRUE(field("txtcus")->isEnabled());
    EXPECT_TRUE(field("txtefd")->isEnabled());
    EXPECT_EQ(state.analysis.name, QStringLiteral("(Custom)"));
    EXPECT_EQ(field("txtcus")->selectedText(), QStringLiteral("(Custom)"));
    // Bits 2 and 5 are hidden in top-ten mode, so only the other eight boxes are clicked.
    for (int bit : {0, 1, 3, 4, 6, 7, 8, 9}) {
        SCOPED_TRACE(bit);
        ASSERT_TRUE(box(bit)->isEnabled());
        const bool was = box(bit)->isChecked();
        click(window, QStringLiteral("ctr%1").arg(bit).toLatin1().constData());
        // Each click flips its own bit and no other, so the second click restores the mask.
        EXPECT_EQ(bool(state.analysis.mask & (1u << bit)), !was);
        click(window, QStringLiteral("ctr%1").arg(bit).toLatin1().constData());
        EXPECT_EQ(bool(state.analysis.mask & (1u << bit)), was);
    }
    EXPECT_EQ(state.analysis.mask, 0x5DB);
    click(window, "optl");
    // optl clears bit 10: 0x5DB - 0x400 = 0x1DB; opth sets it again.
    EXPECT_EQ(state.analysis.mask, 0x1DB);
    click(window, "opth");
    EXPECT_EQ(state.analysis.mask, 0x5DB);
    QLineEdit* name = field("txtcus");
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Mine"));
    EXPECT_EQ(state.analysis.name, QStringLiteral("Mine"));
    // The group title follows the typed custom name.
    EXPECT_EQ(child<QGroupBox>(window, "fra2")->title(), QStringLiteral("Analysis Definition - Mine"));
    // Back to the list: the entry's mask again, the boxes locked.
    click(window, "optpre");
    EXPECT_EQ(state.analysis.mask, 0x5DB);
    EXPECT_FALSE(box(0)->isEnabled());
    // The name goes back to the selected entry, not the typed one.
    EXPECT_EQ(state.analysis.name, QStringLiteral("Earnings"));
}

TEST_F(DefinitionWindow, DateBoxesTakeValidDatesAndRestoreInvalidOnesWithABeep)
{
    const struct {
        const char* name;
        bool timeDevelopment;
        const char* box;
        const char* typed;
        Qt::Key leave;
        QDate from;
        QDate until;
        int beeps;
        const char* focus; // where the focus goes
    } rows[] = {
        {"from, Enter", false, "txtefd", "3/1/2024", Qt::Key_Return, QDate(2024, 3, 1), QDate(2026, 12, 13),
            0, "txtetd"},
        {"from invalid, Enter", false, "txtefd", "2/31/2024", Qt::Key_Return, earliestDate(),
            QDate(2026, 12, 13), 1, "txtetd"},
        {"from invalid, Tab", false, "txtefd", "no date", Qt::Key_Tab, earliestDate(), QDate(2026, 12, 13), 1,
            "cmdH"},
        {"from, Escape", false, "txtefd", "3/1/2024", Qt::Key_Escape, earliestDate(), QDate(2026, 12, 13), 0,
            "txtetd"},
        {"until, Enter", false, "txtetd", "6/30/2026", Qt::Key_Return, earliestDate(), QDate(2026, 6, 30), 0,
            "cmdOK"},
        {"until invalid, Enter", false, "txtetd", "13/1/2026", Qt::Key_Return, earliestDate(),
            QDate(2026, 12, 13), 1, "cmdOK"},
        {"until, time development", true, "txtetd", "6/30/2026", Qt::Key_Return, QDate(2025, 6, 30),
            QDate(2026, 6, 30), 0, "cmdOK"},
    };
    openFile(sample());
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The until date is reset for each row because earlier rows change it.
        state.analysis.until = QDate(2026, 12, 13);
        dialogs.beeps = 0;
        open(r.timeDevelopment);
        typeDate(r.box, QString::fromLatin1(r.typed), r.leave);
        // An invalid entry puts the previous date back: 2/31/2024 has no such day and 13/1/2026 no
        // such month; Escape drops the typed date without a beep.
        EXPECT_EQ(state.analysis.from, r.from);
        // In time-development mode the from date follows the until date one year earlier:
        // 6/30/2026 gives 6/30/2025.
        EXPECT_EQ(state.analysis.until, r.until);
        EXPECT_EQ(dialogs.beeps, r.beeps);
        EXPECT_EQ(field("txtefd")->text(), state.formats.dateText(r.from));
        EXPECT_EQ(field("txtetd")->text(), state.formats.dateText(r.until));
        // Enter moves the focus on, from the from box to the until box and from the until box to
        // OK; Tab leaves it on cmdH.
        EXPECT_TRUE(child<QWidget>(window, r.focus)->hasFocus())
            << QApplication::focusWidget()->objectName().toStdString();
        // The box left is white again, not the yellow of a focused box.
        EXPECT_EQ(field(r.box)->palette().color(QPalette::Base), gui::White);
        window->close();
        settle();
    }
}

TEST_F(DefinitionWindow, FocusedBoxesAreYellow)
{
    openFile(sample());
    open(false);
    for (const char* name : {"lstpre", "txtefd", "txtetd"}) {
        QWidget* w = child<QWidget>(window, name);
        w->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(w->palette().color(QPalette::Base), gui::Yellow) << name;
    }
    child<QWidget>(window, "cmdOK")->setFocus();
    QApplication::processEvents();
    // Once the focus is on OK, the until box is white again.
    EXPECT_EQ(field("txtetd")->palette().color(QPalette::Base), gui::White);
}

TEST_F(DefinitionWindow, KeysInTheListAndOkOpenTheResultWindow)
{
    const struct {
        const char* name;
        bool timeDevelopment;
        void (*go)(gui::frmGrDef*);
        // An empty caption marks a row whose window is cancelled.
        const char* caption; // empty: cancelled
    } rows[] = {
        {"Enter in the list", false,
            [](gui::frmGrDef* w) { QTest::keyClick(child<QWidget>(w, "lstpre"), Qt::Key_Return); },
            "Nuvex-Analysis - "},
        {"double-click", false,
            [](gui::frmGrDef* w) {
                auto* l = child<QListWidget>(w, "lstpre");
                // Item 2 is selected with a click before the double-click opens the result window.
                const QPoint at = l->visualItemRect(l->item(2)).center();
                QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, at);
            },
            "Nuvex-Analysis - "},
        {"OK", true, [](gui::frmGrDef* w) { QTest::mouseClick(child<QWidget>(w, "cmdOK"), Qt::LeftButton); },
            "Nuvex-Time Development - "},
        {"Escape in the list", false,
            [](gui::frmGrDef* w) { QTest::keyClick(child<QWidget>(w, "lstpre"), Qt::Key_Escape); }, ""},
        {"close box", true, [](gui::frmGrDef* w) { w->close(); }, ""},
    };
    openFile(sample());
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        closedCalls = 0;
        open(r.timeDevelopment);
        r.go(window);
        settle();
        EXPECT_FALSE(window);
        gui::frmGraph* graph = shown<gui::frmGraph>();
        // A cancelled row shows no result window, brings back the caller and calls the callback
        // once.
        if (*r.caption == 0) {
            EXPECT_EQ(graph, nullptr);
            EXPECT_TRUE(caller.isVisible());
            EXPECT_EQ(closedCalls, 1);
            continue;
        }
        ASSERT_NE(graph, nullptr);
        EXPECT_FALSE(caller.isVisible());
        // The result window's caption ends in the portfolio path.
        EXPECT_EQ(graph->windowTitle(), QString::fromUtf8(r.caption) + pf);
        EXPECT_TRUE(graph->isFinished());
        // While the result window is open the callback has not run; it runs once when that window
        // closes.
        EXPECT_EQ(closedCalls, 0);
        graph->close();
        settle();
        EXPECT_TRUE(caller.isVisible());
        EXPECT_EQ(closedCalls, 1);
    }
}

// A period that ends before it starts is refused with the reason; the window stays for the fix.
TEST_F(DefinitionWindow, OkRefusesAPeriodWhoseFromDateLiesAfterItsUntilDate)
{
    openFile(sample());
    state.analysis.until = QDate(2026, 12, 13);
    open(false);
    typeDate("txtefd", QStringLiteral("3/2/2026"), Qt::Key_Return);
    // The from date 3/2/2026 now lies one day after the until date 3/1/2026.
    typeDate("txtetd", QStringLiteral("3/1/2026"), Qt::Key_Return);
    QTest::mouseClick(child<QWidget>(window, "cmdOK"), Qt::LeftButton);
    settle();
    // The window is still open after the refusal and no result window appears.
    ASSERT_TRUE(window);
    EXPECT_EQ(shown<gui::frmGraph>(), nullptr);
    EXPECT_EQ(dialogs.texts(),
        QStringList {QStringLiteral("The period runs from 3/2/2026 until 3/1/2026: its from date lies after its "
                                    "until date, so no line can fall into it. Enter a from date on or before the "
                                    "until date.")});
    // The focus goes back to the from box so it can be corrected.
    EXPECT_TRUE(field("txtefd")->hasFocus());

    dialogs.clear();
    // A from date equal to the until date is accepted.
    typeDate("txtefd", QStringLiteral("3/1/2026"), Qt::Key_Return);
    QTest::mouseClick(child<QWidget>(window, "cmdOK"), Qt::LeftButton);
    settle();
    EXPECT_FALSE(window);
    gui::frmGraph* graph = shown<gui::frmGraph>();
    ASSERT_NE(graph, nullptr);
    EXPECT_TRUE(dialogs.texts().isEmpty());
    graph->close();
    settle();
}

TEST_F(DefinitionWindow, HelpButtonAndF1ShowTopicSix)
{
    openFile(sample());
    open(true);
    for (const bool key : {false, true}) {
        // The topic is cleared so each pass sees only the topic it showed.
        state.lastHelpTopic.clear();
        if (key)
            QTest::keyClick(list(), Qt::Key_F1);
        else
            click(window, "cmdH");
        EXPECT_EQ(state.lastHelpTopic, QStringLiteral("6")) << key;
    }
    // Help leaves the definition window open.
    EXPECT_TRUE(window);
}

} // namespace
} // namespace nuvex::test
