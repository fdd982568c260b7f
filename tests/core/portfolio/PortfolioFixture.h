#pragma once

#include "core/portfolio/CardFile.h"
#include "core/portfolio/FileBuilder.h"
#include "core/portfolio/FileOps.h"
#include "support/CoreFixture.h"
#include "support/FileSizeLimit.h"

#include <QFile>
#include <QString>

#include <iomanip>
#include <ostream>
#include <vector>


namespace nuvex::test {

// A card line as the tests compare it.
struct Row {
    LineType type;
    float qty;
    int day, month, year;
    float amount;
    QString comment = {};
};

inline bool operator==(const Row& a, const Row& b)
{
    return a.type == b.type && a.qty == b.qty && a.day == b.day && a.month == b.month && a.year == b.year
        && a.amount == b.amount && a.comment == b.comment;
}

inline void PrintTo(const Row& r, std::ostream* os)
{
    *os << std::setprecision(9) << "{" << typeCode(r.type) << " " << r.qty << " " << r.day << "." << r.month
        << "." << r.year << " " << r.amount << " \"" << r.comment.toStdString() << "\"}";
}

// The row a stored slot reads back as (comments only survive in 3.xx files).
inline Row rowOf(const Slot& s, bool withComment = true)
{
    return {typeFromCode(s.code), s.qty, s.day, s.month, s.year, s.amount,
        withComment ? QString::fromStdString(s.comment).trimmed() : QString()};
}

inline std::vector<Row> rowsOf(const std::vector<Slot>& slots, bool withComment = true)
{
    std::vector<Row> out;
    for (const Slot& s : slots)
        out.push_back(rowOf(s, withComment));
    return out;
}

// n purchases on consecutive days of 2005, quantity i and amount -10 i.
inline std::vector<Slot> purchases(int n)
{
    std::vector<Slot> out;
    for (int i = 1; i <= n; ++i)
        out.push_back(purchase(
            float(i), 1 + (i - 1) % 28, 1 + (i - 1) / 28, 2005, -10.0f * float(i), "c" + std::to_string(i)));
    return out;
}

class PortfolioTest : public CoreFixture {
protected:
    QString pf = path(QStringLiteral("p.nvx"));

    // Writes the file and opens it as the program does. An upgrade question is declined unless an
    // answer was queued. The dialog record is cleared afterwards.
    void open(const FileBuilder& b)
    {
        b.writeTo(pf);
        state.portfolio.filePath = pf;
        valdatei(state, OpenMode::Open);
        ASSERT_TRUE(state.portfolio.isOpen()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
        dialogs.clear();
    }

    static QByteArray bytesOf(const QString& p)
    {
        QFile f(p);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return f.readAll();
    }
    QByteArray fileBytes() const { return bytesOf(pf); }

    // Record n as it is on disk.
    Rec record(int n) const
    {
        const QByteArray all = fileBytes();
        Rec r {};
        for (int i = 0; i < 40; ++i)
            r[std::size_t(i)] = std::uint8_t(all.at((n - 1) * 40 + i));
        return r;
    }
    std::uint8_t firstByte(int n) const { return record(n)[0]; }
    std::int32_t lesatzOnDisk() const { return le::get32(record(1).data()); }

    // Lines 1.. of the card in memory up to the first unused one; nothing may follow that.
    std::vector<Row> rows() const
    {
        std::vector<Row> out;
        const CurrentCard& c = state.card;
        int i = 1;
        for (; i <= LineSlots && c.line[i].type != LineType::None; ++i) {
            const CardLine& l = c.line[i];
            out.push_back({l.type, l.qty, l.day, l.month, l.year, l.amount, l.comment});
        }
        for (; i <= LineSlots; ++i)
            EXPECT_EQ(c.line[i].type, LineType::None) << "used line " << i << " after a gap";
        return out;
    }

    void readAt(std::int32_t start, const QDate& from = earliestDate(), const QDate& to = latestDate())
    {
        state.card.cardStart = start;
        readCard(state, from, to);
    }

    // A card in memory, with its totals set as the card computations would.
    void makeCard(const QString& title, const std::vector<Slot>& lines, float shares = 0, float price = 0)
    {
        auto& c = state.card;
        const std::int32_t start = c.cardStart;
        const int cont = c.contSegments;
        c = CurrentCard {};
        c.cardStart = start;
        c.contSegments = cont;
        c.cardTitle = title;
        for (const Slot& s : lines)
            addLine(typeFromCode(s.code), s.qty, s.day, s.month, s.year, s.amount,
                QString::fromStdString(s.comment));
        c.sharesTotal = shares;
        if (shares != 0)
            c.avgPrice = price;
        else
            c.cardBalance = price;
    }
};

} // namespace nuvex::test
