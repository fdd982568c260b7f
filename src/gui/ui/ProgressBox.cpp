/*
 * Paints a kept fraction and text through render::paintProgress; setFraction repaints at once,
 * clear resets to the unpainted state.
 */
#include "gui/ui/ProgressBox.h"

#include <QPainter>

namespace nuvex::gui {

ProgressBox::ProgressBox(QWidget* parent)
    : QWidget(parent)
{
    // With an opaque paint event every paint must cover the whole rect, which the fallback fill
    // below ensures.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ProgressBox::setFraction(double fraction, const QString& text)
{
    if (!(fraction >= 0.0 && fraction <= 1.0))
        return;
    m_fraction = fraction;
    m_text = text;
    repaint();
}

void ProgressBox::clear()
{
    m_fraction = -1.0;
    m_text.clear();
    update();
}

void ProgressBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!render::paintProgress(p, rect(), m_fraction, style, m_text))
        p.fillRect(rect(), style.background);
}

} // namespace nuvex::gui
