// The analysis windows on large portfolios: statistics, top ten and time development run through
// their windows (live display, progress box, pending events after every card) next to the same
// computation without a window, and next to nuvex-cli on the same file. Offscreen, so it runs
// without a display.
#include "core/AppState.h"
#include "core/analysis/AnalysisDefinition.h"
#include "core/analysis/SumStatistics.h"
#include "core/analysis/TimeDevelopment.h"
#include "core/analysis/TopTen.h"
#include "core/portfolio/CardFile.h"
#include "core/portfolio/CardMath.h"
#include "core/portfolio/FileFormat.h"
#include "core/portfolio/FileOps.h"
#include "core/ui/ScriptedDialogs.h"
#include "gui/analysis/frmAkSt.h"
#include "gui/analysis/frmGraph.h"
#include "gui/ui/QtDialogs.h"
#include "render/ChartArea.h"
#include "render/TdevCharts.h"
#include "render/TopTenCharts.h"

#include <QApplication>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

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
// third card is sold out, the others hold shares bought over the last year before the until date.
QString generate(int cards)
{
    const QString path = workDir().filePath(QStringLiteral("analysis%1.nvx").arg(cards));
    return bench::writeGeneratedPortfolio(path, cards, [](CurrentCard& c, int k) {
        const float qty = float(5 + k % 20);
        const auto month = std::int16_t(1 + k % 12);
        c.line[1] = {LineType::Purchase, qty, std::int16_t(1 + k % 28), month, 2025, -qty * 40.0f, 0, {}};
        c.line[2] = {LineType::DivFee, qty, 4, 5, 2026, qty * 0.85f, 0, {}};
        c.line[3] = k % 3 == 0 ? CardLine {LineType::Sale, qty, 6, 7, 2026, qty * 55.0f, 0, {}}
                               : CardLine {LineType::Purchase, 2, 6, 7, 2026, -90.0f, 0, {}};
    });
}

// One file, opened twice: for the windows with the program's dialogs, for the core alone with
// silent ones (as the command-line tool has).
struct Setup {
    QString path;
    gui::QtDialogs windowDialogs;
    ScriptedDialogs coreDialogs;
    AppState window {windowDialogs, QLocale(QLocale::English, QLocale::UnitedStates)};
    AppState core {coreDialogs, QLocale(QLocale::English, QLocale::UnitedStates)};
    QWidget caller;

    explicit Setup(int cards)
        : path(generate(cards))
    {
        for (AppState* s : {&window, &core}) {
            s->today = [] { return QDate(2026, 12, 13); };
            s->analysis.until = s->today();
            s->formats.setCurrencySymbol(QStringLiteral("$"));
            s->portfolio.filePath = path;
            valdatei(*s, OpenMode::Open);
        }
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

void analysis(AppState& s, const char* key)
{
    applyPredefinedAnalysis(s.analysis, *findPredefinedAnalysis(QString::fromLatin1(key)));
}

void BM_StatsCore(benchmark::State& state)
{
    Setup& st = setup(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(pv4(st.core).incompleteCount);
}

void BM_StatsWindow(benchmark::State& state)
{
    Setup& st = setup(int(state.range(0)));
    for (auto _ : state) {
        QPointer<gui::frmAkSt> w = gui::frmAkSt::open(st.window, &st.caller);
        state.PauseTiming();
        delete w.data();
        state.ResumeTiming();
    }
}

void BM_TopTenCore(benchmark::State& state)
{
    Setup& st = setup(int(state.range(0)));
    analysis(st.core, "investment");
    for (auto _ : state)
        benchmark::DoNotOptimize(topten(st.core).grandSum);
}

void graphWindow(benchmark::State& state, const char* key)
{
    Setup& st = setup(int(state.range(0)));
    for (auto _ : state) {
        analysis(st.window, key);
        QPointer<gui::frmGraph> w = gui::frmGraph::open(
            st.window, &st.caller, (st.window.analysis.mask & AnalysisBit::TimeDevelopment) != 0);
        w->run();
        state.PauseTiming();
        delete w.data();
        state.ResumeTiming();
    }
}

void BM_TopTenWindow(benchmark::State& state)
{
    graphWindow(state, "investment");
}

void BM_TdevCore(benchmark::State& state)
{
    Setup& st = setup(int(state.range(0)));
    analysis(st.core, "year");
    for (auto _ : state)
        benchmark::DoNotOptimize(tdev(st.core).yield);
}

void BM_TdevWindow(benchmark::State& state)
{
    graphWindow(state, "year");
}

// nuvex-cli as a person starts it: process start, file open, the report on stdout.
void cli(benchmark::State& state, const QStringList& args)
{
    Setup& st = setup(int(state.range(0)));
    QStringList all = args;
    all.insert(1, st.path);
    // Dates as the arguments give them: the C locale counts as en_US.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    for (auto _ : state) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(NUVEX_CLI), all);
        p.waitForFinished(-1);
        if (p.exitCode() != 0)
            state.SkipWithError(p.readAllStandardError().constData());
    }
}

void BM_StatsCli(benchmark::State& state)
{
    cli(state, {QStringLiteral("stats"), QStringLiteral("--until"), QStringLiteral("12/13/2026")});
}

void BM_TopTenCli(benchmark::State& state)
{
    cli(state,
        {QStringLiteral("topten"), QStringLiteral("--analysis"), QStringLiteral("investment"),
            QStringLiteral("--until"), QStringLiteral("12/13/2026")});
}

void BM_TdevCli(benchmark::State& state)
{
    cli(state, {QStringLiteral("tdev"), QStringLiteral("--until"), QStringLiteral("12/13/2026")});
}

// One repaint of a chart at twice its own size, as while the window is made larger, with texts
// the painters must fit: 26-character titles, six-digit amounts and a REST row (pie, bar), curves
// ending close together (diagram, list). Argument: pie, bar, diagram, list.
void BM_PaintCrowdedChart(benchmark::State& state)
{
    ScriptedDialogs dialogs;
    AppState s(dialogs, QLocale(QLocale::German, QLocale::Germany));
    s.analysis.name = QStringLiteral("Dividends");
    s.analysis.until = QDate(2023, 12, 31);
    TopTenResult r;
    r.mask = AnalysisBit::HighestFirst;
    r.name = s.analysis.name;
    r.until = s.analysis.until;
    for (int i = 0; i < 18; ++i)
        rankContribution(r, 987654.32 - 40000.0 * i,
            QStringLiteral("Vereinigte Stahlwerke %1").arg(i, 4, 10, QLatin1Char('0')));
    const TopTenTexts texts = topTenTexts(s, r);
    std::array<TdevSample, TdevSampleCount> samples {};
    for (int k = 0; k < TdevSampleCount; ++k)
        samples[std::size_t(k)] = {34343.38 - 500.0 * k, 1147 - 30.0 * k, 2035.23 + 65.0 * k};
    const TdevResult d = tdevOfSamples(s, samples);
    const render::ChartPaint paints[] = {render::pieChartPaint(r, texts), render::barChartPaint(r, texts),
        render::tdevDiagramPaint(d), render::tdevListPaint(d)};
    const render::ChartPaint& paint = paints[state.range(0)];
    QImage image(render::chartPixelSize(2 * 96), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&image);
        render::paintChartInto(p, QRectF(image.rect()), paint);
    }
}

} // namespace

BENCHMARK(BM_PaintCrowdedChart)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatsCore)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatsCli)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatsWindow)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TopTenCore)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TopTenCli)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TopTenWindow)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TdevCore)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TdevCli)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TdevWindow)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
