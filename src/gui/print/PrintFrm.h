#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>

class QPainter;
class QPrinter;
class QTableWidget;
class QWidget;

namespace nuvex {
struct AppState;
}

namespace nuvex::gui {

// The printer's font list for the font check; replaceable in tests. An empty function restores the
// default: QFontDatabase::families(), plus "Arial" and "Courier New" when fontconfig maps them to
// their metric twins (Liberation Sans/Mono), as it does with fonts-liberation installed.
void setPrinterFontList(std::function<QStringList()> fonts);
// Whether the printer offers a font of exactly this name (case-sensitive).
bool fontCheck(const QString& name);

// The outer size (twips) a window is printed with: its client area below the caption band, so that
// the printed frame ends where the client area ends. The card continuation starts below it.
QSizeF printedWindowSize(const QWidget* window);

// Prints `window` as it looks on screen onto the page that `painter` (begun on `printer`) draws:
// caption band, frame, and the visible labels, lines, shapes, pictures and grid, in twips.
// Returns false after an error (reported as "Sub_PrintFrm:  Error ..."; the document is ended).
// When `keepOpen` the document is not ended (a card continuation follows) and the painter keeps
// the window's origin; otherwise the painter is ended.
bool PrintFrm(AppState& s, QWidget* window, QPrinter& printer, QPainter& painter, bool keepOpen = false);

// Grid rows 19 and following below the window image and on further pages, each page's table under
// the heading text + "(" + page + "):"; the font shrinks a point at a time until the table fits.
// Ends the document.
void printCardContinuation(QPrinter& printer, QPainter& painter, const QTableWidget* grid,
    const QString& heading, bool withLines, double windowHeightTwips);

} // namespace nuvex::gui
