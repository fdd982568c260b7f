/*
 * Gives card tests a table form. A Line is one card line as plain fields, and load rebuilds the
 * fixture's card from such rows in the order given. lines reads slots 1 to zend back, so a test
 * compares whole cards with one EXPECT_EQ. operator== and PrintTo let GoogleTest compare and print
 * the rows.
 */
#pragma once

#include "core/portfolio/CardMath.h"
#include "support/CoreFixture.h"

#include <QString>

#include <iomanip>
#include <ostream>
#include <vector>

namespace nuvex::test {

// One card line as a table row writes it.
struct Line {
    LineType type;
    float qty;
    int day, month, year;
    float amount;
    QString comment = {};
};

inline constexpr auto P = LineType::Purchase;
inline constexpr auto S = LineType::Sale;
inline constexpr auto D = LineType::DivFee;
inline constexpr auto C = LineType::CarryOver;

// Floats are compared exactly, so expected amounts must be the very values the code stores, not
// values that are merely close.
inline bool operator==(const Line& a, const Line& b)
{
    return a.type == b.type && a.qty == b.qty && a.day == b.day && a.month == b.month && a.year == b.year
        && a.amount == b.amount && a.comment == b.comment;
}

// Nine significant digits tell any two floats apart, so a failing row prints the value that really
// differs.
inline void PrintTo(const Line& l, std::ostream* os)
{
    *os << std::setprecision(9) << "{" << int(l.type) << ", " << l.qty << ", " << l.day << "." << l.month
        << "." << l.year << ", " << l.amount << ", \"" << l.comment.toStdString() << "\"}";
}

// A fresh card per table row.
class CardTest : public CoreFixture {
protected:
    void load(const std::vector<Line>& lines)
    {
        // The card and the dialog log are reset first, so lines or messages from an earlier table
        // row cannot carry over.
        state.card = CurrentCard {};
        dialogs.clear();
        for (const Line& l : lines)
            addLine(l.type, l.qty, l.day, l.month, l.year, l.amount, l.comment);
    }

    // The used lines 1..zend as rows, for comparing whole cards.
    std::vector<Line> lines() const
    {
        std::vector<Line> out;
        const CurrentCard& c = state.card;
        for (int i = 1; i <= c.zend; ++i) {
            const CardLine& l = c.line[i];
            out.push_back({l.type, l.qty, l.day, l.month, l.year, l.amount, l.comment});
        }
        return out;
    }
};

} // namespace nuvex::test
