#pragma once

#include "core/portfolio/RecordFile.h"

#include <QString>

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace nuvex {

// Byte layout of the portfolio file: header records, segment heads, line slots.
namespace fileformat {

inline constexpr const char* EndMarker = "initok-------------------------EndHeader";
inline constexpr std::uint8_t FreeMark = 0xFF;
inline constexpr std::uint8_t ContinuationMark = 0xFE;

// Text blank-padded (or cut) to 40 bytes of Windows-1252.
RecordFile::Record textRecord(const QString& text);
RecordFile::Record blankRecord();
// The product word, a blank, "Version " and the version.
QString versionText(const QString& fileVersion);

// The header of a new file, segmentSize - 1 records: lesatz in record 1, the version text in
// records 2 and 3, the annotation in records 4 and 5, the end marker in the last one.
std::vector<RecordFile::Record> headerRecords(
    int segmentSize, std::int32_t lesatz, const QString& version, const QString& annotation = {});

// Record 6 or record 18 begins with "initok".
bool isPortfolioFile(const RecordFile& file);
// The version text of record 3: the first tail with a non-zero leading number, trimmed.
QString parseFileVersion(const RecordFile::Record& record3);
// Leading number of a text (leading blanks skipped), 0 when there is none.
double leadingNumber(const QString& text);
// The segment size a version text stands for: 19 from version 3.0 on, else 7.
int segmentSizeOf(const QString& fileVersion);

std::int32_t readLesatz(const RecordFile& file);
// Bytes 0-3 of record 1; bytes 4-39 are written back as read.
void writeLesatz(RecordFile& file, std::int32_t lesatz);

static_assert(std::endian::native == std::endian::little, "the file layout is little-endian");

// Little-endian fields inside a record.
inline std::int16_t getInt16(const std::uint8_t* p)
{
    std::int16_t v;
    std::memcpy(&v, p, 2);
    return v;
}
inline std::int32_t getInt32(const std::uint8_t* p)
{
    std::int32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline float getSingle(const std::uint8_t* p)
{
    float v;
    std::memcpy(&v, p, 4);
    return v;
}
inline void putInt16(std::uint8_t* p, std::int16_t v)
{
    std::memcpy(p, &v, 2);
}
inline void putInt32(std::uint8_t* p, std::int32_t v)
{
    std::memcpy(p, &v, 4);
}
inline void putSingle(std::uint8_t* p, float v)
{
    std::memcpy(p, &v, 4);
}
// Fixed-width Windows-1252 text field, blank-padded or cut.
void putText(std::uint8_t* p, int width, const QString& text);
QString getText(const std::uint8_t* p, int width);

// The values a segment head caches for the summary.
struct SegmentHead {
    QString title; // 26 characters as stored
    float shares = 0; // sharesTotal when saved
    float price = 0; // avgPrice when shares != 0, otherwise cardBalance
    bool wide = false; // 2.xx card in the wide layout (flag 1)
    float yieldPa = 0;
};
// Reads a card-start head; `twoFormat` for a 2.xx file (narrow heads keep shares as Int16).
SegmentHead decodeHead(const RecordFile::Record& r, bool twoFormat);

} // namespace fileformat
} // namespace nuvex
