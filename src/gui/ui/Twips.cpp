/*
 * Converts between twips and pixels at a DPI, and places widget points and rectangles using the
 * widget's logical DPI for each axis separately.
 */
#include "gui/ui/Twips.h"

#include <QWidget>

#include <cmath>

namespace nuvex::gui {

int twipsToPx(double twips, double dpi)
{
    // Example: 15 twips at 96 dpi are 1 pixel; halves round away from zero.
    return int(std::lround(twips * dpi / TwipsPerInch));
}

double pxToTwips(int px, double dpi)
{
    // A zero or negative DPI gives 0 instead of dividing.
    return dpi > 0 ? px * double(TwipsPerInch) / dpi : 0.0;
}

int twipsX(const QWidget* w, double twips)
{
    return twipsToPx(twips, w->logicalDpiX());
}

int twipsY(const QWidget* w, double twips)
{
    return twipsToPx(twips, w->logicalDpiY());
}

QPoint twipsPoint(const QWidget* w, double left, double top)
{
    return QPoint(twipsX(w, left), twipsY(w, top));
}

QRect twipsRect(const QWidget* w, double left, double top, double width, double height)
{
    // Both edges rounded, so neighbouring controls meet exactly.
    const int l = twipsX(w, left);
    const int t = twipsY(w, top);
    return QRect(l, t, twipsX(w, left + width) - l, twipsY(w, top + height) - t);
}

} // namespace nuvex::gui
