#pragma once

#include "core/portfolio/CurrentCard.h"
#include "core/portfolio/FileFormat.h"

#include <QDate>

#include <array>
#include <cstdint>
#include <span>

namespace nuvex {

struct PortfolioContext;

enum class SegmentKind { CardStart = 0, Free = 1, Continuation = 2 };

// Kind of the segment whose head is record `cardStart`; a head past the end of the file is free.
SegmentKind classifySegment(PortfolioContext& s);

// What a segment number (as the card window shows it: 1, 2, ...) holds in the open portfolio.
enum class SegmentLookup { CardStart, Free, Continuation, Outside };
// The card start stays as it was. Throws NuvexError on a read error.
SegmentLookup lookUpSegment(PortfolioContext& s, std::int64_t segment);

// Whether readCard builds the comment texts. Walks that only sum figures leave them empty.
enum class CardText { All, FiguresOnly };

// Loads the card whose first head is cardStart into the current card, keeping the lines dated
// from..to (inclusive; carry-overs always). Throws NuvexError on a read error or a chain of more
// than five segments.
// Returns the number of lines it stored; every line after them is empty (type None, average 0).
int readCard(PortfolioContext& s, const QDate& from, const QDate& to, CardText text = CardText::All);
// readCard and computeTotals in one, for walks: the empty lines after the card need no work.
void readCardTotals(PortfolioContext& s, const QDate& from, const QDate& to, CardText text);
inline void readCard(PortfolioContext& s);

// For one walk that sums each card as of several until dates, ascending, every line from the
// earliest date on: which of those dates find a card read differently from the date before.
inline constexpr std::size_t MaxUntilDates = 32;
class UntilDateProbe {
public:
    UntilDateProbe(const PortfolioContext& s, std::span<const QDate> untils);
    // Bit k is set where the card at cardStart reads differently as of untils[k] than as of
    // untils[k - 1], because one of its lines is dated in between; bit 0 always. Where readCard
    // would refuse the card, every bit is set, so that reading it again reports the fault.
    std::uint32_t changesOfCard(PortfolioContext& s) const;

private:
    std::size_t m_count;
    bool m_anyDate;
    std::int64_t m_fromKey = 0;
    std::array<std::int64_t, MaxUntilDates> m_toKeys {};
};

// A stored day * 100 + month split: the day is the quotient rounded to the nearest, halves to the
// even neighbour.
std::int16_t dayOfDayMonth(std::int16_t dm);
// A number that orders dates as the dates do, for the date makeDate forms from the parts in a
// known regional order; NoDateKey where it forms none.
inline constexpr std::int64_t NoDateKey = -1;
std::int64_t dateKey(int day, int month, int year);

// Writes every segment of the current card at cardStart in the file's format (and, for 2.xx, the
// card's layout). The card's totals must be computed.
void writeCard(PortfolioContext& s);
// The records of one segment j of the current card as they are written (segmentSize * 40 bytes).
void encodeSegment(const PortfolioContext& s, int j, std::uint8_t* out);
// Segment j of a card in the 3.xx layout (19 records), whatever the open file's format.
void encodeSegment3(const CurrentCard& c, int j, std::uint8_t* out);

// Visits every card-start segment: sets cardStart and calls visit(). visit() may set cardStart to
// -1 to stop the walk.
template <class Visit> void walkCards(PortfolioContext& s, Visit&& visit);

} // namespace nuvex

#include "core/portfolio/CardFile_impl.h"
