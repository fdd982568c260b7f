// The texts of every chart keep apart, stay inside the picture and off the legend squares, in the
// hard cases of real data, at the picture box's twips, the window's pixels and the export's size.
#include "ChartRecorder.h"
#include "TextLayout.h"

#include "render/ChartArea.h"
#include "render/TdevCharts.h"
#include "render/TopTenCharts.h"

#include "core/AppState.h"
#include "core/analysis/AnalysisDefinition.h"
#include "core/text/Texts.h"
#include "core/ui/ScriptedDialogs.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace nuvex::test {
namespace {

// Twips of the picture box (an empty size), the window at 96 dpi and the PNG export at twice that.
const QSize Twips;
// Pixel sizes of the chart on screen at 96 dpi and in the export at 192 dpi.
const QSize WindowSize = render::chartPixelSize(96);
const QSize ExportSize = render::chartPixelSize(2 * 96);

// An empty size paints straight into the recorder in the chart's own twip coordinates. Otherwise
// paintChartInto fits the chart into a rectangle of that pixel size.
void paintAt(TextRecorder& rec, const QSize& size, const render::ChartPaint& paint)
{
    QPainter p(&rec);
    if (size.isEmpty())
        paint(p);
    else
        render::paintChartInto(p, QRectF(QPointF(0, 0), QSizeF(size)), paint);
}

// The recorder is sized to match the target. textLayoutFaults returns one description for each
// fault, so an empty list means the layout passed.
QStringList faultsAt(const QSize& size, const render::ChartPaint& paint)
{
    TextRecorder rec = size.isEmpty() ? TextRecorder() : TextRecorder(size);
    paintAt(rec, size, paint);
    return textLayoutFaults(rec);
}

// An application state in a language and a locale, with "today" fixed.
struct Setting {
    // German means the German locale with language 1. Otherwise it is US English with language 0.
    explicit Setting(bool german)
        : state(dialogs,
            german ? QLocale(QLocale::German, QLocale::Germany)
                   : QLocale(QLocale::English, QLocale::UnitedStates))
    {
        setLanguage(german ? 1 : 0);
        // A fixed "today" keeps dates in the chart texts independent of the clock.
        state.today = [] { return QDate(2026, 12, 13); };
        state.analysis.until = state.today();
    }
    // Language 0 is set back, so the next case does not start in German.
    ~Setting() { setLanguage(0); }
    // dialogs is declared before state so that it is constructed first, because the constructor of
    // state receives it.
    ScriptedDialogs dialogs;
    AppState state;
};

// There are 17 titles, which contributions use in turn and then reuse from the start.
const char* const LongTitles[] = {"Vereinigte Stahlwerke Ruhr", "Norddeutsche Landesbank AG",
    "Internationale Holding Ltd", "Suedwestdeutsche Medien AG", "Allgemeine Versicherung SE",
    "Bayerische Motorenwerk Akt", "Oesterreichische Post Aktg", "Schweizerische Rueckversic",
    "Koninklijke Philips Electr", "Europaeische Wertpapier AG", "Frankfurter Hypothekenbank",
    "Deutsche Grundbesitz Invst", "Hamburger Hafen und Logist", "Mitteldeutsche Braunkohlen",
    "Rheinische Textilfabriken", "Westfaelische Drahtindustr", "Kleine Rest Nummer Zwei AG"};

// Contributions ranked in file order, with 26-character titles.
struct TopTenCase {
    const char* name;
    bool german;
    std::vector<double> contributions;
    bool highestFirst = true;
    const char* analysisName = "Dividends";
};

// The first two cases have 17 contributions, more than the ten slots, so the remaining ones are
// summed into REST.
const TopTenCase TopTenCases[] = {
    {"six-digit amounts, long titles, REST", false,
        {987654.32, 941976.31, 896298.3, 850620.29, 804942.28, 759264.27, 713586.26, 667908.25, 622230.24,
            576552.23, 530874.22, 485196.21, 439518.2, 393840.19, 348162.18, 316000, 318000}},
    {"six-digit amounts, long titles, REST, German", true,
        {987654.32, 941976.31, 896298.3, 850620.29, 804942.28, 759264.27, 713586.26, 667908.25, 622230.24,
            576552.23, 530874.22, 485196.21, 439518.2, 393840.19, 348162.18, 316000, 318000}},
    {"seven-digit amounts", false, {9876543.21, 8765432.1, 7654321.09, 1234567.89, 1000000}},
    {"seven-digit amounts, German", true, {9876543.21, 8765432.1, 7654321.09, 1234567.89, 1000000}},
    {"negative seven-digit amounts, smallest first", false,
        {-9876543.21, -8765432.1, -123456.78, -1234.5, 2345678.9}, false, "Investment"},
    {"negative seven-digit amounts, smallest first, German", true,
        {-9876543.21, -8765432.1, -123456.78, -1234.5, 2345678.9}, false, "Investment"},
    // The other sum is the opposite-signed amount: far wider than slot 1's.
    {"REST wider than slot 1", false, {28, 12.5, -123456.78}},
    {"REST wider than slot 1, German", true, {28, 12.5, -123456.78}},
    {"empty portfolio", false, {}},
    {"a long analysis name", false, {1234567.89, 2345.67}, true,
        "Dividends of every stock held over the whole time since the first purchase"},
};

// For example, the 17th contribution gets LongTitles[16], and an 18th would wrap back to
// LongTitles[0]. The mask is HighestFirst or 0, and the period is fixed.
TopTenResult rankCase(const TopTenCase& c)
{
    TopTenResult r;
    r.mask = c.highestFirst ? AnalysisBit::HighestFirst : 0;
    r.from = QDate(2020, 1, 1);
    r.until = QDate(2026, 12, 13);
    r.name = QString::fromLatin1(c.analysisName);
    std::size_t n = 0;
    for (double v : c.contributions)
        rankContribution(r, v, QString::fromLatin1(LongTitles[n++ % std::size(LongTitles)]));
    return r;
}

// Each case is checked as a pie and as a bar at all three sizes, with a fresh Setting for each
// case.
TEST(ChartLayout, TopTenChartsInHardCases)
{
    for (const TopTenCase& c : TopTenCases) {
        const Setting setting(c.german);
        const TopTenResult r = rankCase(c);
        const TopTenTexts t = topTenTexts(setting.state, r);
        for (const bool pie : {true, false}) {
            const render::ChartPaint paint = pie ? render::pieChartPaint(r, t) : render::barChartPaint(r, t);
            for (const QSize& size : {Twips, WindowSize, ExportSize}) {
                SCOPED_TRACE(
                    std::string(c.name) + (pie ? ", pie " : ", bar ") + std::to_string(size.width()));
                // The faults are joined into one string, so a failure prints all of them and an
                // empty string means none.
                EXPECT_EQ(faultsAt(size, paint).join(QLatin1Char('\n')).toStdString(), "");
            }
        }
    }
}

// Expense, earnings and dividends of the 13 samples: a start value and the last one, in a straight
// line between.
struct TdevCase {
    const char* name;
    bool german;
    TdevSample first;
    TdevSample last;
    const char* analysisName = "1 Year Development";
};

const TdevCase TdevCases[] = {
    // The demo portfolio's year 2023: expense and ten times the dividends end 225 apart.
    {"curves ending close together", false, {34343.38, 1147, 2035.23}, {27966.98, 758.6, 2819.24}},
    {"curves ending close together, German", true, {34343.38, 1147, 2035.23}, {27966.98, 758.6, 2819.24}},
    {"all three ending at one value", false, {1000, 50, 20}, {3000, 300, 300}},
    {"empty portfolio", false, {}, {}},
    {"empty portfolio, German", true, {}, {}},
    {"curves ending at the top", false, {1000, 10, 10}, {10000, 1000, 1000}},
    {"curves ending at the bottom", false, {100, -10, -10}, {-9000, -900, -900}},
    {"seven-digit and negative amounts", false, {9500000, -2000000, 1500000},
        {9876543.21, -1987654.32, 1600000}},
    {"seven-digit and negative amounts, German", true, {9500000, -2000000, 1500000},
        {9876543.21, -1987654.32, 1600000}},
    {"many grid lines", false, {10000, -1000, 100}, {9000, -900, 200}},
    {"a long analysis name", false, {1000, 10, 10}, {2000, 20, 20},
        "Development of everything the portfolio holds since the last year"},
};

// Each sample is interpolated with f = k / (TdevSampleCount - 1): k = 0 gives first, the last k
// gives last. With 13 samples, k = 6 gives f = 0.5, so the first case's expense is (34343.38 +
// 27966.98) / 2 = 31155.18.
TdevResult developCase(const TdevCase& c, AppState& s)
{
    // Zero-initialised, so the empty-portfolio cases, where first and last are {}, give all-zero
    // samples.
    std::array<TdevSample, TdevSampleCount> samples {};
    for (int k = 0; k < TdevSampleCount; ++k) {
        const double f = k / double(TdevSampleCount - 1);
        samples[std::size_t(k)] = {c.first.expense + f * (c.last.expense - c.first.expense),
            c.first.earnings + f * (c.last.earnings - c.first.earnings),
            c.first.div + f * (c.last.div - c.first.div)};
    }
    s.analysis.name = QString::fromLatin1(c.analysisName);
    // Replaces the today-based date from Setting with the end of 2023.
    s.analysis.until = QDate(2023, 12, 31);
    return tdevOfSamples(s, samples);
}

// Each case is drawn as a diagram and as a list at all three sizes, and every drawing must be free
// of layout faults.
TEST(ChartLayout, TimeDevelopmentInHardCases)
{
    for (const TdevCase& c : TdevCases) {
        Setting setting(c.german);
        const TdevResult r = developCase(c, setting.state);
        for (const bool diagram : {true, false}) {
            const render::ChartPaint paint = diagram ? render::tdevDiagramPaint(r) : render::tdevListPaint(r);
            for (const QSize& size : {Twips, WindowSize, ExportSize}) {
                SCOPED_TRACE(std::string(c.name) + (diagram ? ", diagram " : ", list ")
                    + std::to_string(size.width()));
                EXPECT_EQ(faultsAt(size, paint).join(QLatin1Char('\n')).toStdString(), "");
            }
        }
    }
}

} // namespace
} // namespace nuvex::test
