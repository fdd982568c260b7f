/*
 * Keeps one chart paint and draws it through the render module on screen, into a fixed-size image
 * and into any painter. Without a chart, every one of these draws plain white.
 */
#include "gui/analysis/ChartBox.h"

#include <QPainter>

namespace nuvex::gui {

ChartBox::ChartBox(QWidget* parent)
    : QWidget(parent)
{
    // paintInto fills the whole rectangle every time, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChartBox::setChart(render::ChartPaint paint)
{
    m_paint = std::move(paint);
    update();
}

void ChartBox::clearChart()
{
    m_paint = {};
    update();
}

QImage ChartBox::image() const
{
    // The image size comes from the chart's pixel size at the widget's logical DPI, not from the
    // widget's current size.
    const QSize own = render::chartPixelSize(logicalDpiX());
    if (!m_paint) {
        QImage blank(own, QImage::Format_RGB32);
        blank.fill(Qt::white);
        return blank;
    }
    return render::renderChartImage(own, m_paint);
}

void ChartBox::paintInto(QPainter& p, const QRectF& target) const
{
    // The chart sets its own transform: the target goes in device coordinates.
    const QRectF device = p.worldTransform().mapRect(target);
    p.save();
    p.resetTransform();
    if (m_paint)
        render::paintChartInto(p, device, m_paint);
    else
        p.fillRect(device, Qt::white);
    // restore() brings back the transform that resetTransform() cleared.
    p.restore();
}

void ChartBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintInto(p, QRectF(rect()));
}

} // namespace nuvex::gui
