/*
 * Implements the editable price list. It has three columns, and only NewColumn items can be
 * edited; the others are built by fixedItem without the editable flag. setRows refills the table
 * from PriceRow values with signals blocked and keeps the rows so newPrices can map them back to
 * titles. Every change to a new price cell runs checkCell, which parses the text through
 * parsePriceInput and marks a refused cell with a red background and the reason as tooltip. Typing
 * reaches checkCell through itemChanged; pasting and clearing call it directly with signals
 * blocked and then emit pricesChanged once. keyPressEvent and closeEditor steer Enter, Tab, Delete
 * and Ctrl+V.
 */
#include "gui/quotes/PriceTable.h"

#include "core/format/Formats.h"
#include "core/text/Texts.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>

namespace nuvex::gui {

namespace {
// Background of a cell whose text parsePriceInput refuses.
const QColor RefusedColour(255, 192, 192);

QTableWidgetItem* fixedItem(const QString& text, Qt::Alignment align)
{
    auto* item = new QTableWidgetItem(text);
    // Without Qt::ItemIsEditable the title and last price cells can be selected but never opened
    // for editing.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(align | Qt::AlignVCenter);
    return item;
}

// The lines of a pasted column; the line end after the last one ends no further line.
QStringList pastedLines(QString text)
{
    // Both line end styles become '\n' first. For example, "1,5\r\n2\r\n" becomes "1,5\n2\n", then
    // "1,5\n2", giving two lines. Only one trailing end is dropped, so "1\n\n" gives "1" and an
    // empty line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}
} // namespace

PriceTable::PriceTable(const Formats& formats, QWidget* parent)
    : QTableWidget(parent)
    , m_formats(formats)
{
    setObjectName(QStringLiteral("tblPrices"));
    setColumnCount(3);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
        | QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setTabKeyNavigation(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(TitleColumn, QHeaderView::ResizeToContents);
    horizontalHeader()->setSectionResizeMode(LastColumn, QHeaderView::ResizeToContents);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Only NewColumn changes are checked. checkCell blocks signals, so its own background and
    // tooltip changes do not re-enter this lambda.
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() != NewColumn)
            return;
        checkCell(item);
        Q_EMIT pricesChanged();
    });
    applyTexts();
}

void PriceTable::applyTexts()
{
    setHorizontalHeaderLabels({tx("Card Title"), tx("Last Price"), tx("New Price")});
}

void PriceTable::setRows(const std::vector<PriceRow>& rows)
{
    // itemChanged stays silent while items are inserted, so no check and no pricesChanged fire for
    // the new empty cells.
    const QSignalBlocker quiet(this);
    // newPrices looks titles up by row index, so the stored rows must stay in the same order as
    // the table's rows.
    m_rows = rows;
    setRowCount(int(rows.size()));
    for (int r = 0; r < rowCount(); ++r) {
        const PriceRow& row = rows[std::size_t(r)];
        // The title is trimmed only for display; newPrices keys on the untrimmed title kept in
        // m_rows.
        setItem(r, TitleColumn, fixedItem(row.title.trimmed(), Qt::AlignLeft));
        // A row without a last price shows an empty cell.
        const QString last = row.last ? priceText(m_formats, row.last->price) : QString();
        setItem(r, LastColumn, fixedItem(last, Qt::AlignRight));
        auto* input = new QTableWidgetItem;
        input->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setItem(r, NewColumn, input);
    }
    if (rowCount() > 0)
        setCurrentCell(0, NewColumn);
}

QHash<QString, double> PriceTable::newPrices() const
{
    QHash<QString, double> prices;
    for (int r = 0; r < rowCount(); ++r) {
        // Only text parsed as PriceInput::Price enters the hash, so empty and refused cells are
        // left out. If two rows share a title, the later row's price replaces the earlier one.
        const PriceInput in = parsePriceInput(m_formats, item(r, NewColumn)->text());
        if (in.kind == PriceInput::Price)
            prices.insert(m_rows[std::size_t(r)].title, in.price);
    }
    return prices;
}

bool PriceTable::anyTyped() const
{
    for (int r = 0; r < rowCount(); ++r)
        if (!item(r, NewColumn)->text().trimmed().isEmpty())
            return true;
    return false;
}

int PriceTable::firstRefusedRow() const
{
    for (int r = 0; r < rowCount(); ++r)
        if (!problemAt(r).isEmpty())
            return r;
    return -1;
}

QString PriceTable::problemAt(int row) const
{
    // The cell is parsed again rather than read from the tooltip; an empty problem means the text
    // is accepted.
    return parsePriceInput(m_formats, item(row, NewColumn)->text()).problem;
}

void PriceTable::checkCell(QTableWidgetItem* item)
{
    // Without this, the background and tooltip changes would emit itemChanged and run the
    // constructor's lambda again.
    const QSignalBlocker quiet(this);
    const QString problem = parsePriceInput(m_formats, item->text()).problem;
    item->setBackground(problem.isEmpty() ? QBrush() : QBrush(RefusedColour));
    item->setToolTip(problem);
}

QString PriceTable::pasteColumn(const QString& text)
{
    // An empty clipboard pastes nothing rather than clearing the current cell.
    if (text.isEmpty())
        return {};
    const QStringList lines = pastedLines(text);
    for (const QString& l : lines)
        if (l.contains(QLatin1Char('\t')))
            return tx("The clipboard holds more than one column: copy only the column of prices.");
    // currentRow() is -1 when there is no current cell, so the paste then starts at row 0.
    const int first = std::max(currentRow(), 0);
    // For example, with 5 rows, current row 3 and 3 lines, 3 + 3 > 5, so the paste is refused as
    // "3 lines, but only 2 rows" and no cell is written. With no rows at all, every paste is
    // refused.
    if (first + lines.size() > rowCount())
        return tx("The clipboard holds %1 lines, but only %2 rows follow from the current one: nothing was "
                  "pasted.")
            .arg(lines.size())
            .arg(rowCount() - first);
    {
        // With signals blocked, the whole paste emits a single pricesChanged below instead of one
        // per cell.
        const QSignalBlocker quiet(this);
        for (int i = 0; i < lines.size(); ++i) {
            QTableWidgetItem* cell = item(first + i, NewColumn);
            cell->setText(lines[i].trimmed());
            checkCell(cell);
        }
    }
    // The current cell ends on the last pasted row.
    setCurrentCell(first + int(lines.size()) - 1, NewColumn);
    Q_EMIT pricesChanged();
    return {};
}

void PriceTable::pasteFromClipboard()
{
    const QString reason = pasteColumn(QApplication::clipboard()->text());
    if (!reason.isEmpty())
        Q_EMIT pasteRefused(reason);
}

void PriceTable::clearSelectedCells()
{
    bool any = false;
    {
        const QSignalBlocker quiet(this);
        // Only non-empty NewColumn cells in the selection are cleared; titles and last prices in
        // the selection are ignored. When nothing changes, no signal is sent.
        for (QTableWidgetItem* cell : selectedItems())
            if (cell->column() == NewColumn && !cell->text().isEmpty()) {
                cell->setText(QString());
                checkCell(cell);
                any = true;
            }
    }
    if (any)
        Q_EMIT pricesChanged();
}

void PriceTable::moveTo(int row)
{
    if (row >= 0 && row < rowCount())
        setCurrentCell(row, NewColumn);
}

void PriceTable::keyPressEvent(QKeyEvent* e)
{
    // Checked before the switch, so Ctrl+V pastes from any column and never reaches QTableWidget's
    // own handling.
    if (e->matches(QKeySequence::Paste)) {
        pasteFromClipboard();
        return;
    }
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // From an open editor the key arrives here too; closing the editor moves on.
        if (state() != EditingState)
            moveTo(currentRow() + 1);
        e->accept();
        return;
    case Qt::Key_Delete:
    // Handled here so that, with AnyKeyPressed as edit trigger, these keys clear the selected
    // cells rather than opening an editor.
    case Qt::Key_Backspace: clearSelectedCells(); return;
    default: break;
    }
    // Typing goes into the new price, wherever the row was clicked.
    if (!e->text().isEmpty() && e->text().at(0).isPrint() && currentColumn() != NewColumn)
        setCurrentCell(currentRow(), NewColumn);
    // This is reached only after the key was not Ctrl+V, Enter, Delete or Backspace.
    QTableWidget::keyPressEvent(e);
}

void PriceTable::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Passing NoHint stops QTableWidget from moving to the next column itself; the moves below go
    // to NewColumn of the neighbouring row instead.
    QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
    // Enter and Tab go to the next row's new price, Shift+Tab to the one above.
    if (hint == QAbstractItemDelegate::SubmitModelCache || hint == QAbstractItemDelegate::EditNextItem)
        moveTo(currentRow() + 1);
    else if (hint == QAbstractItemDelegate::EditPreviousItem)
        moveTo(currentRow() - 1);
}

} // namespace nuvex::gui
