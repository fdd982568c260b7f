#pragma once

#include <vector>

namespace nuvex {

// The order in which the summary's descending exchange sort leaves rows with these keys: for
// i = 0..n-2 row i is swapped with every later row whose key is greater than row i's current key.
// Rows with equal keys end up in the order that procedure gives, but the result is computed in
// O(n log n). Returns the original indices, first row first.
std::vector<int> exchangeSortOrder(const std::vector<float>& keys);

} // namespace nuvex
