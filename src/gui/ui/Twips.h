#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace nuvex::gui {

inline constexpr int TwipsPerInch = 1440;

// Window layouts are given in twips (1440 per inch); these convert at the widget's logical DPI,
// so 15 twips are 1 pixel at 96 dpi and a layout keeps its proportions at any DPI.
int twipsToPx(double twips, double dpi);
double pxToTwips(int px, double dpi);
int twipsX(const QWidget* w, double twips);
int twipsY(const QWidget* w, double twips);
QPoint twipsPoint(const QWidget* w, double left, double top);
QRect twipsRect(const QWidget* w, double left, double top, double width, double height);

} // namespace nuvex::gui
