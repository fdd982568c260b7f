// Cell texts that would be elided are drawn smaller instead; only what does not fit even then is cut.
#include "gui/ui/FittingText.h"

#include <QFontMetricsF>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace nuvex::test {
namespace {

// initStyleOption is protected in the delegate. This subclass returns the option that the delegate
// fills in for a cell, so the test can read the chosen font.
class ShownOption : public gui::FittingTextDelegate {
public:
    using FittingTextDelegate::FittingTextDelegate;
    // Fills the option the way a view does before painting: viewport state, widget, table font and
    // cell rectangle. initStyleOption then applies the delegate's own choice of font size.
    QStyleOptionViewItem option(const QTableWidget& table, int row, int column) const
    {
        QStyleOptionViewItem o;
        o.initFrom(table.viewport());
        o.widget = &table;
        o.font = table.font();
        o.rect = table.visualItemRect(table.item(row, column));
        initStyleOption(&o, table.model()->index(row, column));
        return o;
    }
};

// An 8pt font in a 110px column, with three texts. The first fits as it is, the second fits only
// at a smaller size, and the third does not fit even at the smallest size.
TEST(FittingText, ACellTextIsDrawnSmallerOnlyWhenItWouldNotFit)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(8);
    QTableWidget table(3, 1);
    table.setFont(f);
    table.setColumnWidth(0, 110);
    const QString texts[] = {QStringLiteral("Short"), QStringLiteral("Nachkauf nach Zusage"),
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ")};
    for (int r = 0; r < 3; ++r)
        table.setItem(r, 0, new QTableWidgetItem(texts[r]));
    auto* delegate = new ShownOption(&table);
    table.setItemDelegate(delegate);

    const QStyleOptionViewItem shortText = delegate->option(table, 0, 0);
    EXPECT_EQ(shortText.font.pointSizeF(), 8.0);

    const QStyleOptionViewItem smaller = delegate->option(table, 1, 0);
    EXPECT_LT(smaller.font.pointSizeF(), 8.0);
    EXPECT_GE(smaller.font.pointSizeF(), gui::SmallestFittingPointSize);
    // The smaller size must really make the text fit in the cell's width, not only be smaller than
    // 8pt.
    EXPECT_LE(QFontMetricsF(smaller.font).horizontalAdvance(texts[1]), smaller.rect.width());

    // A text that still overflows stops at the floor size and is cut, instead of shrinking without
    // end.
    EXPECT_EQ(delegate->option(table, 2, 0).font.pointSizeF(), gui::SmallestFittingPointSize);
}

} // namespace
} // namespace nuvex::test
