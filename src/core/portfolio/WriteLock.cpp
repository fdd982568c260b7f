#include "core/portfolio/WriteLock.h"

#include "core/portfolio/PortfolioContext.h"
#include "core/portfolio/NuvexError.h"
#include "core/portfolio/RecordFile.h"
#include "core/portfolio/SafeIo.h"
#include "core/text/Texts.h"

#include <QDeadlineTimer>
#include <QFile>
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

// The lock is on the file's inode: after a program replaced the file by a new one, the lock on
// the old one no longer counts.
bool stillNamed(int fd, const QByteArray& path)
{
    struct stat a { }, b { };
    return ::fstat(fd, &a) == 0 && ::stat(path.constData(), &b) == 0 && a.st_dev == b.st_dev
        && a.st_ino == b.st_ino;
}

int acquire(const QString& path, int waitMs)
{
    const QByteArray native = QFile::encodeName(path);
    QDeadlineTimer deadline(waitMs);
    for (;;) {
        const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            throw NuvexError::fromErrno(errno);
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (stillNamed(fd, native))
                return fd;
            ::close(fd);
            continue;
        }
        const int err = errno;
        ::close(fd);
        if (err != EWOULDBLOCK && err != EINTR)
            throw NuvexError::fromErrno(err);
        if (deadline.hasExpired())
            throw lockedError(path);
        QThread::msleep(20);
    }
}
} // namespace

WriteLock::WriteLock(PortfolioContext& s, const QString& path)
    : m_s(s)
{
    HeldLock& held = s.writeLock;
    const QString target = resolvedPath(path);
    if (held.depth > 0) {
        // Another file while one is locked (conversion of a file that is not the open one).
        if (held.path != target)
            throw lockedError(target);
        ++held.depth;
        return;
    }
    held.fd = acquire(target, s.lockWaitMs);
    held.path = target;
    held.depth = 1;
    try {
        RecordFile::recoverJournal(target);
    } catch (...) {
        ::close(std::exchange(held.fd, -1));
        held.depth = 0;
        throw;
    }
}

WriteLock::~WriteLock()
{
    HeldLock& held = m_s.writeLock;
    if (--held.depth == 0) {
        ::close(held.fd);
        held.fd = -1;
        held.path.clear();
    }
}

} // namespace nuvex
