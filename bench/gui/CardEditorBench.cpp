// The card window at its largest: opening a 90-line card, a full refresh after an edit, and
// printing it to PDF. Offscreen, so it runs without a display.
#include "core/AppState.h"
#include "core/portfolio/CardMath.h"
#include "core/portfolio/FileOps.h"
#include "core/ui/ScriptedDialogs.h"
#include "gui/card/frmKarte.h"

#include <QApplication>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace nuvex;

namespace {

// One temporary portfolio holding a single card filled to MaxLines lines, written once; start
// keeps the record where that card was stored, so every benchmark reopens the same card.
struct Setup {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    AppState s {dialogs, QLocale(QLocale::English, QLocale::UnitedStates)};
    QWidget caller;
    std::int32_t start = 0;

    Setup()
    {
        s.formats.setCurrencySymbol(QStringLiteral("$"));
        s.portfolio.filePath = dir.filePath(QStringLiteral("bench.nvx"));
        valdatei(s, OpenMode::Create);
        CurrentCard& c = s.card;
        // Resets every field of the current card, so nothing left by valdatei's create carries
        // into the saved card.
        c = CurrentCard {};
        c.cardTitle = QStringLiteral("Ninety Lines Fund");
        for (int i = 1; i <= MaxLines; ++i) {
            CardLine& l = c.line[i];
            l.type = i % 10 == 0 ? LineType::DivFee : LineType::Purchase;
            l.qty = 1.25f * float(i);
            l.day = std::int16_t(1 + i % 28);
            l.month = std::int16_t(1 + i % 12);
            l.year = std::int16_t(2000 + i / 12);
            l.amount = i % 10 == 0 ? 12.5f : -100.0f * float(i);
            l.comment = QStringLiteral("line %1").arg(i);
        }
        countLines(s);
        // Days and months cycle with different periods, so the lines are not in date order and are
        // sorted before totals and the save.
        sortLines(s);
        computeTotals(s);
        speichern(s);
        // Read only after speichern, since cardStart was zeroed above and the save chooses where
        // the card goes.
        start = s.card.cardStart;
    }
};

Setup& setup()
{
    // Built on the first call and shared by all three benchmarks.
    static Setup st;
    return st;
}

void BM_OpenNinetyLineCard(benchmark::State& state)
{
    Setup& st = setup();
    for (auto _ : state) {
        auto* w = gui::frmKarte::openStoredCard(st.s, st.start, &st.caller);
        benchmark::DoNotOptimize(w);
        w->setOnClosed({});
        delete w;
    }
}

void BM_RefreshAfterEdit(benchmark::State& state)
{
    Setup& st = setup();
    auto* w = gui::frmKarte::openStoredCard(st.s, st.start, &st.caller);
    for (auto _ : state) {
        // A changed amount in each iteration means each refresh shows new figures; the sort and
        // the totals are redone first, as after an edit.
        st.s.card.line[5].amount -= 1;
        sortLines(st.s);
        computeTotals(st.s);
        w->refreshCard();
    }
    delete w;
}

void BM_PrintNinetyLineCardToPdf(benchmark::State& state)
{
    Setup& st = setup();
    auto* w = gui::frmKarte::openStoredCard(st.s, st.start, &st.caller);
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(st.dir.filePath(QStringLiteral("card.pdf")));
        w->printTo(printer);
    }
    delete w;
}

} // namespace

BENCHMARK(BM_OpenNinetyLineCard)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_RefreshAfterEdit)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_PrintNinetyLineCardToPdf)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv)
{
    // Must be set before QApplication is constructed, since Qt picks its platform plugin there.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
