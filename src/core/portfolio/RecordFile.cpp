#include "core/portfolio/RecordFile.h"

#include "core/portfolio/NuvexError.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

constexpr std::size_t Window = 64 * 1024;

void pwriteAll(int fd, const std::uint8_t* buf, std::size_t len, off_t off)
{
    std::size_t done = 0;
    while (done < len) {
        ssize_t r = ::pwrite(fd, buf + done, len - done, off + static_cast<off_t>(done));
        if (r < 0) {
            if (errno == EINTR)
                continue;
            throw NuvexError::fromErrno(errno);
        }
        done += static_cast<std::size_t>(r);
    }
}

off_t offsetOf(std::int64_t n)
{
    if (n < 1)
        throw NuvexError(NuvexError::BadFileNameOrNumber, QStringLiteral("Bad record number"));
    return static_cast<off_t>((n - 1) * RecordFile::RecordSize);
}
} // namespace

RecordFile::~RecordFile()
{
    close();
}

RecordFile::RecordFile(RecordFile&& other) noexcept
    : m_fd(other.m_fd)
    , m_readOnly(other.m_readOnly)
    , m_path(std::move(other.m_path))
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
    int fd = ::open(native.constData(), flags, 0666);
    bool readOnly = mode == Mode::ReadOnly;
    if (fd < 0 && mode == Mode::ReadWrite && (errno == EACCES || errno == EROFS)) {
        fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC); // reading still works; writes will report
        readOnly = true;
    }
    if (fd < 0 && mode == Mode::Create && errno == ENOENT)
        throw NuvexError(NuvexError::PathNotFound, QStringLiteral("Path not found")); // no such folder
    if (fd < 0)
        throw NuvexError::fromErrno(errno);
    m_fd = fd;
    m_readOnly = readOnly;
    forgetWindow();
    m_path = path;
}

std::size_t RecordFile::readThrough(std::int64_t off, std::uint8_t* out, std::size_t len) const
{
    if (len > Window / 2)
        return preadAll(m_fd, out, len, static_cast<off_t>(off));
    const bool hit = m_windowLen >= 0 && off >= m_windowOff
        && (off + std::int64_t(len) <= m_windowOff + m_windowLen || m_windowLen < std::int64_t(Window));
    if (!hit) {
        m_window.resize(Window);
        m_windowLen = -1;
        m_windowLen = std::int64_t(preadAll(m_fd, m_window.data(), Window, static_cast<off_t>(off)));
        m_windowOff = off;
    }
    const std::int64_t start = off - m_windowOff;
    const std::size_t avail
        = std::size_t(std::clamp<std::int64_t>(m_windowLen - start, 0, std::int64_t(len)));
    std::memcpy(out, m_window.data() + start, avail);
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

std::uint8_t RecordFile::readFirstByte(std::int64_t n) const
{
    if (m_fd < 0)
        throw NuvexError(NuvexError::BadFileNameOrNumber, QStringLiteral("Bad file name or number"));
    std::uint8_t b = 0;
    readThrough(offsetOf(n), &b, 1);
    return b;
}

int RecordFile::readFirstByteIfAny(std::int64_t n) const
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
    pwriteAll(m_fd, data, static_cast<std::size_t>(count) * RecordSize, offsetOf(n));
}

void RecordFile::writeFirstByte(std::int64_t n, std::uint8_t b)
{
    checkWritable();
    const off_t off = offsetOf(n);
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
    if (m_fd >= 0 && ::fsync(m_fd) != 0 && errno != EINVAL)
        throw NuvexError::fromErrno(errno);
}

void RecordFile::truncate(std::int64_t records)
{
    if (m_fd < 0)
        throw NuvexError(NuvexError::BadFileNameOrNumber, QStringLiteral("Bad file name or number"));
    forgetWindow();
    if (::ftruncate(m_fd, static_cast<off_t>(records * RecordSize)) != 0)
        throw NuvexError::fromErrno(errno);
}

void RecordFile::copyPermissionsFrom(const QString& path)
{
    struct stat st { };
    if (m_fd >= 0 && ::stat(QFile::encodeName(path).constData(), &st) == 0)
        ::fchmod(m_fd, st.st_mode & 07777);
}

} // namespace nuvex
