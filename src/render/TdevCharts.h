#pragma once

#include "core/analysis/TimeDevelopment.h"
#include "render/ChartArea.h"

#include <QPainter>
#include <QPointF>

namespace nuvex::render {

// The diagram's own scale inside the twips picture box: x from -20 (left edge) to 150 (right edge),
// y from axis top + 10 % of the range (upper edge) down to axis bottom - 10 % (lower edge).
class TdevScale {
public:
    explicit TdevScale(const TdevAxis& axis);
    double x(double u) const; // twips
    double y(double v) const; // twips
    QPointF at(double u, double v) const { return {x(u), y(v)}; }
    double range() const { return m_top - m_bottom; } // axis top - axis bottom

private:
    double m_top;
    double m_bottom;
};

// The time development diagram into the twips picture box: frame, zero line, ticks, dotted grid,
// month and value labels, the three curves with their legends and the title. Clears to white.
void paintTdevDiagram(QPainter& p, const TdevResult& r);

// The list view: the lines of the result one below the other, values right-aligned at 3600, 5400
// and 7200 twips, the heading line's label in bold. Clears to white.
void paintTdevList(QPainter& p, const TdevResult& r);

// Both views as drawings that keep their own copy of the result.
ChartPaint tdevDiagramPaint(const TdevResult& r);
ChartPaint tdevListPaint(const TdevResult& r);

} // namespace nuvex::render
