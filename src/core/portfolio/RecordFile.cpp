#include "core/portfolio/RecordFile.h"

#include "core/portfolio/NuvexError.h"
#include "core/portfolio/SafeIo.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <map>
#include <utility>

namespace nuvex {

namespace {
// Reads up to len bytes at off; the part past the end of the file is zero-filled. Returns the
// number of bytes the file had there.
std::size_t preadAll(int fd, std::uint8_t* buf, std::size_t len, off_t off)
{
    const std::size_t done = sysio::readAt(fd, buf, len, off);
    std::memset(buf + done, 0, len - done);
    return done;
}

// A read after a jump or a write loads a small window; reads that keep going forward double it,
// so that a walk reads the file in few large sequential calls while a save touching a few
// records reads little.
constexpr std::size_t MinWindow = 8 * 1024;
std::atomic<std::size_t> largestWindow {512 * 1024};
static_assert(RecordFile::MaxView * RecordFile::RecordSize <= MinWindow / 2);

void pwriteAll(int fd, const std::uint8_t* buf, std::size_t len, off_t off)
{
    sysio::writeAt(fd, buf, len, off);
}

off_t offsetOf(std::int64_t n)
{
    if (n < 1)
        throw NuvexError(NuvexError::BadFileNameOrNumber, QStringLiteral("Bad record number"));
    return static_cast<off_t>((n - 1) * RecordFile::RecordSize);
}
} // namespace

struct RecordFile::Journal {
    int depth = 1;
    bool failed = false;
    bool begun = false; // the first change was made: the identity is known
    journal::Identity id;
    QString path;
    int fd = -1; // the journal file, once written
    bool appended = false; // records past the old end reached the file
    std::map<std::int64_t, RecordFile::Record> held; // records inside the old end (index from 0), new bytes
    std::vector<journal::Range> applied; // what the commit began to write in place
};

RecordFile::RecordFile() = default;

void RecordFile::setLargestReadWindow(std::size_t bytes)
{
    largestWindow.store(std::max(bytes, MinWindow), std::memory_order_relaxed);
}

RecordFile::~RecordFile()
{
    if (m_tx)
        rollbackTransaction();
    close();
}

RecordFile::RecordFile(RecordFile&& other) noexcept
    : m_fd(other.m_fd)
    , m_readOnly(other.m_readOnly)
    , m_path(std::move(other.m_path))
    , m_tx(std::move(other.m_tx))
{
    other.m_fd = -1;
}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept
{
    if (this != &other) {
        close();
        m_fd = other.m_fd;
        m_readOnly = other.m_readOnly;
        m_path = std::move(other.m_path);
        m_tx = std::move(other.m_tx);
        other.m_fd = -1;
    }
    return *this;
}

void RecordFile::open(const QString& path, Mode mode)
{
    close();
    const QByteArray native = QFile::encodeName(path);
    int flags = O_CLOEXEC;
    switch (mode) {
    case Mode::ReadWrite: flags |= O_RDWR; break;
    case Mode::Create: flags |= O_RDWR | O_CREAT; break;
    case Mode::ReadOnly: flags |= O_RDONLY; break;
    }
    // A FIFO must not block the open; a new file must really be new.
    flags |= O_NONBLOCK;
    if (mode == Mode::Create)
        flags |= O_EXCL;
    int fd = ::open(native.constData(), flags, 0666);
    bool readOnly = mode == Mode::ReadOnly;
    if (fd < 0 && mode == Mode::ReadWrite && (errno == EACCES || errno == EROFS)) {
        // reading still works; writes will report
        fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        readOnly = true;
    }
    if (fd < 0 && mode == Mode::Create && errno == ENOENT)
        throw NuvexError(NuvexError::PathNotFound, QStringLiteral("Path not found")); // no such folder
    if (fd < 0)
        throw NuvexError::fromErrno(errno);
    struct stat st { };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw NuvexError(NuvexError::PathFileAccessError, QStringLiteral("Path/File access error"));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    m_fd = fd;
    m_readOnly = readOnly;
    forgetWindow();
    m_path = path;
}

const std::uint8_t* RecordFile::windowAt(std::int64_t off, std::size_t len) const
{
    // A window that ends at the end of the file also answers for what lies past it (zeros).
    const std::int64_t end = off + std::int64_t(len);
    const std::int64_t size = std::int64_t(m_windowSize);
    const bool hit = m_windowLen >= 0 && off >= m_windowOff && end <= m_windowOff + size
        && (end <= m_windowOff + m_windowLen || m_windowLen < size);
    if (!hit) {
        const bool forward = m_windowLen >= 0 && off >= m_windowOff;
        if (!m_window) {
            m_windowCapacity = largestWindow.load(std::memory_order_relaxed);
            m_window = std::make_unique_for_overwrite<std::uint8_t[]>(m_windowCapacity);
        }
        m_windowSize = forward ? std::min(m_windowSize * 2, m_windowCapacity) : MinWindow;
        m_windowLen = -1;
        std::int64_t got = std::int64_t(preadAll(m_fd, m_window.get(), m_windowSize, static_cast<off_t>(off)));
        if (m_tx)
            overlayHeld(m_window.get(), off, m_windowSize, got);
        m_windowLen = got;
        m_windowOff = off;
    }
    return m_window.get() + (off - m_windowOff);
}

std::size_t RecordFile::readThrough(std::int64_t off, std::uint8_t* out, std::size_t len) const
{
    if (len > MinWindow / 2) {
        std::int64_t got = std::int64_t(preadAll(m_fd, out, len, static_cast<off_t>(off)));
        if (m_tx)
            overlayHeld(out, off, len, got);
        return std::size_t(got);
    }
    const std::uint8_t* p = windowAt(off, len);
    const std::size_t avail
        = std::size_t(std::clamp<std::int64_t>(m_windowOff + m_windowLen - off, 0, std::int64_t(len)));
    std::memcpy(out, p, avail);
    std::memset(out + avail, 0, len - avail);
    return avail;
}

void RecordFile::close()
{
    forgetWindow();
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    m_readOnly = false;
}

RecordFile::Record RecordFile::read(std::int64_t n) const
{
    Record r;
    readRecords(n, 1, r.data());
    return r;
}

void RecordFile::readRecords(std::int64_t n, int count, std::uint8_t* out) const
{
    if (m_fd < 0)
        throw NuvexError(NuvexError::BadFileNameOrNumber, QStringLiteral("Bad file name or number"));
    readThrough(offsetOf(n), out, static_cast<std::size_t>(count) * RecordSize);
}

const std::uint8_t* RecordFile::viewFromFile(std::int64_t n, int count) const
{
    if (m_fd < 0)
        throw NuvexError(NuvexError::BadFileNameOrNumber, QStringLiteral("Bad file name or number"));
    if (count < 0 || count > MaxView)
        throw NuvexError(NuvexError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    return windowAt(offsetOf(n), std::size_t(count) * RecordSize);
}

std::uint8_t RecordFile::readFirstByte(std::int64_t n) const
{
    if (m_fd < 0)
        throw NuvexError(NuvexError::BadFileNameOrNumber, QStringLiteral("Bad file name or number"));
    std::uint8_t b = 0;
    readThrough(offsetOf(n), &b, 1);
    return b;
}

int RecordFile::readFirstByteIfAnyFromFile(std::int64_t n) const
{
    if (m_fd < 0)
        throw NuvexError(NuvexError::BadFileNameOrNumber, QStringLiteral("Bad file name or number"));
    std::uint8_t b = 0;
    return readThrough(offsetOf(n), &b, 1) == 1 ? b : -1;
}

void RecordFile::write(std::int64_t n, const Record& r)
{
    writeRecords(n, 1, r.data());
}

void RecordFile::checkWritable() const
{
    forgetWindow();
    if (m_fd < 0)
        throw NuvexError(NuvexError::BadFileNameOrNumber, QStringLiteral("Bad file name or number"));
    // The descriptor itself would only say "bad file"; the cause is the missing write permission.
    if (m_readOnly)
        throw NuvexError(NuvexError::PermissionDenied, QStringLiteral("Permission denied"));
}

void RecordFile::writeRecords(std::int64_t n, int count, const std::uint8_t* data)
{
    checkWritable();
    if (m_tx) {
        offsetOf(n);
        writeInTransaction(n - 1, count, data);
        return;
    }
    pwriteAll(m_fd, data, static_cast<std::size_t>(count) * RecordSize, offsetOf(n));
}

void RecordFile::writeFirstByte(std::int64_t n, std::uint8_t b)
{
    checkWritable();
    const off_t off = offsetOf(n);
    if (m_tx) {
        // The whole record, as it reads now, with its first byte changed.
        Record r = read(n);
        r[0] = b;
        writeInTransaction(n - 1, 1, r.data());
        return;
    }
    struct stat st { };
    if (::fstat(m_fd, &st) != 0)
        throw NuvexError::fromErrno(errno);
    if (off >= st.st_size) {
        // A record that does not exist yet is created whole (zero-filled).
        Record r {};
        r[0] = b;
        pwriteAll(m_fd, r.data(), RecordSize, off);
        return;
    }
    pwriteAll(m_fd, &b, 1, off);
}

bool RecordFile::identity(struct stat& out) const
{
    return m_fd >= 0 && ::fstat(m_fd, &out) == 0;
}

std::int64_t RecordFile::sizeBytes() const
{
    if (m_fd < 0)
        return 0;
    struct stat st { };
    if (::fstat(m_fd, &st) != 0)
        throw NuvexError::fromErrno(errno);
    std::int64_t size = st.st_size;
    // A held record that runs past the old end makes the file that long.
    if (m_tx && !m_tx->held.empty())
        size = std::max<std::int64_t>(size, (m_tx->held.rbegin()->first + 1) * RecordSize);
    return size;
}

void RecordFile::sync()
{
    if (m_fd >= 0)
        sysio::sync(m_fd);
}

void RecordFile::truncate(std::int64_t records)
{
    if (m_fd < 0)
        throw NuvexError(NuvexError::BadFileNameOrNumber, QStringLiteral("Bad file name or number"));
    forgetWindow();
    // Inside a transaction only what it appended may be cut: undoing is cutting to the old size.
    if (m_tx && m_tx->begun && records * RecordSize < m_tx->id.originalSize)
        throw NuvexError(NuvexError::PathFileAccessError, QStringLiteral("Path/File access error"));
    sysio::truncate(m_fd, static_cast<off_t>(records * RecordSize));
}

void RecordFile::beginTransaction()
{
    if (m_tx) {
        ++m_tx->depth;
        return;
    }
    m_tx = std::make_unique<Journal>();
}

RecordFile::Journal& RecordFile::changing()
{
    Journal& j = *m_tx;
    if (j.failed)
        throw NuvexError(NuvexError::PathFileAccessError, QStringLiteral("Path/File access error"));
    if (!j.begun) {
        j.id = journal::identityOf(m_fd);
        j.path = journalPath(m_path);
        j.begun = true;
    }
    return j;
}

void RecordFile::journalStarted(Journal& j)
{
    if (j.fd >= 0)
        return;
    j.fd = sysio::create(j.path, false, 0600);
    const QByteArray header = journal::headerBytes(j.id);
    sysio::writeAll(j.fd, header.constData(), std::size_t(header.size()));
    sysio::sync(j.fd);
    sysio::syncFolderOf(j.path);
}

void RecordFile::writeInTransaction(std::int64_t first, int count, const std::uint8_t* data)
{
    Journal& j = changing();
    const std::int64_t oldRecords = (j.id.originalSize + RecordSize - 1) / RecordSize;
    std::int64_t i = first;
    const std::int64_t end = first + count;
    for (; i < end && i < oldRecords; ++i)
        std::memcpy(j.held[i].data(), data + (i - first) * RecordSize, RecordSize);
    if (i < end) {
        // Past the old end nothing needs keeping: the journal's old size takes it back.
        journalStarted(j);
        j.appended = true;
        pwriteAll(m_fd, data + (i - first) * RecordSize, std::size_t(end - i) * RecordSize, off_t(i * RecordSize));
    }
}

void RecordFile::overlayHeld(std::uint8_t* buf, std::int64_t off, std::size_t len, std::int64_t& valid) const
{
    const auto& held = m_tx->held;
    if (held.empty() || len == 0)
        return;
    const std::int64_t end = off + std::int64_t(len);
    for (auto it = held.lower_bound(off / RecordSize); it != held.end() && it->first * RecordSize < end; ++it) {
        const std::int64_t from = std::max(off, it->first * RecordSize);
        const std::int64_t to = std::min(end, (it->first + 1) * RecordSize);
        std::memcpy(buf + (from - off), it->second.data() + (from - it->first * RecordSize), std::size_t(to - from));
        valid = std::max(valid, to - off);
    }
}

void RecordFile::commitHeld(Journal& j)
{
    forgetWindow();
    // What the commit record names must be on disk before it: the records appended.
    if (j.appended)
        sysio::sync(m_fd);
    std::vector<journal::Range> ranges;
    for (auto it = j.held.begin(); it != j.held.end();) {
        journal::Range r;
        r.offset = it->first * RecordSize;
        std::int64_t next = it->first;
        for (; it != j.held.end() && it->first == next; ++it, ++next)
            r.after.append(reinterpret_cast<const char*>(it->second.data()), RecordSize);
        r.before = QByteArray(qsizetype(std::min<std::int64_t>(r.after.size(), j.id.originalSize - r.offset)), '\0');
        preadAll(m_fd, reinterpret_cast<std::uint8_t*>(r.before.data()), std::size_t(r.before.size()), off_t(r.offset));
        ranges.push_back(std::move(r));
    }
    const bool fresh = j.fd < 0;
    QByteArray record = fresh ? journal::headerBytes(j.id) : QByteArray();
    record += journal::commitBytes(sizeBytes(), ranges);
    if (fresh)
        j.fd = sysio::create(j.path, false, 0600);
    sysio::writeAll(j.fd, record.constData(), std::size_t(record.size()));
    sysio::sync(j.fd);
    if (fresh)
        sysio::syncFolderOf(j.path);
    j.applied = std::move(ranges);
    for (const journal::Range& r : j.applied)
        sysio::writeAt(m_fd, r.after.constData(), std::size_t(r.after.size()), off_t(r.offset));
    j.held.clear();
    sysio::sync(m_fd);
}

void RecordFile::commitTransaction()
{
    if (!m_tx)
        return;
    if (m_tx->failed) {
        rollbackTransaction();
        throw NuvexError(NuvexError::PathFileAccessError, QStringLiteral("Path/File access error"));
    }
    if (--m_tx->depth > 0)
        return;
    Journal& j = *m_tx;
    if (j.begun && (j.appended || !j.held.empty())) {
        try {
            commitHeld(j);
            sysio::close(std::exchange(j.fd, -1));
            // Left behind by a power cut, the journal finds every record new and is only removed.
            sysio::remove(j.path);
        } catch (...) {
            ++j.depth;
            rollbackTransaction();
            throw;
        }
    }
    m_tx.reset();
}

void RecordFile::rollbackTransaction()
{
    if (!m_tx)
        return;
    Journal& j = *m_tx;
    forgetWindow();
    j.held.clear();
    const bool wrote = j.appended || !j.applied.empty();
    if (!j.failed && j.begun && (wrote || j.fd >= 0)) {
        j.failed = true;
        // The file may be closed between the steps of an operation.
        int fd = m_fd;
        bool own = false;
        try {
            if (wrote) {
                if (fd < 0 || m_readOnly) {
                    fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CLOEXEC);
                    if (fd < 0)
                        throw NuvexError::fromErrno(errno);
                    own = true;
                }
                for (auto it = j.applied.rbegin(); it != j.applied.rend(); ++it)
                    sysio::writeAt(fd, it->before.constData(), std::size_t(it->before.size()), off_t(it->offset));
                sysio::truncate(fd, off_t(j.id.originalSize));
                sysio::sync(fd);
            }
            if (j.fd >= 0)
                ::close(std::exchange(j.fd, -1));
            sysio::remove(j.path);
        } catch (const NuvexError&) {
            // The journal stays: the next writer undoes the rest.
            if (j.fd >= 0)
                ::close(std::exchange(j.fd, -1));
        }
        if (own)
            ::close(fd);
    }
    j.failed = true;
    if (--j.depth <= 0)
        m_tx.reset();
}

void RecordFile::copyPermissionsFrom(const QString& path)
{
    struct stat st { };
    if (m_fd >= 0 && ::stat(QFile::encodeName(path).constData(), &st) == 0)
        ::fchmod(m_fd, st.st_mode & 07777);
}

} // namespace nuvex
