#pragma once

#include <QString>

namespace nuvex {

struct PortfolioContext;

// Which portfolio this program holds the write lock of, and how deep.
struct HeldLock {
    int fd = -1;
    int depth = 0;
    QString path; // the file the lock is on, links resolved
};

// One writing operation at a time on a portfolio, across programs: an exclusive lock (flock) on
// the file for the operation's duration. Operations nested in one program share the lock. A lock
// that another program holds is waited for up to PortfolioContext::lockWaitMs, then refused with an error
// that names the file. Taking the lock first undoes an operation that a crash cut short.
class WriteLock {
public:
    WriteLock(PortfolioContext& s, const QString& path);
    ~WriteLock();
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

private:
    PortfolioContext& m_s;
};

} // namespace nuvex
