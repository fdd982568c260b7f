#pragma once

#include <vector>

namespace nuvex {

struct CurrentCard;

// A card's amounts as the file holds them, before the totals round them to cents.
struct StoredAmounts {
    std::vector<float> amounts; // the used lines' non-zero amounts, smallest magnitude first
    double balance = 0; // summed as the card balance sums them, without rounding
    double gross = 0; // the sum of their magnitudes
    int lines = 0;
};

// From the lines readCard left in the card, before computeTotals rounds them.
StoredAmounts storedAmounts(const CurrentCard& c);

// The currency conversion multiplies every amount of a card by one factor, the cached price or
// balance in its heads too, and leaves the shares as they are (several runs multiply by the
// product of their factors). Whether `stored` is such a cached value for a card holding `shares`
// whose lines hold `a`: its balance, or an average price k / 1000 that a save wrote, scaled, with
// every amount then a whole number of cents.
bool conversionCanLeave(const StoredAmounts& a, float shares, float stored);

} // namespace nuvex
