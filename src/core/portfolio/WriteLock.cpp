/*
 * Holds one flock lock per context on the portfolio file being used: shared for readers, exclusive
 * for writers. A depth count lets nested WriteLock and ReadLock scopes on the same file share that
 * lock, and a shared lock is upgraded when exclusive access is asked for. Acquiring opens the
 * resolved path, polls for the lock until a deadline, and checks that the path still names the
 * locked inode; if not, it tries again on the file now there. Once the lock is held, a leftover
 * journal may be recovered and the open portfolio's header cache is refreshed from the file.
 * replaceLockedPortfolio commits an AtomicFile and moves the held lock onto the new file's
 * descriptor, so the lock lasts across the rename.
 */
#include "core/portfolio/WriteLock.h"

#include "core/portfolio/FileFormat.h"
#include "core/portfolio/FileOps.h"
#include "core/portfolio/Journal.h"
#include "core/portfolio/NuvexError.h"
#include "core/portfolio/PortfolioContext.h"
#include "core/portfolio/RecordFile.h"
#include "core/portfolio/SafeIo.h"
#include "core/text/FixedWidth.h"
#include "core/text/Texts.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace nuvex {

namespace {
NuvexError lockedError(const QString& path)
{
    return NuvexError(NuvexError::PermissionDenied,
        tx("The file is being written by another program: %1").arg(path));
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    // Files are the same when device and inode match; the paths do not matter.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The lock is on the file's inode: after a program replaced the file by a new one, the lock on
// the old one no longer counts.
bool stillNamed(int fd, const QByteArray& path)
{
    struct stat a { }, b { };
    return ::fstat(fd, &a) == 0 && ::stat(path.constData(), &b) == 0 && sameFile(a, b);
}

// Takes the lock `how` (LOCK_SH or LOCK_EX) on fd, waiting until the deadline.
bool lockUntil(int fd, int how, QDeadlineTimer deadline)
{
    // Polls every 20 ms. EINTR counts like a busy lock and any other error is thrown. The deadline
    // is only checked after a failed try, so a zero wait still tries once.
    for (;;) {
        if (::flock(fd, how | LOCK_NB) == 0)
            return true;
        const int err = errno;
        if (err != EWOULDBLOCK && err != EINTR)
            throw NuvexError::fromErrno(err);
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
}

int acquire(const QString& path, int how, int waitMs)
{
    const QByteArray native = QFile::encodeName(path);
    QDeadlineTimer deadline(waitMs);
    for (;;) {
        // flock works on a read-only descriptor. O_NONBLOCK keeps the open from blocking if the
        // path names a FIFO.
        const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            throw NuvexError::fromErrno(errno);
        bool locked = false;
        try {
            locked = lockUntil(fd, how, deadline);
        } catch (...) {
            ::close(fd);
            throw;
        }
        // A lock taken on a file that was replaced meanwhile is dropped, and the loop opens the
        // new file under the same deadline.
        if (locked && stillNamed(fd, native))
            return fd;
        ::close(fd);
        if (!locked)
            throw lockedError(path);
    }
}

// A reader that must write (to undo an interrupted change, or because it starts a change itself).
void makeExclusive(PortfolioContext& s)
{
    HeldLock& held = s.writeLock;
    if (held.exclusive)
        return;
    // Turning a shared lock into an exclusive one may let another writer in between: the file is
    // looked at again afterwards.
    if (!lockUntil(held.fd, LOCK_EX, QDeadlineTimer(s.lockWaitMs)))
        throw lockedError(held.path);
    // Marked exclusive before the check, because the lock has been converted even if the check
    // then throws.
    held.exclusive = true;
    if (!stillNamed(held.fd, QFile::encodeName(held.path)))
        throw lockedError(held.path);
}

void undoInterrupted(PortfolioContext& s, InterruptedChange journal)
{
    HeldLock& held = s.writeLock;
    // Leave, or no journal beside the file, means no exclusive lock is needed.
    if (journal == InterruptedChange::Leave || !QFileInfo::exists(journal::journalPath(held.path)))
        return;
    makeExclusive(s);
    const journal::Recovery r = journal::recover(held.path);
    if (r.outcome == journal::Outcome::SetAside)
        s.dialogs->message(held.path + QLatin1Char('\n')
                + tx("A journal of an interrupted change lay beside this file, but it belongs to another "
                     "state of the file (the file was replaced or restored since). It was not applied; "
                     "it is kept as:")
                + QLatin1Char('\n') + r.keptAs,
            Icon::Exclamation);
}

void take(PortfolioContext& s, const QString& path, bool exclusive, InterruptedChange journal)
{
    HeldLock& held = s.writeLock;
    const QString target = resolvedPath(path);
    // Paths are compared after resolution, so a link and the file it names count as the same lock.
    if (held.depth > 0) {
        // Another file while one is locked (conversion of a file that is not the open one).
        if (held.path != target)
            throw lockedError(target);
        if (exclusive && !held.exclusive) {
            makeExclusive(s);
            // The upgrade can let another writer change the file in between, so the cached header
            // is read again.
            refreshOpenPortfolio(s);
        }
        ++held.depth;
        return;
    }
    if (s.beforeLock) {
        // Calling s.beforeLock directly could destroy the function while it runs if it replaces
        // itself; a copy is called instead.
        const auto hook = s.beforeLock; // it may replace itself
        hook();
    }
    // The fields are filled before undoInterrupted, because it and refreshOpenPortfolio read
    // s.writeLock.
    held.fd = acquire(target, exclusive ? LOCK_EX : LOCK_SH, s.lockWaitMs);
    held.path = target;
    held.depth = 1;
    held.exclusive = exclusive;
    try {
        undoInterrupted(s, journal);
        refreshOpenPortfolio(s);
    } catch (...) {
        ::close(std::exchange(held.fd, -1));
        held.depth = 0;
        held.exclusive = false;
        held.path.clear();
        throw;
    }
}

void release(PortfolioContext& s)
{
    HeldLock& held = s.writeLock;
    // Each take must be matched by exactly one release. Only the last release closes the
    // descriptor, and closing it frees the lock.
    if (--held.depth == 0) {
        ::close(std::exchange(held.fd, -1));
        held.exclusive = false;
        held.path.clear();
    }
}
} // namespace

WriteLock::WriteLock(PortfolioContext& s, const QString& path)
    : m_s(s)
{
    // A writer always locks exclusively and always undoes an interrupted change.
    take(s, path, true, InterruptedChange::Undo);
}

WriteLock::~WriteLock()
{
    release(m_s);
}

ReadLock::ReadLock(PortfolioContext& s, const QString& path, InterruptedChange journal)
    : m_s(s)
{
    take(s, path, false, journal);
}

ReadLock::~ReadLock()
{
    release(m_s);
}

void replaceLockedPortfolio(PortfolioContext& s, AtomicFile& work)
{
    const auto adopt = [&] {
        const int fd = work.takeLockedTarget();
        if (fd < 0)
            return;
        HeldLock& held = s.writeLock;
        // If this context holds the lock on that target, the old descriptor (whose inode no longer
        // carries the name) is swapped for the new one, already locked exclusively. Otherwise the
        // new descriptor is closed.
        if (held.depth > 0 && held.path == work.targetPath()) {
            ::close(std::exchange(held.fd, fd));
            held.exclusive = true;
        } else {
            ::close(fd);
        }
    };
    try {
        work.commit();
    } catch (...) {
        // If commit failed before the rename, takeLockedTarget() returns -1 and adopt does
        // nothing.
        adopt(); // the rename may have happened before the failure
        throw;
    }
    adopt();
}

void refreshOpenPortfolio(PortfolioContext& s)
{
    using namespace fileformat;
    auto& p = s.portfolio;
    const HeldLock& held = s.writeLock;
    // Only the open portfolio file that is the locked one is refreshed, and never in the middle of
    // a transaction.
    if (!p.isOpen() || !s.file.isOpen() || s.file.inTransaction() || resolvedPath(p.filePath) != held.path)
        return;
    s.file.forgetReads();
    struct stat locked { }, open { };
    if (::fstat(held.fd, &locked) != 0)
        throw NuvexError::fromErrno(errno);
    // If the open handle is not the locked inode, the file is reopened, and it must match
    // afterwards.
    if (!s.file.identity(open) || !sameFile(open, locked)) {
        // Opened again as every access does, so that a file that cannot be opened is met as always.
        s.file.close();
        reopenPortfolio(s, 'r');
        if (!s.file.identity(open) || !sameFile(open, locked))
            throw lockedError(p.filePath);
    }
    if (!isPortfolioFile(s.file))
        throw NuvexError(NuvexError::PathFileAccessError,
            p.filePath + QLatin1Char(' ') + tx("exists, but is no Nuvex portfolio file !"));
    const std::int32_t lesatz = readLesatz(s.file);
    const QString version = parseFileVersion(s.file.read(3));
    const int segmentSize = segmentSizeOf(version);
    // Only SegmentSize3 files carry an annotation; other files get blanks.
    const QString annotation = segmentSize == SegmentSize3
        ? getText(s.file.read(4).data(), RecordFile::RecordSize) + getText(s.file.read(5).data(), RecordFile::RecordSize)
        : blanks(AnnotationLength);
    // A changed header or file identity makes the cached free-space information stale, so it is
    // forgotten.
    if (lesatz != p.lesatz || version != p.fileVersion || segmentSize != p.segmentSize
        || p.device != std::uint64_t(open.st_dev) || p.inode != std::uint64_t(open.st_ino)) {
        p.forgetFreeSpace();
        p.device = std::uint64_t(open.st_dev);
        p.inode = std::uint64_t(open.st_ino);
    }
    p.lesatz = lesatz;
    p.fileVersion = version;
    p.segmentSize = segmentSize;
    p.fileAnnotation = annotation;
}

} // namespace nuvex
