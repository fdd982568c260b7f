/*
 * Routes the core's file-changing system calls through a process-wide fault injector and, once a
 * change succeeds, usually reports it to an optional recorder. Higher-level writes are built on
 * these wrappers. AtomicFile resolves the target, clears stale work files and creates a hidden,
 * locked work file beside it. Data is written there, the file is given the right access rights and
 * synced, then renamed or hard-linked into place, and the folder is synced last. A failure after
 * the new name exists is rethrown as NotDurableError. The reading helpers refuse anything but
 * regular files, so a FIFO or device can neither block nor stream without end.
 */
#include "core/portfolio/SafeIo.h"

#include "core/portfolio/NuvexError.h"
#include "core/text/Texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QDateTime>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace nuvex {

namespace iofault {
namespace {
Plan g_plan;
bool g_armed = false;
// Counts checked operations only while armed; arm() and disarm() both reset it to zero.
std::int64_t g_count = 0;
Recorder g_recorder;
// When set, check() hands every decision to this function, so counting and failing happen in the
// other copy.
CheckFunction g_forward = nullptr;
} // namespace

void forwardTo(CheckFunction check)
{
    // Forwarding to this copy's own check would make check() call itself endlessly, so that case
    // is stored as no forwarding.
    g_forward = check == &iofault::check ? nullptr : check;
}

void record(Recorder recorder)
{
    g_recorder = std::move(recorder);
}

bool recording()
{
    return bool(g_recorder);
}

void recorded(const Event& e)
{
    if (g_recorder)
        g_recorder(e);
}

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

int check(Op op)
{
    // A forwarded check applies even when this copy is not armed.
    if (g_forward)
        return g_forward(op);
    if (!g_armed)
        return 0;
    ++g_count;
    // stopAt is tested before failAt, so if both name the same k the process exits. With the
    // default -1 neither ever matches, because the count starts at 1. Example: failAt=3 makes the
    // third checked operation return `error`, and all other operations return 0.
    if (g_count == g_plan.stopAt)
        ::_exit(StopExitCode);
    return g_count == g_plan.failAt ? g_plan.error : 0;
}
} // namespace iofault

namespace sysio {
namespace {
void injected(iofault::Op op)
{
    // Throws before the real call, so an injected failure leaves the file untouched.
    if (const int err = iofault::check(op))
        throw NuvexError::fromErrno(err);
}

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}
} // namespace

// Uses pwrite, so the descriptor's own file position stays where it was. A short write resumes at
// offset+done until all len bytes are written.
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
    // Recorded only after the whole buffer is written, so a replay never sees half a write. The
    // event carries its own copy of the bytes.
    if (iofault::recording())
        iofault::recorded({iofault::Op::Write, fd, {}, {}, offset, QByteArray(p, qsizetype(len))});
}

void writeAll(int fd, const void* data, std::size_t len)
{
    injected(iofault::Op::Write);
    // write() advances the file position, so the start is read beforehand, and only when
    // recording, because only the event needs it.
    const off_t start = iofault::recording() ? ::lseek(fd, 0, SEEK_CUR) : 0;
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
    if (iofault::recording())
        iofault::recorded({iofault::Op::Write, fd, {}, {}, start, QByteArray(p, qsizetype(len))});
}

void sync(int fd)
{
    injected(iofault::Op::Sync);
    // EINVAL: a file system that cannot sync (a pipe, some special files); nothing to wait for.
    if (::fsync(fd) != 0 && errno != EINVAL)
        throw NuvexError::fromErrno(errno);
    // A sync that ended with EINVAL is still recorded, since nothing was left to wait for.
    iofault::recorded({iofault::Op::Sync, fd});
}

void close(int fd)
{
    // Even an injected failure closes the real descriptor, so no descriptor outlives the call.
    // Close is never recorded as an event.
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
    iofault::recorded({iofault::Op::Rename, -1, from, to});
}

void link(const QString& from, const QString& to)
{
    // Fault injection counts a link as Op::Rename, while the recorder reports it as Op::Link.
    injected(iofault::Op::Rename);
    if (::link(native(from).constData(), native(to).constData()) != 0) {
        if (errno == EEXIST)
            throw NuvexError(NuvexError::FileAlreadyExists, QStringLiteral("File already exists"));
        throw NuvexError::fromErrno(errno);
    }
    iofault::recorded({iofault::Op::Link, -1, from, to});
}

void truncate(int fd, off_t size)
{
    injected(iofault::Op::Truncate);
    if (::ftruncate(fd, size) != 0)
        throw NuvexError::fromErrno(errno);
    iofault::recorded({iofault::Op::Truncate, fd, {}, {}, size});
}

void remove(const QString& path)
{
    injected(iofault::Op::Remove);
    // A missing file returns without an event, because nothing changed.
    if (::unlink(native(path).constData()) != 0) {
        if (errno != ENOENT)
            throw NuvexError::fromErrno(errno);
        return;
    }
    iofault::recorded({iofault::Op::Remove, -1, path});
}

// No fault check and no event here: a read changes nothing. A zero-byte read means the end of the
// file and ends the loop, so the count can be short.
std::size_t readAt(int fd, void* out, std::size_t len, std::int64_t offset)
{
    auto* p = static_cast<char*>(out);
    std::size_t done = 0;
    while (done < len) {
        const ssize_t n = ::pread(fd, p + done, len - done, off_t(offset + std::int64_t(done)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw NuvexError::fromErrno(errno);
        if (n == 0)
            break;
        done += std::size_t(n);
    }
    return done;
}

int create(const QString& path, bool exclusive, mode_t mode)
{
    injected(iofault::Op::Create);
    // With `exclusive`, O_EXCL makes an existing file fail with EEXIST; otherwise O_TRUNC empties
    // it. The umask still filters `mode`.
    const int flags = O_RDWR | O_CREAT | O_CLOEXEC | (exclusive ? O_EXCL : O_TRUNC);
    const int fd = ::open(native(path).constData(), flags, mode);
    if (fd < 0) {
        if (errno == EEXIST)
            throw NuvexError(NuvexError::FileAlreadyExists, QStringLiteral("File already exists"));
        if (errno == ENOENT)
            throw NuvexError(NuvexError::PathNotFound, QStringLiteral("Path not found")); // no such folder
        throw NuvexError::fromErrno(errno);
    }
    iofault::recorded({iofault::Op::Create, fd, path});
    return fd;
}

int createUnique(QByteArray& pattern)
{
    injected(iofault::Op::Create);
    // mkostemp overwrites the trailing XXXXXX inside `pattern`, which is why the pattern is taken
    // by reference: the caller reads the chosen name back from it. The file starts with owner-only
    // rights.
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            throw NuvexError(NuvexError::PathNotFound, QStringLiteral("Path not found")); // no such folder
        throw NuvexError::fromErrno(errno);
    }
    iofault::recorded({iofault::Op::Create, fd, QFile::decodeName(pattern)});
    return fd;
}

void syncFolderOf(const QString& file)
{
    injected(iofault::Op::SyncFolder);
    const QString folder = QFileInfo(file).absolutePath();
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder we may write but not read cannot be synced by us; nothing to wait for.
    if (fd < 0 && (errno == EACCES || errno == EPERM))
        return;
    if (fd < 0)
        throw NuvexError::fromErrno(errno);
    const int r = ::fsync(fd);
    // errno is saved before close(), which may overwrite it.
    const int err = errno;
    ::close(fd);
    // EINVAL: a file system that cannot sync folders; its names are as durable as they get.
    if (r != 0 && err != EINVAL)
        throw NuvexError::fromErrno(err);
    iofault::recorded({iofault::Op::SyncFolder, -1, folder});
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

// The hidden work-file names of a target: "." + its name + "." + six characters.
QString workPattern(const QFileInfo& target)
{
    // Example: target /d/a.pf gives /d/.a.pf.XXXXXX. removeLeftovers matches the prefix ".a.pf."
    // plus exactly six characters.
    return target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX");
}
} // namespace

// A path that is not a link comes back absolute even if it does not exist. For a dangling link,
// canonicalFilePath() is empty, so the link's stated target is used instead.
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
    // If fstat fails the size counts as 0, and the buffer then starts at one byte and grows.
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
            // Grows by doubling, at least 64 KiB at a time, but never beyond maxBytes+1. A full
            // buffer of that size means the file is too large.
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
    // The loop can also end with exactly maxBytes+1 bytes read, which is refused here.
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
    // stat follows links. An absent target skips these checks; a folder without write rights then
    // fails in createUnique.
    if (::stat(nativeTarget.constData(), &st) == 0) {
        // Replacing by rename needs only the folder's rights: the file's own are checked here.
        if (!S_ISREG(st.st_mode))
            throw notRegular();
        if (::access(nativeTarget.constData(), W_OK) != 0)
            throw NuvexError::fromErrno(errno);
    }
    // Runs before the new work file exists, so it cannot remove that file.
    removeLeftovers(m_target);
    QByteArray work = QFile::encodeName(workPattern(QFileInfo(m_target)));
    m_fd = sysio::createUnique(work);
    m_work = QFile::decodeName(work);
    // Held until the work file is gone or has become the target: a file of this name without a
    // lock is a crash's leftover.
    ::flock(m_fd, LOCK_EX | LOCK_NB);
}

// A descriptor from commit() that takeLockedTarget() never claimed is closed here, and its lock
// goes with it.
AtomicFile::~AtomicFile()
{
    if (!m_done)
        discard();
    if (m_targetFd >= 0)
        ::close(m_targetFd);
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
    // Rights come from the existing target first, then from m_rightsFrom, and otherwise from a new
    // file's default. 07777 keeps the permission bits together with setuid, setgid and sticky.
    if (::stat(nativeTarget.constData(), &st) == 0
        || (!m_rightsFrom.isEmpty() && ::stat(QFile::encodeName(m_rightsFrom).constData(), &st) == 0)) {
        mode = st.st_mode & 07777;
    } else {
        // The umask can only be read by setting it, so it is put straight back. This briefly
        // changes it for the whole process.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(m_fd, mode);
    // The data reaches the disk before any name points to it, so a crash can never expose a
    // half-written target.
    sysio::sync(m_fd);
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
    // Set before the folder sync, so that after a NotDurableError neither discard() nor the
    // destructor unlinks anything, and m_targetFd stays available.
    m_done = true;
    // The descriptor (and its lock) now belongs to the target; everything reached the disk already.
    m_targetFd = std::exchange(m_fd, -1);
    durable(m_target);
}

int AtomicFile::takeLockedTarget()
{
    return std::exchange(m_targetFd, -1);
}

// If the target exists, link fails with FileAlreadyExists and the catch removes the work file.
// After a successful link, discard() drops the work name and closes the descriptor, which releases
// the lock. One folder sync then covers both the new name and the removed one.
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

// Safe to call twice: m_done guards the unlink and m_fd becomes -1. The raw unlink bypasses fault
// injection, so cleanup itself never fails by injection.
void AtomicFile::discard()
{
    if (!m_work.isEmpty() && !m_done) {
        if (::unlink(QFile::encodeName(m_work).constData()) == 0)
            iofault::recorded({iofault::Op::Remove, -1, m_work});
    }
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
    m_done = true;
}

// minAgeSeconds 0 makes age no obstacle, except for files touched within the current second.
int AtomicFile::removeLeftovers(const QString& target, int minAgeSeconds)
{
    const QFileInfo info(resolvedPath(target));
    const QString prefix = QStringLiteral(".") + info.fileName() + QLatin1Char('.');
    QDir folder(info.absolutePath());
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    const std::int64_t oldest = QDateTime::currentSecsSinceEpoch() - minAgeSeconds;
    int removed = 0;
    for (const QString& name : names) {
        if (name.size() != prefix.size() + 6 || !name.startsWith(prefix))
            continue;
        const QByteArray path = QFile::encodeName(folder.filePath(name));
        // O_NOFOLLOW makes a symbolic link with such a name fail to open, so it is skipped.
        // O_NONBLOCK keeps a FIFO from blocking.
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat held { }, named { };
        // A live maker holds the lock; a file this young may still be between its creation and its lock.
        const bool left = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode)
            && held.st_mtim.tv_sec < oldest
            && ::lstat(path.constData(), &named) == 0 && named.st_ino == held.st_ino && named.st_dev == held.st_dev;
        if (left && ::unlink(path.constData()) == 0) {
            iofault::recorded({iofault::Op::Remove, -1, QFile::decodeName(path)});
            ++removed;
        }
        ::close(fd);
    }
    return removed;
}

namespace {
void copyInto(int in, const QString& from, const QString& to)
{
    // Passing `from` as rightsFrom only matters when `to` does not exist yet; an existing target
    // keeps its own rights.
    AtomicFile out(to, from);
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // Leaving by an exception leaves `out` uncommitted, so its destructor removes the work
            // file.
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
    // Chooses the text by the error's dynamic type.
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
        // From here on the QFile owns the descriptor and closes it. If an early return happens on
        // the second file, the first is closed by its QFile's destructor.
        if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return false;
        }
    }
    // Sizes are compared first. Two empty files are equal without any read.
    if (x.size() != y.size())
        return false;
    constexpr qint64 Chunk = 1 << 20;
    while (!x.atEnd()) {
        const QByteArray p = x.read(Chunk);
        // An empty read before the end, such as after a read error, counts as a difference.
        if (p.isEmpty() || p != y.read(Chunk))
            return false;
    }
    return true;
}

} // namespace nuvex
