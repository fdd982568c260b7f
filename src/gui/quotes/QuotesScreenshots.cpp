/*
 * Opens the quotes window and then the prices window over it. Up to three rows get two formatted
 * prices and a refused "12x", the fourth row becomes current, and a picture is saved.
 */
#include "gui/quotes/QuotesScreenshots.h"

#include "core/AppState.h"
#include "gui/quotes/PriceTable.h"
#include "gui/quotes/PricesWindow.h"
#include "gui/quotes/frmGesT.h"
#include "gui/ui/WindowHelpers.h"

#include <QCoreApplication>

namespace nuvex::gui {

void saveQuotesScreenshots(AppState& s, QWidget* main, const QString& dir, const QString& lang)
{
    frmGesT* quotes = frmGesT::open(s, main);
    if (PricesWindow* prices = PricesWindow::open(s, quotes)) {
        PriceTable* table = prices->table();
        // Two prices and one the list refuses.
        const QString typed[] = {s.formats.plain(45.3f), s.formats.plain(1234.5f), QStringLiteral("12x")};
        for (int row = 0; row < table->rowCount() && row < 3; ++row)
            table->item(row, PriceTable::NewColumn)->setText(typed[row]);
        if (table->rowCount() > 3)
            table->setCurrentCell(3, PriceTable::NewColumn);
        saveWindowPicture(prices, dir, QStringLiteral("quotes-prices-") + lang);
        // Left without saving and without the question.
        delete prices;
    }
    // The callback is cleared before close, so returning to main does not run it; main is shown
    // explicitly instead.
    quotes->setOnClosed({});
    quotes->close();
    QCoreApplication::processEvents();
    main->show();
}

} // namespace nuvex::gui
