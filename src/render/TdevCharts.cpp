#include "render/TdevCharts.h"

#include "render/ChartText.h"

#include <QPolygonF>

#include <cmath>

namespace nuvex::render {

using namespace detail;

namespace {

constexpr double LeftEdge = -20;
constexpr double RightEdge = 150;
constexpr double PlotRight = 120;
constexpr double LegendX = 121;
constexpr double ValueLabelEnd = -2;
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

// The grid values in one font: smaller when the widest would reach past the picture's left edge or
// the lines lie closer than a line of text.
QFont valueLabelFont(const TdevScale& s, const TdevAxis& axis, const QStringList& labels)
{
    const double room = s.x(ValueLabelEnd) - EdgeMargin;
    const double spacing = s.y(0) - s.y(axis.step);
    return largestFittingFont(false, [&](const QFont& f) {
        if (textHeight(f) > spacing)
            return false;
        for (const QString& l : labels)
            if (textWidth(f, l) > room)
                return false;
        return true;
    });
}

void gridAndValueLabels(QPainter& p, const TdevScale& s, const TdevAxis& axis)
{
    QPen dotted(Qt::black, TwipsPerPixel, Qt::DotLine);
    const QList<double> values = tdevGridValues(axis);
    QStringList labels;
    for (double v : values)
        labels << tdevValueLabel(v);
    const QFont font = valueLabelFont(s, axis, labels);
    const double room = s.x(ValueLabelEnd) - EdgeMargin;
    p.setFont(font);
    for (qsizetype i = 0; i < values.size(); ++i) {
        p.setPen(dotted);
        p.drawLine(s.at(0, values[i]), s.at(PlotRight, values[i]));
        p.setPen(Qt::black);
        textEndingAt(p, s.x(ValueLabelEnd), s.y(values[i]) - textHeight(font) / 2,
            cutToWidth(font, labels[i], room, QStringLiteral("#")));
    }
    p.setFont(chartFont());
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

// Top of the title line.
double titleTop(const TdevScale& s, const TdevAxis& axis, bool bold)
{
    return s.y(axis.top + 0.05 * s.range()) - 0.7 * textHeight(chartFont(bold));
}

// Each legend at its curve's last value; legends that would overlap move apart just enough, and
// stay below the until date and inside the picture.
void legends(QPainter& p, const TdevScale& s, const TdevResult& r, const std::array<TdevCurve, 3>& curves)
{
    const double h = textHeight(chartFont());
    QList<double> wanted;
    for (const TdevCurve& c : curves) {
        // A value beyond every number has no place on the axis; its legend goes to the zero line.
        const double v = c.values[TdevSampleCount - 1];
        wanted << s.y(std::isfinite(v) ? v : 0);
    }
    const QList<double> middles
        = spreadLabels(wanted, h, titleTop(s, r.axis, false) + h, ChartHeight - EdgeMargin);
    for (std::size_t i = 0; i < curves.size(); ++i) {
        p.setPen(paletteColour(curves[i].colour));
        textInLine(p, s.x(LegendX), middles[qsizetype(i)] - h / 2,
            fitText(curves[i].legend, ChartWidth - EdgeMargin - s.x(LegendX)));
    }
}

// The title ends before the until date, which ends inside the picture.
void title(QPainter& p, const TdevScale& s, const TdevResult& r)
{
    p.setPen(Qt::black);
    const double untilX = s.x(LegendX);
    const double titleX = s.x(LeftEdge + 1);
    textInLine(p, titleX, titleTop(s, r.axis, true), fitText(r.title, untilX - TextGap - titleX, true));
    textInLine(p, untilX, titleTop(s, r.axis, false), fitText(r.untilText, ChartWidth - EdgeMargin - untilX));
}

// A value too wide for its column is drawn smaller, and cut and marked with "#" as the text lists
// do; a label reaching into the first value likewise, cut with an ellipsis.
void listLine(QPainter& p, double y, const TdevListLine& line)
{
    double labelEnd = ChartWidth - EdgeMargin;
    double columnStart = 0;
    for (qsizetype c = 0; c < line.values.size() && c < qsizetype(TdevListColumnEnds.size()); ++c) {
        const double end = TdevListColumnEnds[std::size_t(c)];
        const FittedText value
            = fitText(line.values[c], end - columnStart - TextGap, false, QStringLiteral("#"));
        textInLineEndingAt(p, end, y, value);
        if (c == 0)
            labelEnd = end - textWidth(value.font, value.text) - TextGap;
        columnStart = end;
    }
    textInLine(p, 0, y, fitText(line.label, labelEnd, line.boldLabel));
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
    legends(p, s, r, curves);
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
        listLine(p, y, line);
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
