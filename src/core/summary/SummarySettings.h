#pragma once

#include <array>

namespace nuvex {

// Options of the portfolio summary; they live for the whole program run and are stored nowhere.
struct SummarySettings {
    // Kind shown in flexi column 1 and 2: the index 0..7 of the drop-down list (0 = no column).
    std::array<int, 2> flexiChoice {0, 0};
    // Bit 0: show incomplete cards; bit 1: show complete cards.
    int filterMask = 3;
    // 1..26 (title from that character on), 28, 34, 46 or 59 (number columns).
    int sortColumn = 1;
    // Row index selected again after the list is rebuilt; -1 = none.
    int selectedRow = 0;
    // 12 with one flexi column, 9.75 with two; 0 until the window first opens.
    float listFontSize = 0;
    int infoShown = 0;
    // Window geometry remembered while a card window is open; 0 = none.
    double savedHeight = 0;
    double savedWidth = 0;
    int savedWindowState = 0;

    static constexpr float OneColumnSize = 12.0f;
    static constexpr float TwoColumnSize = 9.75f;

    bool twoColumns() const { return listFontSize == TwoColumnSize; }
};

} // namespace nuvex
