/*
 * Tests start-up and the command line. `startNuvex` is tested with and without a portfolio path,
 * with a missing file, with a stored or given language, and with a card segment to open.
 * `parseCommandLine` is tested over a table of argument lists. The built program is also run as a
 * separate process to check that `--help` works without a display and in the start-up language.
 * The `Startup` fixture's `start` fills `StartOptions` and keeps the returned window in the
 * fixture.
 */
#include "ShellFixture.h"

#include "gui/app/Startup.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>

using namespace nuvex;
using namespace nuvex::test;

namespace {

class Startup : public ShellFixture {
public:
    // A value of -1 for language or card means the option was not given, matching what
    // `parseCommandLine` returns when `--lang` is absent. A title time of 0 means no title window
    // stays visible, as the first test expects.
    void start(const QString& file, int lang = -1, int card = -1)
    {
        gui::StartOptions o;
        o.portfolioPath = file;
        o.language = lang;
        o.cardSegment = card;
        o.titleMilliseconds = 0;
        // The analysis dates are preset to a fixed day, so the tests can see start-up replace
        // them.
        state.analysis.from = QDate(2000, 1, 1);
        state.analysis.until = QDate(2000, 1, 1);
        window = gui::startNuvex(state, o);
        // Runs start-up work that was queued on the event loop before the test inspects the
        // result.
        QApplication::processEvents();
    }
    // Writes any value under `startupLanguage`, bypassing the program's own store, so that invalid
    // stored values can be tested.
    static void storeRaw(const QVariant& v)
    {
        QSettings(QStringLiteral("Nuvex"), QStringLiteral("Nuvex"))
            .setValue(QStringLiteral("startupLanguage"), v);
    }
    static bool titleWindowOpen()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmTitel") && w->isVisible())
                return true;
        return false;
    }
};

TEST_F(Startup, WithoutPathShowsTheNoFileState)
{
    start({});
    ASSERT_TRUE(window->isVisible());
    EXPECT_FALSE(titleWindowOpen());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Nuvex - "));
    EXPECT_EQ(label("lbl1")->text(), QStringLiteral(" --- NONE ---"));
    EXPECT_FALSE(button("cmdAUe")->isEnabled());
    EXPECT_EQ(state.formats.currencySymbol(), QStringLiteral("$"));
    EXPECT_EQ(state.analysis.from, earliestDate());
    EXPECT_EQ(state.analysis.until, QDate(2026, 12, 13));
    EXPECT_EQ(edit("txtetd")->text(), QStringLiteral("12/13/2026"));
    EXPECT_EQ(textColour(edit("txtetd")), gui::Blue);
    // A busy depth back at 0 shows that every busy phase opened during start-up was ended.
    EXPECT_EQ(dialogs.busyDepth, 0);
}

TEST_F(Startup, WithPathOpensThePortfolio)
{
    const QString file = makePortfolio(QStringLiteral("start.nvx"), "Shares of friends");
    start(file);
    EXPECT_EQ(state.portfolio.filePath, file);
    EXPECT_TRUE(state.file.isOpen());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Nuvex - ") + file);
    EXPECT_EQ(label("lbl1")->text(), file);
    EXPECT_EQ(edit("txtfc")->text(), QStringLiteral("Shares of friends"));
    EXPECT_TRUE(edit("txtfc")->isEnabled());
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(Startup, MissingPortfolioIsReportedOverTheMainWindowAndNothingIsOpen)
{
    // Notes whether the main window was already up when a message came.
    struct WatchingDialogs : ScriptedDialogs {
        void message(const QString& text, Icon icon, const QString& caption) override
        {
            bool up = false;
            for (QWidget* w : QApplication::topLevelWidgets())
                up = up || (w->objectName() == QLatin1String("frmPrgV") && w->isVisible());
            windowUp << up;
            ScriptedDialogs::message(text, icon, caption);
        }
        QList<bool> windowUp;
    } watching;
    // The watcher replaces the fixture's dialogs only for the start-up call and is restored before
    // the assertions.
    state.dialogs = &watching;
    const QString file = path(QStringLiteral("gone.nvx"));
    start(file);
    state.dialogs = &dialogs;
    EXPECT_EQ(watching.texts(), QStringList {file + QStringLiteral("\nnot found !")});
    // Exactly one message is expected, and the main window must already be visible when it
    // appears.
    EXPECT_EQ(watching.windowUp, QList<bool> {true});
    EXPECT_EQ(watching.busyDepth, 0);
    // A missing file leaves no path behind, so the window shows the no-file state.
    EXPECT_TRUE(state.portfolio.filePath.isEmpty());
    EXPECT_EQ(label("lbl1")->text(), QStringLiteral(" --- NONE ---"));
}

TEST_F(Startup, StoredLanguageChoosesTheTexts)
{
    // An unknown number or a non-number stored under the language key falls back to language 0,
    // the same as nothing stored.
    const struct {
        const char* name;
        QVariant stored;
        int language;
        const char* none;
    } rows[] = {
        {"nothing stored, system not German", QVariant(), 0, " --- NONE ---"},
        {"German", QVariant(1), 1, " --- KEINE ---"},
        {"English", QVariant(0), 0, " --- NONE ---"},
        {"unknown number", QVariant(5), 0, " --- NONE ---"},
        {"not a number", QVariant(QStringLiteral("de")), 0, " --- NONE ---"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row starts from empty settings, so a value stored by the previous row cannot leak
        // into it.
        QSettings(QStringLiteral("Nuvex"), QStringLiteral("Nuvex")).clear();
        if (r.stored.isValid())
            storeRaw(r.stored);
        setLanguage(1 - r.language); // start-up sets the language whatever ran before
        start({});
        EXPECT_EQ(language(), r.language);
        EXPECT_EQ(label("lbl1")->text(), QString::fromLatin1(r.none));
        EXPECT_EQ(action("mnuDLn1")->isChecked(), r.language == 1);
        EXPECT_EQ(action("mnuDLn0")->isChecked(), r.language == 0);
        // Destroys the window before the next row starts a new one.
        window.reset();
    }
}

// A language given as an option is stored for later starts. Switching through the menu changes
// only the current language, so the next start without an option uses the stored 1 again.
TEST_F(Startup, LanguageOptionIsKeptForLaterStartsButTheMenuSwitchIsNot)
{
    start({}, 1);
    EXPECT_EQ(language(), 1);
    EXPECT_EQ(gui::storedStartupLanguage(), 1);

    action("mnuDLn0")->trigger();
    EXPECT_EQ(language(), 0);
    EXPECT_EQ(gui::storedStartupLanguage(), 1);
    window.reset();

    start({});
    EXPECT_EQ(language(), 1);
}

// --card opens the card in that segment; for any other segment the answer says what the segment
// holds and where a window user finds the numbers.
TEST_F(Startup, CardOptionOpensTheCardOrSaysWhatTheSegmentHolds)
{
    // Twenty purchase lines are too many for one segment, so this card takes segments 1 and 2.
    std::vector<Slot> lines;
    for (int i = 1; i <= 20; ++i)
        lines.push_back(purchase(1, i, 1, 2020, -10.0f * float(i)));
    const QString file = path(QStringLiteral("cards.nvx"));
    FileBuilder::format3()
        .card({"Two Segments AG"}, lines) // segments 1 and 2
        .freeSegment() // 3
        .card({"Short AG"}, {purchase(5, 1, 2, 2021, -50)}) // 4
        .writeTo(file);
    // Each refusal gets this hint appended on its own line.
    const QString hint = QStringLiteral(
        "The card window shows the segment of its card at the bottom right; \"Portfolio Summary\" opens any "
        "card with a double-click.");
    const struct {
        int segment;
        const char* answer; // empty: the card opens
    } rows[] = {
        {4, ""},
        {1, ""},
        {2, "Segment 2 holds further lines of a card that starts in an earlier segment."},
        {3, "Segment 3 of this portfolio is free: it holds no card."},
        {9, "This portfolio has the segments 1 to 4: there is no segment 9."},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.segment);
        dialogs.clear();
        start(file, 0, r.segment);
        QWidget* card = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmKarte") && w->isVisible())
                card = w;
        // An empty answer means the card window must open. The card's start follows from segment
        // times 19: segment 4 gives 76 and segment 1 gives 19.
        if (*r.answer == 0) {
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(state.card.cardStart, r.segment * 19);
            EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.texts().join(QLatin1Char('\n')).toStdString();
            // The card is closed by hiding it and queuing its deletion. The `processEvents` below
            // runs that deletion before the next row.
            card->setAttribute(Qt::WA_DeleteOnClose);
            card->hide();
            card->deleteLater();
        } else {
            EXPECT_EQ(card, nullptr);
            EXPECT_EQ(dialogs.texts(), QStringList {QString::fromUtf8(r.answer) + QLatin1Char('\n') + hint});
        }
        QApplication::processEvents();
        window.reset();
    }
    // An empty portfolio in language 1 with segment 1 gets the German refusal and the German hint.
    const QString empty = makePortfolio(QStringLiteral("empty.nvx"));
    dialogs.clear();
    start(empty, 1, 1);
    EXPECT_EQ(dialogs.texts(),
        QStringList {QStringLiteral("Dieses Portfolio enthält noch keine Karten, daher gibt es kein Segment 1.\n"
                                    "Das Kartenfenster zeigt das Segment seiner Karte unten rechts; "
                                    "\"Portfolio-Übersicht\" öffnet jede Karte per Doppelklick.")});
}

// `parseCommandLine` returns an empty optional and a non-empty error for unknown options, unknown
// or missing languages, and a second path. Otherwise it returns the path and language `de` as 1,
// `en` as 0, or -1 when absent. After `--`, an argument is taken as a path even when it looks like
// an option.
TEST(CommandLine, Arguments)
{
    const struct {
        const char* name;
        QStringList args;
        bool ok;
        const char* path;
        int language;
    } rows[] = {
        {"none", {}, true, "", -1},
        {"path", {QStringLiteral("my folio.nvx")}, true, "my folio.nvx", -1},
        {"language and path", {QStringLiteral("--lang"), QStringLiteral("de"), QStringLiteral("a.nvx")}, true,
            "a.nvx", 1},
        {"path and language", {QStringLiteral("a.nvx"), QStringLiteral("--lang"), QStringLiteral("en")}, true,
            "a.nvx", 0},
        {"path after --", {QStringLiteral("--"), QStringLiteral("--lang")}, true, "--lang", -1},
        {"unknown language", {QStringLiteral("--lang"), QStringLiteral("fr")}, false, "", -1},
        {"language missing", {QStringLiteral("--lang")}, false, "", -1},
        {"unknown option", {QStringLiteral("--colour")}, false, "", -1},
        {"two portfolios", {QStringLiteral("a.nvx"), QStringLiteral("b.nvx")}, false, "", -1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QString error;
        const auto o = gui::parseCommandLine(r.args, &error);
        // On a mismatch the error text is printed to explain the outcome.
        ASSERT_EQ(o.has_value(), r.ok) << error.toStdString();
        if (!o) {
            EXPECT_FALSE(error.isEmpty());
            continue;
        }
        EXPECT_EQ(o->portfolioPath, QString::fromLatin1(r.path));
        EXPECT_EQ(o->language, r.language);
    }
}

} // namespace

// The usage needs no display and speaks the language the program would start in.
TEST(StartupProgram, HelpNeedsNoDisplayAndFollowsTheLanguage)
{
    const QTemporaryDir config;
    const struct {
        QStringList args;
        const char* start;
    } rows[] = {
        {{QStringLiteral("--help")}, "usage: nuvex "},
        {{QStringLiteral("--lang"), QStringLiteral("de"), QStringLiteral("--help")}, "Aufruf: nuvex "},
        {{QStringLiteral("-h"), QStringLiteral("--lang=en")}, "usage: nuvex "},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.start);
        QProcess p;
        // With every display variable removed, any attempt to open a GUI connection would fail, so
        // a zero exit code shows that help needs none.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        // No stored start-up language, and a system language that is not German.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(NUVEX_APP), row.args);
        // Waits at most 30 seconds for the program to finish.
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0);
        const QByteArray out = p.readAllStandardOutput();
        // On failure, prints the first 80 bytes of output.
        EXPECT_TRUE(out.startsWith(row.start)) << out.left(80).toStdString();
    }
}
