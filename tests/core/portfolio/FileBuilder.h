#pragma once

// Portfolio files laid out byte by byte from the documented record layout. Deliberately shares no
// code with the program's encoder, so tests compare the program against the layout.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace nuvex::test {

using Rec = std::array<std::uint8_t, 40>;

namespace le {
inline void put16(std::uint8_t* p, int v)
{
    const auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(v));
    p[0] = std::uint8_t(u & 0xFF);
    p[1] = std::uint8_t(u >> 8);
}
inline void put32(std::uint8_t* p, std::int32_t v)
{
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        p[i] = std::uint8_t((u >> (8 * i)) & 0xFF);
}
inline void putFloat(std::uint8_t* p, float v)
{
    put32(p, std::bit_cast<std::int32_t>(v));
}
inline std::int16_t get16(const std::uint8_t* p)
{
    return static_cast<std::int16_t>(std::uint16_t(p[0] | (p[1] << 8)));
}
inline std::int32_t get32(const std::uint8_t* p)
{
    return static_cast<std::int32_t>(std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8)
        | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24));
}
inline float getFloat(const std::uint8_t* p)
{
    return std::bit_cast<float>(get32(p));
}
// ASCII text, blank-padded or cut to width.
inline void putText(std::uint8_t* p, int width, std::string_view s)
{
    for (int i = 0; i < width; ++i)
        p[i] = i < int(s.size()) ? std::uint8_t(s[std::size_t(i)]) : std::uint8_t(' ');
}
} // namespace le

inline Rec blankRec()
{
    Rec r;
    r.fill(' ');
    return r;
}

inline Rec textRec(std::string_view s)
{
    Rec r;
    le::putText(r.data(), 40, s);
    return r;
}

inline constexpr std::string_view Marker = "initok-------------------------EndHeader";

// Record 1: lesatz and 36 blanks.
inline Rec lesatzRec(std::int32_t lesatz)
{
    Rec r = blankRec();
    le::put32(r.data(), lesatz);
    return r;
}

// One line slot as stored; code ' ' is an unused slot (all numbers 0, comment blank).
struct Slot {
    char code = ' ';
    float qty = 0;
    int day = 0, month = 0, year = 0;
    float amount = 0;
    std::string comment = {};
};

inline Slot purchase(float qty, int d, int m, int y, float amount, std::string comment = {})
{
    return {'K', qty, d, m, y, amount, std::move(comment)};
}
inline Slot sale(float qty, int d, int m, int y, float amount, std::string comment = {})
{
    return {'V', qty, d, m, y, amount, std::move(comment)};
}
inline Slot divFee(float qty, int d, int m, int y, float amount, std::string comment = {})
{
    return {'D', qty, d, m, y, amount, std::move(comment)};
}
inline Slot carryOver(float amount, std::string comment = {})
{
    return {'U', 0, 0, 0, 0, amount, std::move(comment)};
}
inline Slot unused()
{
    return {};
}

// The cached values of a segment head.
struct Head {
    std::string title;
    float shares = 0;
    float price = 0; // avgPrice, or the balance when shares == 0
    float yield = 0;
};

enum class Layout { Three, Narrow, Wide };

// A segment head; `first` replaces byte 0 when given (0xFE continuation, 0xFF free).
inline Rec headRec(const Head& h, Layout layout, std::optional<std::uint8_t> first = std::nullopt)
{
    Rec r {};
    le::putText(r.data(), 26, h.title);
    if (layout == Layout::Narrow) {
        le::put16(r.data() + 26, int(h.shares));
        le::putFloat(r.data() + 28, h.price);
        le::putFloat(r.data() + 32, 0.0f);
    } else {
        le::putFloat(r.data() + 26, h.shares);
        le::putFloat(r.data() + 30, h.price);
        le::put16(r.data() + 34, layout == Layout::Wide ? 1 : 0);
    }
    le::putFloat(r.data() + 36, h.yield);
    if (first)
        r[0] = *first;
    return r;
}

// A 3.xx line record.
inline Rec lineRec3(const Slot& s)
{
    Rec r {};
    r[0] = std::uint8_t(s.code);
    le::putFloat(r.data() + 1, s.qty);
    le::put16(r.data() + 5, s.day * 100 + s.month);
    le::put16(r.data() + 7, s.year);
    le::putFloat(r.data() + 9, s.amount);
    le::putText(r.data() + 13, 26, s.comment);
    r[39] = 0;
    return r;
}

// One 13-byte slot of a 2.xx line record.
inline void putSlot2(std::uint8_t* p, const Slot& s, Layout layout)
{
    p[0] = std::uint8_t(s.code);
    if (layout == Layout::Narrow) {
        le::put16(p + 1, int(s.qty));
        le::put16(p + 3, s.day);
        le::put16(p + 5, s.month);
    } else {
        le::putFloat(p + 1, s.qty);
        le::put16(p + 5, s.day * 100 + s.month);
    }
    le::put16(p + 7, s.year);
    le::putFloat(p + 9, s.amount);
}

// A 2.xx line record of three slots.
inline Rec lineRec2(const Slot& a, const Slot& b, const Slot& c, Layout layout)
{
    Rec r {};
    putSlot2(r.data(), a, layout);
    putSlot2(r.data() + 13, b, layout);
    putSlot2(r.data() + 26, c, layout);
    r[39] = 0;
    return r;
}

// Records of segment j of a card (head and line records), lines taken from slot j*18 + 1 on.
inline std::vector<Rec> segmentRecs(const Head& h, const std::vector<Slot>& lines, int j, Layout layout,
    std::optional<std::uint8_t> first = std::nullopt)
{
    auto at = [&](int i) { return i < int(lines.size()) ? lines[std::size_t(i)] : unused(); };
    std::vector<Rec> out;
    if (!first && j > 0)
        first = 0xFE;
    out.push_back(headRec(h, layout, first));
    const int base = j * 18;
    if (layout == Layout::Three) {
        for (int r = 0; r < 18; ++r)
            out.push_back(lineRec3(at(base + r)));
    } else {
        for (int r = 0; r < 6; ++r)
            out.push_back(lineRec2(at(base + 3 * r), at(base + 3 * r + 1), at(base + 3 * r + 2), layout));
    }
    return out;
}

// A whole portfolio file: header, then segments appended in order.
class FileBuilder {
public:
    static FileBuilder format3(std::string_view version = "3.22", std::string_view annotation = {})
    {
        FileBuilder b(19);
        b.m_header.push_back(lesatzRec(0));
        b.m_header.push_back(textRec("Nuvex Version 3.22"));
        b.m_header.push_back(version.empty() ? blankRec() : textRec("Nuvex Version " + std::string(version)));
        const std::string ann = std::string(annotation) + std::string(80, ' ');
        b.m_header.push_back(textRec(std::string_view(ann).substr(0, 40)));
        b.m_header.push_back(textRec(std::string_view(ann).substr(40, 40)));
        for (int n = 6; n <= 17; ++n)
            b.m_header.push_back(blankRec());
        b.m_header.push_back(textRec(Marker));
        return b;
    }

    // A 2.xx file; version empty gives a blank record 3.
    static FileBuilder format2(std::string_view version = "2.10")
    {
        FileBuilder b(7);
        b.m_header.push_back(lesatzRec(0));
        b.m_header.push_back(textRec("Nuvex Version 2.10 (old)"));
        b.m_header.push_back(version.empty() ? blankRec() : textRec("Nuvex Version " + std::string(version)));
        b.m_header.push_back(blankRec());
        b.m_header.push_back(blankRec());
        b.m_header.push_back(textRec(Marker));
        return b;
    }

    int segmentSize() const { return m_S; }
    Rec& headerRecord(int n) { return m_header[std::size_t(n - 1)]; }

    // Appends a card over as many segments as its lines need (1..5, or `segments` when given).
    FileBuilder& card(const Head& h, const std::vector<Slot>& lines,
        std::optional<Layout> layout = std::nullopt, int segments = 0)
    {
        const Layout l = layout.value_or(m_S == 19 ? Layout::Three : Layout::Narrow);
        if (segments == 0)
            segments = lines.empty() ? 1 : int((lines.size() + 17) / 18);
        cardStarts.push_back(nextHead());
        for (int j = 0; j < segments; ++j)
            append(segmentRecs(h, lines, j, l));
        return *this;
    }

    // A free segment: what a deleted card leaves behind (head byte 0 = 0xFF).
    FileBuilder& freeSegment(const std::vector<Slot>& leftover = {purchase(1, 2, 3, 2001, -10)})
    {
        const Layout l = m_S == 19 ? Layout::Three : Layout::Narrow;
        append(segmentRecs({"Gone", 1, -10, 0}, leftover, 0, l, std::uint8_t(0xFF)));
        return *this;
    }

    FileBuilder& segment(const std::vector<Rec>& recs)
    {
        append(recs);
        return *this;
    }

    // Overrides record 1 (by default the last segment head, 0 without segments).
    FileBuilder& lesatz(std::int32_t v)
    {
        m_lesatz = v;
        return *this;
    }

    // The header has S - 1 records, so after k whole segments the last head is record k * S.
    std::int32_t lastHead() const { return std::int32_t(m_data.size()); }
    std::int32_t nextHead() const { return std::int32_t(m_S + m_data.size()); }

    std::vector<Rec> records() const
    {
        std::vector<Rec> out = m_header;
        le::put32(out[0].data(), m_lesatz.value_or(lastHead()));
        out.insert(out.end(), m_data.begin(), m_data.end());
        return out;
    }

    QByteArray bytes() const
    {
        QByteArray out;
        for (const Rec& r : records())
            out.append(reinterpret_cast<const char*>(r.data()), 40);
        return out;
    }

    void writeTo(const QString& path) const
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes()) != bytes().size())
            throw std::runtime_error("cannot write test file");
    }

    std::vector<std::int32_t> cardStarts; // first head of every card added

private:
    explicit FileBuilder(int S)
        : m_S(S)
    {
    }
    void append(const std::vector<Rec>& recs) { m_data.insert(m_data.end(), recs.begin(), recs.end()); }

    int m_S;
    std::vector<Rec> m_header;
    std::vector<Rec> m_data;
    std::optional<std::int32_t> m_lesatz;
};

} // namespace nuvex::test
