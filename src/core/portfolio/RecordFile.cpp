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
#include <unordered_set>
#include <utility>

namespace nuvex {

namespace {
// Reads up to len bytes at off; the part past the end of the file is zero-filled. Returns the
// number of bytes the file had there.
std::size_t preadAll(int fd, std::uint8_t* buf, std::size_t len, off_t off)
{
    std::size_t done = 0;
    while (done < len) {
        ssize_t r = ::pread(fd, buf + done, len - done, off + static_cast<off_t>(done));
        if (r < 0) {
            if (errno == EINTR)
                continue;
            throw NuvexError::fromErrno(errno);
        }
        if (r == 0) {
            std::memset(buf + done, 0, len - done);
            break;
        }
        done += static_cast<std::size_t>(r);
    }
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

constexpr char JournalMagic[8] = {'N', 'V', 'X', 'J', 'R', 'N', 'L', '1'};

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
    int fd = -1; // the journal file, created at the first change
    bool started = false; // the journal file exists
    QString path;
    std::int64_t originalSize = -1;
    std::unordered_set<std::int64_t> kept; // record indexes (from 0) whose old bytes are kept
    std::vector<std::pair<std::int64_t, QByteArray>> entries;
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
        m_windowLen = std::int64_t(preadAll(m_fd, m_window.get(), m_windowSize, static_cast<off_t>(off)));
        m_windowOff = off;
    }
    return m_window.get() + (off - m_windowOff);
}

std::size_t RecordFile::readThrough(std::int64_t off, std::uint8_t* out, std::size_t len) const
{
    if (len > MinWindow / 2)
        return preadAll(m_fd, out, len, static_cast<off_t>(off));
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
    journalBefore(offsetOf(n), std::int64_t(count) * RecordSize);
    pwriteAll(m_fd, data, static_cast<std::size_t>(count) * RecordSize, offsetOf(n));
}

void RecordFile::writeFirstByte(std::int64_t n, std::uint8_t b)
{
    checkWritable();
    const off_t off = offsetOf(n);
    struct stat st { };
    if (::fstat(m_fd, &st) != 0)
        throw NuvexError::fromErrno(errno);
    journalBefore(off, 1);
    if (off >= st.st_size) {
        // A record that does not exist yet is created whole (zero-filled).
        Record r {};
        r[0] = b;
        pwriteAll(m_fd, r.data(), RecordSize, off);
        return;
    }
    pwriteAll(m_fd, &b, 1, off);
}

std::int64_t RecordFile::sizeBytes() const
{
    if (m_fd < 0)
        return 0;
    struct stat st { };
    if (::fstat(m_fd, &st) != 0)
        throw NuvexError::fromErrno(errno);
    return st.st_size;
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
    const std::int64_t size = sizeBytes();
    if (records * RecordSize < size)
        journalBefore(records * RecordSize, size - records * RecordSize);
    sysio::truncate(m_fd, static_cast<off_t>(records * RecordSize));
}

QString RecordFile::journalPath(const QString& path)
{
    return resolvedPath(path) + QStringLiteral("-journal");
}

void RecordFile::beginTransaction()
{
    if (m_tx) {
        ++m_tx->depth;
        return;
    }
    m_tx = std::make_unique<Journal>();
}

void RecordFile::journalBefore(std::int64_t offset, std::int64_t len)
{
    if (!m_tx || len <= 0)
        return;
    Journal& j = *m_tx;
    if (j.failed)
        throw NuvexError(NuvexError::PathFileAccessError, QStringLiteral("Path/File access error"));
    if (j.originalSize < 0) {
        j.originalSize = sizeBytes();
        j.path = journalPath(m_path);
    }
    const std::int64_t end = std::min(offset + len, j.originalSize);
    std::int64_t r = offset / RecordSize;
    while (r * RecordSize < end) {
        if (j.kept.count(r)) {
            ++r;
            continue;
        }
        // A run of records whose old bytes are not kept yet: one entry.
        std::int64_t last = r;
        while ((last + 1) * RecordSize < end && !j.kept.count(last + 1))
            ++last;
        const std::int64_t from = r * RecordSize;
        const std::int64_t to = std::min((last + 1) * RecordSize, j.originalSize);
        QByteArray old(to - from, '\0');
        preadAll(m_fd, reinterpret_cast<std::uint8_t*>(old.data()), std::size_t(old.size()), off_t(from));
        QByteArray entry;
        if (j.fd < 0) {
            j.fd = ::open(QFile::encodeName(j.path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            if (j.fd < 0)
                throw NuvexError::fromErrno(errno);
            j.started = true;
            entry.append(JournalMagic, sizeof JournalMagic);
            entry.append(reinterpret_cast<const char*>(&j.originalSize), 8);
        }
        const std::int64_t at = from;
        const std::int32_t n = std::int32_t(old.size());
        entry.append(reinterpret_cast<const char*>(&at), 8);
        entry.append(reinterpret_cast<const char*>(&n), 4);
        entry.append(old);
        sysio::writeAll(j.fd, entry.constData(), std::size_t(entry.size()));
        for (std::int64_t k = r; k <= last; ++k)
            j.kept.insert(k);
        j.entries.emplace_back(from, std::move(old));
        r = last + 1;
    }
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
    if (m_tx->started) {
        try {
            forgetWindow();
            sync();
            sysio::close(std::exchange(m_tx->fd, -1));
            sysio::remove(m_tx->path);
        } catch (...) {
            ++m_tx->depth;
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
    if (!j.failed && j.started) {
        j.failed = true;
        forgetWindow();
        // The file may be closed between the steps of an operation.
        int fd = m_fd;
        bool own = false;
        try {
            if (fd < 0 || m_readOnly) {
                fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CLOEXEC);
                if (fd < 0)
                    throw NuvexError::fromErrno(errno);
                own = true;
            }
            for (auto it = j.entries.rbegin(); it != j.entries.rend(); ++it)
                sysio::writeAt(fd, it->second.constData(), std::size_t(it->second.size()), off_t(it->first));
            sysio::truncate(fd, off_t(j.originalSize));
            sysio::sync(fd);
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

bool RecordFile::recoverJournal(const QString& path)
{
    const QString jp = journalPath(path);
    const QByteArray nativeJournal = QFile::encodeName(jp);
    const int jfd = ::open(nativeJournal.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (jfd < 0)
        return false;
    QByteArray all;
    char buf[65536];
    for (ssize_t n; (n = ::read(jfd, buf, sizeof buf)) > 0;)
        all.append(buf, n);
    ::close(jfd);
    if (all.size() < 16 || std::memcmp(all.constData(), JournalMagic, sizeof JournalMagic) != 0) {
        // Cut short before its first entry: nothing was changed yet.
        sysio::remove(jp);
        return false;
    }
    std::int64_t originalSize = 0;
    std::memcpy(&originalSize, all.constData() + 8, 8);
    std::vector<std::pair<std::int64_t, QByteArray>> entries;
    for (qsizetype p = 16; p + 12 <= all.size();) {
        std::int64_t at = 0;
        std::int32_t n = 0;
        std::memcpy(&at, all.constData() + p, 8);
        std::memcpy(&n, all.constData() + p + 8, 4);
        if (n < 0 || at < 0 || p + 12 + n > all.size())
            break; // the entry being written when the program stopped; its change never happened
        entries.emplace_back(at, all.mid(p + 12, n));
        p += 12 + n;
    }
    const int fd = ::open(QFile::encodeName(resolvedPath(path)).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        throw NuvexError::fromErrno(errno);
    try {
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            sysio::writeAt(fd, it->second.constData(), std::size_t(it->second.size()), off_t(it->first));
        sysio::truncate(fd, off_t(originalSize));
        sysio::sync(fd);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    sysio::remove(jp);
    return true;
}

void RecordFile::copyPermissionsFrom(const QString& path)
{
    struct stat st { };
    if (m_fd >= 0 && ::stat(QFile::encodeName(path).constData(), &st) == 0)
        ::fchmod(m_fd, st.st_mode & 07777);
}

} // namespace nuvex
