#pragma once

#include "core/quotes/QuotesPrices.h"

#include <QHash>
#include <QTableWidget>

#include <vector>

namespace nuvex {
class Formats;
}

namespace nuvex::gui {

// The list of the prices window: a row per card title that holds shares, with its last price and
// a cell for the new one. Only the new price is edited: typed (any key starts, Enter takes it and
// goes to the next row) or pasted as a column from the clipboard from the current row down.
// Every cell is read as a price; a refused one turns red and says why.
class PriceTable : public QTableWidget {
    Q_OBJECT
public:
    enum Column { TitleColumn, LastColumn, NewColumn };

    PriceTable(const Formats& formats, QWidget* parent = nullptr);

    void setRows(const std::vector<PriceRow>& rows);
    // The column captions in the language now set.
    void applyTexts();

    // The prices typed, by title (26 characters); empty cells are left out.
    QHash<QString, double> newPrices() const;
    // Whether any new price cell holds text.
    bool anyTyped() const;
    // The first row whose cell was refused, or -1; and why.
    int firstRefusedRow() const;
    QString problemAt(int row) const;

    // Puts the lines of `text` into the new price cells from the current row down. Refused whole
    // (with the reason) when it holds more than one column or more lines than rows follow.
    QString pasteColumn(const QString& text);

Q_SIGNALS:
    // A new price cell changed (typed, pasted or cleared).
    void pricesChanged();
    // A paste from the clipboard was refused, and why.
    void pasteRefused(const QString& reason);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void checkCell(QTableWidgetItem* item);
    void moveTo(int row);
    void pasteFromClipboard();
    void clearSelectedCells();

    const Formats& m_formats;
    std::vector<PriceRow> m_rows;
};

} // namespace nuvex::gui
