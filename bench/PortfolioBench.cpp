// Large-portfolio figures: walking and reading every card against reading the bytes, and saving
// a card into a file of 10,000 cards.
#include "core/AppState.h"
#include "core/analysis/AnalysisDefinition.h"
#include "core/analysis/SumStatistics.h"
#include "core/analysis/TimeDevelopment.h"
#include "core/analysis/TopTen.h"
#include "core/format/Cp1252.h"
#include "core/quotes/QuotesFile.h"
#include "core/summary/Summary.h"
#include "core/portfolio/CardMath.h"
#include "core/portfolio/CardFile.h"
#include "core/portfolio/FileOps.h"
#include "core/ui/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <vector>

namespace nuvex::bench {

namespace {

constexpr int Cards = 10000;
constexpr int LinesPerCard = 30;

QLocale usLocale()
{
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

QTemporaryDir& workDir()
{
    static QTemporaryDir dir;
    return dir;
}

// Nobody to answer (every question takes its default) and no progress kept: a run of many
// iterations would otherwise record every step.
struct QuietDialogs : ScriptedDialogs {
    void progress(double, const QString&) override { }
};

// The program state over one portfolio.
struct Session {
    QuietDialogs dialogs;
    AppState s {dialogs, usLocale()};

    explicit Session(const QString& path)
    {
        s.portfolio.filePath = path;
        valdatei(s, OpenMode::Open);
        if (!s.portfolio.isOpen())
            std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
    }
};

// Fills the current card with `lines` lines in date order: purchases, dividends and, on every
// third card, a final sale of all shares.
void fillCard(AppState& s, int k, int lines)
{
    CurrentCard& c = s.card;
    clearCard(c);
    c.cardTitle = QStringLiteral("Card %1").arg(k, 5, 10, QLatin1Char('0'));
    c.cardStart = 0;
    c.contSegments = 0;
    float shares = 0;
    for (int i = 1; i <= lines; ++i) {
        CardLine& l = c.line[i];
        l.day = std::int16_t(1 + (i * 7) % 28);
        l.month = std::int16_t(1 + i % 12);
        l.year = std::int16_t(1990 + i);
        if (i == lines && k % 3 == 0) {
            l.type = LineType::Sale;
            l.qty = shares;
            l.amount = shares * (60.0f + float(k % 50));
        } else if (i % 4 == 0) {
            l.type = LineType::DivFee;
            l.qty = shares;
            l.amount = shares * 0.85f;
        } else {
            l.type = LineType::Purchase;
            l.qty = float(5 + (k + i) % 20);
            l.amount = -l.qty * (40.0f + float((k * 7 + i) % 30));
            shares += l.qty;
        }
        l.comment = QStringLiteral("line %1").arg(i);
    }
    countLines(s);
    computeTotals(s);
}

// Writes a portfolio of `cards` cards straight through the card encoder, in one sequential pass;
// card k gets lines(k) lines.
template <class Lines> QString generate(const QString& name, int cards, Lines lines)
{
    const QString path = workDir().filePath(name);
    QFile::remove(path);
    ScriptedDialogs dialogs;
    AppState s(dialogs, usLocale());
    s.portfolio.filePath = path;
    valdatei(s, OpenMode::Create);
    const int S = s.portfolio.segmentSize;
    constexpr int R = RecordFile::RecordSize;

    std::vector<std::uint8_t> chunk;
    std::int64_t chunkStart = S;
    std::int64_t next = S;
    std::vector<std::uint8_t> seg(std::size_t(S) * R);
    for (int k = 0; k < cards; ++k) {
        fillCard(s, k, lines(k));
        s.card.cardStart = std::int32_t(next);
        s.card.contSegments = (s.card.zend - 1) / LinesPerSegment;
        for (int j = 0; j <= s.card.contSegments; ++j) {
            encodeSegment(s, j, seg.data());
            chunk.insert(chunk.end(), seg.begin(), seg.end());
        }
        next += std::int64_t(S) * (s.card.contSegments + 1);
        if (chunk.size() >= (4u << 20) || k == cards - 1) {
            s.file.writeRecords(chunkStart, int(chunk.size() / R), chunk.data());
            chunkStart += std::int64_t(chunk.size() / R);
            chunk.clear();
        }
    }
    fileformat::writeLesatz(s.file, std::int32_t(next - S));
    reopenPortfolio(s, 'w');
    closePortfolio(s);
    return path;
}

const QString& bigFile()
{
    static const QString path = generate(QStringLiteral("big.nvx"), Cards, [](int) { return LinesPerCard; });
    return path;
}

std::int64_t fileSize(const QString& path)
{
    return QFileInfo(path).size();
}

void BM_Generate(benchmark::State& state)
{
    for (auto _ : state) {
        const QString p = generate(QStringLiteral("gen.nvx"), Cards, [](int) { return LinesPerCard; });
        state.PauseTiming();
        state.counters["MB"] = double(fileSize(p)) / 1e6;
        QFile::remove(p);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Cards);
}

// What every analysis does: the card walk with readCard (figures only) and computeTotals for each
// card.
void BM_WalkReadCardComputeTotals(benchmark::State& state)
{
    Session x(bigFile());
    double shares = 0;
    int cards = 0;
    for (auto _ : state) {
        cards = 0;
        walkCards(x.s, [&] {
            readCardTotals(x.s, earliestDate(), latestDate(), CardText::FiguresOnly);
            shares += x.s.card.sharesTotal;
            ++cards;
        });
    }
    benchmark::DoNotOptimize(shares);
    state.counters["cards"] = cards;
    state.SetItemsProcessed(state.iterations() * cards);
    state.SetBytesProcessed(state.iterations() * fileSize(bigFile()));
}

// The same with the comment texts, as the card window reads a card.
void BM_WalkReadCardWithText(benchmark::State& state)
{
    Session x(bigFile());
    double shares = 0;
    for (auto _ : state) {
        walkCards(x.s, [&] {
            readCard(x.s);
            computeTotals(x.s);
            shares += x.s.card.sharesTotal;
        });
    }
    benchmark::DoNotOptimize(shares);
    state.SetBytesProcessed(state.iterations() * fileSize(bigFile()));
}

// What the card list does: the walk reading only each card's head.
void BM_WalkHeadsOnly(benchmark::State& state)
{
    Session x(bigFile());
    double shares = 0;
    int cards = 0;
    for (auto _ : state) {
        cards = 0;
        walkCards(x.s, [&] {
            shares += fileformat::decodeHead(x.s.file.read(x.s.card.cardStart), false).shares;
            ++cards;
        });
    }
    benchmark::DoNotOptimize(shares);
    state.SetItemsProcessed(state.iterations() * cards);
    state.SetBytesProcessed(state.iterations() * fileSize(bigFile()));
}

// The floor: the same file read front to back in large blocks (from the page cache).
void BM_SequentialRead(benchmark::State& state)
{
    const QByteArray native = QFile::encodeName(bigFile());
    std::vector<char> buf(std::size_t(state.range(0)));
    std::int64_t total = 0;
    for (auto _ : state) {
        const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
        ssize_t n;
        while ((n = ::read(fd, buf.data(), buf.size())) > 0)
            total += n;
        ::close(fd);
    }
    benchmark::DoNotOptimize(total);
    state.SetBytesProcessed(total);
}

// The walk of every analysis against the floor, in one benchmark so that both meet the same load
// on the machine: the fastest walk (readCard figures only and computeTotals for every card) over
// the fastest read of the same file front to back in 1 MiB blocks, both in thread CPU time.
void BM_WalkAgainstSequentialRead(benchmark::State& state)
{
    const auto cpuNow = [] {
        timespec t {};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    };
    // 1,000 and 10,000 cards (1.5 and 15 MB) may sit in the processor's last-level cache; 50,000
    // (76 MB) do not.
    const int cards = int(state.range(0));
    static std::map<int, QString> files;
    if (!files.count(cards))
        files[cards] = cards == Cards
            ? bigFile()
            : generate(QStringLiteral("walk%1.nvx").arg(cards), cards, [](int) { return LinesPerCard; });
    const QString& file = files[cards];
    Session x(file);
    const QByteArray native = QFile::encodeName(file);
    std::vector<char> buf(std::size_t(1) << 20);
    double bestRead = 1e9, bestWalk = 1e9;
    std::int64_t total = 0;
    double shares = 0;
    for (auto _ : state) {
        const double t0 = cpuNow();
        const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
        for (ssize_t n; (n = ::read(fd, buf.data(), buf.size())) > 0;)
            total += n;
        ::close(fd);
        const double t1 = cpuNow();
        walkCards(x.s, [&] {
            readCardTotals(x.s, earliestDate(), latestDate(), CardText::FiguresOnly);
            shares += x.s.card.sharesTotal;
        });
        const double t2 = cpuNow();
        bestRead = std::min(bestRead, t1 - t0);
        bestWalk = std::min(bestWalk, t2 - t1);
        state.SetIterationTime(t2 - t0);
    }
    benchmark::DoNotOptimize(total);
    benchmark::DoNotOptimize(shares);
    state.counters["read_ms"] = bestRead * 1e3;
    state.counters["walk_ms"] = bestWalk * 1e3;
    state.counters["x_read"] = bestWalk / bestRead;
}

// Saving a new card of 30 lines: first-fit search over every head, then appended.
void BM_SaveNewCard(benchmark::State& state)
{
    const QString path = generate(QStringLiteral("new.nvx"), Cards, [](int) { return LinesPerCard; });
    Session x(path);
    int k = Cards;
    for (auto _ : state) {
        state.PauseTiming();
        fillCard(x.s, k++, LinesPerCard);
        state.ResumeTiming();
        if (!speichern(x.s))
            state.SkipWithError("speichern failed");
    }
    closePortfolio(x.s);
    QFile::remove(path);
}

// A card of 18 lines gets its 19th: it needs two segments, moves to the end of the file and its
// old segment is freed (the offer to shorten is declined).
void BM_SaveGrownCard(benchmark::State& state)
{
    // Every 20th card has 18 lines and one segment; no two of them are neighbours.
    const QString path
        = generate(QStringLiteral("grow.nvx"), Cards, [](int k) { return k % 20 == 0 ? 18 : LinesPerCard; });
    Session x(path);
    const int S = x.s.portfolio.segmentSize;
    std::vector<std::int32_t> oneSegment;
    walkCards(x.s, [&] {
        if (x.s.file.readFirstByte(x.s.card.cardStart + S) != fileformat::ContinuationMark)
            oneSegment.push_back(x.s.card.cardStart);
    });
    std::size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (next >= oneSegment.size()) {
            state.SkipWithError("out of one-segment cards");
            break;
        }
        x.s.card.cardStart = oneSegment[next++];
        readCard(x.s);
        computeTotals(x.s);
        CardLine& l = x.s.card.line[x.s.card.zend + 1];
        l = CardLine {LineType::Purchase, 1.0f, 2, 1, 2030, -50.0f, 0.0f, QStringLiteral("grown")};
        countLines(x.s);
        sortLines(x.s);
        computeTotals(x.s);
        state.ResumeTiming();
        if (!speichern(x.s))
            state.SkipWithError("speichern failed");
    }
    // Each grown card left its old segment free.
    int freed = 0;
    for (std::int64_t h = S; h <= x.s.portfolio.lesatz; h += S)
        freed += x.s.file.readFirstByte(h) == fileformat::FreeMark;
    state.counters["freed"] = freed;
    closePortfolio(x.s);
    QFile::remove(path);
}

} // namespace

// The reports: a quotes file with a line for every card still held, beside the big file.
const QString& bigFileWithQuotes()
{
    static const QString path = [] {
        Session x(bigFile());
        QByteArray text = "***quotes\r\n|-CARD-TITLE-\r\n";
        int k = 0;
        walkCards(x.s, [&] {
            readCard(x.s);
            computeTotals(x.s);
            if (x.s.card.sharesTotal != 0)
                text += cp1252::encode(x.s.card.cardTitle.leftJustified(26, QLatin1Char(' '), true))
                    + QByteArray::number(20 + (k++ % 300) + 0.25, 'f', 2).rightJustified(11) + "\r\n";
        });
        QFile f(quotesFileName(bigFile()));
        f.open(QIODevice::WriteOnly);
        f.write(text);
        return bigFile();
    }();
    return path;
}

// Summary with today's value and value difference in percent: heads and quotes only.
void BM_SummaryQuoteColumns(benchmark::State& state)
{
    Session x(bigFileWithQuotes());
    x.s.summary.flexiChoice = {5, 7};
    x.s.summary.listFontSize = SummarySettings::TwoColumnSize;
    for (auto _ : state)
        benchmark::DoNotOptimize(pv1(x.s).rows.size());
    state.SetItemsProcessed(state.iterations() * Cards);
}

// Summary with the last purchase date: every card read.
void BM_SummaryLastPurchase(benchmark::State& state)
{
    Session x(bigFileWithQuotes());
    x.s.summary.flexiChoice = {1, 0};
    x.s.summary.listFontSize = SummarySettings::OneColumnSize;
    for (auto _ : state)
        benchmark::DoNotOptimize(pv1(x.s).rows.size());
    state.SetItemsProcessed(state.iterations() * Cards);
}

void BM_SumStatistics(benchmark::State& state)
{
    Session x(bigFileWithQuotes());
    for (auto _ : state)
        benchmark::DoNotOptimize(pv4(x.s).incompleteCount);
    state.SetItemsProcessed(state.iterations() * Cards);
}

void BM_TopTenDividends(benchmark::State& state)
{
    Session x(bigFileWithQuotes());
    applyPredefinedAnalysis(x.s.analysis, predefinedAnalyses(false)[0]);
    for (auto _ : state)
        benchmark::DoNotOptimize(topten(x.s).restCount);
    state.SetItemsProcessed(state.iterations() * Cards);
}

// Thirteen walks, one per sample date.
void BM_TimeDevelopment(benchmark::State& state)
{
    Session x(bigFileWithQuotes());
    x.s.analysis.mask = 0xA7F;
    for (auto _ : state)
        benchmark::DoNotOptimize(tdev(x.s).yield);
    state.SetItemsProcessed(state.iterations() * Cards);
}

BENCHMARK(BM_Generate)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WalkReadCardComputeTotals)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WalkReadCardWithText)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WalkHeadsOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SequentialRead)
    ->Arg(40)
    ->Arg(64 << 10)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(BM_WalkAgainstSequentialRead)
    ->Arg(Cards / 10)
    ->Arg(Cards)
    ->Arg(5 * Cards)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);
BENCHMARK(BM_SaveNewCard)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_SaveGrownCard)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_SummaryQuoteColumns)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SummaryLastPurchase)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SumStatistics)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_TopTenDividends)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_TimeDevelopment)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace nuvex::bench

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
