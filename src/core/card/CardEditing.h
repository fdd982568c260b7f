#pragma once

#include "core/portfolio/CurrentCard.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace nuvex {

struct PortfolioContext;
class Formats;

// What the card editor shows and proposes, and how it takes what was typed: the window only lays
// these texts out and waits for input.

// The title as a label shows it: every "&" doubled, so none becomes an access key.
QString titleDisplay(const QString& title);
// The ruler over a title input: 26 columns.
QString titleRuler();

// Grid rows for n lines: blocks of 18 plus the header, at least one empty row until the card is
// full (91 rows at 90 lines).
int gridRowCount(int zend);
inline constexpr int GridColumns = 6;
inline constexpr int GridColumnsWithComment = 7;
QStringList gridHeader(const Formats& f, bool withComment);
// Row numbers in column 0: " 1", " 2", ...
QString gridRowNumber(int row);
// The text of line i in column c (1..6) as the grid shows it.
QString lineCellText(const PortfolioContext& s, int i, int column);

// lblsz: the card's segment (or first and last, " 4- 6"), "*" when changed, "." for a 2.xx card
// in the wide layout.
QString segmentText(const PortfolioContext& s);

// lblS(1..18) of the totals block; index 0 unused, empty texts stay blank.
std::array<QString, 19> totalsTexts(const PortfolioContext& s);
// The fixed captions lbl7 .. lbl11.
std::array<QString, 5> totalsCaptions();

// Menu captions that follow the card.
QString closeCardCaption(bool cardChanged);
QString yieldCaption(const CurrentCard& c);
bool yieldAvailable(const CurrentCard& c);

// Pairs of lines that can be combined, in menu order: purchase a with a later sale b, and a
// carry-over a with a dividend/fee b.
struct LinePair {
    int a = 0;
    int b = 0;
};
std::vector<LinePair> combinePairs(const CurrentCard& c);
// " 1 with  2": each number with a leading blank.
QString combineCaption(const LinePair& p);
// a from the first three characters, b from the last three.
LinePair combinePairFromCaption(const QString& caption);

// The types offered for line i: Carry-over only where line 1 may hold it.
std::vector<LineType> offeredTypes(const CurrentCard& c, int i);
// A type chosen for line i that the line may take.
bool typeAccepted(const CurrentCard& c, int i, LineType t);

// Proposals of the line input steps, for line i (a new line when i > zend). `wasCarryOver`: the
// line was a carry-over before this edit.
QString proposedQuantity(const PortfolioContext& s, int i, bool wasCarryOver);
QString proposedDate(const PortfolioContext& s, int i, bool wasCarryOver);
QString proposedAmount(const PortfolioContext& s, int i);

// A quantity as typed: a number other than 0 that the card holds.
std::optional<float> acceptedQuantity(const Formats& f, const QString& text);
// An amount as typed, rounded to cents, with the sign its type takes, that the card holds.
std::optional<float> acceptedAmount(const Formats& f, const QString& text, LineType type);
// Why a typed quantity or amount (or sale price) cannot go onto the card: the card keeps
// single-precision numbers, and one whose whole part it would store as another number is refused
// (the last digits of a large amount's cents round, as they always have). Empty when the text is
// no number or the card holds it.
QString quantityRefusal(const Formats& f, const QString& text);
QString amountRefusal(const Formats& f, const QString& text);
// A value too wide for its field, as lists mark it: its first characters and "#", as many as fit.
QString markedToFit(const QString& text, const std::function<bool(const QString&)>& fits);
// The sign rule of an amount: purchases pay (negative), sales receive (positive); dividends, fees
// and carry-overs keep their sign. A zero stays a plain zero.
float signedByType(LineType type, float amount);
// lineAvg is shown (and set) unless the line is a carry-over or a fee.
bool showsAverage(const CardLine& l);

// The sale date the yield input proposes: the day after the last line (two after a 31st, so the
// day number moves on), or today when that is later.
QDate proposedSaleDate(const PortfolioContext& s);
// A sale date that lies after the last line (by the yield's day numbers).
bool saleDateAccepted(const PortfolioContext& s, const QDate& d);
// A sale price proposal and whether it came from the quotes file (see proposedSalePrice).
struct PriceProposal {
    QString text;
    bool fromQuotes = false;
};
// A sale price as typed: |number| rounded to cents, not 0, held as typed.
std::optional<float> acceptedSalePrice(const Formats& f, const QString& text);

} // namespace nuvex
