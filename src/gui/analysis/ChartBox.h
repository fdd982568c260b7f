#pragma once

#include "render/ChartArea.h"

#include <QImage>
#include <QWidget>

namespace nuvex::gui {

// A picture box of the result window: white, and it keeps its chart (drawn again whenever the box
// is painted, printed or copied). The chart fills the box as far as its proportions allow, so it
// grows with the box.
class ChartBox : public QWidget {
    Q_OBJECT
public:
    explicit ChartBox(QWidget* parent = nullptr);

    void setChart(render::ChartPaint paint);
    void clearChart();
    bool hasChart() const { return bool(m_paint); }

    // The chart at the picture box's own size (as a window of its own size shows it, pixel for
    // pixel), however large the box is on screen.
    QImage image() const;
    // The chart into a rectangle of an open painter (device coordinates after its current transform).
    void paintInto(QPainter& p, const QRectF& target) const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    render::ChartPaint m_paint;
};

} // namespace nuvex::gui
