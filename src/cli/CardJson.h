#pragma once

#include "cli/Json.h"

#include "core/portfolio/CurrentCard.h"

namespace nuvex::cli {

// One card as a JSON object: title, first head's record number (cardStart) and segment number,
// lines and totals. `lineDates` adds an ISO "date" to each line (null for a carry-over or a date
// that cannot be formed).
void writeCardJson(JsonWriter& j, const CurrentCard& card, int segmentSize, bool lineDates = false);

} // namespace nuvex::cli
