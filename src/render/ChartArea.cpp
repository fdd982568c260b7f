/*
 * Maps the fixed twips picture box onto any device: paintChartInto fills the target white, sets
 * the scaling transform and clip, enables antialiasing, runs the chart's drawing in twips, then
 * restores the painter.
 */
#include "render/ChartArea.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace nuvex::render {

QRectF chartArea()
{
    return QRectF(0, 0, ChartWidth, ChartHeight);
}

QSize chartPixelSize(double dpi)
{
    // Example at 96 dpi: 8535 × 96 / 1440 ≈ 569 and 4215 × 96 / 1440 ≈ 281.
    const double f = dpi / TwipsPerInch;
    return QSize(int(std::lround(ChartWidth * f)), int(std::lround(ChartHeight * f)));
}

QColor paletteColour(int index)
{
    static constexpr std::array<QRgb, 16> colours
        = {0xff000000, 0xff000080, 0xff008000, 0xff008080, 0xff800000, 0xff800080, 0xff808000, 0xffc0c0c0,
            0xff808080, 0xff0000ff, 0xff00ff00, 0xff00ffff, 0xffff0000, 0xffff00ff, 0xffffff00, 0xffffffff};
    // The double modulo keeps negatives in range: -1 gives 15, 17 gives 1.
    return QColor::fromRgb(colours[std::size_t(((index % 16) + 16) % 16)]);
}

QFont chartFont(bool bold)
{
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    // 8.4 pt are 168 twips; a pixel size in the painter's units scales with the transform.
    f.setPixelSize(168);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    f.setBold(bold);
    return f;
}

QTransform chartTransform(const QRectF& target)
{
    // One scale for both axes, the smaller fit, so the box is never distorted. Example: target 569
    // × 400 px gives s ≈ 0.0667, box height 281 px, dy = (400 − 281) / 2 = 59.5.
    const double s = std::min(target.width() / ChartWidth, target.height() / ChartHeight);
    const double dx = target.left() + (target.width() - s * ChartWidth) / 2;
    const double dy = target.top() + (target.height() - s * ChartHeight) / 2;
    return QTransform(s, 0, 0, s, dx, dy);
}

void setChartTransform(QPainter& p, const QRectF& target)
{
    p.setTransform(chartTransform(target));
    // The clip is set after the transform, so it is in twips and lands on the scaled box.
    p.setClipRect(chartArea());
}

void paintChartInto(QPainter& p, const QRectF& target, const ChartPaint& paint)
{
    p.save();
    // Filled before the transform, so the whole target, margins beside the centred box included,
    // turns white.
    p.fillRect(target, Qt::white);
    setChartTransform(p, target);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paint(p);
    p.restore();
}

QImage renderChartImage(const QSize& size, const ChartPaint& paint)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    paintChartInto(p, QRectF(QPointF(0, 0), QSizeF(size)), paint);
    return img;
}

} // namespace nuvex::render
