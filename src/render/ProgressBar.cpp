/*
 * Paints a progress box: a background, centred text, and a bar from the left edge. The bar is
 * composited over the text with the style's mode. Painter state is saved and restored around the
 * drawing.
 */
#include "render/ProgressBar.h"

#include "core/format/Formats.h"

#include <QFontMetrics>

#include <cmath>

namespace nuvex::render {

QString progressText(double fraction)
{
    // Built once, with a fixed US English locale, so the figure does not follow the user's locale.
    static const Formats formats(QLocale(QLocale::English, QLocale::UnitedStates));
    return formats.wholePercent(fraction);
}

bool paintProgress(
    QPainter& p, const QRect& box, double fraction, const ProgressStyle& style, const QString& shownText)
{
    // Written as a negated range test so that NaN is rejected as well.
    if (!(fraction >= 0.0 && fraction <= 1.0))
        return false;
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.fillRect(box, style.background);

    const QString text = shownText.isEmpty() ? progressText(fraction) : shownText;
    const QFontMetrics fm(p.font());
    // Integer centring. An odd leftover pixel goes to the right or bottom.
    const int x = (box.width() - fm.horizontalAdvance(text)) / 2;
    const int y = (box.height() - fm.height()) / 2;
    p.setPen(style.text);
    p.drawText(QRect(box.left() + x, box.top() + y, fm.horizontalAdvance(text), fm.height()),
        Qt::AlignLeft | Qt::AlignTop, text);

    // Rounded down: 0.5 of a 101-pixel box gives a 50-pixel bar.
    const int barWidth = int(std::floor(fraction * box.width()));
    if (barWidth > 0) {
        p.setCompositionMode(style.mode);
        p.fillRect(QRect(box.left(), box.top(), barWidth, box.height()), style.fill);
    }
    p.restore();
    return true;
}

} // namespace nuvex::render
