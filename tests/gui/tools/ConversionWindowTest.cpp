// The conversion window: what it refuses, what it converts, and that Cancel, Escape and the close
// box leave the portfolio file byte for byte as it was.
#include "core/portfolio/CardFile.h"
#include "core/portfolio/FileOps.h"
#include "core/tools/Conversion.h"
#include "gui/app/ShellFixture.h"
#include "gui/card/CardEditorFixture.h"
#include "gui/tools/frmAkEUR.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTest>

using namespace nuvex;
using namespace nuvex::test;

namespace {

// Builds a format-3 portfolio with two cards: Alpha with two lines, -1250.5 and 80, and Beta with
// one line, -30. The tests below find Alpha's lines at card start 19 and Beta's at 38, and expect
// each amount multiplied by the factor after a run.
FileBuilder portfolio()
{
    return FileBuilder::format3("3.22", "note")
        .card({"Alpha", 100, -12.5f, 0}, {purchase(100, 15, 3, 2004, -1250.5f), divFee(100, 20, 5, 2005, 80)})
        .card({"Beta", 10, -3, 0}, {purchase(10, 1, 2, 2003, -30)});
}

// Fixture that drives one conversion window at a time over a portfolio file in the fixture's
// folder, using the shell state and the recorded dialogs of ShellFixture.
class ConversionWindow : public ShellFixture {
protected:
    ConversionWindow() { state.formats.setCurrencySymbol(QStringLiteral("$")); }
    // Tests delete the window themselves when they are done with it, and the QPointer is then
    // null. Deleting a null pointer does nothing, so this only frees a window that a test left
    // open.
    ~ConversionWindow() override { delete tool.data(); }

    // Keeps the written bytes in `before` so that later checks can compare the file byte for byte.
    // It also names the file as the open portfolio, which the window shows in txt1.
    void writePortfolio()
    {
        portfolio().writeTo(pf);
        before = contents(pf);
        state.portfolio.filePath = pf;
    }
    // Makes a parentless window, shows it and activates it, then processes events so that focus
    // has settled before any check. tool holds only the latest window, so callers delete the
    // previous one before opening again.
    gui::frmAkEUR& open()
    {
        tool = new gui::frmAkEUR(state, nullptr);
        tool->show();
        QApplication::setActiveWindow(tool);
        QApplication::processEvents();
        return *tool;
    }
    QLineEdit* field(const char* name) const { return tool->findChild<QLineEdit*>(QLatin1String(name)); }
    // Types the factor into txt2 and clicks cmd1. Processing events afterwards lets the run, its
    // messages and its closing finish before the test checks them.
    void start(const QString& factor)
    {
        field("txt2")->setText(factor);
        QTest::mouseClick(tool->findChild<QPushButton*>(QStringLiteral("cmd1")), Qt::LeftButton);
        QApplication::processEvents();
    }
    // The amounts of the card at start as the program reads them.
    std::vector<float> amounts(std::int32_t start)
    {
        // The start is set before readCard, which reads the card at that offset into state.card.
        state.card.cardStart = start;
        readCard(state);
        std::vector<float> a;
        // Line slots are 1-based and the first empty slot ends the list. For example, after factor
        // 2, amounts(19) gives {-2501, 160}.
        for (int i = 1; i <= LineSlots && state.card.line[i].type != LineType::None; ++i)
            a.push_back(state.card.line[i].amount);
        return a;
    }

    // The window writes its backup beside the file, with the last letter of the extension replaced
    // by '~': p.nvx gives p.nv~.
    QString pf = path(QStringLiteral("p.nvx"));
    QString backup = path(QStringLiteral("p.nv~"));
    QByteArray before;
    QPointer<gui::frmAkEUR> tool;
};

TEST_F(ConversionWindow, ShowsItsTextsWithTheOpenPortfolioAndTheRegionalExample)
{
    writePortfolio();
    open();
    EXPECT_EQ(tool->windowTitle(), QStringLiteral("Nuvex-Convert Portfolio Currency Amounts"));
    EXPECT_EQ(field("txt1")->text(), pf);
    EXPECT_EQ(tool->findChild<QLabel*>(QStringLiteral("lbl2"))->text(),
        QStringLiteral("(1)  Multiply all currency amounts by (e.g. 0.5):"));
    const QString explanation = tool->findChild<QLabel*>(QStringLiteral("lbl0"))->text();
    EXPECT_TRUE(explanation.contains(QLatin1String("locale settings"))) << explanation.toStdString();
    EXPECT_FALSE(explanation.contains(QLatin1String("Windows")));
    EXPECT_FALSE(tool->findChild<QWidget*>(QStringLiteral("picbar"))->isVisible());
    EXPECT_TRUE(field("txt2")->hasFocus());

    // Editing the file box selects another file.
    field("txt1")->setText(path(QStringLiteral("other.nvx")));
    EXPECT_EQ(tool->selectedFile(), path(QStringLiteral("other.nvx")));

    // The window is deleted and built again, so the German texts and the German regional example
    // are read under the new language and locale.
    delete tool.data();
    setLanguage(1);
    state.formats = Formats(germanLocale());
    open();
    EXPECT_EQ(tool->findChild<QLabel*>(QStringLiteral("lbl2"))->text(),
        QString::fromUtf8("(1)  Multipliziere alle Beträge mit (z.B. 0,5):"));
    EXPECT_TRUE(tool->findChild<QLabel*>(QStringLiteral("lbl0"))->text().contains(
        QString::fromUtf8("Ländereinstellungen des Systems")));
    EXPECT_EQ(tool->findChild<QPushButton*>(QStringLiteral("cmdAbb"))->text(), QStringLiteral("Abbrechen"));
}

// Each factor that cannot be read gives exactly one beep and one message. The window stays open
// with the typed text kept, the file keeps its bytes, and no backup is made.
TEST_F(ConversionWindow, BadFactorBeepsAndKeepsTheWindowAndTheFile)
{
    writePortfolio();
    struct Case {
        const char* name;
        QLocale locale;
        const char* factor;
    };
    const Case cases[] = {
        {"empty", usLocale(), ""},
        {"letters", usLocale(), "two"},
        {"two points", usLocale(), "1.2.3"},
        {"German text with a point grouping", germanLocale(), "0,5,5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state.formats = Formats(c.locale);
        dialogs.clear();
        open();
        // Focus is moved away to txt1 first, so the focus check below shows that the window
        // returns focus to the factor box.
        field("txt1")->setFocus();
        start(QString::fromUtf8(c.factor));
        EXPECT_EQ(dialogs.beeps, 1);
        EXPECT_EQ(dialogs.texts(),
            QStringList {QStringLiteral("Error in conversion factor, please check numeric format in (1) !")});
        EXPECT_TRUE(tool->isVisible());
        EXPECT_TRUE(field("txt2")->hasFocus());
        EXPECT_EQ(field("txt2")->text(), QString::fromUtf8(c.factor));
        EXPECT_EQ(contents(pf), before);
        EXPECT_FALSE(QFileInfo::exists(backup));
        delete tool.data();
    }
}

// The typed factor is parsed with the locale's decimal sign and then written back into txt2 in
// general number format. The amounts read back must equal the old amount times the factor,
// computed in double and rounded to float: for example 0.5 gives -625.25 and 40.
TEST_F(ConversionWindow, FactorIsReadWithTheRegionalDecimalSign)
{
    struct Case {
        const char* name;
        QLocale locale;
        const char* typed;
        double factor;
        const char* shown; // written back in general number format
    };
    const Case cases[] = {
        {"US point", usLocale(), "0.5", 0.5, "0.5"},
        {"German comma", germanLocale(), "0,5", 0.5, "0,5"},
        {"German whole", germanLocale(), "1,95583", 1.95583, "1,95583"},
        {"US negative", usLocale(), "-2", -2.0, "-2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writePortfolio();
        state.formats = Formats(c.locale);
        dialogs.clear();
        open();
        QStringList shownInBar;
        // Runs at every progress step of the run, so the bar's text is captured while the
        // conversion is still going on.
        dialogs.onProgress = [&] {
            shownInBar << tool->findChild<gui::ConversionBar*>(QStringLiteral("picbar"))->shownText();
        };
        start(QString::fromUtf8(c.typed));
        // Reset before shownInBar goes out of scope, because the hook holds that local by
        // reference.
        dialogs.onProgress = {};
        EXPECT_EQ(field("txt2")->text(), QString::fromUtf8(c.shown));
        EXPECT_FALSE(tool->isVisible()); // closed after success
        EXPECT_EQ(tool->result(), QDialog::Accepted);
        EXPECT_EQ(contents(backup), before);
        ASSERT_EQ(dialogs.texts().size(), 2);
        EXPECT_EQ(dialogs.texts()[0], QStringLiteral("Original file was backed up to  <") + backup + QStringLiteral(">."));
        EXPECT_EQ(dialogs.texts()[1],
            QStringLiteral("File <") + pf + QStringLiteral("> \nsuccessfully converted with conversion factor ")
                + QString::fromUtf8(c.shown) + QStringLiteral(" !"));
        // Percent, the layout prefix and the title, per segment.
        EXPECT_EQ(shownInBar, (QStringList {QStringLiteral("66%. Alpha"),
                                  QStringLiteral("100%. Beta")}));
        state.portfolio.filePath = pf;
        // The converted file is opened again, the way the program opens it, so the amounts come
        // from disk and not from the window's memory.
        valdatei(state, OpenMode::Open);
        ASSERT_TRUE(state.portfolio.isOpen());
        EXPECT_EQ(amounts(19), (std::vector<float> {float(-1250.5 * c.factor), float(80 * c.factor)}));
        // Closed so that the next case can write the file anew.
        state.file.close();
        delete tool.data();
    }
}

// Each way of leaving with factor 2 typed must give Rejected, show no dialog, write no backup and
// leave the file as it was.
TEST_F(ConversionWindow, CancelEscapeAndCloseBoxChangeNothing)
{
    struct Case {
        const char* name;
        std::function<void(gui::frmAkEUR&)> leave;
    };
    const Case cases[] = {
        {"Cancel", [](gui::frmAkEUR& w) {
             QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdAbb")), Qt::LeftButton);
         }},
        {"Escape", [](gui::frmAkEUR& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
        {"close box", [](gui::frmAkEUR& w) { w.close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writePortfolio();
        open();
        field("txt2")->setText(QStringLiteral("2"));
        c.leave(*tool);
        // Lets the click, the key or the close request be handled before the window is checked.
        QApplication::processEvents();
        EXPECT_FALSE(tool->isVisible());
        EXPECT_EQ(tool->result(), QDialog::Rejected);
        EXPECT_EQ(contents(pf), before);
        EXPECT_FALSE(QFileInfo::exists(backup));
        EXPECT_TRUE(dialogs.shown.isEmpty());
        delete tool.data();
    }
}

// Cancel during the run stops it after the segment at hand; the swap never happens.
TEST_F(ConversionWindow, CancelDuringTheRunLeavesTheFileAsItWas)
{
    struct Case {
        const char* name;
        std::function<void(gui::frmAkEUR&)> leave;
    };
    const Case cases[] = {
        {"Cancel", [](gui::frmAkEUR& w) { w.findChild<QPushButton*>(QStringLiteral("cmdAbb"))->click(); }},
        {"close box", [](gui::frmAkEUR& w) { w.close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writePortfolio();
        dialogs.clear();
        // An arbitrary start that the window must restore, or never change, once the run has been
        // stopped.
        state.card.cardStart = 57;
        open();
        // Leaves on the first progress step that happens during a run. Exactly one recorded step
        // then shows that the run stopped after that segment.
        dialogs.onProgress = [&] {
            if (tool->running())
                c.leave(*tool);
        };
        start(QStringLiteral("2"));
        dialogs.onProgress = {};
        EXPECT_EQ(dialogs.progressSteps.size(), 1);
        EXPECT_FALSE(tool->isVisible());
        EXPECT_EQ(tool->result(), QDialog::Rejected);
        EXPECT_EQ(contents(pf), before);
        EXPECT_EQ(state.card.cardStart, 57);
        delete tool.data();
    }
}

TEST_F(ConversionWindow, NoPortfolioIsRefusedAndTheWindowStays)
{
    writePortfolio();
    // A 2000-byte text file is not a portfolio. It must be refused before any backup (notes.tx~)
    // or any write, and the window must stay open.
    const QString text = path(QStringLiteral("notes.txt"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(2000, 'x'));
    f.close();
    open();
    field("txt1")->setText(text);
    start(QStringLiteral("2"));
    EXPECT_TRUE(tool->isVisible());
    EXPECT_EQ(contents(text), QByteArray(2000, 'x'));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("notes.tx~"))));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].text.endsWith(QLatin1String("exists, but is no Nuvex portfolio file !")));
}

// From the menu: the portfolio is closed during the run and reopened with the new amounts.
TEST_F(ConversionWindow, MenuRunsTheWindowAndReopensThePortfolio)
{
    portfolio().writeTo(pf);
    before = contents(pf);
    // The main window opens with the portfolio. The conversion window is then reached through its
    // menu item, so the portfolio is closed and reopened around the run.
    openWindow(pf);
    ASSERT_TRUE(state.portfolio.isOpen());
    EXPECT_FALSE(QApplication::windowIcon().isNull()); // the program's own icon, for every window
    QAction* item = action("mnuAkEUR");
    ASSERT_TRUE(item->isEnabled());
    // KeyScript types "2" into txt2 once the window started by trigger() appears. trigger()
    // returns only after the window is done, and done() shows that the script was used up.
    KeyScript script(window.get());
    script.type(QStringLiteral("txt2"), QStringLiteral("2"));
    item->trigger();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(contents(backup), before);
    EXPECT_TRUE(state.file.isOpen());
    // Factor 2 traced: -1250.5 × 2 = -2501 and 80 × 2 = 160 for Alpha, and -30 × 2 = -60 for Beta
    // at start 38.
    EXPECT_EQ(amounts(19), (std::vector<float> {-2501.0f, 160.0f}));
    EXPECT_EQ(amounts(38), (std::vector<float> {-60.0f}));
}

} // namespace

namespace {

// Saves the window as it looks, in both languages, when NUVEX_SCREENSHOT_DIR names a folder.
TEST_F(ConversionWindow, Screenshots)
{
    const QString out = qEnvironmentVariable("NUVEX_SCREENSHOT_DIR");
    if (out.isEmpty())
        GTEST_SKIP() << "NUVEX_SCREENSHOT_DIR not set";
    writePortfolio();
    // 0 is English with US number format and 1 is German with German number format. Each language
    // gets its own picture file.
    for (int lang : {0, 1}) {
        setLanguage(lang);
        state.formats = Formats(lang ? germanLocale() : usLocale());
        open();
        field("txt2")->setText(lang ? QStringLiteral("1,95583") : QStringLiteral("0.5"));
        // The bar is shown and set by hand to 42% at Alpha, so the picture shows a run in progress
        // without running one.
        tool->findChild<gui::ConversionBar*>(QStringLiteral("picbar"))->show();
        tool->findChild<gui::ConversionBar*>(QStringLiteral("picbar"))->setProgress(0.42, QStringLiteral(". Alpha"));
        EXPECT_TRUE(tool->grab().save(out + (lang ? QStringLiteral("/frmAkEUR_de.png") : QStringLiteral("/frmAkEUR_en.png"))));
        delete tool.data();
    }
}

} // namespace
