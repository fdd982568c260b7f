#include "core/portfolio/CardFile.h"

#include "core/portfolio/PortfolioContext.h"
#include "core/portfolio/NuvexError.h"

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace nuvex {

using namespace fileformat;

namespace {
constexpr int R = RecordFile::RecordSize;

// One line slot as stored, before the date filter.
struct Slot {
    char code;
    float qty;
    std::int16_t day, month, year;
    float amount;
    QString comment;
};

Slot slot3(const std::uint8_t* rec)
{
    const std::int16_t dm = getInt16(rec + 5);
    const auto day = static_cast<std::int16_t>(std::nearbyint(dm / 100.0));
    int len = CommentLength;
    while (len > 0 && rec[13 + len - 1] == ' ')
        --len;
    QString comment = len > 0 ? getText(rec + 13, len) : QString();
    return {char(rec[0]), getSingle(rec + 1), day, std::int16_t(dm - day * 100), getInt16(rec + 7),
        getSingle(rec + 9), std::move(comment)};
}

Slot slot2(const std::uint8_t* p, bool wide)
{
    if (wide) {
        const std::int16_t dm = getInt16(p + 5);
        const auto day = static_cast<std::int16_t>(std::nearbyint(dm / 100.0));
        return {char(p[0]), getSingle(p + 1), day, std::int16_t(dm - day * 100), getInt16(p + 7),
            getSingle(p + 9), {}};
    }
    return {char(p[0]), float(getInt16(p + 1)), getInt16(p + 3), getInt16(p + 5), getInt16(p + 7),
        getSingle(p + 9), {}};
}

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

void readCard(PortfolioContext& s, const QDate& from, const QDate& to)
{
    CurrentCard& c = s.card;
    const int S = s.portfolio.segmentSize;
    const bool two = S == SegmentSize2;
    if (S != SegmentSize2 && S != SegmentSize3)
        throw NuvexError(NuvexError::BadFileNameOrNumber, QStringLiteral("Bad file name or number"));

    // One segment plus the next head per read.
    std::vector<std::uint8_t> buf(std::size_t(S + 1) * R);
    s.file.readRecords(c.cardStart, S + 1, buf.data());
    const std::uint8_t* head = buf.data();

    c.wideQtyLayout = two && getInt16(head + 34) == 1;
    c.cardTitle = getText(head, TitleLength);
    c.yieldPa = getSingle(head + 36);
    c.yieldShown = c.yieldPa != 0;
    c.lastPurchaseDate.reset();
    c.sharesTotal = c.cardBalance = c.avgPrice = 0;
    c.cardChanged = false;
    c.clearSaleDate();
    // Nothing of an earlier card stays behind in the slots.
    for (int i = 1; i <= LineSlots; ++i)
        c.line[i] = CardLine {};
    std::array<char, LineSlots + 2> code {};
    code.fill(' ');

    c.contSegments = 0;
    int n = 1;
    auto take = [&](Slot&& sl, int position) {
        if (n > LineSlots)
            throw NuvexError(NuvexError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
        CardLine& l = c.line[n];
        code[n] = sl.code;
        l.qty = sl.qty;
        l.day = sl.day;
        l.month = sl.month;
        l.year = sl.year;
        l.amount = sl.amount;
        l.comment = std::move(sl.comment);
        const auto d = s.formats.makeDate(sl.day, sl.month, sl.year);
        const bool inside = d && *d >= from && *d <= to;
        // position: 0 for a 3.xx line, 1..3 for the slot inside a 2.xx record
        const bool keepCarry = position == 0 || position == 1;
        const bool dropCarry = position == 0 || position == 2;
        if (inside || (sl.code == 'U' && keepCarry)) {
            ++n;
            return;
        }
        if (dropCarry && n == 2 && sl.code != ' ' && code[1] == 'U') {
            code[2] = ' ';
            code[1] = ' ';
            n = 1;
        }
        code[n] = ' ';
    };

    for (;;) {
        if (two) {
            for (int r = 1; r <= 6; ++r)
                for (int k = 0; k < 3; ++k)
                    take(slot2(buf.data() + r * R + 13 * k, c.wideQtyLayout), k + 1);
        } else {
            for (int r = 1; r <= LinesPerSegment; ++r)
                take(slot3(buf.data() + r * R), 0);
        }
        const std::int64_t h = std::int64_t(c.cardStart) + std::int64_t(c.contSegments + 1) * S;
        if (h > s.portfolio.lesatz || buf[std::size_t(S) * R] != ContinuationMark)
            break;
        if (c.contSegments + 1 >= MaxSegments)
            throw NuvexError(NuvexError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
        ++c.contSegments;
        s.file.readRecords(h, S + 1, buf.data());
    }

    for (int i = 1; i <= MaxLines; ++i) {
        c.line[i].type = typeFromCode(code[i]);
        if (c.line[i].type == LineType::Purchase)
            c.lastPurchaseDate = s.formats.makeDate(c.line[i].day, c.line[i].month, c.line[i].year);
    }
}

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
