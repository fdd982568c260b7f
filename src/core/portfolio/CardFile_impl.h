#pragma once

#include "core/portfolio/PortfolioContext.h"
#include "core/portfolio/WriteLock.h"
#include "core/format/Formats.h"

#include <algorithm>
#include <optional>

namespace nuvex {

inline void readCard(PortfolioContext& s)
{
    readCard(s, earliestDate(), latestDate());
}

template <class Visit> void walkCards(PortfolioContext& s, Visit&& visit)
{
    // No other program's change is seen half done.
    std::optional<ReadLock> lock;
    if (s.portfolio.isOpen())
        lock.emplace(s, s.portfolio.filePath);
    const std::int32_t S = s.portfolio.segmentSize;
    if (s.portfolio.lesatz == 0 || S <= 0) {
        // Nothing to visit; a stop left from an earlier walk must not read as this one's.
        s.card.cardStart = 0;
        return;
    }
    // Heads past the end of the file hold nothing: a damaged record 1 must not send the walk
    // through millions of segments that are not there.
    const std::int64_t last
        = std::min<std::int64_t>(s.portfolio.lesatz, s.file.sizeBytes() / RecordFile::RecordSize);
    s.card.cardStart = S;
    for (;;) {
        if (classifySegment(s) == SegmentKind::CardStart) {
            visit();
            if (s.card.cardStart == -1)
                return;
        }
        if (std::int64_t(s.card.cardStart) + S > last)
            return;
        s.card.cardStart += S;
    }
}

} // namespace nuvex
