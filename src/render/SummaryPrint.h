#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

class QPagedPaintDevice;
class QPainter;

namespace nuvex::render {

// What the summary's print-out shows, as the summary window holds it.
struct SummaryPrintout {
    QString title; // the window title
    QString infoLine;
    QString headerLine; // the column headings
    QStringList rows;
    std::optional<QString> totals;
};

// The column the summary is printed in, in twips, centred on the page.
inline constexpr double SummaryColumnWidth = 9600;

// Prints the summary on the device through p (begun on it): the title in a box, the info line
// (wrapped where the column ends), the column headings, the rows and the totals, in a column
// centred on each page below a top margin of a twentieth of the page height. Every page starts
// with the heading lines and has "Page n of m" centred in its bottom margin, so a page read alone
// says what its columns are and where it belongs. titleFont is used for the title and the page
// numbers, listFont (at the list's size) for the rest. Returns the number of pages.
int printSummary(QPagedPaintDevice& device, QPainter& p, const SummaryPrintout& s, const QFont& titleFont,
    const QFont& listFont);

} // namespace nuvex::render
