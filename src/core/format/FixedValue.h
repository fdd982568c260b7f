#pragma once

#include "core/format/Formats.h"

#include <optional>

namespace nuvex {

// The number the regional "Fixed" text of v shows, that is v rounded to cents as displayed; none
// when the text shows no finite number. Runs over many cards round their sums through this.
std::optional<double> fixedValue(const Formats& formats, double v);

} // namespace nuvex
