#include "core/portfolio/SafeIo.h"

#include "core/portfolio/NuvexError.h"
#include "core/text/Texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace nuvex {

namespace iofault {
namespace {
Plan g_plan;
bool g_armed = false;
std::int64_t g_count = 0;
CheckFunction g_forward = nullptr;
} // namespace

void arm(const Plan& plan)
{
    g_plan = plan;
    g_armed = true;
    g_count = 0;
}

void disarm()
{
    g_armed = false;
    g_count = 0;
}

std::int64_t operations()
{
    return g_count;
}

void forwardTo(CheckFunction check)
{
    g_forward = check == &iofault::check ? nullptr : check;
}

int check(Op op)
{
    if (g_forward)
        return g_forward(op);
    if (!g_armed)
        return 0;
    ++g_count;
    if (g_count == g_plan.stopAt)
        ::_exit(StopExitCode);
    return g_count == g_plan.failAt ? g_plan.error : 0;
}
} // namespace iofault

namespace sysio {
namespace {
void injected(iofault::Op op)
{
    if (const int err = iofault::check(op))
        throw NuvexError::fromErrno(err);
}

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}
} // namespace

void writeAt(int fd, const void* data, std::size_t len, off_t offset)
{
    injected(iofault::Op::Write);
    const auto* p = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < len) {
        const ssize_t r = ::pwrite(fd, p + done, len - done, offset + off_t(done));
        if (r < 0) {
            if (errno == EINTR)
                continue;
            throw NuvexError::fromErrno(errno);
        }
        done += std::size_t(r);
    }
}

void writeAll(int fd, const void* data, std::size_t len)
{
    injected(iofault::Op::Write);
    const auto* p = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < len) {
        const ssize_t r = ::write(fd, p + done, len - done);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            throw NuvexError::fromErrno(errno);
        }
        done += std::size_t(r);
    }
}

void sync(int fd)
{
    injected(iofault::Op::Sync);
    // EINVAL: a file system that cannot sync (a pipe, some special files); nothing to wait for.
    if (::fsync(fd) != 0 && errno != EINVAL)
        throw NuvexError::fromErrno(errno);
}

void close(int fd)
{
    if (const int err = iofault::check(iofault::Op::Close)) {
        ::close(fd);
        throw NuvexError::fromErrno(err);
    }
    // Some file systems report a failed delayed write only here.
    if (::close(fd) != 0 && errno != EINTR)
        throw NuvexError::fromErrno(errno);
}

void rename(const QString& from, const QString& to)
{
    injected(iofault::Op::Rename);
    if (::rename(native(from).constData(), native(to).constData()) != 0)
        throw NuvexError::fromErrno(errno);
}

void link(const QString& from, const QString& to)
{
    injected(iofault::Op::Rename);
    if (::link(native(from).constData(), native(to).constData()) != 0) {
        if (errno == EEXIST)
            throw NuvexError(NuvexError::FileAlreadyExists, QStringLiteral("File already exists"));
        throw NuvexError::fromErrno(errno);
    }
}

void truncate(int fd, off_t size)
{
    injected(iofault::Op::Truncate);
    if (::ftruncate(fd, size) != 0)
        throw NuvexError::fromErrno(errno);
}

void remove(const QString& path)
{
    injected(iofault::Op::Remove);
    if (::unlink(native(path).constData()) != 0 && errno != ENOENT)
        throw NuvexError::fromErrno(errno);
}

void syncFolderOf(const QString& file)
{
    const int fd
        = ::open(native(QFileInfo(file).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder we may write but not read cannot be synced by us; nothing to wait for.
    if (fd < 0 && (errno == EACCES || errno == EPERM))
        return;
    if (fd < 0)
        throw NuvexError::fromErrno(errno);
    try {
        sync(fd);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
}
} // namespace sysio

namespace {
NuvexError notRegular()
{
    return NuvexError(NuvexError::PathFileAccessError, QStringLiteral("Path/File access error"));
}

// The target holds the new file already: a failure from here on says so.
void durable(const QString& target)
{
    try {
        sysio::syncFolderOf(target);
    } catch (const NuvexError& e) {
        throw NotDurableError(e);
    }
}

} // namespace

QString resolvedPath(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return info.absoluteFilePath();
    const QString canonical = info.canonicalFilePath();
    // A link to a file not there yet: the file it names.
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

int openRegularForReading(const QString& path)
{
    // Without O_NONBLOCK opening a FIFO would wait for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw NuvexError::fromErrno(errno);
    struct stat st { };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw notRegular();
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

QByteArray readRegularFile(const QString& path, qint64 maxBytes)
{
    const int fd = openRegularForReading(path);
    struct stat st { };
    const qint64 size = ::fstat(fd, &st) == 0 ? qint64(st.st_size) : 0;
    // Read straight into a buffer of the file's size (one byte more shows the end without another
    // round); a file that grows meanwhile is still read whole.
    QByteArray all(std::clamp<qint64>(size + 1, 1, maxBytes + 1), Qt::Uninitialized);
    qint64 used = 0;
    for (;;) {
        if (used == all.size()) {
            if (used > maxBytes) {
                ::close(fd);
                throw NuvexError(NuvexError::OutOfMemory, QStringLiteral("Out of memory"));
            }
            all.resize(std::min<qint64>(used + std::max<qint64>(used, 65536), maxBytes + 1));
        }
        const ssize_t n = ::read(fd, all.data() + used, std::size_t(all.size() - used));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            ::close(fd);
            throw NuvexError::fromErrno(err);
        }
        if (n == 0)
            break;
        used += n;
    }
    ::close(fd);
    if (used > maxBytes)
        throw NuvexError(NuvexError::OutOfMemory, QStringLiteral("Out of memory"));
    all.truncate(used);
    return all;
}

AtomicFile::AtomicFile(const QString& target, const QString& rightsFrom)
    : m_target(resolvedPath(target))
    , m_rightsFrom(rightsFrom)
{
    const QByteArray nativeTarget = QFile::encodeName(m_target);
    struct stat st { };
    if (::stat(nativeTarget.constData(), &st) == 0) {
        // Replacing by rename needs only the folder's rights: the file's own are checked here.
        if (!S_ISREG(st.st_mode))
            throw notRegular();
        if (::access(nativeTarget.constData(), W_OK) != 0)
            throw NuvexError::fromErrno(errno);
    }
    const QFileInfo info(m_target);
    QByteArray work = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName()) + ".XXXXXX";
    m_fd = ::mkstemp(work.data());
    if (m_fd < 0 && errno == ENOENT)
        throw NuvexError(NuvexError::PathNotFound, QStringLiteral("Path not found")); // no such folder
    if (m_fd < 0)
        throw NuvexError::fromErrno(errno);
    ::fcntl(m_fd, F_SETFD, FD_CLOEXEC);
    m_work = QFile::decodeName(work);
}

AtomicFile::~AtomicFile()
{
    if (!m_done)
        discard();
}

void AtomicFile::write(const char* data, std::size_t len)
{
    sysio::writeAll(m_fd, data, len);
}

void AtomicFile::writeAt(std::int64_t offset, const void* data, std::size_t len)
{
    sysio::writeAt(m_fd, data, len, off_t(offset));
}

void AtomicFile::finishWriting()
{
    const QByteArray nativeTarget = QFile::encodeName(m_target);
    mode_t mode;
    struct stat st { };
    if (::stat(nativeTarget.constData(), &st) == 0
        || (!m_rightsFrom.isEmpty() && ::stat(QFile::encodeName(m_rightsFrom).constData(), &st) == 0)) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (m_fd < 0)
        m_fd = ::open(QFile::encodeName(m_work).constData(), O_RDWR | O_CLOEXEC);
    if (m_fd < 0)
        throw NuvexError::fromErrno(errno);
    ::fchmod(m_fd, mode);
    sysio::sync(m_fd);
    const int fd = std::exchange(m_fd, -1);
    sysio::close(fd);
}

void AtomicFile::commit()
{
    try {
        finishWriting();
        sysio::rename(m_work, m_target);
    } catch (...) {
        discard();
        throw;
    }
    m_done = true;
    durable(m_target);
}

void AtomicFile::commitNew()
{
    try {
        finishWriting();
        sysio::link(m_work, m_target);
    } catch (...) {
        discard();
        throw;
    }
    // The target is complete under its name; the work name goes.
    discard();
    durable(m_target);
}

void AtomicFile::discard()
{
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
    if (!m_work.isEmpty())
        ::unlink(QFile::encodeName(m_work).constData());
    m_done = true;
}

namespace {
void copyInto(int in, const QString& from, const QString& to)
{
    AtomicFile out(to, from);
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw NuvexError::fromErrno(errno);
        }
        if (n == 0)
            break;
        out.write(buf, std::size_t(n));
    }
    out.commit();
}
} // namespace

void copyFileAtomically(const QString& from, const QString& to)
{
    const int in = openRegularForReading(from);
    try {
        copyInto(in, from, to);
    } catch (const NotDurableError& e) {
        ::close(in);
        // A copy that may not last is a failure like any other: the operation it backs up stops.
        throw NuvexError(e);
    } catch (...) {
        ::close(in);
        throw;
    }
    ::close(in);
}

QString fileOutcomeText(const NuvexError& e)
{
    if (dynamic_cast<const NotDurableError*>(&e))
        return tx("The new file is in place, but it may not have reached the disk.");
    return tx("The portfolio file was not changed.");
}

} // namespace nuvex

namespace nuvex {

bool sameFileContent(const QString& a, const QString& b)
{
    // Only regular files: a FIFO named like a backup must not block.
    QFile x, y;
    for (auto [file, path] : {std::pair {&x, &a}, std::pair {&y, &b}}) {
        int fd = -1;
        try {
            fd = openRegularForReading(*path);
        } catch (const NuvexError&) {
            return false;
        }
        if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return false;
        }
    }
    if (x.size() != y.size())
        return false;
    constexpr qint64 Chunk = 1 << 20;
    while (!x.atEnd()) {
        const QByteArray p = x.read(Chunk);
        if (p.isEmpty() || p != y.read(Chunk))
            return false;
    }
    return true;
}

} // namespace nuvex
