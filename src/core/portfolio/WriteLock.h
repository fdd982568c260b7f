#pragma once

#include <QString>

namespace nuvex {

struct PortfolioContext;
class AtomicFile;

// Which portfolio this program holds a lock on, how deep, and whether it may write.
struct HeldLock {
    int fd = -1;
    int depth = 0;
    bool exclusive = false;
    QString path; // the file the lock is on, links resolved
};

// Programs share a portfolio through a lock on the file (flock): one writer at a time, and no reader
// while a writer is at work, so that nobody sees half a change. Locks nested in one program share
// the outermost one; a reader that starts to write turns its lock into a writer's. A lock that
// another program holds is waited for up to PortfolioContext::lockWaitMs, then refused with an error
// that names the file.
//
// Taking the outermost lock first undoes a change that a crash cut short (journal::recover), and
// then brings the open portfolio up to date with the file: when another program replaced the file
// (shortened, upgraded, converted, repaired it) it is opened anew, and the header (last segment
// head, version, segment size, annotation) is read again. Whatever a caller decides after taking
// the lock, it decides on the file as it is.
class WriteLock {
public:
    WriteLock(PortfolioContext& s, const QString& path);
    ~WriteLock();
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

private:
    PortfolioContext& m_s;
};

// What a reader does with the journal of an interrupted change: undo it (as a writer would, so the
// reader sees a whole state), or leave it for a caller that only reports it.
enum class InterruptedChange { Undo, Leave };

class ReadLock {
public:
    ReadLock(PortfolioContext& s, const QString& path, InterruptedChange journal = InterruptedChange::Undo);
    ~ReadLock();
    ReadLock(const ReadLock&) = delete;
    ReadLock& operator=(const ReadLock&) = delete;

private:
    PortfolioContext& m_s;
};

// Puts a complete work file in the place of the locked portfolio; the lock goes with it to the new
// file, so that no other program can slip in between.
void replaceLockedPortfolio(PortfolioContext& s, AtomicFile& work);

// Brings the open portfolio up to date with the locked file (see above). Called by the locks.
void refreshOpenPortfolio(PortfolioContext& s);

} // namespace nuvex
