/*
 * Shrinks a font until a text fits a width, and applies that in item views. fontToFit steps the
 * point size down; the delegate uses it in initStyleOption only when the text overflows the cell's
 * text space, and helpEvent repeats that preparation to decide whether a tooltip is still needed.
 */
#include "gui/ui/FittingText.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

namespace nuvex::gui {

namespace {
double advance(const QFont& font, const QString& text, const QPaintDevice* device)
{
    // With a device, its resolution is used; without one, the screen's.
    const QFontMetricsF fm = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
    return fm.horizontalAdvance(text);
}
} // namespace

QFont fontToFit(const QFont& font, const QString& text, double width, const QPaintDevice* device)
{
    QFont f = font;
    double size = f.pointSizeF();
    // pointSizeF is -1 for a font sized in pixels; such a font is returned unchanged.
    if (size <= 0)
        return f;
    // A step is taken only while the text is too wide and the next size stays at or above the
    // minimum: from 6 pt, a text still too wide goes to 5.5, then 5, and stops there.
    while (size - 0.5 >= SmallestFittingPointSize && advance(f, text, device) > width) {
        size -= 0.5;
        f.setPointSizeF(size);
    }
    return f;
}

double FittingTextDelegate::textSpace(const QStyleOptionViewItem& option)
{
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    // One pixel more than the focus frame margin on each side: a margin of 1 on a 100-pixel cell
    // leaves 96.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
    return option.rect.width() - 2 * margin;
}

void FittingTextDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->text.isEmpty() || advance(option->font, option->text, nullptr) <= textSpace(*option))
        return;
    option->font = fontToFit(option->font, option->text, textSpace(*option));
    // The metrics follow the new font so that eliding is measured with the smaller size.
    option->fontMetrics = QFontMetrics(option->font);
}

bool FittingTextDelegate::helpEvent(
    QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // Other help events keep the default handling.
    if (event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    if (!o.text.isEmpty() && advance(o.font, o.text, nullptr) > textSpace(o))
        QToolTip::showText(event->globalPos(), o.text, view);
    else
        QToolTip::hideText();
    // The tooltip event counts as handled either way; hideText removes a tooltip left from a cell
    // that now fits.
    return true;
}

} // namespace nuvex::gui
