#include "core/portfolio/CardFile.h"

#include "core/format/Cp1252.h"
#include "core/portfolio/CardMath.h"
#include "core/portfolio/LineRules.h"
#include "core/portfolio/NuvexError.h"
#include "core/portfolio/PortfolioContext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <span>
#include <vector>

namespace nuvex {

using namespace fileformat;

namespace {
constexpr int R = RecordFile::RecordSize;

// One line slot as stored, before the date filter. The comment stays bytes until a caller wants
// its text.
struct Slot {
    char code;
    float qty;
    std::int16_t day, month, monthDay, year;
    float amount;
    const std::uint8_t* comment; // CommentLength bytes, or null (2.xx)
};

constexpr std::int16_t splitDay(std::int16_t dm)
{
    // dm / 100 rounded to the nearest, halves to the even neighbour.
    int q = dm / 100;
    const int r = dm % 100;
    if (r > 50 || r < -50 || ((r == 50 || r == -50) && q % 2 != 0))
        q += dm < 0 ? -1 : 1;
    return std::int16_t(q);
}

// Day and month of the stored day * 100 + month values that can form a date, worked out once:
// monthDay is month * 100 + day, NoMonthDay where no year makes a date of them, LeapDay for 29 Feb.
constexpr std::int16_t NoMonthDay = -1;
constexpr std::int16_t LeapDay = -2;
struct alignas(8) DayMonth { // eight bytes: an entry is one load at a scaled index
    std::int16_t day, month, monthDay;
};
constexpr int DayMonthCount = 3300; // days up to 32 (and their rounding) in the table
constexpr std::int8_t DaysIn[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

constexpr std::int16_t monthDayOf(int day, int month)
{
    if (day < 1 || month < 1 || month > 12)
        return NoMonthDay;
    if (day <= DaysIn[month - 1])
        return std::int16_t(month * 100 + day);
    return month == 2 && day == 29 ? LeapDay : NoMonthDay;
}

constexpr std::array<DayMonth, DayMonthCount> DayMonthTable = [] {
    std::array<DayMonth, DayMonthCount> t {};
    for (int dm = 0; dm < DayMonthCount; ++dm) {
        const std::int16_t day = splitDay(std::int16_t(dm));
        const std::int16_t month = std::int16_t(dm - day * 100);
        t[std::size_t(dm)] = {day, month, monthDayOf(day, month)};
    }
    return t;
}();

inline DayMonth dayMonth(std::int16_t dm)
{
    if (dm >= 0 && dm < DayMonthCount)
        return DayMonthTable[std::size_t(dm)];
    const std::int16_t day = splitDay(dm);
    const std::int16_t month = std::int16_t(dm - day * 100);
    return {day, month, monthDayOf(day, month)};
}

inline std::int64_t keyOfMonthDay(std::int16_t monthDay, int year)
{
    // The usual case first: a four-digit year and a day every year has.
    if (monthDay > 0 && year >= 100 && year <= 9999)
        return std::int64_t(year) * 10000 + monthDay;
    if (monthDay == NoMonthDay || year < 0)
        return NoDateKey;
    if (year < 100)
        year = completeYear(year);
    else if (year > 9999)
        return NoDateKey;
    if (monthDay == LeapDay) {
        if (!(year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)))
            return NoDateKey;
        monthDay = 229;
    }
    return std::int64_t(year) * 10000 + monthDay;
}

inline std::int64_t keyOfDate(int day, int month, int year)
{
    return keyOfMonthDay(monthDayOf(day, month), year);
}

inline Slot slot3(const std::uint8_t* rec)
{
    const DayMonth d = dayMonth(getInt16(rec + 5));
    return {char(rec[0]), getSingle(rec + 1), d.day, d.month, d.monthDay, getInt16(rec + 7),
        getSingle(rec + 9), rec + 13};
}

inline Slot slot2(const std::uint8_t* p, bool wide)
{
    if (wide) {
        const DayMonth d = dayMonth(getInt16(p + 5));
        return {char(p[0]), getSingle(p + 1), d.day, d.month, d.monthDay, getInt16(p + 7), getSingle(p + 9),
            nullptr};
    }
    const std::int16_t day = getInt16(p + 3);
    const std::int16_t month = getInt16(p + 5);
    return {char(p[0]), float(getInt16(p + 1)), day, month, monthDayOf(day, month), getInt16(p + 7),
        getSingle(p + 9), nullptr};
}

QString commentText(const std::uint8_t* p)
{
    int len = CommentLength;
    while (len > 0 && p[len - 1] == ' ')
        --len;
    return len > 0 ? getText(p, len) : QString();
}

constexpr std::array<LineType, 256> TypeOfCode = [] {
    std::array<LineType, 256> t {};
    for (LineType& x : t)
        x = LineType::None;
    t['K'] = LineType::Purchase;
    t['V'] = LineType::Sale;
    t['D'] = LineType::DivFee;
    t['U'] = LineType::CarryOver;
    return t;
}();

// All ones for the codes of a purchase, sale or dividend/fee: the lanes whose average counts.
constexpr std::array<std::int32_t, 256> TradeMaskOfCode = [] {
    std::array<std::int32_t, 256> t {};
    for (int code = 0; code < 256; ++code)
        t[std::size_t(code)] = linerules::isTrade(TypeOfCode[std::size_t(code)]) ? -1 : 0;
    return t;
}();

// Each slot's amount in cents and its average, for a whole segment ahead of the filter: four
// slots at a time where the processor has the lanes. Two lanes to spare.
struct SegmentCents {
    alignas(16) float rounded[20];
    alignas(16) float avg[20];
};

// Where slot k (0..17) of a segment starts: one record each in 3.xx, three to a record in 2.xx.
// The spare lanes read slot 17 again.
template <bool Two> constexpr int slotOffset(int k)
{
    k = k < LinesPerSegment ? k : LinesPerSegment - 1;
    return Two ? (k / 3 + 1) * R + (k % 3) * 13 : (k + 1) * R;
}

template <bool Two>
[[gnu::always_inline]] inline void segmentCents(const std::uint8_t* seg, bool narrow, SegmentCents& out)
{
    const auto qtyOf = [narrow](const std::uint8_t* p) {
        return Two && narrow ? float(getInt16(p + 1)) : getSingle(p + 1);
    };
#if defined(__SSE2__)
#pragma GCC unroll 5
    for (int g = 0; g < 20; g += 4) {
        const std::uint8_t* p0 = seg + slotOffset<Two>(g);
        const std::uint8_t* p1 = seg + slotOffset<Two>(g + 1);
        const std::uint8_t* p2 = seg + slotOffset<Two>(g + 2);
        const std::uint8_t* p3 = seg + slotOffset<Two>(g + 3);
        const __m128 amount
            = _mm_setr_ps(getSingle(p0 + 9), getSingle(p1 + 9), getSingle(p2 + 9), getSingle(p3 + 9));
        const __m128 qty = _mm_setr_ps(qtyOf(p0), qtyOf(p1), qtyOf(p2), qtyOf(p3));
        const __m128 trade = _mm_castsi128_ps(_mm_setr_epi32(
            TradeMaskOfCode[p0[0]], TradeMaskOfCode[p1[0]], TradeMaskOfCode[p2[0]], TradeMaskOfCode[p3[0]]));
        const linerules::FourLines f = linerules::centsAndAverages(amount, qty, trade);
        _mm_store_ps(out.rounded + g, f.rounded);
        _mm_store_ps(out.avg + g, f.avg);
    }
#else
    for (int k = 0; k < LinesPerSegment; ++k) {
        const std::uint8_t* p = seg + slotOffset<Two>(k);
        out.rounded[k] = linerules::roundToCents(getSingle(p + 9));
        out.avg[k] = linerules::lineAverage(TypeOfCode[p[0]], qtyOf(p), getSingle(p + 9));
    }
#endif
}

// The range of readCard as two date keys, converted once for a walk that passes the same range.
struct KeyRange {
    std::int64_t from, to;
};

std::int64_t boundKey(const QDate& d)
{
    // An invalid bound compares below every date, as a QDate does.
    if (!d.isValid())
        return std::numeric_limits<std::int64_t>::min();
    int y = 0, m = 0, day = 0;
    d.getDate(&y, &m, &day);
    return std::int64_t(y) * 10000 + m * 100 + day;
}

KeyRange keyRange(const QDate& from, const QDate& to)
{
    thread_local QDate lastFrom, lastTo;
    thread_local KeyRange last {boundKey(QDate()), boundKey(QDate())};
    if (from != lastFrom || to != lastTo) {
        last = {boundKey(from), boundKey(to)};
        lastFrom = from;
        lastTo = to;
    }
    return last;
}

inline CardFigures& figuresOf(CardLine& l)
{
    return l;
}

// Zero for a null comment: ORed over many lines, zero says that none has one.
inline std::uintptr_t dataOf(const QString& comment)
{
    return reinterpret_cast<std::uintptr_t>(comment.data_ptr().data());
}

// A slot's date key against the range. Dates with a four-digit year and a day every year has
// are compared directly against the range cut to those years; the rest take the full rules.
struct DateFilter {
    KeyRange range {};
    KeyRange fourDigit {}; // empty without a regional date order: then no slot is inside
    bool anyDate = false;
    bool everyDate = false; // fourDigit holds every date with a four-digit year

    DateFilter() = default;
    DateFilter(KeyRange r, bool any)
        : range(r)
        , fourDigit {any ? std::max<std::int64_t>(r.from, 100 * 10000 + 101)
                         : std::numeric_limits<std::int64_t>::max(),
              any ? std::min<std::int64_t>(r.to, 9999 * 10000 + 1231)
                  : std::numeric_limits<std::int64_t>::min()}
        , anyDate(any)
        , everyDate(fourDigit.from == 100 * 10000 + 101 && fourDigit.to == 9999 * 10000 + 1231)
    {
    }

    // EveryDate: the walks over every line, where only the year can fall outside.
    template <bool EveryDate> [[gnu::always_inline]] bool inside(const Slot& sl) const
    {
        // A year past 9999 gives a key past the cut range, so only the low side needs a test.
        if (sl.year >= 100 && sl.monthDay > 0) [[likely]] {
            if constexpr (EveryDate)
                return sl.year <= 9999;
            const std::int64_t key = std::int64_t(sl.year) * 10000 + sl.monthDay;
            return key >= fourDigit.from && key <= fourDigit.to;
        }
        const std::int64_t key = anyDate ? keyOfMonthDay(sl.monthDay, sl.year) : NoDateKey;
        return key != NoDateKey && key >= range.from && key <= range.to;
    }
};

// The slots of a card in file order go into the current card: the date filter and the
// carry-over rules decide which ones stay. Each slot is stored at the next free index first.
// With Totals, each line kept also gets its average and, after line 1, its amount in cents, as
// computeTotals would give them; zend follows the lines kept, and they are summed as they come.
template <bool Totals, bool Comments, bool EveryDate> struct SlotFilter {
    DateFilter dates;
    CardLine* line; // the card's lines, slot 0 unused
    CardLine* next = line + 1; // the next free line
    CardLine* top = line; // the highest line written
    CardLine* counted = line; // the last of the lines kept from line 1 on, all with a type
    linerules::LineSums sums {}; // over the counted lines
    std::uintptr_t anyComment = 0; // without Comments: the data pointers of the lines' comments ORed

    int n() const { return int(next - line); }
    int stored() const { return int(top - line); }
    int zend() const { return int(counted - line); }

    // Position: 0 for a 3.xx line, 1..3 for the slot inside a 2.xx record.
    // rounded and avg: the slot's amount in cents and its average (used with Totals only).
    template <int Position> [[gnu::always_inline]] inline void take(const Slot& sl, float rounded, float avg)
    {
        CardLine& l = *next;
        top = next > top ? next : top;
        const LineType type = TypeOfCode[std::uint8_t(sl.code)];
        constexpr bool keepCarry = Position == 0 || Position == 1;
        constexpr bool dropCarry = Position == 0 || Position == 2;
        const bool kept = dates.template inside<EveryDate>(sl) || (keepCarry && sl.code == 'U');
        if constexpr (Totals) {
            // Line 1 is rounded with the totals: the carry-over rules may still take it back.
            const bool counts = kept && type != LineType::None && counted + 1 == next;
            const bool lineOne = next == line + 1;
            const float amount = counts && !lineOne ? rounded : sl.amount;
            figuresOf(l) = CardFigures {type, sl.qty, sl.day, sl.month, sl.year, amount, kept ? avg : 0.0f};
            counted = counts ? next : counted;
            // A counted line is final: only a carry-over on line 1 can be taken back, and it adds
            // nothing to the sums. Line 1 counts with its amount rounded twice, as the totals do.
            if (counts)
                sums.add(type, lineOne ? linerules::roundToCents(rounded) : rounded, sl.qty);
        } else {
            figuresOf(l) = CardFigures {type, sl.qty, sl.day, sl.month, sl.year, sl.amount, 0};
            (void)rounded, (void)avg;
        }
        // Without comments they are all emptied at the end, if any line has one.
        if constexpr (Comments)
            l.comment = commentText(sl.comment);
        else
            anyComment |= dataOf(l.comment);
        if (kept) {
            ++next;
            return;
        }
        // A slot left out keeps its figures but no type; the next slot taken overwrites it.
        if (dropCarry && next == line + 2 && sl.code != ' ' && line[1].type == LineType::CarryOver) {
            line[2].type = LineType::None;
            line[1].type = LineType::None;
            next = line + 1;
            counted = line;
        }
        next->type = LineType::None;
    }

    // The slots never written cleared, so that nothing of an earlier card stays behind. Returns the
    // index of the last purchase (0: none).
    int finish() const
    {
        // Lines 1..stored were written (at most 90) with their types; the rest go back to their
        // empty state.
        const int last = std::min(stored(), MaxLines);
        int lastPurchase = last;
        while (lastPurchase > 0 && line[lastPurchase].type != LineType::Purchase)
            --lastPurchase;
        std::uintptr_t anyComment = this->anyComment;
#pragma GCC unroll 4
        for (CardLine* l = line + last + 1; l != line + LineSlots + 1; ++l) {
            figuresOf(*l) = CardFigures {};
            anyComment |= dataOf(l->comment);
        }
        if (anyComment != 0) {
            for (CardLine* l = line + (Comments ? last + 1 : 1); l != line + LineSlots + 1; ++l)
                l->comment = QString();
        }
        return lastPurchase;
    }
};

// Head and line records of segment j of a card, in the given layout.
void encode(const CurrentCard& c, int j, int segmentSize, bool wide, std::uint8_t* out)
{
    std::memset(out, 0, std::size_t(segmentSize) * R);
    std::uint8_t* head = out;
    putText(head, TitleLength, c.cardTitle);
    if (j > 0)
        head[0] = ContinuationMark;
    const float price = c.sharesTotal != 0 ? c.avgPrice : c.cardBalance;
    const float yield = c.sharesTotal == 0 ? c.yieldPa : 0.0f;
    const bool narrow = segmentSize == SegmentSize2 && !wide;
    if (narrow) {
        putInt16(head + 26, static_cast<std::int16_t>(std::lround(c.sharesTotal)));
        putSingle(head + 28, price);
        putSingle(head + 32, 0.0f);
    } else {
        putSingle(head + 26, c.sharesTotal);
        putSingle(head + 30, price);
        putInt16(head + 34, segmentSize == SegmentSize2 ? 1 : 0);
    }
    putSingle(head + 36, yield);

    auto dayMonth = [](const CardLine& l) { return static_cast<std::int16_t>(l.day * 100 + l.month); };
    if (segmentSize == SegmentSize3) {
        for (int r = 1; r <= LinesPerSegment; ++r) {
            const CardLine& l = c.line[j * LinesPerSegment + r];
            std::uint8_t* rec = out + r * R;
            rec[0] = std::uint8_t(typeCode(l.type));
            putSingle(rec + 1, l.qty);
            putInt16(rec + 5, dayMonth(l));
            putInt16(rec + 7, l.year);
            putSingle(rec + 9, l.amount);
            putText(rec + 13, CommentLength, l.comment);
            rec[39] = 0;
        }
        return;
    }
    for (int r = 1; r <= 6; ++r) {
        std::uint8_t* rec = out + r * R;
        for (int k = 0; k < 3; ++k) {
            const CardLine& l = c.line[j * LinesPerSegment + 3 * (r - 1) + k + 1];
            std::uint8_t* p = rec + 13 * k;
            p[0] = std::uint8_t(typeCode(l.type));
            if (narrow) {
                putInt16(p + 1, static_cast<std::int16_t>(std::lround(l.qty)));
                putInt16(p + 3, l.day);
                putInt16(p + 5, l.month);
            } else {
                putSingle(p + 1, l.qty);
                putInt16(p + 5, dayMonth(l));
            }
            putInt16(p + 7, l.year);
            putSingle(p + 9, l.amount);
        }
        rec[39] = 0;
    }
}
} // namespace

SegmentKind classifySegment(PortfolioContext& s)
{
    // A head past the end of the file (a save that failed half-way) holds nothing.
    switch (s.file.readFirstByteIfAny(s.card.cardStart)) {
    case -1:
    case FreeMark: return SegmentKind::Free;
    case ContinuationMark: return SegmentKind::Continuation;
    default: return SegmentKind::CardStart;
    }
}

SegmentLookup lookUpSegment(PortfolioContext& s, std::int64_t segment)
{
    const std::int64_t S = s.portfolio.segmentSize;
    if (S <= 0 || segment < 1 || segment > s.portfolio.lesatz / S)
        return SegmentLookup::Outside;
    struct KeepStart {
        CurrentCard& card;
        std::int32_t start;
        ~KeepStart() { card.cardStart = start; }
    } keep {s.card, s.card.cardStart};
    s.card.cardStart = std::int32_t(segment * S);
    switch (classifySegment(s)) {
    case SegmentKind::CardStart: return SegmentLookup::CardStart;
    case SegmentKind::Continuation: return SegmentLookup::Continuation;
    default: return SegmentLookup::Free;
    }
}

std::int16_t dayOfDayMonth(std::int16_t dm)
{
    return dayMonth(dm).day;
}

std::int64_t dateKey(int day, int month, int year)
{
    return keyOfDate(day, month, year);
}

namespace {
template <bool Totals, bool Comments>
int readCardWith(
    PortfolioContext& s, const QDate& from, const QDate& to, linerules::LineSums* sums = nullptr);
template <bool Totals, bool Comments, bool EveryDate>
int readSlots(
    PortfolioContext& s, const std::uint8_t* seg, const DateFilter& dates, linerules::LineSums* sums);

// Comments exist in 3.xx files only.
bool withComments(const PortfolioContext& s, CardText text)
{
    return text == CardText::All && s.portfolio.segmentSize != SegmentSize2;
}
} // namespace

void readCardTotals(PortfolioContext& s, const QDate& from, const QDate& to, CardText text)
{
    linerules::LineSums sums;
    if (withComments(s, text))
        readCardWith<true, true>(s, from, to, &sums);
    else
        readCardWith<true, false>(s, from, to, &sums);
    linerules::totalsOfRoundedLines(s.card, &sums);
}

int readCard(PortfolioContext& s, const QDate& from, const QDate& to, CardText text)
{
    return withComments(s, text) ? readCardWith<false, true>(s, from, to)
                                 : readCardWith<false, false>(s, from, to);
}

UntilDateProbe::UntilDateProbe(const PortfolioContext& s, std::span<const QDate> untils)
    : m_count(untils.size())
    , m_anyDate(s.formats.dateOrder() != DateOrder::Unknown)
{
    m_fromKey = boundKey(earliestDate());
    for (std::size_t k = 0; k < std::min(m_count, m_toKeys.size()); ++k)
        m_toKeys[k] = boundKey(untils[k]);
}

std::uint32_t UntilDateProbe::changesOfCard(PortfolioContext& s) const
{
    const int S = s.portfolio.segmentSize;
    const std::uint32_t every = m_count >= 32 ? ~0u : (1u << m_count) - 1;
    if (m_count == 0 || m_count > MaxUntilDates || (S != SegmentSize2 && S != SegmentSize3))
        return every; // readCard itself decides, or refuses
    std::array<DateFilter, MaxUntilDates> filters;
    for (std::size_t k = 0; k < m_count; ++k)
        filters[k] = DateFilter({m_fromKey, m_toKeys[k]}, m_anyDate);
    const std::size_t last = m_count - 1;

    std::uint32_t changes = 1;
    // A slot changes the card where it enters the range: the ranges grow, so it stays inside.
    const auto probe = [&](const Slot& sl) {
        if (!filters[last].inside<false>(sl) || filters[0].inside<false>(sl))
            return;
        std::size_t k = 1;
        while (!filters[k].inside<false>(sl))
            ++k;
        changes |= 1u << k;
    };
    // Only the date of a slot takes part.
    const auto dated = [](std::int16_t day, std::int16_t month, std::int16_t monthDay, std::int16_t year) {
        return Slot {' ', 0, day, month, monthDay, year, 0, nullptr};
    };
    const std::uint8_t* seg = s.file.view(s.card.cardStart, S + 1);
    const bool wide = S == SegmentSize2 && getInt16(seg + 34) == 1;
    for (int j = 0;; ++j) {
        if (S == SegmentSize3) {
            for (int r = 1; r <= LinesPerSegment; ++r) {
                const std::uint8_t* rec = seg + r * R;
                const DayMonth d = dayMonth(getInt16(rec + 5));
                probe(dated(d.day, d.month, d.monthDay, getInt16(rec + 7)));
            }
        } else {
            for (int r = 1; r <= 6; ++r)
                for (int k = 0; k < 3; ++k)
                    probe(slot2(seg + r * R + 13 * k, wide));
        }
        const std::int64_t h = std::int64_t(s.card.cardStart) + std::int64_t(j + 1) * S;
        if (h > s.portfolio.lesatz || seg[std::size_t(S) * R] != ContinuationMark)
            return changes;
        if (j + 1 >= MaxSegments)
            return every;
        seg = s.file.view(h, S + 1);
    }
}

namespace {
template <bool Totals, bool Comments>
int readCardWith(PortfolioContext& s, const QDate& from, const QDate& to, linerules::LineSums* sums)
{
    CurrentCard& c = s.card;
    const int S = s.portfolio.segmentSize;
    const bool two = S == SegmentSize2;
    if (S != SegmentSize2 && S != SegmentSize3)
        throw NuvexError(NuvexError::BadFileNameOrNumber, QStringLiteral("Bad file name or number"));

    // One segment plus the next head, straight from the file's read window.
    const std::uint8_t* seg = s.file.view(c.cardStart, S + 1);
    const std::uint8_t* head = seg;
    c.wideQtyLayout = two && getInt16(head + 34) == 1;
    // Into the title's own characters when no one shares them: a walk then allocates nothing.
    if (c.cardTitle.size() != TitleLength)
        c.cardTitle.resize(TitleLength);
    cp1252::decodeInto(reinterpret_cast<const char*>(head), TitleLength, c.cardTitle.data());
    c.yieldPa = getSingle(head + 36);
    c.yieldShown = c.yieldPa != 0;
    c.lastPurchaseDate.reset();
    c.sharesTotal = c.cardBalance = c.avgPrice = 0;
    c.cardChanged = false;
    c.clearSaleDate();
    // What was read for editing describes another card now (loadCardForEditing sets it anew).
    c.asRead.reset();

    // Without a regional date order no slot has a date, so none is inside.
    const DateFilter dates(keyRange(from, to), s.formats.dateOrder() != DateOrder::Unknown);
    return dates.everyDate ? readSlots<Totals, Comments, true>(s, seg, dates, sums)
                           : readSlots<Totals, Comments, false>(s, seg, dates, sums);
}

// The slots of the card's segments from the first one (at seg) on, with what follows from them.
template <bool Totals, bool Comments, bool EveryDate>
int readSlots(
    PortfolioContext& s, const std::uint8_t* seg, const DateFilter& dates, linerules::LineSums* sums)
{
    CurrentCard& c = s.card;
    const int S = s.portfolio.segmentSize;
    const bool two = S == SegmentSize2;
    SlotFilter<Totals, Comments, EveryDate> filter {dates, c.line.data()};
    c.contSegments = 0;
    for (;;) {
        // A segment's slots go to the next free lines; past line 91 there are none.
        if (filter.n() + LinesPerSegment - 1 > LineSlots)
            throw NuvexError(NuvexError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
        SegmentCents cents; // filled for Totals; otherwise only passed along, so zeroed
        if constexpr (!Totals)
            cents = {};
        if (two) {
            if constexpr (Totals)
                segmentCents<true>(seg, !c.wideQtyLayout, cents);
            for (int r = 1; r <= 6; ++r) {
                const std::uint8_t* rec = seg + r * R;
                const int k = 3 * (r - 1);
                filter.template take<1>(slot2(rec, c.wideQtyLayout), cents.rounded[k], cents.avg[k]);
                filter.template take<2>(
                    slot2(rec + 13, c.wideQtyLayout), cents.rounded[k + 1], cents.avg[k + 1]);
                filter.template take<3>(
                    slot2(rec + 26, c.wideQtyLayout), cents.rounded[k + 2], cents.avg[k + 2]);
            }
        } else {
            if constexpr (Totals)
                segmentCents<false>(seg, false, cents);
            for (int r = 1; r <= LinesPerSegment; ++r)
                filter.template take<0>(slot3(seg + r * R), cents.rounded[r - 1], cents.avg[r - 1]);
        }
        const std::int64_t h = std::int64_t(c.cardStart) + std::int64_t(c.contSegments + 1) * S;
        if (h > s.portfolio.lesatz || seg[std::size_t(S) * R] != ContinuationMark)
            break;
        if (c.contSegments + 1 >= MaxSegments)
            throw NuvexError(NuvexError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
        ++c.contSegments;
        seg = s.file.view(h, S + 1);
    }

    if (const int last = filter.finish(); last > 0) {
        const CardLine& l = c.line[last];
        c.lastPurchaseDate = s.formats.makeDate(l.day, l.month, l.year);
    }
    // Line 91 is always emptied, so countLines would stop within 90 lines and find no fault.
    if constexpr (Totals) {
        c.zend = std::min(filter.zend(), MaxLines);
        *sums = filter.sums;
    }
    return std::min(filter.stored(), MaxLines);
}
} // namespace

void encodeSegment(const PortfolioContext& s, int j, std::uint8_t* out)
{
    encode(s.card, j, s.portfolio.segmentSize, s.card.wideQtyLayout, out);
}

void encodeSegment3(const CurrentCard& c, int j, std::uint8_t* out)
{
    encode(c, j, SegmentSize3, false, out);
}

void writeCard(PortfolioContext& s)
{
    const int S = s.portfolio.segmentSize;
    if (s.card.contSegments < 0 || s.card.contSegments >= MaxSegments)
        throw NuvexError(NuvexError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    std::vector<std::uint8_t> buf(std::size_t(S) * R);
    for (int j = 0; j <= s.card.contSegments; ++j) {
        encodeSegment(s, j, buf.data());
        s.file.writeRecords(std::int64_t(s.card.cardStart) + std::int64_t(j) * S, S, buf.data());
    }
}

} // namespace nuvex
