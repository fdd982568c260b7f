// The statistics window run as the main window runs it; its values checked against the core's pv4.
#include "AnalysisWindowFixture.h"

#include "core/analysis/SumStatistics.h"
#include "gui/analysis/LiveDisplay.h"
#include "gui/analysis/frmAkSt.h"

#include <QWidget>

namespace nuvex::test {
namespace {

// Fixture for frmAkSt. open() returns null when the run is cancelled or fails, which the cancel
// and broken-file tests rely on.
class StatisticsWindow : public AnalysisWindowFixture {
protected:
    gui::frmAkSt* open()
    {
        // The close callback only counts into closedCalls, once for each window that closes.
        window = gui::frmAkSt::open(state, &caller, [this] { ++closedCalls; });
        return window;
    }
    // The value labels of rows 1-12 as the window shows them.
    QStringList values() const
    {
        // Positions 1 and 9 are lblZ3 and lblZ10. Their counts are also checked directly, and the
        // progress test reads them as incomplete/complete.
        QStringList v;
        for (const char* name : {"lblD", "lblZ3", "lblZ4", "lblZ5", "lblZ6", "lblZ7", "lblZ8", "lblZ9",
                 "lblZ9a", "lblZ10", "lblZ11"})
            v << text(window, name);
        return v;
    }
    // The same from an independent run of the core.
    QStringList coreValues()
    {
        // The fields are listed in the same order as the labels in values(), so the two lists
        // compare position by position.
        const SumStatisticsTexts t = sumStatisticsTexts(state, pv4(state));
        return {t.until, t.incompleteCount, t.sharesSum, t.carryOverSum, t.purchasesSum, t.salesSum,
            t.divFeeSum, t.investmentTotal, t.totalValue, t.completeCount, t.completeBalanceSum};
    }

    QPointer<gui::frmAkSt> window;
};

// In each language, the window must show the core's values, its caption and the Close caption that
// matches the language.
TEST_F(StatisticsWindow, ShowsTheCoreValuesInBothLanguages)
{
    const struct {
        const char* name;
        int language;
        const char* caption;
        const char* close;
    } rows[] = {
        {"English", 0, "Nuvex-Sum Statistics - ", "Clo&se"},
        {"German", 1, "Nuvex-Summen-Statistik - ", "&Schließen"},
    };
    openSampleWithQuotes();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Language 0 is English and 1 is German, as the rows show.
        setLanguage(r.language);
        ASSERT_TRUE(open());
        EXPECT_FALSE(caller.isVisible());
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(r.caption) + pf);
        EXPECT_EQ(text(window, "lblT1"), pf);
        const QStringList shown = values();
        EXPECT_EQ(shown, coreValues());
        // The sample ends with 3 in both counts, which agrees with the final "3/3" in the progress
        // test.
        EXPECT_EQ(shown[1], QStringLiteral("3"));
        EXPECT_EQ(shown[9], QStringLiteral("3"));
        // After the run: the progress rows are gone, printing is possible, Cancel became Close.
        for (const char* name : {"picbar", "lblT3", "lblT4", "lblZ2"})
            EXPECT_FALSE(child<QWidget>(window, name)->isVisible()) << name;
        EXPECT_TRUE(child<QPushButton>(window, "cmdDr")->isEnabled());
        EXPECT_EQ(child<QPushButton>(window, "cmdAbb")->text(), QString::fromUtf8(r.close));
        click(window, "cmdAbb");
        settle();
        EXPECT_FALSE(window);
        EXPECT_TRUE(caller.isVisible());
    }
    // Two rows, so the callback ran once for each window closed.
    EXPECT_EQ(closedCalls, 2);
}

// The labels are updated card by card during the run. Each progress step is expected to show the
// card just processed and the counts reached so far.
TEST_F(StatisticsWindow, EveryCardIsShownWhileTheRunGoesOn)
{
    openSampleWithQuotes();
    QStringList titles, counts;
    bool progressShown = false;
    dialogs.onProgress = [&] {
        auto* w = shown<gui::frmAkSt>();
        ASSERT_NE(w, nullptr);
        titles << text(w, "lblT4").trimmed();
        counts << text(w, "lblZ3") + QLatin1Char('/') + text(w, "lblZ10");
        progressShown = progressShown || child<QWidget>(w, "picbar")->isVisible();
    };
    open();
    // Six cards. The counts read lblZ3/lblZ10, so "2/1" after "Closed" means two in lblZ3 and one
    // in lblZ10.
    EXPECT_EQ(titles.join(QLatin1Char(' ')), QStringLiteral("Alpha Beta Closed Sold Late Half"));
    EXPECT_EQ(counts.join(QLatin1Char(' ')), QStringLiteral("1/0 2/0 2/1 2/2 2/3 3/3"));
    EXPECT_TRUE(progressShown);
    // One progress step per card.
    EXPECT_EQ(dialogs.progressSteps.size(), 6);
}

// Both Cancel and the close box must end the run after the second card, close the window and show
// the caller again.
TEST_F(StatisticsWindow, CancelStopsTheWalkAndTheWindowIsGone)
{
    const struct {
        const char* name;
        void (*stop)(QWidget*);
    } rows[] = {
        {"Cancel button", [](QWidget* w) { QTest::mouseClick(child<QWidget>(w, "cmdAbb"), Qt::LeftButton); }},
        {"close box", [](QWidget* w) { w->close(); }},
    };
    openSampleWithQuotes();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        dialogs.clear();
        closedCalls = 0;
        bool goneAtOnce = false;
        dialogs.onProgress = [&] {
            if (dialogs.progressSteps.size() != 2)
                return;
            auto* w = shown<gui::frmAkSt>();
            ASSERT_NE(w, nullptr);
            r.stop(w);
            goneAtOnce = !w->isVisible() && caller.isVisible();
        };
        // A window cancelled during its run is never returned by open().
        EXPECT_EQ(open(), nullptr);
        settle();
        EXPECT_TRUE(goneAtOnce);
        EXPECT_EQ(dialogs.progressSteps.size(), 2);
        EXPECT_EQ(shown<gui::frmAkSt>(), nullptr);
        EXPECT_TRUE(caller.isVisible());
        EXPECT_EQ(closedCalls, 1);
        // cardStart reads -1 after the cancel.
        EXPECT_EQ(state.card.cardStart, -1);
    }
}

// With no cards, only the until date is filled in, and the run still completes, since Cancel has
// become Close.
TEST_F(StatisticsWindow, EmptyPortfolioLeavesTheValuesEmpty)
{
    openFile(FileBuilder::format3());
    ASSERT_TRUE(open());
    const QStringList v = values();
    EXPECT_EQ(v.first(), QStringLiteral("12/13/2026"));
    for (qsizetype i = 1; i < v.size(); ++i)
        EXPECT_TRUE(v[i].isEmpty()) << i;
    EXPECT_EQ(child<QPushButton>(window, "cmdAbb")->text(), QStringLiteral("Clo&se"));
}

// The load error must name pv4, use the exclamation icon, and bring the caller back without
// leaving a window open.
TEST_F(StatisticsWindow, ABrokenFileReportsPv4AndBringsTheCallerBack)
{
    // A card over six segments cannot be read.
    openFile(
        FileBuilder::format3().card({"Too Long", 1, -1}, {purchase(1, 1, 1, 2020, -1)}, std::nullopt, 6));
    EXPECT_EQ(open(), nullptr);
    settle();
    EXPECT_FALSE(window);
    EXPECT_TRUE(caller.isVisible());
    ASSERT_FALSE(dialogs.texts().isEmpty());
    EXPECT_TRUE(dialogs.texts().last().startsWith(QStringLiteral("Sub_pv4:  Error")));
    EXPECT_EQ(dialogs.shown.last().icon, Icon::Exclamation);
}

TEST_F(StatisticsWindow, HelpButtonAndF1ShowTopicFive)
{
    openSampleWithQuotes();
    ASSERT_TRUE(open());
    for (const bool key : {false, true}) {
        state.lastHelpTopic.clear();
        if (key)
            QTest::keyClick(child<QWidget>(window, "cmdAbb"), Qt::Key_F1);
        else
            click(window, "cmdH");
        EXPECT_EQ(state.lastHelpTopic, QStringLiteral("5")) << key;
    }
}

TEST_F(StatisticsWindow, PrintsTheLabelsWithoutButtonsToPdf)
{
    openSampleWithQuotes();
    ASSERT_TRUE(open());
    const QString file = path(QStringLiteral("stats.pdf"));
    printToPdf(window, file);
    const PdfContents pdf = readPdf(file);
    const QString all = pdf.allText();
    // The layout's blanks are not the labels' own.
    const auto squeezed = [](QString t) { return t.remove(QRegularExpression(QStringLiteral("\\s"))); };
    EXPECT_EQ(pdf.pages, 1);
    EXPECT_TRUE(all.contains(QStringLiteral("Nuvex-Sum Statistics -"))) << all.toStdString();
    for (const QString& v : values())
        EXPECT_TRUE(squeezed(all).contains(squeezed(v))) << v.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("-->GRAND TOTAL ('Investment')")));
    // "Print" and "Close" are button captions, so their absence shows that the buttons were not
    // printed.
    EXPECT_FALSE(all.contains(QStringLiteral("Print")));
    EXPECT_FALSE(all.contains(QStringLiteral("Close")));
    // Buttons and frame come back.
    for (const char* name : {"cmdDr", "cmdAbb", "cmdH", "Figur1", "Linie1", "Linie2", "Anzeige1"})
        EXPECT_TRUE(child<QWidget>(window, name)->isVisible()) << name;
}

// The live display holds paints and pending events back between its steps: with a card every
// millisecond, about 30 of 1000 cards are shown and reach the dialogs; the end always paints.
TEST(LiveDisplay, ShowsAtMostThirtyCardsASecondAndAlwaysTheLastState)
{
    QWidget area;
    area.show();
    std::int64_t now = 0;
    // The display allows 30 cards a second and reads the time from `now`. The loop advances `now`
    // by one per card, which the opening comment counts as milliseconds.
    gui::LiveDisplay live(&area, 30, [&] { return now; });
    ScriptedDialogs shared;
    // While LiveProgress is alive, it replaces the dialogs pointer with itself and raises the busy
    // depth to 1. Both are restored when it leaves scope.
    Dialogs* dialogs = &shared;
    int shown = 0;
    int painted = 0;
    live.begin();
    EXPECT_FALSE(area.updatesEnabled());
    {
        gui::LiveProgress progress(dialogs, live, [&] { ++shown; });
        EXPECT_EQ(dialogs, &progress);
        EXPECT_EQ(shared.busyDepth, 1);
        // 1000 steps at one tick each make one second, which should give about 30 shown cards. The
        // checks allow anywhere from 29 to 31.
        for (int i = 0; i < 1000; ++i, ++now) {
            dialogs->setBusy(true);
            dialogs->setBusy(false);
            dialogs->progress(i / 1000.0, QString());
            // Updates are enabled only on the steps that paint, so counting them must match
            // live.paints().
            painted += area.updatesEnabled() ? 1 : 0;
        }
    }
    EXPECT_EQ(dialogs, &shared);
    EXPECT_EQ(shared.busyDepth, 0);
    EXPECT_EQ(painted, live.paints());
    EXPECT_GE(shown, 29);
    EXPECT_LE(shown, 31);
    // Only the steps that are shown reach the shared dialogs.
    EXPECT_EQ(shared.progressSteps.size(), shown);
    live.end();
    EXPECT_TRUE(area.updatesEnabled());
    // end() enables updates again and adds one final paint for the last state.
    EXPECT_EQ(live.paints(), shown + 1);
}

} // namespace
} // namespace nuvex::test
