// The result window: the run with its progress and cancel, the view choice, clipboard and print.
#include "AnalysisWindowFixture.h"

#include "core/analysis/AnalysisDefinition.h"
#include "gui/analysis/ChartBox.h"
#include "gui/analysis/frmGrDef.h"
#include "gui/analysis/frmGraph.h"
#include "gui/app/frmPrgV.h"
#include "render/ChartArea.h"

#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>

namespace nuvex::test {
namespace {

// Fixture for the frmGraph tests. run() sets up, opens and starts a result window, and
// visibleChart() returns the picture box that the view choice currently shows. The window is held
// in a QPointer, so a test can tell when the window object has been destroyed.
class ResultWindow : public AnalysisWindowFixture {
protected:
    // As OK in the definition window leaves it: the settings of the predefined analysis, the
    // window shown, the run started.
    gui::frmGraph* run(bool timeDevelopment, const char* key = nullptr)
    {
        // An explicit key wins. Without one, time development uses "year" and the other mode uses
        // "dividends". The pointer is dereferenced at once, so the key must name an existing
        // predefined analysis.
        const PredefinedAnalysis* a = findPredefinedAnalysis(QString::fromLatin1(key ? key
                : timeDevelopment                                                    ? "year"
                                                                                     : "dividends"));
        applyPredefinedAnalysis(state.analysis, *a);
        // The close callback only counts into closedCalls, which the cancel and broken-file tests
        // expect to be exactly one. The caller widget is the one expected to be hidden while the
        // result window is up and shown again after it closes.
        window = gui::frmGraph::open(state, &caller, timeDevelopment, [this] { ++closedCalls; });
        // Progress hooks that a test installs before calling run() fire while this helper runs.
        // That lets a test cancel from inside the run.
        window->run();
        return window;
    }
    // View 0 is pic1, which the first radio button ("P&ie chart" or "&Diagram") shows. Any other
    // view is pic2, which optbar shows.
    gui::ChartBox* visibleChart() const
    {
        return window->visibleView() == 0 ? window->pic1() : window->pic2();
    }

    // A QPointer reads null once the frmGraph is deleted. EXPECT_FALSE(window) relies on this to
    // prove that the window is gone and not just hidden.
    QPointer<gui::frmGraph> window;
};

// Checks the state after a completed run in both modes: the captions of the view choice, Cancel
// turned into "Clo&se", print and clipboard enabled, and switching between the two boxes. Close
// must bring the caller back.
TEST_F(ResultWindow, ViewChoiceAfterTheRunInBothModes)
{
    const struct {
        bool timeDevelopment;
        const char* first;
        const char* second;
    } rows[] = {
        {false, "P&ie chart", "&Bar chart"},
        {true, "&Diagram", "&List"},
    };
    // One sample serves both rows, and each row opens and closes its own window.
    openSampleWithQuotes();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.first);
        // ASSERT stops the row on a null window before any of the checks below dereference it.
        ASSERT_TRUE(run(r.timeDevelopment));
        EXPECT_TRUE(window->isFinished());
        EXPECT_FALSE(caller.isVisible());
        EXPECT_TRUE(child<QGroupBox>(window, "fra1")->isVisible());
        // picbar is hidden once the run has finished.
        EXPECT_FALSE(child<QWidget>(window, "picbar")->isVisible());
        EXPECT_TRUE(child<QPushButton>(window, "cmdDr")->isEnabled());
        EXPECT_TRUE(child<QPushButton>(window, "cmdClc")->isEnabled());
        EXPECT_EQ(child<QPushButton>(window, "cmdAbb")->text(), QStringLiteral("Clo&se"));
        EXPECT_EQ(child<QRadioButton>(window, "optpie")->text(), QString::fromLatin1(r.first));
        EXPECT_EQ(child<QRadioButton>(window, "optbar")->text(), QString::fromLatin1(r.second));
        EXPECT_TRUE(window->pic1()->isVisible());
        EXPECT_FALSE(window->pic2()->isVisible());
        EXPECT_TRUE(window->pic1()->hasChart());
        // Both boxes already hold a chart although only pic1 is visible.
        EXPECT_TRUE(window->pic2()->hasChart());
        click(window, "optbar");
        EXPECT_FALSE(window->pic1()->isVisible());
        EXPECT_TRUE(window->pic2()->isVisible());
        click(window, "optpie");
        EXPECT_TRUE(window->pic1()->isVisible());
        // Close has to destroy the window, not hide it. After settle() the QPointer is null, and
        // the next row can open a fresh window.
        click(window, "cmdAbb");
        settle();
        EXPECT_FALSE(window);
        EXPECT_TRUE(caller.isVisible());
    }
}

// Compares what the window computed with an independent core topten() run on the same state.
TEST_F(ResultWindow, TheRunGivesTheCoreResult)
{
    openSampleWithQuotes();
    run(false, "investment");
    const TopTenResult shown = window->topTenResult();
    // The cancel test shows that a run leaves `from` at earliestDate(). Setting it here gives the
    // core run the same start as the window's run.
    state.analysis.from = earliestDate();
    const TopTenResult core = topten(state);
    EXPECT_EQ(shown.value, core.value);
    EXPECT_EQ(shown.title, core.title);
    EXPECT_EQ(shown.grandSum, core.grandSum);
    // The caption is the fixed prefix followed by the portfolio path pf.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Nuvex-Analysis - ") + pf);
}

// For each mode and each view, Copy must put exactly the visible chart on the clipboard as an
// image.
TEST_F(ResultWindow, ClipboardGetsTheVisibleChartAsAnImage)
{
    openSampleWithQuotes();
    for (const bool timeDevelopment : {false, true}) {
        SCOPED_TRACE(timeDevelopment);
        run(timeDevelopment);
        for (const char* view : {"optpie", "optbar"}) {
            click(window, view);
            // Clearing first keeps an image left from the previous view from passing the checks.
            QApplication::clipboard()->clear();
            click(window, "cmdClc");
            const QImage copied = QApplication::clipboard()->image();
            EXPECT_EQ(copied.size(), visibleChart()->size()) << view;
            // The size is fixed by the window's logical DPI. The growth test shows that the copy
            // keeps this size even when the boxes grow.
            EXPECT_EQ(copied.size(), render::chartPixelSize(window->logicalDpiX())) << view;
            // Both images are converted to RGB32 so the comparison is by pixels, whatever formats
            // the clipboard and the box return.
            EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32),
                visibleChart()->image().convertToFormat(QImage::Format_RGB32))
                << view;
            // Focus goes back to the Close button after the copy. This can only be checked while
            // the window is active, so an inactive window passes.
            EXPECT_TRUE(child<QWidget>(window, "cmdAbb")->hasFocus() || !window->isActiveWindow());
        }
        // Pie and bar chart, diagram and list are different pictures.
        EXPECT_NE(window->pic1()->image(), window->pic2()->image());
        // The window is closed and settled before the next mode opens its own window.
        window->close();
        settle();
    }
}

// Cancel pressed in the middle of a run must close the window at once, stop any further progress
// and call the close callback once.
TEST_F(ResultWindow, CancelStopsTheRunAndTheWindowIsGone)
{
    openSampleWithQuotes();
    for (const bool timeDevelopment : {false, true}) {
        SCOPED_TRACE(timeDevelopment);
        // Dialogs and closedCalls are reset for each mode, so the counts checked below belong to
        // this pass only.
        dialogs.clear();
        closedCalls = 0;
        bool goneAtOnce = false;
        // The hook runs on every progress step but acts only on the third, clicking Cancel from
        // inside the running analysis. goneAtOnce records that the window was hidden and the
        // caller shown before the click returned.
        dialogs.onProgress = [&] {
            if (dialogs.progressSteps.size() != 3)
                return;
            auto* w = shown<gui::frmGraph>();
            ASSERT_NE(w, nullptr);
            QTest::mouseClick(child<QWidget>(w, "cmdAbb"), Qt::LeftButton);
            goneAtOnce = !w->isVisible() && caller.isVisible();
        };
        // A start other than earliestDate() makes the last check meaningful: even a cancelled run
        // leaves `from` at earliestDate().
        state.analysis.from = QDate(2020, 1, 1);
        run(timeDevelopment);
        settle();
        EXPECT_TRUE(goneAtOnce);
        EXPECT_FALSE(window);
        // Exactly three steps means that no progress was reported after the cancel.
        EXPECT_EQ(dialogs.progressSteps.size(), 3);
        EXPECT_EQ(closedCalls, 1);
        EXPECT_EQ(state.analysis.from, earliestDate());
        // The hook is removed so it cannot click Cancel in a later run.
        dialogs.onProgress = {};
    }
}

// While a time development is still running, the list box (pic2) must already be the visible one
// and must already show its header.
TEST_F(ResultWindow, TheTimeDevelopmentShowsItsListHeaderWhileItRuns)
{
    openSampleWithQuotes();
    bool headerShown = false;
    dialogs.onProgress = [&] {
        // Only the first progress step is inspected, which is early in the run.
        if (dialogs.progressSteps.size() != 1)
            return;
        auto* w = shown<gui::frmGraph>();
        ASSERT_NE(w, nullptr);
        // The raw bytes are colour channels, so any channel below 128 anywhere counts as ink.
        const QImage list = w->pic2()->image();
        // Some ink on the white box: the bold name line and the column headings.
        headerShown = w->pic2()->isVisible() && !w->pic1()->isVisible()
            && std::any_of(list.bits(), list.bits() + list.sizeInBytes(), [](uchar b) { return b < 128; });
    };
    run(true);
    settle();
    dialogs.onProgress = {};
    EXPECT_TRUE(headerShown);
}

// A portfolio that fails to load must report the error, close the result window and show the
// caller again, in both modes.
TEST_F(ResultWindow, ABrokenFileReportsTheAnalysisAndBringsTheCallerBack)
{
    // A card over six segments cannot be read.
    openFile(
        FileBuilder::format3().card({"Too Long", 1, -1}, {purchase(1, 1, 1, 2020, -1)}, std::nullopt, 6));
    for (const bool timeDevelopment : {false, true}) {
        SCOPED_TRACE(timeDevelopment);
        dialogs.clear();
        closedCalls = 0;
        run(timeDevelopment);
        settle();
        EXPECT_FALSE(window);
        EXPECT_TRUE(caller.isVisible());
        EXPECT_EQ(closedCalls, 1);
        ASSERT_FALSE(dialogs.texts().isEmpty());
        // The message names the routine that failed, which differs between the two modes.
        EXPECT_TRUE(dialogs.texts().last().startsWith(
            timeDevelopment ? QStringLiteral("Sub_tdev:  Error") : QStringLiteral("Sub_topten:  Error")))
            << dialogs.texts().last().toStdString();
    }
}

// Printing must switch the window to a white background and hide its controls, print only the
// visible chart to a single page, and restore the window afterwards.
TEST_F(ResultWindow, PrintsTheVisibleChartOnAWhiteWindowToPdf)
{
    const struct {
        bool timeDevelopment;
        const char* view;
        // For example, the pie row expects "SUM (pos. contrib. only):" and forbids a bare "SUM:".
        // The bar row expects "SUM:" and forbids "(pos.".
        const char* expected; // a text of the visible chart only
        const char* other; // a text of the hidden one
    } rows[] = {
        {false, "optpie", "SUM (pos. contrib. only):", "SUM:"},
        {false, "optbar", "SUM:", "(pos."},
        {true, "optpie", "x10", "Year:"},
        {true, "optbar", "Year:", "x10"},
    };
    openSampleWithQuotes();
    // Without the fonts the print says so: the moment to look at the window being printed.
    gui::setPrinterFontList([] { return QStringList {}; });
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.view) + (r.timeDevelopment ? " tdev" : " top ten"));
        run(r.timeDevelopment);
        click(window, r.view);
        QColor whilePrinting;
        bool buttonsHidden = false;
        // The hook captures the background colour and whether the controls are visible while the
        // print is in progress.
        dialogs.onMessage = [&](const QString&) {
            whilePrinting = child<QWidget>(window, "client")->palette().color(QPalette::Window);
            buttonsHidden = !child<QWidget>(window, "cmdDr")->isVisible()
                && !child<QWidget>(window, "fra1")->isVisible();
        };
        const QString file
            = path(QStringLiteral("graph-%1-%2.pdf").arg(QLatin1String(r.view)).arg(r.timeDevelopment));
        printToPdf(window, file);
        dialogs.onMessage = {};
        EXPECT_EQ(whilePrinting, gui::White);
        EXPECT_TRUE(buttonsHidden);
        // After printing, the background is back to grey (192, 192, 192) and the controls are
        // visible again.
        EXPECT_EQ(child<QWidget>(window, "client")->palette().color(QPalette::Window), QColor(192, 192, 192));
        EXPECT_TRUE(child<QWidget>(window, "cmdDr")->isVisible());
        EXPECT_TRUE(child<QWidget>(window, "fra1")->isVisible());
        const PdfContents pdf = readPdf(file);
        const QString all = pdf.allText();
        EXPECT_EQ(pdf.pages, 1);
        EXPECT_TRUE(all.contains(window->windowTitle())) << all.toStdString();
        EXPECT_TRUE(all.contains(QString::fromLatin1(r.expected))) << all.toStdString();
        EXPECT_FALSE(all.contains(QString::fromLatin1(r.other))) << all.toStdString();
        // "Clipb." is a button caption, so finding it would mean the buttons were printed.
        EXPECT_FALSE(all.contains(QStringLiteral("Clipb."))) << all.toStdString();
        window->close();
        settle();
    }
}

// A larger window shows larger charts: the picture boxes take the extra room, the view choice keeps
// to the bottom and the buttons to the bottom right. The clipboard image and the print-out stay as
// at the window's own size.
TEST_F(ResultWindow, TheChartsGrowWithTheWindow)
{
    openSampleWithQuotes();
    run(false);
    // The window grows by 300 pixels in width and 200 in height.
    const QSize extra(300, 200);
    const QSize own = window->size();
    const QRect pic = window->pic1()->geometry();
    const QRect fra1 = child<QWidget>(window, "fra1")->geometry();
    const QRect cmdDr = child<QWidget>(window, "cmdDr")->geometry();
    // The picture and the print made at the window's own size serve as references after the
    // resize.
    const QImage copied = window->pic1()->image();
    const QString before = path(QStringLiteral("own-size.pdf"));
    printToPdf(window, before);

    window->resize(own + extra);
    settle();
    // ASSERT stops the test if the resize did not take effect, because every geometry check below
    // depends on the exact extra size.
    ASSERT_EQ(window->size(), own + extra);
    // The picture boxes keep their top-left corner and absorb the whole extra size. A box of W×H
    // becomes (W+300)×(H+200).
    EXPECT_EQ(window->pic1()->geometry(), QRect(pic.topLeft(), pic.size() + extra));
    EXPECT_EQ(window->pic2()->geometry(), QRect(pic.topLeft(), pic.size() + extra));
    // The view choice moves down by 200 pixels only. The buttons move by 300 to the right and by
    // 200 down.
    EXPECT_EQ(child<QWidget>(window, "fra1")->geometry(), fra1.translated(0, extra.height()));
    EXPECT_EQ(child<QWidget>(window, "cmdDr")->geometry(), cmdDr.translated(extra.width(), extra.height()));
    // The chart is drawn at the larger size: the legend reaches past the box's former width.
    const QImage shown = window->pic1()->grab().toImage();
    bool inkBeyond = false;
    // The scan starts 10 pixels past the old width, so ink inside the former box does not count as
    // reaching beyond it.
    for (int y = 0; y < shown.height() && !inkBeyond; ++y)
        for (int x = pic.width() + 10; x < shown.width() && !inkBeyond; ++x)
            inkBeyond = qGray(shown.pixel(x, y)) < 128;
    EXPECT_TRUE(inkBeyond);

    // The stored picture is unchanged by the resize, and Copy still gives that own-size image.
    EXPECT_EQ(window->pic1()->image(), copied);
    click(window, "cmdClc");
    EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
        copied.convertToFormat(QImage::Format_RGB32));
    const QString after = path(QStringLiteral("larger.pdf"));
    printToPdf(window, after);
    // Printing leaves the enlarged geometry in place.
    EXPECT_EQ(window->pic1()->geometry(), QRect(pic.topLeft(), pic.size() + extra));
    const PdfContents a = readPdf(before), b = readPdf(after);
    // Both prints must hold the same words in the same order, each placed within 0.1 of its
    // own-size position.
    ASSERT_EQ(a.words.size(), b.words.size());
    for (qsizetype i = 0; i < a.words.size(); ++i) {
        EXPECT_EQ(a.words[i].text, b.words[i].text);
        EXPECT_NEAR(a.words[i].xMin, b.words[i].xMin, 0.1) << a.words[i].text.toStdString();
        EXPECT_NEAR(a.words[i].yMin, b.words[i].yMin, 0.1) << a.words[i].text.toStdString();
    }
}

TEST_F(ResultWindow, HelpButtonAndF1ShowTopicSix)
{
    openSampleWithQuotes();
    run(false);
    for (const bool key : {false, true}) {
        // The topic is cleared before each try, so the F1 pass cannot succeed on what the button
        // pass left behind.
        state.lastHelpTopic.clear();
        if (key)
            QTest::keyClick(child<QWidget>(window, "cmdAbb"), Qt::Key_F1);
        else
            click(window, "cmdH");
        EXPECT_EQ(state.lastHelpTopic, QStringLiteral("6")) << key;
    }
}

// The whole way from the main window's button: the until date set in the definition window is
// the main window's "Analysis until" when it comes back.
TEST_F(ResultWindow, TheMainWindowShowsTheUntilDateOfTheAnalysis)
{
    // This test runs a real main window on the sample file instead of the bare caller widget of
    // the fixture.
    sample().writeTo(pf);
    state.portfolio.filePath = pf;
    gui::frmPrgV main(state);
    main.load();
    main.show();
    QApplication::setActiveWindow(&main);
    settle();
    ASSERT_TRUE(state.portfolio.isOpen());
    for (const char* button : {"cmdtt", "cmdtdev"}) {
        SCOPED_TRACE(button);
        // The until date is reset on each pass, so the date typed below is always a change.
        state.analysis.until = QDate(2026, 12, 13);
        click(&main, button);
        auto* def = shown<gui::frmGrDef>();
        ASSERT_NE(def, nullptr);
        EXPECT_FALSE(main.isVisible());
        auto* until = child<QLineEdit>(def, "txtetd");
        // Selecting all first makes the typed text replace the field's contents. Return commits
        // the date before OK is clicked.
        until->selectAll();
        QTest::keyClicks(until, QStringLiteral("6/30/2026"));
        QTest::keyClick(until, Qt::Key_Return);
        click(def, "cmdOK");
        settle();
        auto* graph = shown<gui::frmGraph>();
        ASSERT_NE(graph, nullptr);
        EXPECT_TRUE(graph->isFinished());
        click(graph, "cmdAbb");
        settle();
        EXPECT_TRUE(main.isVisible());
        EXPECT_EQ(child<QLineEdit>(&main, "txtetd")->text(), QStringLiteral("6/30/2026"));
        // The date is red because it differs from 12/13/2026, which the main-window tests show in
        // blue as today.
        EXPECT_EQ(child<QLineEdit>(&main, "txtetd")->palette().color(QPalette::WindowText), gui::Red);
        EXPECT_EQ(state.analysis.from, earliestDate());
    }
    main.hide();
}

} // namespace
} // namespace nuvex::test
