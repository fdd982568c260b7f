#include "render/TopTenCharts.h"

#include "render/ChartText.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <functional>

namespace nuvex::render {

using namespace detail;

namespace {

// Angles use pi to eight digits; a slice's end angle is kept within one turn.
constexpr double Pi = 3.14159265;
constexpr double Turn = 6.2831853;
constexpr double MinimumSliceShare = 0.002;
constexpr QPointF PieCentre(2100, 2100);
constexpr double PieRadius = 1800;

constexpr double LegendX = 4500;
constexpr double LegendBox = 200;
constexpr double RestRowY = 3910;
constexpr double PieShareEnd = 5450;
constexpr double PieTitleGap = 150;
constexpr double BarValueStart = 4830;
constexpr double BarTitleGap = 100;
constexpr double RightLimit = ChartWidth - EdgeMargin;

constexpr QPointF HeadingAt(100, 100);
constexpr QPointF SumLineAt(4200, 100);
constexpr QPointF PeriodAt(100, 3980);
// A long sum line moves left over the heading's room, but leaves it this much.
constexpr double LeastHeadingRoom = 2000;

double legendRowY(int slot)
{
    return 230.0 * slot + 230;
}

// Heading and sum line in bold at the top, the period at the bottom. A sum line too wide for the
// picture moves left; a heading too long for the room before the sum line is made smaller.
void paintHeader(QPainter& p, const TopTenTexts& t, const QString& sumLine)
{
    p.setPen(Qt::black);
    textInLine(p, PeriodAt.x(), PeriodAt.y(), fitText(t.period, LegendX - TextGap - PeriodAt.x()));
    const double sumWidth = textWidth(chartFont(true), sumLine);
    const double sumX
        = std::max(std::min(SumLineAt.x(), RightLimit - sumWidth), HeadingAt.x() + LeastHeadingRoom);
    textInLine(
        p, HeadingAt.x(), HeadingAt.y(), fitText(t.chartHeading, sumX - TextGap - HeadingAt.x(), true));
    textInLine(p, sumX, SumLineAt.y(), fitText(sumLine, RightLimit - sumX, true));
    p.setFont(chartFont());
}

// One legend row: a square in the slot's colour, a value right-aligned and a label.
struct LegendRow {
    double y;
    int colour;
    QString value;
    QString label;
};

// Where a legend's values end and its labels start, for the widest value in the legend's font.
struct LegendColumns {
    double valueEnd;
    double labelX;
};
using LegendRule = std::function<LegendColumns(const QFont& f, double widestValue)>;

double widest(const QFont& f, const QList<LegendRow>& rows, QString LegendRow::*text)
{
    double w = 0;
    for (const LegendRow& r : rows)
        w = std::max(w, textWidth(f, r.*text));
    return w;
}

void legendBox(QPainter& p, double y, int colour)
{
    p.setPen(outlinePen());
    p.setBrush(paletteColour(colour));
    p.drawRect(QRectF(LegendX, y, LegendBox, LegendBox));
}

// The rows at the columns of their rule; when the labels would run off the right edge the legend's
// texts are drawn smaller, and labels still too long are cut.
void paintLegend(QPainter& p, const QList<LegendRow>& rows, const LegendRule& rule)
{
    const auto columns = [&](const QFont& f) { return rule(f, widest(f, rows, &LegendRow::value)); };
    const QFont font = largestFittingFont(false,
        [&](const QFont& f) { return columns(f).labelX + widest(f, rows, &LegendRow::label) <= RightLimit; });
    const LegendColumns at = columns(font);
    for (const LegendRow& r : rows) {
        legendBox(p, r.y, r.colour);
        p.setPen(Qt::black);
        textInLineEndingAt(p, at.valueEnd, r.y, {r.value, font});
        textInLine(p, at.labelX, r.y, {cutToWidth(font, r.label, RightLimit - at.labelX), font});
    }
}

// Titles keep their trailing blanks in the file; on the chart they would only take room.
QString legendTitle(const QString& title)
{
    qsizetype n = title.size();
    while (n > 0 && title[n - 1] == QLatin1Char(' '))
        --n;
    return title.left(n);
}

// End angle of a slice of share q starting at a, kept within one turn.
double endAngle(double a, double q)
{
    double b = a + 2 * Pi * q;
    if (b > Turn)
        b -= Turn;
    if (b == 0)
        b = 0.00001;
    return b;
}

// A filled slice of share q from angle a counter-clockwise, both radii included. The extent comes
// from the share, not from the wrapped end angle, so that a slot with the whole sum is a full circle.
void slice(QPainter& p, double a, double q, int colour)
{
    const double toDegrees = 180.0 / Pi;
    const QRectF box(PieCentre.x() - PieRadius, PieCentre.y() - PieRadius, 2 * PieRadius, 2 * PieRadius);
    QPainterPath path(PieCentre);
    path.arcTo(box, a * toDegrees, 2 * Pi * q * toDegrees);
    path.closeSubpath();
    p.setPen(outlinePen());
    p.setBrush(paletteColour(colour));
    p.drawPath(path);
}

} // namespace

int slotColour(int slot)
{
    return slot == 0 ? 15 : (15 - slot) % 16;
}

void paintPieChart(QPainter& p, const TopTenResult& r, const TopTenTexts& t)
{
    p.save();
    clearArea(p);
    paintHeader(p, t, t.pieSumLine);
    if (r.rankedSum != 0) {
        QList<LegendRow> legend;
        double a = Pi / 2;
        for (int i = 1; i <= TopTenSlots; ++i) {
            const auto k = std::size_t(i);
            const double q = std::fabs(r.value[k] / r.rankedSum);
            // An empty slot has no share; a slot with the whole sum still gets its full circle.
            if (q == 0)
                continue;
            const double b = endAngle(a, q);
            if (q > MinimumSliceShare)
                slice(p, a, q, slotColour(i));
            legend << LegendRow {legendRowY(i), slotColour(i), t.shareText[k], legendTitle(t.titleText[k])};
            a = b;
        }
        const double q = std::fabs(r.restValue() / r.rankedSum);
        if (q > MinimumSliceShare)
            slice(p, a, q, slotColour(0));
        if (r.restCount > 0)
            legend << LegendRow {RestRowY, slotColour(0), t.shareText[0], t.pieRestLabel};
        // Shares end at a fixed column, clear of the squares.
        paintLegend(p, legend, [](const QFont&, double widestShare) {
            const double end = std::max(PieShareEnd, LegendX + LegendBox + EdgeMargin + widestShare);
            return LegendColumns {end, end + PieTitleGap};
        });
    }
    p.restore();
}

namespace {

// Values between max and min spread over y = 500 ... 3715.
class BarScale {
public:
    explicit BarScale(const TopTenResult& r)
    {
        for (int i = 1; i <= TopTenSlots; ++i) {
            m_max = std::max(m_max, r.value[std::size_t(i)]);
            m_min = std::min(m_min, r.value[std::size_t(i)]);
        }
        m_max = std::max(m_max, r.otherSum);
        m_min = std::min(m_min, r.otherSum);
    }
    double y(double v) const { return 500 + 3215 * (m_max - v) / (m_max - m_min); }

private:
    double m_max = 0.000001;
    double m_min = 0;
};

void bar(QPainter& p, const BarScale& s, double left, double v, int colour)
{
    p.setPen(outlinePen());
    p.setBrush(paletteColour(colour));
    p.drawRect(QRectF(QPointF(left, s.y(0)), QPointF(left + 250, s.y(v))).normalized());
}

} // namespace

void paintBarChart(QPainter& p, const TopTenResult& r, const TopTenTexts& t)
{
    p.save();
    clearArea(p);
    paintHeader(p, t, t.barSumLine);
    const BarScale s(r);
    p.setPen(outlinePen());
    p.drawLine(QPointF(250, s.y(0)), QPointF(4375, s.y(0)));

    QList<LegendRow> legend;
    for (int i = 1; i <= TopTenSlots; ++i) {
        const auto k = std::size_t(i);
        bar(p, s, 250.0 * i, r.value[k], slotColour(i));
        if (r.value[k] != 0)
            legend << LegendRow {legendRowY(i), slotColour(i), t.valueText[k], legendTitle(t.titleText[k])};
    }
    if (r.otherCount > 0) {
        bar(p, s, 4000, r.otherSum, slotColour(0));
        legend << LegendRow {RestRowY, slotColour(0), t.otherSumText, t.barRestLabel};
    }
    // The values end after the width of slot 1's value, or of a wider one (REST), so that none
    // reaches back over its square.
    const QString& first = t.valueText[1];
    paintLegend(p, legend, [&first](const QFont& f, double widestValue) {
        const double end = BarValueStart + std::max(textWidth(f, first), widestValue);
        return LegendColumns {end, end + BarTitleGap};
    });
    p.restore();
}

ChartPaint pieChartPaint(const TopTenResult& r, const TopTenTexts& t)
{
    return [r, t](QPainter& p) { paintPieChart(p, r, t); };
}

ChartPaint barChartPaint(const TopTenResult& r, const TopTenTexts& t)
{
    return [r, t](QPainter& p) { paintBarChart(p, r, t); };
}

} // namespace nuvex::render
