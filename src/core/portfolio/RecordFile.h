#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace nuvex {

// A file of fixed 40-byte records numbered from 1, read and written one record at a time.
// Errors throw NuvexError. Reading past the end yields a zero-filled record.
class RecordFile {
public:
    static constexpr int RecordSize = 40;
    using Record = std::array<std::uint8_t, RecordSize>;

    RecordFile() = default;
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    RecordFile(RecordFile&& other) noexcept;
    RecordFile& operator=(RecordFile&& other) noexcept;

    enum class Mode { ReadWrite, Create, ReadOnly };
    void open(const QString& path, Mode mode = Mode::ReadWrite);
    void close();
    bool isOpen() const { return m_fd >= 0; }
    const QString& path() const { return m_path; }

    Record read(std::int64_t n) const;
    // `count` consecutive records from n into out (count * 40 bytes); past the end zero-filled.
    void readRecords(std::int64_t n, int count, std::uint8_t* out) const;
    std::uint8_t readFirstByte(std::int64_t n) const;
    // The first byte of record n, or -1 when the file ends before it.
    int readFirstByteIfAny(std::int64_t n) const;
    void write(std::int64_t n, const Record& r);
    void writeRecords(std::int64_t n, int count, const std::uint8_t* data);
    // Changes only the first byte of record n.
    void writeFirstByte(std::int64_t n, std::uint8_t b);
    std::int64_t sizeBytes() const;
    void sync();
    // Cuts the file after `records` records.
    void truncate(std::int64_t records);
    // Gives the file the access rights of another one.
    void copyPermissionsFrom(const QString& path);

private:
    void checkWritable() const;

    // Reads go through a window of the file, so that walking it card by card costs few system
    // calls. Every write, open and close forgets it.
    std::size_t readThrough(std::int64_t off, std::uint8_t* out, std::size_t len) const;
    void forgetWindow() const { m_windowLen = -1; }

    int m_fd = -1;
    bool m_readOnly = false;
    mutable std::vector<std::uint8_t> m_window;
    mutable std::int64_t m_windowOff = 0;
    mutable std::int64_t m_windowLen = -1;
    QString m_path;
};

} // namespace nuvex
