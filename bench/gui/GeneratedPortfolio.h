#pragma once

// Large portfolios for the window benchmarks, written in one pass through the card encoder.
#include "core/AppState.h"
#include "core/portfolio/CardFile.h"
#include "core/portfolio/CardMath.h"
#include "core/portfolio/FileFormat.h"
#include "core/portfolio/FileOps.h"
#include "core/ui/ScriptedDialogs.h"

#include <QLocale>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace nuvex::bench {

// Writes `cards` one-segment cards to path; fill gives card k its lines. Titles are distinct and
// spread over the alphabet, so sorting them does real work.
inline QString writeGeneratedPortfolio(
    const QString& path, int cards, const std::function<void(CurrentCard& c, int k)>& fill)
{
    ScriptedDialogs dialogs;
    AppState s(dialogs, QLocale(QLocale::English, QLocale::UnitedStates));
    s.portfolio.filePath = path;
    valdatei(s, OpenMode::Create);
    const int S = s.portfolio.segmentSize;
    std::vector<std::uint8_t> all;
    std::vector<std::uint8_t> seg(std::size_t(S) * RecordFile::RecordSize);
    std::int64_t next = S;
    for (int k = 0; k < cards; ++k) {
        CurrentCard& c = s.card;
        clearCard(c);
        c.cardTitle
            = QStringLiteral("Card %1 %2").arg((k * 7919) % cards, 5, 10, QLatin1Char('0')).arg(k % 97);
        fill(c, k);
        countLines(s);
        computeTotals(s);
        c.cardStart = std::int32_t(next);
        c.contSegments = 0;
        encodeSegment(s, 0, seg.data());
        all.insert(all.end(), seg.begin(), seg.end());
        next += S;
    }
    s.file.writeRecords(S, int(all.size() / RecordFile::RecordSize), all.data());
    fileformat::writeLesatz(s.file, std::int32_t(next - S));
    reopenPortfolio(s, 'w');
    closePortfolio(s);
    return path;
}

} // namespace nuvex::bench
