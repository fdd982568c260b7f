#pragma once

#include <QString>

#include "core/portfolio/Journal.h"

#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace nuvex {

// A file of fixed 40-byte records numbered from 1, read and written one record at a time.
// Errors throw NuvexError. Reading past the end yields a zero-filled record.
class RecordFile {
public:
    static constexpr int RecordSize = 40;
    using Record = std::array<std::uint8_t, RecordSize>;

    RecordFile();
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    RecordFile(RecordFile&& other) noexcept;
    RecordFile& operator=(RecordFile&& other) noexcept;

    // The largest read window of files first read from now on (512 KiB unless set); smaller
    // windows put the window's edges where a test wants them.
    static void setLargestReadWindow(std::size_t bytes);

    enum class Mode { ReadWrite, Create, ReadOnly };
    void open(const QString& path, Mode mode = Mode::ReadWrite);
    void close();
    bool isOpen() const { return m_fd >= 0; }
    // Opened for reading only, because the file may not be written (its rights, a read-only disk).
    bool isReadOnly() const { return m_fd >= 0 && m_readOnly; }
    const QString& path() const { return m_path; }

    Record read(std::int64_t n) const;
    // `count` consecutive records from n into out (count * 40 bytes); past the end zero-filled.
    void readRecords(std::int64_t n, int count, std::uint8_t* out) const;
    // The same records without a copy: valid until the next call on this file; past the end
    // zero-filled. At most MaxView records.
    static constexpr int MaxView = 64;
    const std::uint8_t* view(std::int64_t n, int count) const
    {
        // A walk views every card: straight into the read window when it holds the records.
        const std::int64_t off = (n - 1) * RecordSize;
        const std::int64_t end = off + std::int64_t(count) * RecordSize;
        if (n >= 1 && m_fd >= 0 && count >= 0 && count <= MaxView && off >= m_windowOff
            && end <= m_windowOff + m_windowLen)
            return m_window.get() + (off - m_windowOff);
        return viewFromFile(n, count);
    }
    std::uint8_t readFirstByte(std::int64_t n) const;
    // The first byte of record n, or -1 when the file ends before it.
    int readFirstByteIfAny(std::int64_t n) const
    {
        // A walk asks this of every segment head: straight from the read window when it holds it.
        const std::int64_t off = (n - 1) * RecordSize;
        if (n >= 1 && m_fd >= 0 && off >= m_windowOff && off < m_windowOff + m_windowLen)
            return m_window[std::size_t(off - m_windowOff)];
        return readFirstByteIfAnyFromFile(n);
    }
    void write(std::int64_t n, const Record& r);
    void writeRecords(std::int64_t n, int count, const std::uint8_t* data);
    // Changes only the first byte of record n.
    void writeFirstByte(std::int64_t n, std::uint8_t b);
    std::int64_t sizeBytes() const;
    // The open file's status (device, inode, size …); false when none is open.
    bool identity(struct stat& out) const;
    void sync();
    // Cuts the file after `records` records.
    void truncate(std::int64_t records);
    // Gives the file the access rights of another one.
    void copyPermissionsFrom(const QString& path);

    // The writes of one operation are made all or nothing, also across a power cut. Records inside
    // the file are held in memory (reads see them) until the commit; records past its end go to it
    // at once. The commit writes a journal beside the file with the old and new bytes of every
    // record it changes in place and makes it durable before it changes the first one; a failed
    // operation is undone at once, one cut short by a crash or a power cut by the next program that
    // locks the file (journal::recover). Transactions nest (the outermost one counts) and outlive a
    // close and reopen of the file.
    void beginTransaction();
    // Outermost: the changes reach the disk, then the journal goes. A failure undoes them and throws.
    void commitTransaction();
    // Outermost: nothing of the operation stays in the file.
    void rollbackTransaction();
    bool inTransaction() const { return m_tx != nullptr; }
    static QString journalPath(const QString& path) { return journal::journalPath(path); }

private:
    struct Journal;
    void checkWritable() const;
    // The first change of a transaction: what the file is before it.
    Journal& changing();
    // The journal's header on disk, before anything past the file's old end is written.
    void journalStarted(Journal& j);
    // Records [first, first + count) of a transaction: held or appended.
    void writeInTransaction(std::int64_t first, int count, const std::uint8_t* data);
    // The records held for the commit, over the bytes [off, off + len) read from the file into buf;
    // valid grows to cover any of them that reach past what the file had.
    void overlayHeld(std::uint8_t* buf, std::int64_t off, std::size_t len, std::int64_t& valid) const;
    void commitHeld(Journal& j);

    // Reads go through a window of the file, so that walking it card by card costs few system
    // calls and no copies. Every write, open and close forgets it.
    std::size_t readThrough(std::int64_t off, std::uint8_t* out, std::size_t len) const;
    // The window holding [off, off + len), loaded when needed; len at most half the smallest window.
    const std::uint8_t* windowAt(std::int64_t off, std::size_t len) const;
    void forgetWindow() const { m_windowLen = -1; }

public:
    // Reads from now on go to the file: another program may have changed it.
    void forgetReads() const { forgetWindow(); }

private:
    int readFirstByteIfAnyFromFile(std::int64_t n) const;
    const std::uint8_t* viewFromFile(std::int64_t n, int count) const;

    int m_fd = -1;
    bool m_readOnly = false;
    // Allocated once at its largest size and never cleared: a fresh page costs a fault, and the
    // bytes past the file's end are zeroed by the read that finds the end.
    mutable std::unique_ptr<std::uint8_t[]> m_window;
    mutable std::size_t m_windowSize = 0;
    mutable std::size_t m_windowCapacity = 0;
    mutable std::int64_t m_windowOff = 0;
    mutable std::int64_t m_windowLen = -1;
    QString m_path;
    std::unique_ptr<Journal> m_tx;
};

// Begins a transaction on the file and rolls it back unless committed.
class RecordTransaction {
public:
    explicit RecordTransaction(RecordFile& f)
        : m_f(f)
    {
        m_f.beginTransaction();
    }
    ~RecordTransaction()
    {
        if (!m_done)
            m_f.rollbackTransaction();
    }
    void commit()
    {
        m_done = true;
        m_f.commitTransaction();
    }
    RecordTransaction(const RecordTransaction&) = delete;
    RecordTransaction& operator=(const RecordTransaction&) = delete;

private:
    RecordFile& m_f;
    bool m_done = false;
};

} // namespace nuvex
