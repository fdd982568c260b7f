#pragma once

#include "core/summary/SummarySettings.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace nuvex {

struct AppState;
class Formats;

// The items of the flexi drop-down lists; the item text is also the column heading.
enum FlexiKind : int {
    FlexiNone = 0,
    FlexiLastPurchase = 1,
    FlexiLastEntry = 2,
    FlexiInvestment = 3,
    FlexiTodaysQuote = 4,
    FlexiTodaysValue = 5,
    FlexiValueDiff = 6,
    FlexiValueDiffPercent = 7,
};
inline constexpr int FlexiKindCount = 8;

// Item text of a flexi kind in the current language (blank for 0 and unknown kinds).
QString flexiItemText(int kind);
QStringList flexiItems();
// Kinds 4..7 take today's quotes from the quotes file.
inline bool flexiNeedsQuotes(int kind)
{
    return kind >= FlexiTodaysQuote && kind <= FlexiValueDiffPercent;
}

// Character widths of the row fields.
inline constexpr int TitleFieldWidth = 27;
inline constexpr int SharesFieldWidth = 6;
inline constexpr int PriceFieldWidth = 12;
inline constexpr int FlexiFieldWidth = 13;
// Where the total labels end (character positions).
inline constexpr int Total1End = 58;
inline constexpr int Total2End = 71;

// Colour of a total label; the window maps it to the palette.
enum class TotalColour { Black, Green, Red };

struct SummaryRow {
    QString text;
    std::int32_t segment = 0; // first segment head / segmentSize
};

// Everything the summary window shows, built by pv1.
struct SummaryList {
    QString infoLine; // above the list
    QString headerLine; // column headings
    QList<SummaryRow> rows; // in list order
    // Total labels, blank-filled on the left to end at character 58 and 71.
    std::array<QString, 2> totals {
        QString(Total1End, QLatin1Char(' ')), QString(Total2End, QLatin1Char(' '))};
    std::array<TotalColour, 2> totalColours {TotalColour::Green, TotalColour::Green};
    int selectedRow = -1; // -1: none (then "Open Selected Card" is disabled)
    int freeSegments = 0;
    bool cancelled = false; // the walk was stopped (cardStart -1)
    bool failed = false; // an error was reported; the window closes

    bool hasSelection() const { return selectedRow >= 0 && selectedRow < rows.size(); }
};

// Builds the whole list, header, info line and totals from the open portfolio with the options in
// s.summary. An error is reported as "Sub_pv1:  Error ..." and gives failed (remembered window
// geometry reset).
SummaryList pv1(AppState& s);

// The info line above the list: file time, filter, sort column, quotes file date.
QString summaryInfoLine(const AppState& s);
// The heading line above the list.
QString summaryHeaderLine(const AppState& s);
// The quotes file part of the info line: ", *)Quotes file of ..." or ", *)Quotes file not present".
QString quotesFileNote(const AppState& s);

// Sorts by the title from character `column` (1..26) on, wrapping round; 1 sorts by the whole row.
// Case-insensitive, in the locale's alphabetical order; equal keys keep their order.
void sortByText(QList<SummaryRow>& rows, int column, const QLocale& locale);
// Sorts by the number (or date) in column 28, 34, 46 or 59, largest first, as the descending
// exchange sort leaves them.
void sortByNumber(
    QList<SummaryRow>& rows, int column, const std::array<int, 2>& flexiChoice, const Formats& formats);
// The key of a row excerpt of `width` characters: "[", "]", "%" count as blanks, "#" as 9 in the
// first half and 0 in the second; a number (or, for date columns, a day number); 0 otherwise.
float sortKeyValue(const QString& excerpt, int width, bool dateColumn, const Formats& formats);
// A valid sort column for the text typed into the sort column field.
int normaliseSortColumn(const QString& text, bool twoColumns, const Formats& formats);

// Value of the information panel: version/ rows/ segments/ current/ free. Loads the selected
// row's card to tell its continuation segments.
QString summaryFileInfo(AppState& s, const SummaryList& list, int selectedRow);

// The last line of the clipboard text: both totals under their columns.
QString summaryTotalsLine(const SummaryList& list);
// The text "Clipboard Copy" puts on the clipboard (CR LF line ends, no final line break).
QString summaryClipboardText(const SummaryList& list);
// The totals line of the print-out, if there is one.
std::optional<QString> summaryPrintTotals(const SummaryList& list);

QString summaryWindowTitle(const AppState& s);
// The ruler shown while the sort column is edited.
QString summaryRuler(bool twoColumns);

// Window actions that only change the options.
// Sets bit 0 (incomplete) or 1 (complete) of the filter; the selected row goes back to 0.
void setSummaryFilter(SummarySettings& o, int bit, bool on);
// Switches between one (12) and two (9.75) flexi columns; back at one, flexi column 2 is cleared.
void applySummaryFontSize(SummarySettings& o, float size);
void toggleSummaryExpansion(SummarySettings& o);
// Closing the window: filter, sort column, selected row and remembered geometry back to start.
void resetSummaryOnClose(SummarySettings& o);

} // namespace nuvex
