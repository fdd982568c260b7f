#pragma once

#include <QFont>
#include <QStyledItemDelegate>

class QPaintDevice;

namespace nuvex::gui {

// Cell texts never get smaller than this; a text still too wide is cut at its cell's edge.
inline constexpr double SmallestFittingPointSize = 5.0;

// The font made smaller in half-point steps until text fits width (pixels of device, the screen
// when null), but not below SmallestFittingPointSize. A text that fits keeps the font.
QFont fontToFit(const QFont& font, const QString& text, double width, const QPaintDevice* device = nullptr);

// Draws a cell's text in a smaller font where it would otherwise be elided; the tooltip shows a
// text that does not fit even then.
class FittingTextDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    // The width a cell of this option has for its text.
    static double textSpace(const QStyleOptionViewItem& option);
};

} // namespace nuvex::gui
