/*
 * Drives the main window frmPrgV through ShellFixture. The tests cover opening, creating and
 * closing portfolios, the annotation's edit and save cycle, the "Analysis until" field, switching
 * language, the command buttons with the function windows they open, and help. File choices and
 * answers are queued on ScriptedDialogs beforehand. The tests then read back what it recorded,
 * such as the messages shown, beeps and file-dialog titles. The results are checked through the
 * widgets' object names and the shared AppState.
 */
#include "ShellFixture.h"

#include "core/portfolio/FileOps.h"
#include "core/portfolio/NuvexError.h"
#include "core/quotes/QuotesFile.h"
#include "support/ReadOnlyPlace.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QTextDocument>

using namespace nuvex;
using namespace nuvex::test;

namespace {

class MainWindow : public ShellFixture {
public:
    // The none text is passed in so the English and German no-file states can share these checks.
    // New and Open stay enabled, while the closing item mnuDS and mnuAkEUR are disabled.
    void expectNoFileState(const char* noneText)
    {
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Nuvex - "));
        EXPECT_EQ(label("lbl1")->text(), QString::fromUtf8(noneText));
        EXPECT_EQ(textColour(label("lbl1")), gui::Red);
        for (const char* l : {"lbl2", "lbl2a", "lbl2b"})
            EXPECT_TRUE(label(l)->text().isEmpty()) << l;
        EXPECT_FALSE(edit("txtfc")->isEnabled());
        EXPECT_TRUE(edit("txtfc")->text().isEmpty());
        EXPECT_FALSE(button("cmdfc")->isEnabled());
        EXPECT_FALSE(edit("txtetd")->isEnabled());
        for (const char* b : CommandButtons)
            EXPECT_FALSE(button(b)->isEnabled()) << b;
        EXPECT_FALSE(action("mnuDS")->isEnabled());
        EXPECT_FALSE(action("mnuAkEUR")->isEnabled());
        EXPECT_TRUE(action("mnuDN")->isEnabled());
        EXPECT_TRUE(action("mnuDO")->isEnabled());
    }

    void expectFileOpenState(const QString& file)
    {
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Nuvex - ") + file);
        EXPECT_EQ(label("lbl1")->text(), file);
        EXPECT_EQ(textColour(label("lbl1")), gui::Blue);
        const QFileInfo fi(file);
        // lbl2 gives the file size in bytes and the last-change time in the state's date format.
        EXPECT_EQ(label("lbl2")->text(),
            QString::number(fi.size()) + QStringLiteral(" Bytes, last changed on ")
                + state.formats.dateTimeText(fi.lastModified()));
        EXPECT_TRUE(edit("txtetd")->isEnabled());
        EXPECT_TRUE(action("mnuDS")->isEnabled());
    }

    // Starts editing the annotation as a click on "Edit" does.
    void startEditing()
    {
        // The ASSERTs below abort only this helper, not the calling test.
        button("cmdfc")->click();
        QApplication::processEvents();
        ASSERT_EQ(button("cmdfc")->text(), QStringLiteral("Save"));
        ASSERT_EQ(fieldColour(edit("txtfc")), gui::Yellow);
    }
};

TEST_F(MainWindow, WithoutPortfolioOnlyFileOptionsAndHelpAreUsable)
{
    openWindow();
    expectNoFileState(" --- NONE ---");
    // Every button has its window; one without says why it is disabled.
    for (const char* b : CommandButtons)
        EXPECT_EQ(button(b)->toolTip(), QString()) << b;
    // Removing the TopTen window makes its button explain itself with a tooltip.
    window->setFunctionWindow(gui::frmPrgV::TopTen, {});
    EXPECT_EQ(button("cmdtt")->toolTip(), QStringLiteral("Not available in this version"));
}

TEST_F(MainWindow, EveryActivationRefreshesThePanel)
{
    const QString file = makePortfolio(QStringLiteral("a.nvx"));
    openWindow(file);
    EXPECT_EQ(label("lbl2a")->text(), QStringLiteral("Accompanying file of 'Today's Quotes' not present."));
    // Another program makes the quotes file while the user works there.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QFile quotes(quotesFileName(file));
    ASSERT_TRUE(quotes.open(QIODevice::WriteOnly));
    quotes.close();
    QApplication::setActiveWindow(window.get());
    QApplication::processEvents();
    EXPECT_TRUE(label("lbl2a")->text().startsWith(QStringLiteral("Accompanying file of 'Today's Quotes' is of ")));
}

TEST_F(MainWindow, AFailedOpeningShowsNoFileWhileItsMessageIsUp)
{
    const QString good = makePortfolio(QStringLiteral("good.nvx"));
    const QString text = path(QStringLiteral("notes.nvx"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("just some text, no portfolio");
    f.close();
    openWindow(good);
    QString panelDuringMessage;
    // The hook reads lbl1 while the error message is up. The portfolio that was open before is
    // already closed at that moment, as the empty filePath confirms.
    dialogs.onMessage = [&](const QString&) { panelDuringMessage = label("lbl1")->text(); };
    dialogs.files.push_back(text);
    action("mnuDO")->trigger();
    EXPECT_EQ(panelDuringMessage, QStringLiteral(" --- NONE ---"));
    EXPECT_TRUE(state.portfolio.filePath.isEmpty());
}

TEST_F(MainWindow, CurrentFormatPortfolioOpensEditable)
{
    const QString file = makePortfolio(QStringLiteral("a.nvx"), "Old note");
    // An empty quotes file next to the portfolio makes lbl2a show its modification time and lbl2b
    // its path.
    QFile quotes(quotesFileName(file));
    ASSERT_TRUE(quotes.open(QIODevice::WriteOnly));
    quotes.close();

    openWindow(file);
    expectFileOpenState(file);
    EXPECT_TRUE(edit("txtfc")->isEnabled());
    EXPECT_TRUE(button("cmdfc")->isEnabled());
    EXPECT_EQ(edit("txtfc")->text(), QStringLiteral("Old note"));
    EXPECT_EQ(button("cmdfc")->text(), QStringLiteral("Edit"));
    EXPECT_EQ(label("lbl2a")->text(),
        QStringLiteral("Accompanying file of 'Today's Quotes' is of ")
            + state.formats.dateTimeText(QFileInfo(quotes.fileName()).lastModified()) + QStringLiteral(" :"));
    EXPECT_EQ(label("lbl2b")->text(), quotes.fileName());
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

// A portfolio that may not be written says so when it opens; an annotation that cannot be saved
// there stays in the box and the program goes on.
TEST_F(MainWindow, AReadOnlyPortfolioSaysSoAndKeepsATypedAnnotation)
{
    QFile made(makePortfolio(QStringLiteral("made.nvx")));
    ASSERT_TRUE(made.open(QIODevice::ReadOnly));
    const QByteArray bytes = made.readAll();
    ReadOnlyPlace place(path(QStringLiteral("locked")), QStringLiteral("p.nvx"), bytes);
    // The test is skipped where the platform cannot produce a read-only file.
    if (place.file().isEmpty())
        GTEST_SKIP() << "no read-only file can be made here";
    openWindow(place.file());
    EXPECT_TRUE(label("lbl2")->text().endsWith(QStringLiteral(" (read-only)")))
        << label("lbl2")->text().toStdString();

    startEditing();
    edit("txtfc")->setText(QStringLiteral("New note"));
    dialogs.clear();
    // The queued Cancel answers the access-error prompt. The program then goes on, since
    // programEnds stays 0.
    dialogs.queue(Answer::Cancel); // the access error given up
    button("cmdfc")->click();
    QApplication::processEvents();
    EXPECT_EQ(dialogs.programEnds, 0);
    ASSERT_FALSE(dialogs.shown.isEmpty());
    // The access error comes first and the note about the kept text comes last, while the file's
    // bytes stay unchanged.
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("Error 70,  'Permission denied'")));
    EXPECT_EQ(dialogs.texts().last(),
        QStringLiteral("The annotation was not saved; your text is still in the box."));
    EXPECT_EQ(edit("txtfc")->text(), QStringLiteral("New note"));
    QFile after(place.file());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), bytes);
}

// Opening an old-format file after a current-format one disables and empties the annotation. lbl2a
// also changes to "not present" for the old file.
TEST_F(MainWindow, OldFormatKeepsAnnotationDisabledEvenAfterANewerFile)
{
    const QString current = makePortfolio(QStringLiteral("new.nvx"));
    const QString old = makeOldPortfolio(QStringLiteral("old.nvx"));
    openWindow(current);
    ASSERT_TRUE(edit("txtfc")->isEnabled());

    dialogs.files.push_back(old);
    window->openPortfolio();
    ASSERT_EQ(state.portfolio.filePath, old);
    expectFileOpenState(old);
    EXPECT_FALSE(edit("txtfc")->isEnabled());
    EXPECT_FALSE(button("cmdfc")->isEnabled());
    EXPECT_TRUE(edit("txtfc")->text().isEmpty());
    EXPECT_EQ(label("lbl2a")->text(), QStringLiteral("Accompanying file of 'Today's Quotes' not present."));
}

TEST_F(MainWindow, SavingAChangedAnnotationRewritesTheHeader)
{
    const QString file = makePortfolio(QStringLiteral("a.nvx"));
    openWindow(file);
    startEditing();
    edit("txtfc")->setText(QStringLiteral("New note about this portfolio"));
    button("cmdfc")->click();

    EXPECT_EQ(button("cmdfc")->text(), QStringLiteral("Edit"));
    EXPECT_EQ(fieldColour(edit("txtfc")), gui::White);
    EXPECT_EQ(edit("txtfc")->text(), QStringLiteral("New note about this portfolio"));

    // A separate AppState with its own dialogs reads the file again, so the check sees what is on
    // disk and not the window's memory.
    ScriptedDialogs d2;
    AppState fresh(d2, usLocale());
    fresh.portfolio.filePath = file;
    valdatei(fresh, OpenMode::Open);
    // The stored annotation is padded with blanks to AnnotationLength.
    EXPECT_EQ(fresh.portfolio.fileAnnotation,
        QStringLiteral("New note about this portfolio").leftJustified(AnnotationLength, QLatin1Char(' ')));
}

TEST_F(MainWindow, LeavingTheAnnotationWithoutAChangeLeavesTheFileUntouched)
{
    // Three ways of leaving must all restore "Old note" and leave the file alone. The third saves
    // "Old note" with trailing blanks, which counts as no change.
    const struct {
        const char* name;
        const char* typed;
        void (*leave)(MainWindow&);
    } rows[] = {
        {"ESC", "Something else", [](MainWindow& t) { key(t.edit("txtfc"), Qt::Key_Escape); }},
        {"button loses the focus", "Something else", [](MainWindow& t) { focusOut(t.button("cmdfc")); }},
        {"save with trailing blanks only", "Old note     ",
            [](MainWindow& t) { t.button("cmdfc")->click(); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const QString file = makePortfolio(QStringLiteral("a.nvx"));
        // The file's modification time is set to the past, so any rewrite would show up in
        // modified().
        const QDateTime past(QDate(2020, 1, 2), QTime(3, 4, 5));
        setModified(file, past);
        const QByteArray before = contents(file);
        openWindow(file);

        startEditing();
        edit("txtfc")->setText(QString::fromLatin1(r.typed));
        r.leave(*this);

        EXPECT_EQ(button("cmdfc")->text(), QStringLiteral("Edit"));
        EXPECT_EQ(fieldColour(edit("txtfc")), gui::White);
        EXPECT_EQ(edit("txtfc")->text(), QStringLiteral("Old note"));
        EXPECT_EQ(contents(file), before);
        EXPECT_EQ(modified(file), past);
        // The window is closed and the file released before the next row makes a.nvx again.
        window.reset();
        state.file.close();
    }
}

TEST_F(MainWindow, AnnotationEditSurvivesAWindowSwitchOrMenu)
{
    const QString file = makePortfolio(QStringLiteral("a.nvx"));
    openWindow(file);
    // Losing focus to another window or to a menu keeps edit mode and the typed text, unlike the
    // plain focus loss in the previous test.
    for (Qt::FocusReason why : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        SCOPED_TRACE(why);
        startEditing();
        edit("txtfc")->setText(QStringLiteral("Half typed"));
        QFocusEvent out(QEvent::FocusOut, why);
        QApplication::sendEvent(button("cmdfc"), &out);
        EXPECT_EQ(button("cmdfc")->text(), QStringLiteral("Save"));
        EXPECT_EQ(edit("txtfc")->text(), QStringLiteral("Half typed"));
        // ESC ends editing, so the next pass can start it again.
        key(edit("txtfc"), Qt::Key_Escape);
    }
}

TEST_F(MainWindow, AnnotationCharacterOutsideTheFileCodePageIsRefused)
{
    const QString file = makePortfolio(QStringLiteral("a.nvx"));
    const QByteArray before = contents(file);
    openWindow(file);
    startEditing();
    // Ω cannot be stored in the file's code page. The save is refused with a single message, edit
    // mode stays on, and both the file and the stored annotation are unchanged.
    edit("txtfc")->setText(QString::fromUtf8("Growth \xCE\xA9 fund"));
    button("cmdfc")->click();

    EXPECT_EQ(contents(file), before);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text,
        QString::fromUtf8("The character '\xCE\xA9' cannot be stored in a portfolio file."));
    EXPECT_EQ(button("cmdfc")->text(), QStringLiteral("Save"));
    EXPECT_EQ(state.portfolio.fileAnnotation.trimmed(), QStringLiteral("Old note"));
}

TEST_F(MainWindow, AnalysisUntilIsValidatedWhenLeft)
{
    // Rows describe the typed text, the date stored afterwards, the text shown, its colour and the
    // beep count. Invalid input beeps once and keeps 6/30/2026, shown in red. Only 12/13/2026 is
    // shown in blue. An ISO date is accepted and shown in US form, and "1/2/25" becomes 2025.
    const struct {
        const char* name;
        const char* typed;
        QDate until;
        const char* shown;
        QColor colour;
        int beeps;
    } rows[] = {
        {"impossible date", "31.02.2005", QDate(2026, 6, 30), "6/30/2026", gui::Red, 1},
        {"no date", "soon", QDate(2026, 6, 30), "6/30/2026", gui::Red, 1},
        {"today", "12/13/2026", QDate(2026, 12, 13), "12/13/2026", gui::Blue, 0},
        {"other date, standard form", "1/2/25", QDate(2025, 1, 2), "1/2/2025", gui::Red, 0},
        {"ISO form", "2026-12-13", QDate(2026, 12, 13), "12/13/2026", gui::Blue, 0},
    };
    openWindow(makePortfolio(QStringLiteral("a.nvx")));
    QLineEdit* etd = edit("txtetd");
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The stored date and the beep count are reset on each row, so every row starts alike.
        state.analysis.until = QDate(2026, 6, 30);
        dialogs.beeps = 0;
        focusIn(etd);
        EXPECT_EQ(fieldColour(etd), gui::Yellow);
        etd->setText(QString::fromLatin1(r.typed));
        focusOut(etd);
        EXPECT_EQ(state.analysis.until, r.until);
        EXPECT_EQ(etd->text(), QString::fromLatin1(r.shown));
        EXPECT_EQ(textColour(etd), r.colour);
        EXPECT_EQ(fieldColour(etd), gui::White);
        EXPECT_EQ(dialogs.beeps, r.beeps);
    }
}

TEST_F(MainWindow, AnalysisUntilKeys)
{
    openWindow(makePortfolio(QStringLiteral("a.nvx")));
    QLineEdit* etd = edit("txtetd");

    // ESC brings back the stored date.
    etd->setText(QStringLiteral("1/1/2000"));
    // ESC discards the typed 1/1/2000 and shows the stored date again.
    key(etd, Qt::Key_Escape);
    EXPECT_EQ(etd->text(), QStringLiteral("12/13/2026"));
    EXPECT_EQ(state.analysis.until, QDate(2026, 12, 13));

    // Enter takes the date even while there is no enabled button to move on to.
    etd->setFocus();
    etd->setText(QStringLiteral("3/4/2024"));
    // The test's comment says no enabled button can take the focus here, and Return still stores
    // the date, shown in red as a date other than today.
    key(etd, Qt::Key_Return);
    EXPECT_EQ(state.analysis.until, QDate(2024, 3, 4));
    EXPECT_EQ(textColour(etd), gui::Red);
}

TEST_F(MainWindow, ActivationShowsAStoredOtherDateInRed)
{
    // A stored date other than 12/13/2026 is red when the window first shows it.
    state.analysis.until = QDate(2026, 1, 31);
    openWindow();
    EXPECT_EQ(edit("txtetd")->text(), QStringLiteral("1/31/2026"));
    EXPECT_EQ(textColour(edit("txtetd")), gui::Red);
}

TEST_F(MainWindow, LanguageSwitchRewritesTextsWithoutReopening)
{
    const QString file = makePortfolio(QStringLiteral("a.nvx"));
    openWindow(file);
    // Reopening the portfolio would clear the card in memory.
    state.card.cardTitle = QStringLiteral("Kept");
    // TopTen's window is removed so its tooltip exists and can be checked in German.
    window->setFunctionWindow(gui::frmPrgV::TopTen, {});

    action("mnuDLn1")->trigger();
    EXPECT_EQ(language(), 1);
    EXPECT_TRUE(action("mnuDLn1")->isChecked());
    EXPECT_FALSE(action("mnuDLn0")->isChecked());
    EXPECT_EQ(state.card.cardTitle, QStringLiteral("Kept"));
    EXPECT_EQ(label("lbl1")->text(), file);

    const QFileInfo fi(file);
    EXPECT_EQ(label("lbl2")->text(),
        QString::number(fi.size()) + QString::fromUtf8(" Bytes, zuletzt geändert am ")
            + state.formats.dateTimeText(fi.lastModified()));
    EXPECT_EQ(label("lbl2a")->text(), QStringLiteral("Begleitende Tageskursdatei nicht vorhanden."));
    const struct {
        const char* name;
        const char* german;
    } captions[] = {
        {"cmdAUe", "&Portfolio-Übersicht"},
        {"cmdGesT", "Tages&kursdatei bearbeiten"},
        {"cmdfc", "Ändern"},
    };
    for (const auto& c : captions)
        EXPECT_EQ(button(c.name)->text(), QString::fromUtf8(c.german)) << c.name;
    EXPECT_EQ(label("lblPrgv")->text(), QString::fromUtf8("Geöffnete Portfolio-Datei:"));
    EXPECT_EQ(label("lbletd")->text(), QStringLiteral("Analyse bis zum"));
    EXPECT_EQ(menu("mnuDt")->title(), QStringLiteral("&Datei"));
    EXPECT_EQ(action("mnuBe")->text(), QStringLiteral("&Beenden            Alt+F4"));
    EXPECT_EQ(action("mnuH1")->text(), QStringLiteral("Hilfe&themen ..."));
    EXPECT_EQ(button("cmdtt")->toolTip(), QString::fromUtf8("In dieser Version nicht verfügbar"));

    // The item already checked changes nothing.
    label("lbl2")->setText(QStringLiteral("untouched"));
    action("mnuDLn1")->trigger();
    EXPECT_EQ(label("lbl2")->text(), QStringLiteral("untouched"));
    EXPECT_TRUE(action("mnuDLn1")->isChecked());

    action("mnuDLn0")->trigger();
    EXPECT_EQ(language(), 0);
    EXPECT_EQ(button("cmdAUe")->text(), QStringLiteral("&Portfolio Summary"));
    EXPECT_TRUE(label("lbl2")->text().contains(QStringLiteral(" Bytes, last changed on ")));
}

TEST_F(MainWindow, LanguageSwitchWithoutPortfolioShowsGermanNoFileState)
{
    openWindow();
    action("mnuDLn1")->trigger();
    expectNoFileState(" --- KEINE ---");
    EXPECT_EQ(button("cmdfc")->text(), QString::fromUtf8("Ändern"));
}

TEST_F(MainWindow, NewOpenAndCloseThroughTheFileDialogs)
{
    openWindow();
    const QString created = path(QStringLiteral("created.nvx"));

    // Cancelled dialog: nothing changes.
    window->newPortfolio();
    EXPECT_EQ(dialogs.fileDialogTitles, QStringList {QStringLiteral("Create New Portfolio File")});
    expectNoFileState(" --- NONE ---");

    dialogs.files.push_back(created);
    window->newPortfolio();
    ASSERT_TRUE(QFileInfo::exists(created));
    expectFileOpenState(created);
    EXPECT_TRUE(edit("txtfc")->isEnabled());

    // Creating over an existing file is refused and leaves no portfolio open.
    dialogs.files.push_back(created);
    window->newPortfolio();
    EXPECT_EQ(dialogs.texts().last(), created + QStringLiteral("\nalready exists !"));
    expectNoFileState(" --- NONE ---");

    // A click on the information field opens, as the menu does.
    dialogs.fileDialogTitles.clear();
    dialogs.files.push_back(created);
    // Invoking lbl0's clicked signal must open the Open dialog, as the menu item does.
    QMetaObject::invokeMethod(label("lbl0"), "clicked");
    EXPECT_EQ(dialogs.fileDialogTitles, QStringList {QStringLiteral("Open Portfolio File")});
    expectFileOpenState(created);

    // Open cancelled keeps the portfolio open.
    window->openPortfolio();
    expectFileOpenState(created);

    action("mnuDS")->trigger();
    EXPECT_TRUE(state.portfolio.filePath.isEmpty());
    EXPECT_FALSE(state.file.isOpen());
    expectNoFileState(" --- NONE ---");

    // A missing file: valdatei's message, then the no-file state.
    dialogs.files.push_back(path(QStringLiteral("missing.nvx")));
    window->openPortfolio();
    EXPECT_EQ(dialogs.texts().last(), path(QStringLiteral("missing.nvx")) + QStringLiteral("\nnot found !"));
    expectNoFileState(" --- NONE ---");
}

TEST_F(MainWindow, CommandButtonsPrepareTheAnalysisAndOpenTheirWindow)
{
    // After its click, each button leaves a given mask and start date. Summary keeps 77 and
    // 2020-01-01. Quotes and Statistics keep 77 but move the start to earliestDate(). TopTen sets
    // the mask to 0. TimeDevelopment sets 2048 and keeps 2020-01-01.
    const struct {
        gui::frmPrgV::Function f;
        const char* button;
        std::uint16_t mask;
        QDate from;
    } rows[] = {
        {gui::frmPrgV::Summary, "cmdAUe", 77, QDate(2020, 1, 1)},
        {gui::frmPrgV::Quotes, "cmdGesT", 77, earliestDate()},
        {gui::frmPrgV::Statistics, "cmdAkSt", 77, earliestDate()},
        {gui::frmPrgV::TopTen, "cmdtt", 0, earliestDate()},
        {gui::frmPrgV::TimeDevelopment, "cmdtdev", 2048, QDate(2020, 1, 1)},
    };
    openWindow(makePortfolio(QStringLiteral("a.nvx")));
    for (const auto& r : rows) {
        SCOPED_TRACE(r.button);
        int opened = 0;
        window->setFunctionWindow(r.f, [&](gui::frmPrgV&) { ++opened; });
        EXPECT_TRUE(button(r.button)->isEnabled());
        EXPECT_TRUE(button(r.button)->toolTip().isEmpty());
        // Every row starts from the same mask of 77 and start of 2020-01-01, so the expected
        // values show what that click changed.
        state.analysis.mask = 77;
        state.analysis.from = QDate(2020, 1, 1);
        button(r.button)->click();
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(state.analysis.mask, r.mask);
        EXPECT_EQ(state.analysis.from, r.from);
    }
    // Closing the portfolio disables even the buttons that have a window.
    action("mnuDS")->trigger();
    EXPECT_FALSE(button("cmdtt")->isEnabled());
}

TEST_F(MainWindow, FunctionWindowHidesTheMainWindowUnlessItFailsToOpen)
{
    const struct {
        const char* name;
        gui::frmPrgV::Function f;
        const char* button;
        bool fails;
        const char* message;
    } rows[] = {
        {"quotes window opens", gui::frmPrgV::Quotes, "cmdGesT", false, nullptr},
        {"quotes window fails", gui::frmPrgV::Quotes, "cmdGesT", true,
            "Sub_cmdGEST:  Error 53,  'File not found'"},
        {"statistics window fails", gui::frmPrgV::Statistics, "cmdAkSt", true, "Error 53,  'File not found'"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        dialogs.clear();
        openWindow(makePortfolio(QStringLiteral("a.nvx")));
        const bool fails = r.fails;
        window->setFunctionWindow(r.f, [fails](gui::frmPrgV& w) {
            w.hide();
            if (fails)
                throw NuvexError(NuvexError::FileNotFound, QStringLiteral("File not found"));
        });
        button(r.button)->click();
        EXPECT_EQ(window->isVisible(), r.fails);
        if (r.message) {
            ASSERT_EQ(dialogs.shown.size(), 1);
            EXPECT_EQ(dialogs.shown[0].text, QString::fromLatin1(r.message));
            EXPECT_EQ(dialogs.shown[0].icon, Icon::Exclamation);
        } else {
            EXPECT_TRUE(dialogs.shown.isEmpty());
        }
        window.reset();
        state.file.close();
    }
}

TEST_F(MainWindow, FileDialogsKeepTheirLastNameAndNewStartsEmpty)
{
    // Notes the name each file dialog starts with.
    struct NotingDialogs : ScriptedDialogs {
        QString chooseFile(
            FileChoice mode, const QString& title, const QString& filter, const QString& start) override
        {
            starts << start;
            return ScriptedDialogs::chooseFile(mode, title, filter, start);
        }
        QStringList starts;
    } noting;
    // The noting dialogs are swapped in for this test and swapped back at its end.
    state.dialogs = &noting;
    const QString first = makePortfolio(QStringLiteral("first.nvx"));
    const QString second = makePortfolio(QStringLiteral("second.nvx"));
    const QString created = path(QStringLiteral("created.nvx"));
    openWindow(first);

    window->openPortfolio(); // the command line does not name the dialog's file
    noting.files.push_back(second);
    window->openPortfolio();
    window->openPortfolio(); // cancelled: the name stays
    window->closeCurrentPortfolio();
    window->openPortfolio(); // closing keeps it too
    window->newPortfolio(); // New starts empty, even when cancelled
    window->openPortfolio();
    noting.files.push_back(created);
    window->newPortfolio();
    window->openPortfolio();

    // There are eight entries, one per call. A successful Open remembers its name through a
    // cancelled Open and through a close. A New always starts empty, and even a cancelled New
    // clears the name for the next Open. A created file becomes the next start.
    EXPECT_EQ(noting.starts,
        (QStringList {QString(), QString(), second, second, QString(), QString(), QString(), created}));
    state.dialogs = &dialogs;
}

TEST_F(MainWindow, PathsAreShownAsTheyAreNotAsMarkup)
{
    const QString file = makePortfolio(QStringLiteral("<b>bold.nvx"));
    QFile quotes(quotesFileName(file));
    ASSERT_TRUE(quotes.open(QIODevice::WriteOnly));
    quotes.close();
    // Checks that the name really can be taken for markup, so the test below proves something.
    ASSERT_TRUE(Qt::mightBeRichText(file));
    openWindow(file);
    for (const char* name : {"lbl1", "lbl2b"}) {
        SCOPED_TRACE(name);
        QLabel* l = label(name);
        ASSERT_TRUE(l->text().contains(QStringLiteral("<b>")));
        // Read as markup, the tag would vanish and the text would need less room.
        EXPECT_GE(l->sizeHint().width(), QFontMetrics(l->font()).horizontalAdvance(l->text()));
    }
}

TEST_F(MainWindow, HelpTopicsAndF1OpenTopicZero)
{
    openWindow();
    state.lastHelpTopic.clear();
    // F1 is the shortcut of the help item, and the item opens topic "0".
    EXPECT_EQ(action("mnuH1")->shortcut(), QKeySequence(Qt::Key_F1));
    action("mnuH1")->trigger();
    EXPECT_EQ(state.lastHelpTopic, QStringLiteral("0"));
}

} // namespace
