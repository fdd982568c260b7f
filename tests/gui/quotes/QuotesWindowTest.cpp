// The today's quotes window driven with clicks and keys: enabled states, runs, cancel, import.
#include "../card/CardEditorFixture.h"

#include "core/quotes/QuotesFile.h"
#include "gui/help/frmHC.h"
#include "gui/quotes/frmGesT.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace nuvex::test {
namespace {

// Fixture that records each path the window asks to open and answers with editorStarts, so a test
// can let the editor start or fail.
class QuotesWindow : public CardEditorFixture {
protected:
    QuotesWindow()
    {
        gui::frmGesT::setFileOpener([this](const QString& p) {
            opened << p;
            return editorStarts;
        });
    }
    ~QuotesWindow() override
    {
        gui::frmGesT::setFileOpener({});
        // The window may have closed itself after a run; the QPointer is then null and nothing is
        // deleted.
        if (window)
            delete window.data();
    }

    void openPortfolio()
    {
        // Two cards hold shares and Sold Out holds none, so a created template lists only Nordwerk
        // AG and Ostbahn.
        openFile(FileBuilder::format3()
                     .card({"Nordwerk AG", 10, -40}, {purchase(10, 1, 2, 2021, -400)})
                     .card({"Sold Out", 0, 5}, {purchase(1, 1, 1, 2020, -10), sale(1, 1, 2, 2020, 15)})
                     .card({"Ostbahn", 5, -20}, {purchase(5, 1, 3, 2022, -100)}));
    }
    gui::frmGesT* open()
    {
        // closedCalls counts the closed callback; a finished or cancelled run must call it once.
        window = gui::frmGesT::open(state, &caller, [this] { ++closedCalls; });
        QApplication::processEvents();
        return window;
    }
    template <typename T = QWidget> T* child(const char* name) const
    {
        auto* w = window->findChild<T*>(QLatin1String(name));
        // The name goes into the failure message so a missing widget shows which one was looked
        // for.
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void click(const char* name) { QTest::mouseClick(child<QWidget>(name), Qt::LeftButton); }
    QByteArray quotesBytes() const
    {
        QFile f(quotesFileName(state));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeQuotes(const QByteArray& bytes) const
    {
        QFile f(quotesFileName(state));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QPointer<gui::frmGesT> window;
    QStringList opened;
    bool editorStarts = true;
    int closedCalls = 0;
};

TEST_F(QuotesWindow, OptionTwoNeedsAFile)
{
    openPortfolio();
    open();
    // The calling window is hidden while the quotes window is open and shown again when it closes.
    EXPECT_FALSE(caller.isVisible());
    EXPECT_TRUE(child<QRadioButton>("opt1")->isChecked());
    EXPECT_FALSE(child<QRadioButton>("opt2")->isEnabled());
    EXPECT_EQ(child<QLabel>("lbl1")->text(), QStringLiteral("Accompanying file of 'Today's Quotes' not present:"));
    EXPECT_EQ(child<QLabel>("lbl2")->text(), quotesFileName(state));
    // Events are processed so the first window is gone before the second open.
    window->close();
    QApplication::processEvents();

    // Any content enables opt2 and makes it the default; the file is not checked to be a valid
    // quotes file.
    writeQuotes("anything\r\n");
    open();
    EXPECT_TRUE(child<QRadioButton>("opt2")->isEnabled());
    EXPECT_TRUE(child<QRadioButton>("opt2")->isChecked());
    EXPECT_TRUE(child<QLabel>("lbl1")->text().startsWith(QStringLiteral("Accompanying file of 'Today's Quotes' is of ")));
}

TEST_F(QuotesWindow, ImportSettingsAreEnabledOnlyForTheirOption)
{
    // Each row is an option click, an optional second click, and which groups must then be
    // enabled.
    const struct {
        const char* option;
        const char* match; // clicked after the option, or nullptr
        bool settings, fromTo, until;
    } rows[] = {
        {"opt1", nullptr, false, false, false},
        {"opt3", nullptr, true, true, false},
        {"opt3", "lblopt3best", true, false, true},
        {"opt3", "opt3exact", true, true, false},
        {"opt2", nullptr, false, false, false},
    };
    openPortfolio();
    // A quotes file is written so opt2 is enabled for the table's last row.
    writeQuotes("x\r\n");
    open();
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.option) + (r.match ? r.match : ""));
        click(r.option);
        if (r.match)
            click(r.match);
        for (const char* name : {"txtopt3ds", "txtopt3itn", "txtopt3nol", "opt3exact", "opt3best", "chkboxopt3debug"})
            EXPECT_EQ(child(name)->isEnabled(), r.settings) << name;
        EXPECT_EQ(child("txtopt3exfrom")->isEnabled(), r.fromTo);
        EXPECT_EQ(child("txtopt3exto")->isEnabled(), r.fromTo);
        EXPECT_EQ(child("txtopt3clc")->isEnabled(), r.until);
    }
}

TEST_F(QuotesWindow, FieldsTurnYellowSelectTheirTextAndUpDownMoveBetweenSettings)
{
    openPortfolio();
    open();
    click("opt3");
    auto* nol = child<QLineEdit>("txtopt3nol");
    QTest::mouseClick(nol, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(nol->palette().color(QPalette::Base), QColor(255, 255, 0));
    // Clicking a field turns it yellow and selects its whole text, here the default "1".
    EXPECT_EQ(nol->selectedText(), QStringLiteral("1"));
    QTest::keyClick(nol, Qt::Key_Up);
    QApplication::processEvents();
    EXPECT_TRUE(child("txtopt3itn")->hasFocus());
    EXPECT_EQ(nol->palette().color(QPalette::Base), QColor(255, 255, 255));
    // Up and Down walk the settings in order: txtopt3itn, txtopt3nol, opt3exact, txtopt3exfrom.
    QTest::keyClick(child("txtopt3itn"), Qt::Key_Down);
    QTest::keyClick(nol, Qt::Key_Down);
    EXPECT_TRUE(child("opt3exact")->hasFocus());
    QTest::keyClick(child("opt3exact"), Qt::Key_Down);
    EXPECT_TRUE(child("txtopt3exfrom")->hasFocus());
}

TEST_F(QuotesWindow, F1InAnyFieldAndTheHelpButtonOpenTopicFour)
{
    openPortfolio();
    open();
    click("opt3");
    for (const char* name : {"txtopt3nol", "opt3exact", "cmdOK"}) {
        SCOPED_TRACE(name);
        // Cleared before each key so every field must set the topic on its own.
        state.lastHelpTopic.clear();
        child(name)->setFocus();
        QTest::keyClick(child(name), Qt::Key_F1);
        EXPECT_EQ(state.lastHelpTopic, QStringLiteral("4"));
    }
    state.lastHelpTopic.clear();
    click("cmdH");
    EXPECT_EQ(state.lastHelpTopic, QStringLiteral("4"));
    // The help window is closed so it does not stay open into later tests.
    if (auto* w = gui::frmHC::instance())
        w->close();
    QApplication::processEvents();
}

TEST_F(QuotesWindow, CreateWritesTheTemplateShowsTheMessageAndOpensTheFile)
{
    openPortfolio();
    open();
    // With no quotes file opt1 is chosen, so OK creates the template.
    click("cmdOK");
    QApplication::processEvents();
    EXPECT_FALSE(window);
    EXPECT_TRUE(caller.isVisible());
    EXPECT_EQ(closedCalls, 1);
    const QByteArray bytes = quotesBytes();
    // Each held card's line is its title padded to 26 characters followed by "-.--"
    // right-justified to 11; Sold Out gets no line.
    EXPECT_TRUE(bytes.contains(QByteArray(QByteArray("Nordwerk AG").leftJustified(26) + QByteArray("-.--").rightJustified(11))));
    EXPECT_FALSE(bytes.contains("Sold Out"));
    ASSERT_FALSE(dialogs.texts().isEmpty());
    EXPECT_TRUE(dialogs.texts().last().startsWith(QStringLiteral("Nuvex will now display")));
    EXPECT_EQ(opened, QStringList {quotesFileName(state)});
}

TEST_F(QuotesWindow, TheMessageAfterACompletionNamesLinesOfNoCard)
{
    openPortfolio();
    // The third line's first 26 characters differ from every title, so it is the one unmatched
    // line; with a file present opt2 is the default option, so OK runs it.
    writeQuotes("Nordwerk AG                      45.3\r\n"
                "Ostbahn                            12\r\n"
                "Nordwerk A                         11\r\n");
    open();
    click("cmdOK");
    QApplication::processEvents();
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_EQ(dialogs.texts().last(),
        QStringLiteral("Nuvex will now display the 'Today's Quotes' file in a text editor window.\n\n"
                       "-> You may simply close that window before you proceed.\n\n"
                       "-> If you change quotes manually, please save the file when closing the window.\n\n"
                       "1 line of the 'Today's Quotes' file matches no card title (its first 26 characters "
                       "must equal the title exactly): \"Nordwerk A\". They stay in the file, but no report "
                       "reads them."));
    EXPECT_EQ(opened, QStringList {quotesFileName(state)});
}

TEST_F(QuotesWindow, NoEditorIsReportedWithThePath)
{
    openPortfolio();
    // The opener now reports failure, and the message must give the path so the file can be opened
    // by hand.
    editorStarts = false;
    open();
    click("cmdOK");
    QApplication::processEvents();
    ASSERT_FALSE(dialogs.texts().isEmpty());
    EXPECT_TRUE(dialogs.texts().last().contains(quotesFileName(state)));
}

TEST_F(QuotesWindow, CancelDuringARunLeavesTheOldFileAsItWas)
{
    openPortfolio();
    const QByteArray old("old quotes\r\nNordwerk AG                 45.3\r\n");
    writeQuotes(old);
    open();
    click("opt1");
    // The hook clears itself before clicking cmdAbb so the click cannot run it again from within.
    dialogs.onProgress = [this] {
        dialogs.onProgress = {};
        QTest::mouseClick(child("cmdAbb"), Qt::LeftButton);
    };
    click("cmdOK");
    QApplication::processEvents();
    EXPECT_FALSE(window);
    EXPECT_TRUE(caller.isVisible());
    // A cancelled run leaves the old file byte for byte, opens no editor and shows no message.
    EXPECT_EQ(quotesBytes(), old);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(QuotesWindow, ImportAsksForTheSourceOnceAndUsesTheTypedSettings)
{
    openPortfolio();
    const QString source = path(QStringLiteral("source.txt"));
    {
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The source uses comma decimals and extra words and numbers between title and price.
        f.write("Nordwerk AG  Hamburg 45,30 +1,2\r\nOstbahn  12,00 0\r\n");
    }
    // The queued path answers the file dialog; fileDialogTitles then shows it was asked for once.
    dialogs.files.push_back(source);
    open();
    click("opt3");
    click("lblopt3best");
    const struct {
        const char* field;
        const char* text;
    } typed[] = {{"txtopt3ds", ","}, {"txtopt3itn", "1"}, {"txtopt3clc", "37"}};
    for (const auto& t : typed) {
        auto* e = child<QLineEdit>(t.field);
        // The click selects the field's text, so the typed value replaces the default.
        QTest::mouseClick(e, Qt::LeftButton);
        QApplication::processEvents();
        QTest::keyClicks(e, QLatin1String(t.text));
    }
    click("cmdOK");
    QApplication::processEvents();
    EXPECT_EQ(dialogs.fileDialogTitles, QStringList {QStringLiteral("Indicate Source Text File")});
    const QByteArray bytes = quotesBytes();
    EXPECT_TRUE(bytes.contains("[-IMPORT-MATCH-QUALITY--"));
    // Imported prices are written with a point and no trailing zeros: 45,30 becomes 45.3 and 12,00
    // becomes 12.
    EXPECT_TRUE(bytes.contains(QByteArray(QByteArray("Nordwerk AG").leftJustified(26) + QByteArray("45.3").rightJustified(11)))) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains(QByteArray(QByteArray("Ostbahn").leftJustified(26) + QByteArray("12").rightJustified(11)))) << bytes.toStdString();
    EXPECT_EQ(opened.size(), 1);
}

// While the import runs the fields show the values it uses, not the texts typed.
TEST_F(QuotesWindow, ImportShowsTheSettingsItUses)
{
    openPortfolio();
    const QString source = path(QStringLiteral("source.txt"));
    {
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Nordwerk AG 45.30\r\n");
    }
    dialogs.files.push_back(source);
    open();
    click("opt3");
    const struct {
        const char* field;
        const char* typed;
        const char* used;
    } rows[] = {
        {"txtopt3ds", ",;", ","},
        {"txtopt3itn", "x", "0"},
        {"txtopt3nol", "0", "1"},
        {"txtopt3exfrom", "30", "4"},
        {"txtopt3exto", "4", "26"},
    };
    for (const auto& r : rows) {
        auto* e = child<QLineEdit>(r.field);
        QTest::mouseClick(e, Qt::LeftButton);
        QApplication::processEvents();
        e->selectAll();
        QTest::keyClicks(e, QLatin1String(r.typed));
    }
    QStringList during;
    // The fields are read at the first progress report, while the import runs; later reports leave
    // the list as it is.
    dialogs.onProgress = [&] {
        if (during.isEmpty())
            for (const auto& r : rows)
                during << child<QLineEdit>(r.field)->text();
    };
    click("cmdOK");
    QApplication::processEvents();
    // The hook captures the local list by reference and is cleared before that list goes away.
    dialogs.onProgress = {};
    QStringList used;
    for (const auto& r : rows)
        used << QLatin1String(r.used);
    EXPECT_EQ(during, used);
}

} // namespace
} // namespace nuvex::test
