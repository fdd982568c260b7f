// Pie and bar chart of a top-ten ranking: slices, bars and legend rows by the ranking's numbers.
#include "ChartRecorder.h"

#include "render/ChartArea.h"
#include "render/TopTenCharts.h"

#include "core/analysis/AnalysisDefinition.h"
#include "support/CoreFixture.h"

#include <QPainter>

#include <cmath>
#include <vector>

namespace nuvex::test {
namespace {

using render::paletteColour;
using render::slotColour;

constexpr double Pi = 3.14159265358979;

QRgb rgb(int paletteIndex)
{
    return paletteColour(paletteIndex).rgb();
}
const QRgb White = qRgb(255, 255, 255);
const QRgb Black = qRgb(0, 0, 0);

double legendY(int slot)
{
    return 230.0 * slot + 230;
}

class TopTenCharts : public CoreFixture {
protected:
    // Ranks the contributions as the walk does, in file order, titles "C1", "C2", ...
    void rank(const std::vector<double>& contributions, bool highestFirst = true)
    {
        r = TopTenResult {};
        r.mask = highestFirst ? AnalysisBit::HighestFirst : 0;
        r.from = earliestDate();
        r.until = QDate(2026, 12, 13);
        r.name = QStringLiteral("Test");
        int n = 0;
        for (double c : contributions)
            rankContribution(r, c, QStringLiteral("C%1").arg(++n));
        t = topTenTexts(state, r);
    }
    ChartPixels pie() const
    {
        return ChartPixels([this](QPainter& p) { render::paintPieChart(p, r, t); });
    }
    ChartPixels bar() const
    {
        return ChartPixels([this](QPainter& p) { render::paintBarChart(p, r, t); });
    }
    void recordPie(TextRecorder& rec) const
    {
        QPainter p(&rec);
        render::paintPieChart(p, r, t);
    }
    void recordBar(TextRecorder& rec) const
    {
        QPainter p(&rec);
        render::paintBarChart(p, r, t);
    }
    // A point inside the pie at the middle angle of the part from share `from` to `to` of the turn.
    static QPointF inSlice(double from, double to)
    {
        const double a = Pi / 2 + Pi * (from + to);
        return {2100 + 1200 * std::cos(a), 2100 - 1200 * std::sin(a)};
    }
    static bool anyInPie(const ChartPixels& px, QRgb c) { return px.anyInCircle(2100, 2100, 1750, c); }

    TopTenResult r;
    TopTenTexts t;
};

TEST_F(TopTenCharts, HeaderLinesOfBothCharts)
{
    rank({300, 100});
    TextRecorder pie, bar;
    recordPie(pie);
    recordBar(bar);
    for (const TextRecorder* rec : {&pie, &bar}) {
        const auto heading = rec->only(QStringLiteral("TEST:"));
        EXPECT_TRUE(heading.bold);
        EXPECT_NEAR(heading.left, 100, 1);
        EXPECT_NEAR(heading.top, 100, 1);
        const auto period = rec->only(QStringLiteral(" - 12/13/2026"));
        EXPECT_FALSE(period.bold);
        EXPECT_NEAR(period.left, 100, 1);
        EXPECT_NEAR(period.top, 3980, 1);
    }
    const auto pieSum = pie.only(QStringLiteral("SUM (pos. contrib. only):  $400.00"));
    EXPECT_TRUE(pieSum.bold);
    EXPECT_NEAR(pieSum.left, 4200, 1);
    EXPECT_NEAR(pieSum.top, 100, 1);
    const auto barSum = bar.only(QStringLiteral("SUM:  $400.00"));
    EXPECT_TRUE(barSum.bold);
    EXPECT_NEAR(barSum.left, 4200, 1);
}

// Contributions of the sign opposite to the ranking: the pie keeps only its header, the bar chart
// shows them as its REST bar.
TEST_F(TopTenCharts, OppositeSignsLeaveThePieEmpty)
{
    rank({-300, -100, -50});
    ASSERT_EQ(r.rankedSum, 0);
    TextRecorder rec;
    recordPie(rec);
    EXPECT_EQ(rec.all(),
        (QStringList {QStringLiteral(" - 12/13/2026"), QStringLiteral("TEST:"),
            QStringLiteral("SUM (pos. contrib. only):  $0.00")}));
    const ChartPixels px = pie();
    for (QRgb c : {Black, rgb(14), rgb(13)})
        EXPECT_FALSE(anyInPie(px, c));
    EXPECT_EQ(px.at(4600, legendY(1) + 100), White);

    const ChartPixels b = bar();
    // The REST bar hangs from the zero line (at the top, max being ~0) to y = 3715 for -450.
    EXPECT_EQ(b.at(4125, 2000), White);
    EXPECT_EQ(b.at(4000, 2000), Black);
    EXPECT_EQ(b.at(4125, 3715), Black);
    TextRecorder barRec;
    recordBar(barRec);
    EXPECT_TRUE(barRec.has(QStringLiteral("REST  (3)")));
    EXPECT_TRUE(barRec.has(QStringLiteral("($450.00)")));
}

// A share of at most 0.2 % gets its legend row but no slice.
TEST_F(TopTenCharts, SmallShareHasLegendRowButSliceOnlyAboveTwoPerMille)
{
    const struct {
        double small;
        bool slice;
    } rows[] = {{2, false}, {1, false}, {3, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.small);
        rank({1000 - row.small, row.small});
        const ChartPixels px = pie();
        EXPECT_EQ(anyInPie(px, rgb(slotColour(2))), row.slice);
        EXPECT_EQ(px.at(4600, legendY(2) + 100), rgb(slotColour(2)));
        TextRecorder rec;
        recordPie(rec);
        const auto share = rec.only(t.shareText[2]);
        EXPECT_NEAR(share.right, 5450, 1);
        EXPECT_NEAR(share.top, legendY(2), 1);
        const auto title = rec.only(QStringLiteral("C2"));
        EXPECT_NEAR(title.left, 5600, 1);
    }
}

// The slices follow each other counter-clockwise from twelve o'clock and fill the circle; the end
// angle past a full turn wraps.
TEST_F(TopTenCharts, SlicesFillTheCircle)
{
    const std::vector<std::vector<double>> rows
        = {{500, 300, 200}, {250, 250, 250, 250}, {1000}, {900, 50, 30, 20}};
    for (const auto& values : rows) {
        rank(values);
        SCOPED_TRACE(values.size());
        const ChartPixels px = pie();
        double from = 0;
        for (std::size_t i = 0; i < values.size(); ++i) {
            const double to = from + values[i] / r.rankedSum;
            const QPointF mid = inSlice(from, to);
            EXPECT_EQ(px.at(mid.x(), mid.y()), rgb(slotColour(int(i) + 1))) << "slot " << i + 1;
            from = to;
        }
        EXPECT_FALSE(anyInPie(px, White));
    }
}

// Beyond 15 ranked contributions the rest gets a white slice and the "REST  (n)" row.
TEST_F(TopTenCharts, RestSliceAndRowInThePie)
{
    std::vector<double> values(15, 100.0);
    values.insert(values.end(), {200, 150, 250}); // three more push out three of the hundreds
    values.push_back(-500); // the other sign: not part of the pie
    rank(values);
    ASSERT_EQ(r.restCount, 3);
    ASSERT_EQ(r.restValue(), 300);
    const ChartPixels px = pie();
    // The REST slice is the last 300 of 2100, ending at twelve o'clock.
    const QPointF mid = inSlice(1 - 300.0 / r.rankedSum, 1);
    EXPECT_EQ(px.at(mid.x(), mid.y()), White);
    EXPECT_EQ(px.at(4600, 3910 + 100), White);
    EXPECT_EQ(px.at(4500, 3910 + 100), Black);
    TextRecorder rec;
    recordPie(rec);
    const auto label = rec.only(QStringLiteral("REST  (3)"));
    EXPECT_NEAR(label.left, 5600, 1);
    EXPECT_NEAR(label.top, 3910, 1);
    EXPECT_NEAR(rec.only(t.shareText[0]).right, 5450, 1);
}

// Bars stand on the zero line between max (y 500) and min (y 3715); a zero slot is a flat bar
// without a legend row.
TEST_F(TopTenCharts, BarsAndZeroSlots)
{
    rank({800, 200, -400});
    const ChartPixels px = bar();
    const double zero = 500 + 3215 * 800.0 / 1200; // 2643.3
    EXPECT_EQ(px.at(375, 1500), rgb(slotColour(1)));
    EXPECT_EQ(px.at(375, 480), White); // above the highest bar's top at 500
    EXPECT_EQ(px.at(625, zero - 300), rgb(slotColour(2)));
    EXPECT_EQ(px.at(625, zero - 600), White); // 200 reaches only up to 2107
    // Slot 3 holds 0: flat on the zero line, nothing above or below, no legend square.
    EXPECT_EQ(px.at(875, zero), Black);
    EXPECT_EQ(px.at(875, zero - 100), White);
    EXPECT_EQ(px.at(875, zero + 100), White);
    EXPECT_EQ(px.at(4600, legendY(3) + 100), White);
    // The other sum (-400) is the REST bar below the zero line down to y 3715.
    EXPECT_EQ(px.at(4125, 3200), White);
    EXPECT_EQ(px.at(4000, 3200), Black);
    EXPECT_EQ(px.at(4125, 3800), White);

    TextRecorder rec;
    recordBar(rec);
    EXPECT_FALSE(rec.has(QStringLiteral("$0.00")));
    EXPECT_NEAR(rec.only(QStringLiteral("REST  (1)")).top, 3910, 1);
}

// Values end after slot 1's value width and titles follow 100 twips later; a wider value (the REST
// row of an amount of the other sign) pushes the column right instead of reaching back over its
// legend square.
TEST_F(TopTenCharts, BarLegendColumnsFollowTheWidestValue)
{
    const struct {
        std::vector<double> contributions;
        const char* widest;
    } rows[] = {
        {{800, 200, 50, 70, 60, 50, 40, 30, 20, 10, 9, 8, 7, 6, 5, 2, 1}, "$800.00"},
        {{800, 200, -400}, "($400.00)"},
        {{28, 12.5, -123456.78}, "($123,456.78)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.widest);
        rank(row.contributions);
        TextRecorder rec;
        recordBar(rec);
        const double end
            = 4830 + QFontMetricsF(render::chartFont()).horizontalAdvance(QString::fromLatin1(row.widest));
        for (int i : {1, 2}) {
            const auto value = rec.only(t.valueText[std::size_t(i)]);
            EXPECT_NEAR(value.right, end, 1);
            EXPECT_NEAR(value.top, legendY(i), 1);
            EXPECT_NEAR(rec.only(QStringLiteral("C%1").arg(i)).left, end + 100, 1);
        }
        const auto rest = rec.only(t.otherSumText);
        EXPECT_NEAR(rest.right, end, 1);
        EXPECT_GE(rest.left, 4830 - 1);
        EXPECT_NEAR(rec.only(t.barRestLabel).left, end + 100, 1);
    }
}

// 26-character titles beside six-digit amounts: the legend's values and titles get one smaller
// font, just small enough for the longest title to end inside the picture; nothing is cut and the
// header keeps its size.
TEST_F(TopTenCharts, LongTitlesMakeTheBarLegendSmaller)
{
    rank({});
    for (int i = 0; i < 5; ++i)
        rankContribution(r, 987654.32 - 1000 * i, QStringLiteral("Vereinigte Stahlwerke AG %1").arg(i));
    t = topTenTexts(state, r);
    ASSERT_EQ(t.titleText[1].size(), 26);
    TextRecorder rec;
    recordBar(rec);
    const int full = render::chartFont().pixelSize();
    const int size = rec.only(t.titleText[1]).font.pixelSize();
    EXPECT_LT(size, full);
    EXPECT_GE(size, 0.7 * full);
    double right = 0;
    for (int i = 1; i <= 5; ++i) {
        const auto title = rec.only(t.titleText[std::size_t(i)]);
        EXPECT_EQ(title.font.pixelSize(), size);
        EXPECT_EQ(rec.only(t.valueText[std::size_t(i)]).font.pixelSize(), size);
        right = std::max(right, title.right);
    }
    EXPECT_LE(right, render::ChartWidth - 15);
    EXPECT_GT(right, render::ChartWidth - 15 - 40);
    EXPECT_EQ(rec.only(QStringLiteral("TEST:")).font.pixelSize(), full);
    EXPECT_EQ(rec.only(t.barSumLine).font.pixelSize(), full);
}

// Smallest first: the pie shares are of the negative sum, the bars hang below the zero line.
TEST_F(TopTenCharts, SmallestFirstRanksTheNegatives)
{
    rank({-600, -200, 500}, false);
    TextRecorder rec;
    recordPie(rec);
    EXPECT_TRUE(rec.has(QStringLiteral("SUM (neg. contrib. only):  ($800.00)")));
    EXPECT_TRUE(rec.has(QStringLiteral("75.00%")));
    const ChartPixels px = pie();
    const QPointF mid = inSlice(0, 0.75);
    EXPECT_EQ(px.at(mid.x(), mid.y()), rgb(slotColour(1)));
    const ChartPixels b = bar();
    const double zero = 500 + 3215 * 500.0 / 1100;
    EXPECT_EQ(b.at(375, zero + 300), rgb(slotColour(1)));
    EXPECT_EQ(b.at(375, zero - 100), White);
}

TEST(ChartArea, PaletteAndTransform)
{
    EXPECT_EQ(paletteColour(0).rgb(), qRgb(0, 0, 0));
    EXPECT_EQ(paletteColour(9).rgb(), qRgb(0, 0, 255));
    EXPECT_EQ(paletteColour(10).rgb(), qRgb(0, 255, 0));
    EXPECT_EQ(paletteColour(12).rgb(), qRgb(255, 0, 0));
    EXPECT_EQ(paletteColour(14).rgb(), qRgb(255, 255, 0));
    EXPECT_EQ(paletteColour(15).rgb(), qRgb(255, 255, 255));
    EXPECT_EQ(slotColour(1), 14);
    EXPECT_EQ(slotColour(15), 0);
    EXPECT_EQ(slotColour(0), 15);
    EXPECT_EQ(render::chartPixelSize(), QSize(569, 281));

    // A wider target keeps the proportions and centres the box.
    const QTransform tr = render::chartTransform(QRectF(0, 0, 1000, 281));
    const QPointF topLeft = tr.map(QPointF(0, 0));
    const QPointF bottomRight = tr.map(QPointF(render::ChartWidth, render::ChartHeight));
    EXPECT_NEAR(bottomRight.y() - topLeft.y(), 281, 0.5);
    EXPECT_NEAR(topLeft.x(), 1000 - bottomRight.x(), 0.5);
}

} // namespace
} // namespace nuvex::test
