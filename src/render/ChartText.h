#pragma once

#include "render/ChartArea.h"

#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QPainter>
#include <QString>

#include <functional>

// Text and outline helpers shared by the chart painters (twips, text placed by its top edge as
// a picture box prints it).
namespace nuvex::render::detail {

// A text that does not fit its room is drawn smaller, down to this share of the chart font; below
// that it is cut.
inline constexpr double SmallestTextScale = 0.7;
// Texts end at least this far inside the picture's edges.
inline constexpr double EdgeMargin = TwipsPerPixel;
// The least room between two texts side by side: one character of the chart font.
inline constexpr double TextGap = 100;

inline double textWidth(const QPainter& p, const QString& text)
{
    return QFontMetricsF(p.font()).horizontalAdvance(text);
}

inline double textWidth(const QFont& f, const QString& text)
{
    return QFontMetricsF(f).horizontalAdvance(text);
}

inline double textHeight(const QPainter& p)
{
    return QFontMetricsF(p.font()).height();
}

inline double textHeight(const QFont& f)
{
    return QFontMetricsF(f).height();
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

// The largest chart font, from the full size down to SmallestTextScale of it, for which `fits`
// holds; the smallest of them when none does.
QFont largestFittingFont(bool bold, const std::function<bool(const QFont&)>& fits);

// A text to draw in its own font.
struct FittedText {
    QString text;
    QFont font;
};

// The text in the largest chart font in which it is at most `room` wide; cut at the end and marked
// with `mark` when even the smallest is too wide.
FittedText fitText(
    const QString& text, double room, bool bold = false, const QString& mark = QStringLiteral("…"));
// The text cut at the end and marked so that it is at most `room` wide in font f.
QString cutToWidth(
    const QFont& f, const QString& text, double room, const QString& mark = QStringLiteral("…"));

// A text drawn with its top at y as the full-size chart font would be: a smaller font keeps the
// line's vertical middle.
void textInLine(QPainter& p, double x, double y, const FittedText& t);
void textInLineEndingAt(QPainter& p, double x, double y, const FittedText& t);

// Vertical middles for labels of one height, each as near its wanted middle as it can be without
// two of them overlapping, in the order of the wanted middles (ties in list order), all between
// top and bottom when they fit there. Labels that do not collide keep their place.
QList<double> spreadLabels(const QList<double>& wanted, double height, double top, double bottom);

} // namespace nuvex::render::detail
