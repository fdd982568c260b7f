#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>
#include <QString>

namespace nuvex::render {

// How a progress box looks: its cleared colour, the percent text colour, and the bar's fill
// colour and drawing mode (by default the bar is XORed over the text, so the text stays readable).
struct ProgressStyle {
    QColor background = QColor(255, 255, 255);
    QColor text = QColor(0, 0, 0);
    QColor fill = QColor(255, 255, 0);
    QPainter::CompositionMode mode = QPainter::RasterOp_SourceXorDestination;
};

// The percent text of a fraction: whole percent, "###%" (0.5 -> "50%", 0 -> "%").
QString progressText(double fraction);

// Paints a fraction 0..1 into box: clears it, centres the percent text and draws the bar from the
// left edge to fraction x width. Paints nothing and returns false for a fraction outside 0..1.
// A non-empty text is centred instead of the percent figure.
bool paintProgress(QPainter& p, const QRect& box, double fraction, const ProgressStyle& style = {},
    const QString& text = {});

} // namespace nuvex::render
