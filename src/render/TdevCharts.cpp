#include "render/TdevCharts.h"

#include "render/ChartText.h"

#include <QPolygonF>

namespace nuvex::render {

using namespace detail;

namespace {

constexpr double LeftEdge = -20;
constexpr double RightEdge = 150;
constexpr double PlotRight = 120;
constexpr double LegendX = 121;
constexpr double CurveWidth = 4 * TwipsPerPixel;

void frameAndTicks(QPainter& p, const TdevScale& s, const TdevAxis& axis)
{
    const double tick = s.range() / 40;
    p.setPen(outlinePen());
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(s.at(0, axis.top), s.at(PlotRight, axis.bottom)));
    p.drawLine(s.at(0, 0), s.at(PlotRight, 0));
    for (int k = 1; k <= 12; ++k) {
        p.drawLine(s.at(10 * k, axis.bottom), s.at(10 * k, axis.bottom + tick));
        p.drawLine(s.at(10 * k, axis.top), s.at(10 * k, axis.top - tick));
    }
}

void gridAndValueLabels(QPainter& p, const TdevScale& s, const TdevAxis& axis)
{
    QPen dotted(Qt::black, TwipsPerPixel, Qt::DotLine);
    const double h = textHeight(p);
    for (double v : tdevGridValues(axis)) {
        p.setPen(dotted);
        p.drawLine(s.at(0, v), s.at(PlotRight, v));
        p.setPen(Qt::black);
        textEndingAt(p, s.x(-2), s.y(v) - h / 2, tdevValueLabel(v));
    }
}

void monthLabels(QPainter& p, const TdevScale& s, const TdevResult& r)
{
    p.setPen(Qt::black);
    const double y = s.y(r.axis.bottom - s.range() / 40);
    for (int k = 1; k <= 11; k += 2)
        textAt(p, s.x(10 * k), y, tdevMonthLabel(r.dates[std::size_t(k)]));
}

void curve(QPainter& p, const TdevScale& s, const TdevCurve& c, double lastX)
{
    QPolygonF line;
    for (int k = 0; k < TdevSampleCount - 1; ++k)
        line << s.at(10 * k, c.values[std::size_t(k)]);
    line << s.at(lastX, c.values[TdevSampleCount - 1]);
    QPen pen(paletteColour(c.colour), CurveWidth);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.drawPolyline(line);
}

void legend(QPainter& p, const TdevScale& s, const TdevCurve& c)
{
    p.setPen(paletteColour(c.colour));
    textAt(p, s.x(LegendX), s.y(c.values[TdevSampleCount - 1]) - textHeight(p) / 2, c.legend);
}

void title(QPainter& p, const TdevScale& s, const TdevResult& r)
{
    p.setPen(Qt::black);
    p.setFont(chartFont(true));
    const double top = s.y(r.axis.top + 0.05 * s.range());
    textAt(p, s.x(LeftEdge + 1), top - 0.7 * textHeight(p), r.title);
    p.setFont(chartFont());
    textAt(p, s.x(LegendX), top - 0.7 * textHeight(p), r.untilText);
}

} // namespace

TdevScale::TdevScale(const TdevAxis& axis)
    : m_top(axis.top)
    , m_bottom(axis.bottom)
{
}

double TdevScale::x(double u) const
{
    return (u - LeftEdge) / (RightEdge - LeftEdge) * ChartWidth;
}

double TdevScale::y(double v) const
{
    const double margin = 0.1 * range();
    const double upper = m_top + margin;
    const double lower = m_bottom - margin;
    return (upper - v) / (upper - lower) * ChartHeight;
}

void paintTdevDiagram(QPainter& p, const TdevResult& r)
{
    p.save();
    clearArea(p);
    p.setFont(chartFont());
    const TdevScale s(r.axis);
    frameAndTicks(p, s, r.axis);
    gridAndValueLabels(p, s, r.axis);
    monthLabels(p, s, r);
    const double lastX = tdevLastX(r.until);
    const auto curves = r.curves();
    for (const TdevCurve& c : curves)
        curve(p, s, c, lastX);
    for (const TdevCurve& c : curves)
        legend(p, s, c);
    title(p, s, r);
    p.restore();
}

void paintTdevList(QPainter& p, const TdevResult& r)
{
    p.save();
    clearArea(p);
    p.setPen(Qt::black);
    p.setFont(chartFont());
    const double h = textHeight(p);
    double y = 0;
    for (const TdevListLine& line : r.list) {
        p.setFont(chartFont(line.boldLabel));
        textAt(p, 0, y, line.label);
        p.setFont(chartFont());
        for (qsizetype c = 0; c < line.values.size() && c < qsizetype(TdevListColumnEnds.size()); ++c)
            textEndingAt(p, TdevListColumnEnds[std::size_t(c)], y, line.values[c]);
        y += h;
    }
    p.restore();
}

ChartPaint tdevDiagramPaint(const TdevResult& r)
{
    return [r](QPainter& p) { paintTdevDiagram(p, r); };
}

ChartPaint tdevListPaint(const TdevResult& r)
{
    return [r](QPainter& p) { paintTdevList(p, r); };
}

} // namespace nuvex::render
