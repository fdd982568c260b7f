#pragma once

#include "render/ChartArea.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QString>

// Text and outline helpers shared by the chart painters (twips, text placed by its top edge as
// a picture box prints it).
namespace nuvex::render::detail {

inline double textWidth(const QPainter& p, const QString& text)
{
    return QFontMetricsF(p.font()).horizontalAdvance(text);
}

inline double textHeight(const QPainter& p)
{
    return QFontMetricsF(p.font()).height();
}

// Text whose top-left corner is at (x, y).
inline void textAt(QPainter& p, double x, double y, const QString& text)
{
    p.drawText(QPointF(x, y + QFontMetricsF(p.font()).ascent()), text);
}

// Text that ends at x, its top at y.
inline void textEndingAt(QPainter& p, double x, double y, const QString& text)
{
    textAt(p, x - textWidth(p, text), y, text);
}

// A one-pixel black outline (15 twips), as the picture boxes draw it.
inline QPen outlinePen()
{
    QPen pen(Qt::black, TwipsPerPixel);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

inline void clearArea(QPainter& p)
{
    p.fillRect(chartArea(), Qt::white);
}

} // namespace nuvex::render::detail
