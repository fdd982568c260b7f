// The time development diagram on its own scale, and the list view.
#include "ChartRecorder.h"

#include "render/ChartArea.h"
#include "render/TdevCharts.h"

#include <QFontMetricsF>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace nuvex::test {
namespace {

using render::paletteColour;
using render::TdevScale;

const QRgb White = qRgb(255, 255, 255);
const QRgb Black = qRgb(0, 0, 0);

// A finished run up to 13 December 2026 with the given samples and the axis they give.
TdevResult result(const std::array<TdevSample, TdevSampleCount>& samples)
{
    TdevResult r;
    r.name = QStringLiteral("1 Year Development");
    r.until = QDate(2026, 12, 13);
    r.dates = tdevSampleDates(r.until);
    r.samples = samples;
    for (const TdevCurve& c : r.curves())
        for (double v : c.values) {
            r.maximum = std::max(r.maximum, v);
            r.minimum = std::min(r.minimum, v);
        }
    r.axis = tdevAxis(r.maximum, r.minimum);
    r.title = QStringLiteral("1 YEAR DEVELOPMENT (YIELD p.a.=5.00%):");
    r.untilText = QStringLiteral(" - 12/13/2026");
    return r;
}

// Expense rising by 100 a month from 500, earnings 40 (400 plotted), dividends 15 (150 plotted).
TdevResult rising()
{
    std::array<TdevSample, TdevSampleCount> s {};
    for (int k = 0; k < TdevSampleCount; ++k)
        s[std::size_t(k)] = TdevSample {100.0 * k + 500, 40, 15};
    return result(s);
}

void record(TextRecorder& rec, const TdevResult& r, bool list = false)
{
    QPainter p(&rec);
    list ? render::paintTdevList(p, r) : render::paintTdevDiagram(p, r);
}

double lineHeight(bool bold = false)
{
    return QFontMetricsF(render::chartFont(bold)).height();
}

// Grid values are labelled right-aligned 2 units left of the frame and centred on their line.
TEST(TdevDiagram, ValueLabelsOnTheGridLines)
{
    const struct {
        double maximum, minimum;
        std::vector<const char*> labels;
    } rows[] = {
        {4321, -234, {" 0", " 1000", " 2000", " 3000", " 4000", " 5000"}},
        {0, 0, {" 0", " 1"}},
        {0, -57, {"-60", "-50", "-40", "-30", "-20", "-10", " 0"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.maximum);
        TdevResult r = result({});
        r.axis = tdevAxis(row.maximum, row.minimum);
        const TdevScale s(r.axis);
        TextRecorder rec;
        record(rec, r);
        for (const char* label : row.labels) {
            const auto t = rec.only(QString::fromLatin1(label));
            EXPECT_NEAR(t.right, s.x(-2), 1) << label;
            EXPECT_NEAR(t.middle, s.y(std::atof(label)), 1) << label;
        }
        // No more labels than grid lines: the month labels, legends and titles are the rest.
        EXPECT_EQ(std::size_t(rec.texts().size()), row.labels.size() + 6 + 3 + 2);
    }
}

// Month labels below the frame at every second sample, legends right of the frame at their
// curve's last value, the title above the frame.
TEST(TdevDiagram, MonthLabelsLegendsAndTitle)
{
    const TdevResult r = rising();
    ASSERT_EQ(r.axis.top, 2000);
    ASSERT_EQ(r.axis.bottom, 0);
    const TdevScale s(r.axis);
    TextRecorder rec;
    record(rec, r);
    const double below = s.y(0 - 2000.0 / 40);
    int k = 1;
    for (const char* label : {"2/26", "4/26", "6/26", "8/26", "10/26", "12/26"}) {
        const auto t = rec.only(QString::fromLatin1(label));
        EXPECT_NEAR(t.left, s.x(10 * k), 1) << label;
        EXPECT_NEAR(t.top, below, 1) << label;
        k += 2;
    }
    const struct {
        const char* legend;
        double last;
        int colour;
    } legends[] = {{"Expense", 1700, 12}, {"Earnings x10", 400, 9}, {"Div.+Recp. x10", 150, 10}};
    for (const auto& l : legends) {
        const auto t = rec.only(QString::fromLatin1(l.legend));
        EXPECT_NEAR(t.left, s.x(121), 1) << l.legend;
        EXPECT_NEAR(t.middle, s.y(l.last), 1) << l.legend;
        EXPECT_EQ(t.colour, paletteColour(l.colour)) << l.legend;
    }
    const auto title = rec.only(r.title);
    EXPECT_TRUE(title.bold);
    EXPECT_EQ(title.colour, QColor(Qt::black));
    EXPECT_NEAR(title.left, s.x(-19), 1);
    EXPECT_NEAR(title.top, s.y(2000 + 0.05 * 2000) - 0.7 * lineHeight(true), 1);
    const auto until = rec.only(r.untilText);
    EXPECT_FALSE(until.bold);
    EXPECT_NEAR(until.left, s.x(121), 1);
    EXPECT_NEAR(until.top, s.y(2000 + 0.05 * 2000) - 0.7 * lineHeight(), 1);
}

// Legends whose curves end closer than a line of text move apart just enough, in the order of the
// curves' ends and around their middle; a legend clear of the others keeps its place.
TEST(TdevDiagram, LegendsOfCurvesEndingTogetherMoveApart)
{
    const double h = lineHeight();
    const auto legendMiddles = [](const TdevSample& last, TdevScale& scale) {
        std::array<TdevSample, TdevSampleCount> samples {};
        samples.back() = last;
        const TdevResult r = result(samples);
        scale = TdevScale(r.axis);
        TextRecorder rec;
        record(rec, r);
        return std::array<double, 3> {rec.only(QStringLiteral("Expense")).middle,
            rec.only(QStringLiteral("Earnings x10")).middle,
            rec.only(QStringLiteral("Div.+Recp. x10")).middle};
    };
    TdevScale s({});
    // Expense 1700 and dividends 1710 (plotted ten times): one line apart around 1705.
    auto m = legendMiddles({1700, 40, 171}, s);
    EXPECT_NEAR(m[0], s.y(1705) + h / 2, 1);
    EXPECT_NEAR(m[2], s.y(1705) - h / 2, 1);
    EXPECT_NEAR(m[1], s.y(400), 1);
    // Nothing held: the three stacked in their order around the zero line.
    m = legendMiddles({}, s);
    EXPECT_NEAR(m[0], s.y(0) - h, 1);
    EXPECT_NEAR(m[1], s.y(0), 1);
    EXPECT_NEAR(m[2], s.y(0) + h, 1);
}

// Frame, ticks, dotted grid and the three curves in their colours; the last segment ends at
// 11 + 13/31 months.
TEST(TdevDiagram, FrameGridAndCurves)
{
    const TdevResult r = rising();
    const TdevScale s(r.axis);
    const ChartPixels px([&r](QPainter& p) { render::paintTdevDiagram(p, r); });
    const auto at = [&](double u, double v) { return px.at(s.x(u), s.y(v)); };
    EXPECT_EQ(at(0, 1500), Black);
    EXPECT_EQ(at(120, 1500), Black);
    EXPECT_EQ(at(60, 2000), Black);
    EXPECT_EQ(at(50, 2000.0 / 80), Black); // tick up from the bottom
    EXPECT_EQ(at(45, 2000.0 / 80), White);
    EXPECT_EQ(at(50, 2000 - 2000.0 / 80), Black); // tick down from the top
    EXPECT_EQ(at(45, 2000 - 2000.0 / 80), White);
    EXPECT_EQ(at(-5, 1500), White);

    // The grid line at 1000 is dotted, the zero line solid.
    const auto blackShare = [&](double v) {
        int black = 0, all = 0;
        for (double u = 1; u < 9; u += 0.05, ++all)
            black += at(u, v) == Black;
        return double(black) / all;
    };
    EXPECT_GT(blackShare(1000), 0.1);
    EXPECT_LT(blackShare(1000), 0.9);
    EXPECT_EQ(blackShare(0), 1.0);

    const QRgb expense = paletteColour(12).rgb();
    for (int k : {2, 5, 9})
        EXPECT_EQ(at(10 * k + 5, 100 * k + 550), expense) << k;
    EXPECT_EQ(at(114, 1700), expense);
    EXPECT_EQ(at(117, 1700), White);
    EXPECT_EQ(at(55, 400), paletteColour(9).rgb());
    EXPECT_EQ(at(35, 150), paletteColour(10).rgb());
}

TEST(TdevList, LinesAndColumns)
{
    TdevResult r = rising();
    r.list = {
        TdevListLine {},
        TdevListLine {QStringLiteral("   TEST:"), true,
            {QStringLiteral("Expense"), QStringLiteral("Earnings"), QStringLiteral("Div.+Recp.")}},
        TdevListLine {QStringLiteral("     - 1/1/2026"), false,
            {QStringLiteral("$1.00"), QStringLiteral("$2.00"), QStringLiteral("$3.00")}},
        TdevListLine {},
        TdevListLine {QStringLiteral("   YIELD p.a.=1.00%"), false, {}},
    };
    TextRecorder rec;
    record(rec, r, true);
    const double h = lineHeight();
    const auto heading = rec.only(QStringLiteral("   TEST:"));
    EXPECT_TRUE(heading.bold);
    EXPECT_NEAR(heading.left, 0, 1);
    EXPECT_NEAR(heading.top, h, 1);
    const struct {
        const char* text;
        int line;
        double end;
    } cells[] = {{"Expense", 1, 3600}, {"Earnings", 1, 5400}, {"Div.+Recp.", 1, 7200}, {"$1.00", 2, 3600},
        {"$2.00", 2, 5400}, {"$3.00", 2, 7200}};
    for (const auto& c : cells) {
        const auto t = rec.only(QString::fromLatin1(c.text));
        EXPECT_FALSE(t.bold) << c.text;
        EXPECT_NEAR(t.right, c.end, 1) << c.text;
        EXPECT_NEAR(t.top, c.line * h, 1) << c.text;
    }
    EXPECT_NEAR(rec.only(QStringLiteral("     - 1/1/2026")).top, 2 * h, 1);
    EXPECT_NEAR(rec.only(QStringLiteral("   YIELD p.a.=1.00%")).top, 4 * h, 1);
}

} // namespace
} // namespace nuvex::test
