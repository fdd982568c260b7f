/*
 * Runs the prices dialog. open builds it, fills the PriceTable from readPriceSheet and shows it
 * window-modal, and deletes it again when the sheet could not be read. The labels under the table
 * follow the table's signals: showProblem names the first refused row, and the unmatched-lines
 * text from the sheet stays shown below. save writes through savePrices only when no cell is
 * refused. done sends every rejection through mayClose, so Cancel, ESC and the close box ask
 * before typed prices are lost.
 */
#include "gui/quotes/PricesWindow.h"

#include "core/AppState.h"
#include "core/quotes/QuotesPrices.h"
#include "core/text/Texts.h"
#include "gui/quotes/PriceTable.h"
#include "gui/ui/WindowHelpers.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace nuvex::gui {

PricesWindow* PricesWindow::open(AppState& s, QWidget* parent)
{
    auto* w = new PricesWindow(s, parent);
    // On failure the window was never shown, so it is deleted here and open returns nullptr.
    if (!w->load()) {
        delete w;
        return nullptr;
    }
    w->setWindowModality(Qt::WindowModal);
    w->show();
    return w;
}

PricesWindow::PricesWindow(AppState& s, QWidget* parent)
    : QDialog(parent)
    , m_s(s)
{
    setObjectName(QStringLiteral("PricesWindow"));
    // Once shown, closing the window deletes it.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(shellFont());
    buildWindow();
    // This first call runs with m_unmatched still empty; load calls applyTexts again once the
    // sheet is read.
    applyTexts();
}

bool PricesWindow::load()
{
    const PriceSheet sheet = readPriceSheet(m_s);
    if (sheet.failed)
        return false;
    m_table->setRows(sheet.rows);
    // Kept as text so that applyTexts can append the translated closing sentence again after a
    // language change.
    m_unmatched = unmatchedLinesText(sheet.unmatched);
    applyTexts();
    return true;
}

void PricesWindow::buildWindow()
{
    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("lblPricesHint"));
    m_hint->setWordWrap(true);
    m_hint->setTextFormat(Qt::PlainText);

    m_table = new PriceTable(m_s.formats, this);
    // Both a content change and a move of the current cell refresh the problem label, which always
    // reports the first refused row.
    connect(m_table, &PriceTable::pricesChanged, this, [this] { showProblem(); });
    connect(m_table, &PriceTable::currentCellChanged, this, [this] { showProblem(); });
    connect(m_table, &PriceTable::pasteRefused, this,
        [this](const QString& reason) { m_s.dialogs->message(reason, Icon::Exclamation); });

    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("lblPricesProblem"));
    m_problem->setWordWrap(true);
    m_problem->setTextFormat(Qt::PlainText);
    setTextColour(m_problem, Red);

    m_unmatchedLabel = new QLabel(this);
    m_unmatchedLabel->setObjectName(QStringLiteral("lblPricesUnmatched"));
    m_unmatchedLabel->setWordWrap(true);
    m_unmatchedLabel->setTextFormat(Qt::PlainText);

    auto* buttons = new QDialogButtonBox(this);
    m_save = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    m_save->setObjectName(QStringLiteral("cmdPricesSave"));
    m_cancel = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    m_cancel->setObjectName(QStringLiteral("cmdPricesCancel"));
    // Enter belongs to the list: it goes to the next row, never to a button.
    for (QPushButton* b : {m_save, m_cancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // accept runs only after a successful save, so a refused cell or a failed write leaves the
    // window open.
    connect(m_save, &QPushButton::clicked, this, [this] {
        if (save())
            accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_hint);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_problem);
    layout->addWidget(m_unmatchedLabel);
    layout->addWidget(buttons);
    resize(640, 480);
}

void PricesWindow::applyTexts()
{
    setWindowTitle(tx("Nuvex-Today's Prices - ") + m_s.portfolio.filePath);
    m_hint->setText(tx("Type today's price of each card in the column \"New Price\", with the decimal sign "
                       "\"%1\"; Enter goes to the next row. A column of prices copied elsewhere is pasted "
                       "with Ctrl+V from the current row down. An empty cell keeps the last price, 0 "
                       "makes it unknown. Save writes the 'Today's Quotes' file.")
                        .arg(m_s.formats.decimalPoint()));
    m_table->applyTexts();
    m_save->setText(tx("&Save"));
    m_cancel->setText(tx("&Cancel"));
    m_unmatchedLabel->setText(
        m_unmatched.isEmpty() ? QString() : m_unmatched + QLatin1Char(' ') + tx("Saving leaves them out."));
    m_unmatchedLabel->setVisible(!m_unmatched.isEmpty());
    showProblem();
}

void PricesWindow::showProblem()
{
    const int row = m_table->firstRefusedRow();
    if (row < 0) {
        m_problem->clear();
        m_problem->hide();
        return;
    }
    m_problem->setText(
        tx("Row %1 (%2): %3")
            .arg(row + 1)
            .arg(m_table->item(row, PriceTable::TitleColumn)->text(), m_table->problemAt(row)));
    m_problem->show();
}

bool PricesWindow::save()
{
    if (const int row = m_table->firstRefusedRow(); row >= 0) {
        m_table->setCurrentCell(row, PriceTable::NewColumn);
        // Back in the cell to correct, not on the button.
        m_table->setFocus();
        // Reuses the problem label, which showProblem keeps current on each change.
        m_s.dialogs->message(
            m_problem->text() + QLatin1Char('\n') + tx("Correct or clear it, then save again."),
            Icon::Exclamation);
        return false;
    }
    // The window is disabled during the write, so no input can change the table meanwhile.
    setEnabled(false);
    // m_saved follows the latest attempt, so a failed save after a successful one sets it back to
    // false.
    m_saved = savePrices(m_s, m_table->newPrices());
    setEnabled(true);
    return m_saved;
}

bool PricesWindow::mayClose()
{
    // After a save, or with no text typed, closing never asks.
    if (m_saved || !m_table->anyTyped())
        return true;
    const Answer a = m_s.dialogs->askWithLabels(tx("The new prices have not been saved."),
        Buttons::YesNoCancel, {tx("&Save"), tx("&Discard"), tx("&Cancel")}, Icon::Question, Answer::Yes);
    if (a == Answer::Yes)
        return save();
    // Discard closes the window; Cancel or any other answer keeps it open.
    return a == Answer::No;
}

void PricesWindow::done(int result)
{
    // Accepted results pass straight through, because the Save button has already saved before
    // calling accept.
    if (result == QDialog::Rejected && !mayClose())
        return;
    QDialog::done(result);
}

void PricesWindow::changeEvent(QEvent* e)
{
    // Rebuilds every caption, including the hint with the current decimal sign, in the new
    // language.
    if (e->type() == QEvent::LanguageChange)
        applyTexts();
    QDialog::changeEvent(e);
}

} // namespace nuvex::gui
