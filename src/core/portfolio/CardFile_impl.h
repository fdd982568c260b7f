#pragma once

#include "core/AppState.h"
#include "core/format/Formats.h"

namespace nuvex {

inline void readCard(AppState& s)
{
    readCard(s, earliestDate(), latestDate());
}

template <class Visit> void walkCards(AppState& s, Visit&& visit)
{
    const std::int32_t S = s.portfolio.segmentSize;
    if (s.portfolio.lesatz == 0 || S <= 0)
        return;
    s.card.cardStart = S;
    for (;;) {
        if (classifySegment(s) == SegmentKind::CardStart) {
            visit();
            if (s.card.cardStart == -1)
                return;
        }
        if (std::int64_t(s.card.cardStart) + S > s.portfolio.lesatz)
            return;
        s.card.cardStart += S;
    }
}

} // namespace nuvex
