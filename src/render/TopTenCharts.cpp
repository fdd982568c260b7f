#include "render/TopTenCharts.h"

#include "render/ChartText.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>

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
constexpr double PieTitleX = 5600;

double legendRowY(int slot)
{
    return 230.0 * slot + 230;
}

// Heading and sum line in bold at the top, the period at the bottom.
void paintHeader(QPainter& p, const TopTenTexts& t, const QString& sumLine)
{
    p.setPen(Qt::black);
    p.setFont(chartFont());
    textAt(p, 100, 3980, t.period);
    p.setFont(chartFont(true));
    textAt(p, 100, 100, t.chartHeading);
    textAt(p, 4200, 100, sumLine);
    p.setFont(chartFont());
}

void legendBox(QPainter& p, double y, int colour)
{
    p.setPen(outlinePen());
    p.setBrush(paletteColour(colour));
    p.drawRect(QRectF(LegendX, y, LegendBox, LegendBox));
}

void legendTexts(
    QPainter& p, double y, double valueEnd, const QString& value, double labelX, const QString& label)
{
    p.setPen(Qt::black);
    textEndingAt(p, valueEnd, y, value);
    textAt(p, labelX, y, label);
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
            const double y = legendRowY(i);
            legendBox(p, y, slotColour(i));
            legendTexts(p, y, PieShareEnd, t.shareText[k], PieTitleX, t.titleText[k]);
            a = b;
        }
        const double q = std::fabs(r.restValue() / r.rankedSum);
        if (q > MinimumSliceShare)
            slice(p, a, q, slotColour(0));
        if (r.restCount > 0) {
            legendBox(p, RestRowY, slotColour(0));
            legendTexts(p, RestRowY, PieShareEnd, t.shareText[0], PieTitleX, t.pieRestLabel);
        }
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

    const double valueEnd = 4830 + textWidth(p, t.valueText[1]);
    const double labelX = valueEnd + 100;
    for (int i = 1; i <= TopTenSlots; ++i) {
        const auto k = std::size_t(i);
        bar(p, s, 250.0 * i, r.value[k], slotColour(i));
        if (r.value[k] != 0) {
            const double y = legendRowY(i);
            legendBox(p, y, slotColour(i));
            legendTexts(p, y, valueEnd, t.valueText[k], labelX, t.titleText[k]);
        }
    }
    if (r.otherCount > 0) {
        bar(p, s, 4000, r.otherSum, slotColour(0));
        legendBox(p, RestRowY, slotColour(0));
        legendTexts(p, RestRowY, valueEnd, t.otherSumText, labelX, t.barRestLabel);
    }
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
