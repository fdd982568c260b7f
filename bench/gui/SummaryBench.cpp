// The summary and quotes windows on large portfolios: opening the summary (pv1, sort, show) and a
// quotes run from its window, each next to the core's run alone on the same file. Offscreen, so
// it runs without a display.
#include "core/AppState.h"
#include "core/portfolio/CardMath.h"
#include "core/portfolio/CardFile.h"
#include "core/portfolio/FileFormat.h"
#include "core/portfolio/FileOps.h"
#include "core/quotes/QuotesRun.h"
#include "core/summary/Summary.h"
#include "core/ui/ScriptedDialogs.h"
#include "gui/quotes/frmGesT.h"
#include "gui/summary/frmAUe.h"

#include <QApplication>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "GeneratedPortfolio.h"

using namespace nuvex;

namespace {

QTemporaryDir& workDir()
{
    static QTemporaryDir dir;
    return dir;
}

// A portfolio of `cards` three-line cards written in one pass through the card encoder; every
// third card is sold out.
QString generate(int cards)
{
    const QString path = workDir().filePath(QStringLiteral("summary%1.nvx").arg(cards));
    return bench::writeGeneratedPortfolio(path, cards, [](CurrentCard& c, int k) {
        const float qty = float(5 + k % 20);
        c.line[1] = {LineType::Purchase, qty, std::int16_t(1 + k % 28), 3, 2001, -qty * 40.0f, 0, {}};
        c.line[2] = {LineType::DivFee, qty, 4, 5, 2002, qty * 0.85f, 0, {}};
        c.line[3] = k % 3 == 0 ? CardLine {LineType::Sale, qty, 6, 7, 2003, qty * 55.0f, 0, {}}
                               : CardLine {LineType::Purchase, 2, 6, 7, 2003, -90.0f, 0, {}};
    });
}

struct Setup {
    ScriptedDialogs dialogs;
    AppState s {dialogs, QLocale(QLocale::English, QLocale::UnitedStates)};
    QWidget caller;

    explicit Setup(int cards)
    {
        s.formats.setCurrencySymbol(QStringLiteral("$"));
        s.portfolio.filePath = generate(cards);
        valdatei(s, OpenMode::Open);
    }
};

Setup& setup(int cards)
{
    static std::map<int, std::unique_ptr<Setup>> all;
    auto& st = all[cards];
    if (!st)
        st = std::make_unique<Setup>(cards);
    return *st;
}

// Sorted by the shares column, so both sides sort by number.
void BM_CorePv1(benchmark::State& state)
{
    Setup& st = setup(int(state.range(0)));
    for (auto _ : state) {
        st.s.summary = SummarySettings {};
        st.s.summary.listFontSize = SummarySettings::OneColumnSize;
        st.s.summary.sortColumn = 28;
        benchmark::DoNotOptimize(pv1(st.s).rows.size());
    }
}

void BM_OpenSummaryWindow(benchmark::State& state)
{
    Setup& st = setup(int(state.range(0)));
    for (auto _ : state) {
        st.s.summary = SummarySettings {};
        st.s.summary.sortColumn = 28;
        gui::frmAUe* w = gui::frmAUe::open(st.s, &st.caller);
        QApplication::processEvents();
        state.PauseTiming();
        w->setOnClosed({});
        delete w;
        state.ResumeTiming();
    }
}

// A template of the quotes file for every card that holds shares.
void BM_CorePv5(benchmark::State& state)
{
    Setup& st = setup(int(state.range(0)));
    for (auto _ : state) {
        ImportSettings settings;
        benchmark::DoNotOptimize(pv5(st.s, QuotesOption::Create, settings).written);
    }
}

void BM_QuotesWindowRun(benchmark::State& state)
{
    Setup& st = setup(int(state.range(0)));
    gui::frmGesT::setFileOpener([](const QString&) { return true; });
    for (auto _ : state) {
        state.PauseTiming();
        QPointer<gui::frmGesT> w = gui::frmGesT::open(st.s, &st.caller);
        w->findChild<QRadioButton*>(QStringLiteral("opt1"))->click();
        QApplication::processEvents();
        state.ResumeTiming();
        w->runOption();
        state.PauseTiming();
        delete w.data();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_CorePv5)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuotesWindowRun)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CorePv1)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSummaryWindow)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
