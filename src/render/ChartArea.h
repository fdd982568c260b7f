#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSize>

#include <functional>

namespace nuvex::render {

// Every chart draws into one picture box of this size, in twips, origin at its top-left corner.
inline constexpr int ChartWidth = 8535;
inline constexpr int ChartHeight = 4215;
inline constexpr int TwipsPerInch = 1440;
// The charts' drawing unit at the screen's nominal 96 dpi: one pixel is 15 twips.
inline constexpr int TwipsPerPixel = 15;

// The twips rectangle of the picture box.
QRectF chartArea();
// Pixel size of the picture box at a resolution (569 x 281 at 96 dpi).
QSize chartPixelSize(double dpi = 96);

// Colour n (0..15) of the standard 16-colour palette: 0 black, 1 blue, ... 9 light blue,
// 10 light green, 12 light red, 14 yellow, 15 white. Other numbers wrap modulo 16.
QColor paletteColour(int index);

// The fixed-pitch font of the charts (Courier New 8.4 pt; sized in twips, so it scales with the
// transform), bold on request.
QFont chartFont(bool bold = false);

// Maps the twips picture box onto target (device pixels), keeping its proportions and centring it,
// and clips to it. Painters then draw in twips.
QTransform chartTransform(const QRectF& target);
void setChartTransform(QPainter& p, const QRectF& target);

// A chart drawing: a painter whose coordinates are twips of the picture box.
using ChartPaint = std::function<void(QPainter&)>;

// The chart on a white image of the given pixel size.
QImage renderChartImage(const QSize& size, const ChartPaint& paint);
// The chart into target of an already opened painter (a printer page, an SVG, a widget): white
// background, state restored afterwards.
void paintChartInto(QPainter& p, const QRectF& target, const ChartPaint& paint);

} // namespace nuvex::render
