#pragma once

#include <QString>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace nuvex {

// The one open portfolio.
struct PortfolioState {
    QString filePath; // empty when no portfolio is open
    QString fileVersion; // e.g. "3.22", "2.3.22"; empty when unreadable
    int segmentSize = 0; // 19 (format 3.xx) or 7 (format 2.xx); 0 when none is open
    QString fileAnnotation; // 80 characters, blank for 2.xx
    std::int32_t lesatz = 0; // record number of the last segment head, 0 in an empty file

    // Allocation cache, so that saving does not scan the whole file each time: every segment
    // head below firstMaybeFree is in use. Valid while lesatz equals cacheLesatz.
    std::int64_t firstMaybeFree = 0;
    std::int32_t cacheLesatz = -1;
    void forgetFreeSpace() { cacheLesatz = -1; }
    // The file (device and inode) the header values above were read from.
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    bool isOpen() const { return !filePath.isEmpty(); }
    bool isFormat3() const { return segmentSize == 19; }
};

inline constexpr int SegmentSize3 = 19;
inline constexpr int SegmentSize2 = 7;
inline constexpr int LinesPerSegment = 18;
inline constexpr int MaxSegments = 5;
inline constexpr int MaxLines = 90;
inline constexpr int LineSlots = 91;
inline constexpr int TitleLength = 26;
inline constexpr int CommentLength = 26;
inline constexpr int AnnotationLength = 80;
// Record numbers are 32-bit: no segment head lies beyond this record.
inline constexpr std::int32_t LastRecord = std::numeric_limits<std::int32_t>::max();

// Segments a card of `lines` lines takes.
constexpr int segmentsForLines(int lines)
{
    return lines <= 1 ? 1 : (lines - 1) / LinesPerSegment + 1;
}

// Segments that still fit after the last one (lesatz the last segment head).
constexpr std::int64_t segmentsAfter(std::int32_t lesatz, int segmentSize)
{
    return (std::int64_t(LastRecord) - std::max(lesatz, std::int32_t(0))) / segmentSize;
}

} // namespace nuvex
